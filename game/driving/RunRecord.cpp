/*
 * Gathers one run's figures from per-frame samples and writes them out as JSON. Begin wipes the
 * previous run and sets the zero points that Observe measures from; samples before it are ignored.
 */
#include "game/driving/RunRecord.h"

#include <algorithm>
#include <cmath>

#include "game/core/GameMgr.h"
#include "game/core/PlayerManager.h"

namespace {

// `steps` is the number of steps per unit: 12.346 with 100 becomes 1235 / 100 = 12.35.
double Rounded(float value, double steps) {
    return std::round(static_cast<double>(value) * steps) / steps;
}

}  // namespace

void RunRecord::Begin(float z, float time) {
    *this = RunRecord{};
    begun_ = true;
    startZ_ = z;
    startTime_ = time;
}

void RunRecord::Observe(float z, float kmh, bool over, float time) {
    if (!begun_) {
        return;
    }
    // Keeping the maximum means that rolling backwards takes no distance away.
    distance_ = std::max(distance_, z - startZ_);
    topSpeed_ = std::max(topSpeed_, kmh);
    // Only the change from running to over counts, so a run that stays over for many frames adds
    // one crash.
    if (over && !over_) {
        ++crashes_;
        if (crashTime_ < 0.0f) {
            crashTime_ = time - startTime_;
        }
    }
    over_ = over;
}

nlohmann::json RunRecord::ToJson() const {
    nlohmann::json j;
    const GameMgr* mgr = GameMgr::Instance;
    j["score"] = mgr ? mgr->score : 0;
    j["coinsEarned"] = mgr ? mgr->coins : 0;
    j["bestScore"] = PlayerManager::Instance ? PlayerManager::Instance->player.tScore : 0;
    // Rounded to what a person reads: centimetres, tenths of km/h, hundredths of seconds.
    j["distance"] = Rounded(distance_, 100.0);
    j["topSpeed"] = Rounded(topSpeed_, 10.0);
    j["overtaken"] = overtaken_;
    j["crashes"] = crashes_;
    j["ended"] = over_;
    j["crashTime"] =
        crashTime_ < 0.0f ? nlohmann::json(nullptr) : nlohmann::json(Rounded(crashTime_, 100.0));
    return j;
}
