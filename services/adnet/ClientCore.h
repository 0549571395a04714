// ClientCore: the state the client shares with its ad objects — the client thread, the
// overlay and the behaviour. Ad objects hold it weakly, so an object that outlives its client
// does nothing. Internal to the client.
#pragma once

#include <algorithm>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "services/adnet/AdBehaviour.h"
#include "services/adnet/AdOverlay.h"
#include "services/adnet/AdWorker.h"

namespace adnet {

class ClientCore {
public:
    ClientCore(std::unique_ptr<AdBehaviour> behaviour, OverlaySettings overlay)
        : behaviour_(std::move(behaviour)), overlay(overlay) {}

    LoadOutcome DecideLoad(AdFormat format, const std::string& adUnitId, const AdRequest& request) {
        std::lock_guard lock(mutex_);
        return behaviour_->DecideLoad(format, adUnitId, request);
    }
    ShowOutcome DecideShow(AdFormat format, const std::string& adUnitId) {
        std::lock_guard lock(mutex_);
        return behaviour_->DecideShow(format, adUnitId);
    }
    std::optional<AnswerDelay> InitializeDelay() {
        std::lock_guard lock(mutex_);
        return behaviour_->InitializeDelay();
    }
    AdValue PaidValue(AdFormat format, const std::string& adUnitId) {
        std::lock_guard lock(mutex_);
        return behaviour_->PaidValue(format, adUnitId);
    }
    Reward RewardFor(const std::string& adUnitId) {
        std::lock_guard lock(mutex_);
        return behaviour_->RewardFor(adUnitId);
    }

    /// Runs `task` on the client thread after `delay`.
    void Answer(const AnswerDelay& delay, AdWorker::Task task) {
        worker.Schedule(worker.Now() + std::max(delay.seconds, 0.0), delay.frames, std::move(task));
    }
    /// Runs `task` on the client thread at the next tick.
    void Soon(AdWorker::Task task) { worker.Schedule(worker.Now(), 1, std::move(task)); }

private:
    std::mutex mutex_;
    std::unique_ptr<AdBehaviour> behaviour_;

public:
    AdOverlay overlay;  ///< main thread only
    AdWorker worker;    ///< declared last: stopped and joined first
};

}  // namespace adnet
