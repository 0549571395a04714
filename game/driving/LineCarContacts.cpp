// The contacts of LineCarControl: a touch of a traffic car or a wall plays the contact sound, a
// traffic car hit while closing faster than 15 m/s ends the run, and a wall scrapes every 10 m.
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsTypes.h"
#include "game/core/GameMgr.h"
#include "game/core/SoundManager.h"
#include "game/driving/CarAI.h"
#include "game/driving/LineCarControl.h"
#include "game/ui/GameViewPresenter.h"
#include "legacy/bridge/Ads.h"

namespace {

/// Closing speed above which a hit on a traffic car ends the run, m/s.
constexpr float kCrashClosingSpeed = 15.0f;
/// One scrape sound per this many metres driven along a wall.
constexpr float kScrapeDistance = 10.0f;
/// Real time between the crash and the interstitial that leads to the result screen.
constexpr float kResultDelay = 2.0f;

constexpr const char* kContactSound = "ZQ";
constexpr const char* kCrashSound = "Collsion";

}  // namespace

void LineCarControl::PlaySound(const char* name) const {
    if (SoundManager* sounds = SoundManager::Instance.get()) {
        sounds->PlayAudio(name, transform()->position());
    }
}

void LineCarControl::PreloadSounds() const {
    if (SoundManager* sounds = SoundManager::Instance.get()) {
        sounds->Preload(kContactSound);
        sounds->Preload(kCrashSound);
        // The crash's bang starts while the contact's sound of the same hit still plays.
        engine::AudioSource::PrepareClipsAtPoint(2);
    }
}

void LineCarControl::OnCollisionEnter(engine::Collision& collision) {
    engine::GameObject* other = collision.gameObject;
    if (!other) {
        return;
    }
    if (other->CompareTag("AI")) {
        PlaySound(kContactSound);
        const CarAI* ai = other->GetComponentInParent<CarAI>();
        const float closing = speed - (ai ? ai->speed : 0.0f);
        // A car already crashed does not crash again (a second collider of the same traffic
        // car would otherwise start a second result).
        const bool over = GameMgr::Instance && GameMgr::Instance->over;
        if (closing > kCrashClosingSpeed && !over) {
            Crash();
        }
    } else if (other->CompareTag("Wall")) {
        PlaySound(kContactSound);
    }
}

void LineCarControl::OnCollisionStay(engine::Collision& collision) {
    engine::GameObject* other = collision.gameObject;
    if (!other || !other->CompareTag("Wall") || speed <= 0.0f) {
        return;
    }
    timer += engine::Time::deltaTime();
    const float every = kScrapeDistance / speed;
    if (timer > every) {
        PlaySound(kContactSound);
        timer -= every;
    }
}

void LineCarControl::Crash() {
    PlaySound(kCrashSound);
    if (GameMgr::Instance) {
        GameMgr::Instance->over = true;
    }
    if (GameViewPresenter* view = GameViewPresenter::Instance.get()) {
        view->ShowBroken(true);
    }
    StartCoroutine(ShowDelay(), "ShowDelay");
}

engine::Routine LineCarControl::ShowDelay() {
    co_await engine::WaitForSecondsRealtime{kResultDelay};
    Ads::showAdMobInterstitial([] {
        if (GameMgr::Instance) {
            GameMgr::Instance->CarCollision();
        }
    });
}
