/*
 * Provides an ad client whose load, show and initialize answers follow scripts set by a test. The
 * scripting calls write into a Behaviour, which the ThreadedAdClient base owns and consults for
 * its decisions. Scripts, load counts and requests are guarded by the Behaviour's mutex, created
 * sources by mutex_, and no method here takes both.
 */
#include "tests/support/adnet/FakeAdClient.h"

#include <algorithm>

namespace adnet {

UnitScript UnitScript::FillAfter(int frames) {
    UnitScript s;
    s.frames = frames;
    return s;
}

UnitScript UnitScript::FailAfter(int frames, int code, std::string message) {
    UnitScript s;
    s.load = LoadOutcome::Kind::Fail;
    s.frames = frames;
    s.error = AdError{code, std::move(message), "lrnet.ads"};
    return s;
}

UnitScript UnitScript::NeverAnswer() {
    UnitScript s;
    s.load = LoadOutcome::Kind::NoAnswer;
    return s;
}

// Leaves the load outcome alone and returns the same object for chaining:
// FillAfter(3).FailToShow(...) loads after 3 frames and then fails to show.
UnitScript& UnitScript::FailToShow(int code, std::string message) {
    failShow = true;
    showError = AdError{code, std::move(message), "lrnet.ads"};
    return *this;
}

class FakeAdClient::Behaviour final : public AdBehaviour {
public:
    // Counts the load and keeps the request before looking at the script, so loads that fail or
    // get no answer are recorded too. A frame count below 1 is raised to 1.
    LoadOutcome DecideLoad(AdFormat, const std::string& adUnitId,
                           const AdRequest& request) override {
        std::lock_guard lock(mutex);
        ++loads[adUnitId];
        lastRequest[adUnitId] = request;
        const UnitScript& s = ScriptFor(adUnitId);
        LoadOutcome out;
        out.kind = s.load;
        out.error = s.error;
        out.delay = AnswerDelay{0.0, std::max(s.frames, 1)};
        return out;
    }
    ShowOutcome DecideShow(AdFormat, const std::string& adUnitId) override {
        std::lock_guard lock(mutex);
        const UnitScript& s = ScriptFor(adUnitId);
        return s.failShow ? ShowOutcome{false, s.showError} : ShowOutcome{};
    }
    std::optional<AnswerDelay> InitializeDelay() override {
        std::lock_guard lock(mutex);
        if (!initFrames) {
            return std::nullopt;
        }
        return AnswerDelay{0.0, std::max(*initFrames, 1)};
    }

    // Does not lock, since std::mutex is not recursive. The caller must hold the mutex for as long
    // as it uses the returned reference, which points into scripts or at fallback.
    const UnitScript& ScriptFor(const std::string& adUnitId) const {
        auto it = scripts.find(adUnitId);
        return it == scripts.end() ? fallback : it->second;
    }

    mutable std::mutex mutex;
    std::map<std::string, UnitScript> scripts;
    UnitScript fallback;
    std::optional<int> initFrames = 1;
    std::map<std::string, int> loads;
    std::map<std::string, AdRequest> lastRequest;
};

FakeAdClient::FakeAdClient(OverlaySettings overlay) : FakeAdClient(new Behaviour, overlay) {}

// The raw pointer lets the base take ownership while behaviour_ keeps a typed, non-owning view of
// the same object.
FakeAdClient::FakeAdClient(Behaviour* behaviour, OverlaySettings overlay)
    : ThreadedAdClient(std::unique_ptr<AdBehaviour>(behaviour), overlay), behaviour_(behaviour) {}

void FakeAdClient::Script(const std::string& adUnitId, UnitScript script) {
    std::lock_guard lock(behaviour_->mutex);
    behaviour_->scripts[adUnitId] = std::move(script);
}

void FakeAdClient::ScriptDefault(UnitScript script) {
    std::lock_guard lock(behaviour_->mutex);
    behaviour_->fallback = std::move(script);
}

void FakeAdClient::InitializeAfter(std::optional<int> frames) {
    std::lock_guard lock(behaviour_->mutex);
    behaviour_->initFrames = frames;
}

int FakeAdClient::LoadCount(const std::string& adUnitId) const {
    std::lock_guard lock(behaviour_->mutex);
    auto it = behaviour_->loads.find(adUnitId);
    return it == behaviour_->loads.end() ? 0 : it->second;
}

std::optional<AdRequest> FakeAdClient::LastRequest(const std::string& adUnitId) const {
    std::lock_guard lock(behaviour_->mutex);
    auto it = behaviour_->lastRequest.find(adUnitId);
    if (it == behaviour_->lastRequest.end()) {
        return std::nullopt;
    }
    return it->second;
}

int FakeAdClient::CreatedCount(const std::string& adUnitId) const {
    std::lock_guard lock(mutex_);
    auto it = created_.find(adUnitId);
    return it == created_.end() ? 0 : it->second;
}

// Reaches only the newest source of the unit and returns false if there was none or it is gone.
// The lock is released before emitting, so a handler that calls back into CreatedCount cannot
// deadlock.
bool FakeAdClient::Emit(const std::string& adUnitId, AdEventKind kind, AdError error) {
    std::shared_ptr<AdSource> source;
    {
        std::lock_guard lock(mutex_);
        auto it = latest_.find(adUnitId);
        if (it != latest_.end()) {
            source = it->second.lock();
        }
    }
    if (!source) {
        return false;
    }
    source->Emit(kind, error);
    return true;
}

// A later source replaces the earlier one in latest_, while the count keeps growing.
void FakeAdClient::Created(const std::string& adUnitId, std::shared_ptr<AdSource> source) {
    std::lock_guard lock(mutex_);
    latest_[adUnitId] = source;
    ++created_[adUnitId];
}

}  // namespace adnet
