// AdBehaviour: what the network answers — whether a load fills, fails (and with what error) or
// never answers, after how long; whether a show fails. The simulated network decides from its
// configuration, the test fake from its script.
#pragma once

#include <optional>
#include <string>

#include "services/adnet/AdTypes.h"

namespace adnet {

/// When an answer comes: once `seconds` of real time and at least `frames` frames have passed.
struct AnswerDelay {
    double seconds = 0.0;
    int frames = 1;
};

struct LoadOutcome {
    enum class Kind { Fill, Fail, NoAnswer };
    Kind kind = Kind::Fill;
    AdError error;  ///< for Fail
    AnswerDelay delay;
};

struct ShowOutcome {
    bool shown = true;
    AdError error;  ///< when not shown
};

class AdBehaviour {
public:
    virtual ~AdBehaviour() = default;

    /// Called once per load, in call order, with the client's lock held.
    virtual LoadOutcome DecideLoad(AdFormat format, const std::string& adUnitId,
                                   const AdRequest& request) = 0;
    /// Called when a loaded full-screen ad is shown.
    virtual ShowOutcome DecideShow(AdFormat format, const std::string& adUnitId) = 0;
    /// When Initialize completes; nothing: it never does.
    virtual std::optional<AnswerDelay> InitializeDelay() { return AnswerDelay{}; }
    /// What an impression of the unit earns (the paid event).
    virtual AdValue PaidValue(AdFormat, const std::string&) { return {}; }
    /// The reward a rewarded unit grants.
    virtual Reward RewardFor(const std::string&) { return {"Reward", 1.0}; }
};

}  // namespace adnet
