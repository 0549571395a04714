#include "game/core/RunScreens.h"

#include <atomic>

#include "engine/core/Log.h"

namespace {

class MissingScreens final : public RunScreens {
public:
    void ShowGameView(bool) override { Report(); }
    void ShowBroken(bool) override { Report(); }
    void UpdateImgFull(float) override { Report(); }
    void ShowGameInfo(bool) override { Report(); }
    void GameInfoScore(int) override { Report(); }
    void GameInfoSpeed(float) override { Report(); }
    void GameInfoGear(int) override { Report(); }
    engine::Ref<engine::Sprite> CarPicture(int) override {
        Report();
        return nullptr;
    }
    void ShowOver() override { Report(); }
    void UpdateOverInfo(engine::Ref<engine::Sprite>, int, int, int) override { Report(); }

    /// A newly (re)installed stand-in reports again.
    void Rearm() { reported_.store(false); }

private:
    void Report() {
        // exchange sets the flag and returns its old value in one step, so even with concurrent
        // calls just one of them logs until Rearm clears the flag.
        if (!reported_.exchange(true)) {
            engine::Log::Warning("GameMgr: the driving screens are not available; not shown");
        }
    }
    std::atomic<bool> reported_{false};
};

MissingScreens& Missing() {
    // Built on first use and kept for the rest of the process, so the returned reference stays
    // valid.
    static MissingScreens missing;
    return missing;
}

std::atomic<RunScreens*> installed{nullptr};

}  // namespace

void RunScreens::Install(RunScreens* screens) {
    installed.store(screens);
    if (!screens) {
        Missing().Rearm();
    }
}

RunScreens& RunScreens::Current() {
    // The pointer is read once, so the test and the use see the same value even if Install runs in
    // between.
    RunScreens* s = installed.load();
    return s ? *s : Missing();
}
