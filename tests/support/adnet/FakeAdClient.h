// FakeAdClient: a scriptable advertising network client for tests. Per ad unit a load fills or
// fails with a given error after N frames, or never answers, and a show may fail; it records
// every request and can fire any event of the latest ad object of a unit.
#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "services/adnet/AdBehaviour.h"
#include "services/adnet/NetworkAds.h"
#include "services/adnet/ThreadedAdClient.h"

namespace adnet {

/// What the fake answers for one unit.
struct UnitScript {
    LoadOutcome::Kind load = LoadOutcome::Kind::Fill;
    int frames = 1;  ///< the answer fires in the N-th frame after the load (at least 1)
    AdError error;
    bool failShow = false;
    AdError showError{AdErrorCode::InternalError, "Internal error", "lrnet.ads"};

    static UnitScript FillAfter(int frames);
    static UnitScript FailAfter(int frames, int code, std::string message);
    static UnitScript NeverAnswer();
    UnitScript& FailToShow(int code = AdErrorCode::InternalError,
                           std::string message = "Internal error");
};

class FakeAdClient final : public ThreadedAdClient {
public:
    /// Unscripted units fill after one frame; Initialize completes after one frame.
    explicit FakeAdClient(OverlaySettings overlay = {});

    void Script(const std::string& adUnitId, UnitScript script);
    void ScriptDefault(UnitScript script);
    /// Initialize completes after `frames` frames; nothing: never.
    void InitializeAfter(std::optional<int> frames);

    /// Loads sent for the unit so far, and the last request (none before the first load).
    int LoadCount(const std::string& adUnitId) const;
    std::optional<AdRequest> LastRequest(const std::string& adUnitId) const;
    /// Ad objects made for the unit so far.
    int CreatedCount(const std::string& adUnitId) const;

    /// Makes the latest ad object of the unit fire `kind` at the next tick, as the network
    /// would. False when no object of the unit is alive.
    bool Emit(const std::string& adUnitId, AdEventKind kind, AdError error = {});

protected:
    void Created(const std::string& adUnitId, std::shared_ptr<AdSource> source) override;

private:
    class Behaviour;
    FakeAdClient(Behaviour* behaviour, OverlaySettings overlay);
    Behaviour* behaviour_;  // owned by the client core
    mutable std::mutex mutex_;
    std::map<std::string, std::weak_ptr<AdSource>> latest_;
    std::map<std::string, int> created_;
};

}  // namespace adnet
