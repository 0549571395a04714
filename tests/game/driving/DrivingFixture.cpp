/*
 * Builds a fresh world for each driving test, moves its clock, supplies a bare test car and
 * reports which one-shot sounds are playing. SetUp must run before the other methods, since they
 * work on the world it creates, and TearDown takes everything apart in the opposite direction. The
 * game services and the player preferences are shared by the whole process, so both ends of a test
 * clear them.
 */
#include "tests/game/driving/DrivingFixture.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioTypes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/core/Time.h"
#include "engine/input/InputTypes.h"
#include "engine/physics/RegisterPhysicsTypes.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/render/RenderTypes.h"
#include "engine/ui/UiTypes.h"
#include "game/core/CarManager.h"
#include "game/core/GameMgr.h"
#include "game/core/GameServices.h"
#include "game/core/GameTypes.h"
#include "game/core/PlayerManager.h"
#include "game/core/ResManager.h"
#include "game/core/SetManager.h"
#include "game/core/SoundManager.h"

namespace drivingtest {

void DrivingFixture::SetUp() {
    engine::RegisterRenderTypes();
    engine::RegisterPhysicsTypes();
    engine::RegisterInputTypes();
    engine::RegisterUiTypes();
    engine::RegisterAudioTypes();
    RegisterGameTypes();
    // Drops services and preferences an earlier test may have left, before the new managers are
    // created, so that they start from defaults.
    GameServices::Shutdown();
    engine::PlayerPrefs::DeleteAll();
    engine::WorldOptions options;
    options.assetsDir = LR_SOURCE_DIR "/assets";
    world_ = std::make_unique<engine::World>(options);
    audio_ = engine::InstallAudio(*world_, {engine::AudioOutput::None});
    physics_ = engine::InstallPhysics(*world_);
    GameServices::Adopt(std::make_unique<CarManager>());
    GameServices::Adopt(std::make_unique<PlayerManager>());
    GameServices::Adopt(std::make_unique<SetManager>());
    GameServices::Adopt(std::make_unique<GameMgr>());
    GameServices::Adopt(std::make_unique<ResManager>());
    engine::GameObject::Create("SoundManager")->AddComponent<SoundManager>()->ResDir = "Sounds";
    Frames(1);
}

void DrivingFixture::TearDown() {
    GameServices::Shutdown();
    engine::PlayerPrefs::DeleteAll();
    // Physics and audio were installed on the world, so they go before it.
    physics_.reset();
    audio_.reset();
    world_.reset();
}

void DrivingFixture::Steps(int n) {
    // The target is a time, not a frame count, because a frame need not contain exactly one
    // physics step. The small allowance keeps rounding in the summed time from costing an extra
    // step: for n = 50 the loop stops once about 1.0 s has been added.
    const double until = world_->time().fixedTime + 0.02 * n - 1e-6;
    while (world_->time().fixedTime < until) {
        Frames(1);
    }
}

LineCarControl* DrivingFixture::MakeCar(float maxSpeed, float acc, float brake,
                                        const std::function<void(LineCarControl&)>& wire) {
    engine::GameObject* go = engine::GameObject::Create("PlayerCar");
    go->tag("Player");
    go->SetActive(false);  // wakes once wired, as a prefab's copy does
    auto* car = go->AddComponent<LineCarControl>();
    if (wire) {
        wire(*car);
    }
    go->SetActive(true);
    // Set after waking, so these values replace whatever the controller set up for itself as it
    // woke.
    car->MaxSpeed = maxSpeed;
    car->Acc = acc;
    car->Brake = brake;
    // Remembers only the latest car's pedals; after a second MakeCar, pedals() no longer reaches
    // the first car.
    pedals_ = go->AddComponent<Pedals>();
    pedals_->car = car;
    return car;
}

std::vector<std::string> DrivingFixture::OneShots() const {
    std::vector<std::string> names;
    for (engine::AudioSource* s : engine::FindObjectsOfType<engine::AudioSource>()) {
        if (s->gameObject()->name() == "One shot audio" && s->clip.get()) {
            const std::string& name = s->clip->name();
            // Keeps what follows the last slash, so "Sounds/a/b" gives "b". Without a slash, npos
            // + 1 wraps to 0 and the whole name is kept.
            names.push_back(name.substr(name.find_last_of('/') + 1));
        }
    }
    return names;
}

}  // namespace drivingtest
