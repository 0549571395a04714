/*
 * Prepares a world with physics, loads the garage scene into it and plays it through queued
 * touches and keys. A test calls OpenGarage before the other helpers, because those that use the
 * managers and presenters dereference their singletons directly. Input is queued and takes effect
 * only when a frame runs, so each gesture steps frames itself. Text and state are read back from
 * the bound controls of a view.
 */
#include "tests/game/ui/GarageFixture.h"

#include "engine/core/SceneManager.h"
#include "engine/physics/RegisterPhysicsTypes.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/CarManager.h"
#include "game/core/PlayerManager.h"
#include "game/ui/CarsViewPresenter.h"
#include "game/ui/TipViewPresenter.h"

namespace garagetest {

void GarageFixture::SetUp() {
    ScreenFixture::SetUp();
    engine::RegisterPhysicsTypes();  // the car models carry rigid bodies and colliders
    physics_ = engine::InstallPhysics(world());
    CarsViewPresenter::isPlayedGame = -1;  // read from the store again, as at a new start
    if (standInDrivingScene_) {
        world().scenes().RegisterScene("Highway",
                                       [] { engine::GameObject::Create("DrivingSceneStandIn"); });
    }
}

void GarageFixture::TearDown() {
    // The scene's objects go first, while the physics world their bodies belong to still exists.
    world().Clear();
    physics_.reset();
    ScreenFixture::TearDown();
}

void GarageFixture::OpenGarage() {
    std::string error;
    ASSERT_TRUE(world().scenes().LoadNow("Garage", error)) << error;
    Frames(2);
}

void GarageFixture::ToGarage() {
    ASSERT_TRUE(Tap("btnPlay"));
    Frames(1);
}

std::string GarageFixture::ActiveScene() {
    return engine::SceneManager::GetActiveScene().name;
}

Player& GarageFixture::player() {
    return PlayerManager::Instance->player;
}

Car& GarageFixture::CurrentCar() {
    return *CarManager::Instance->currentCar;
}

void GarageFixture::Wallet(int coins) {
    player().coins(coins);
    // Setting the coins changes only the player's data; this refreshes the label.
    CarsViewPresenter::Instance->UpdateCoin();
}

std::string GarageFixture::Tip() {
    TipView* tip = TipViewPresenter::Instance->GetView();
    return tip->PanelShown() ? tip->GetText(TipView::kMessage)->text() : std::string();
}

std::string GarageFixture::TextOf(ViewMonoBase& view, std::string_view name) {
    engine::Text* text = view.GetText(name);
    // A missing label yields a marker with its name, so a failed comparison says which one.
    return text ? text->text() : "<missing " + std::string(name) + ">";
}

bool GarageFixture::Interactable(ViewMonoBase& view, std::string_view button) {
    engine::Button* b = view.GetButton(button);
    return b && b->interactable();
}

bool GarageFixture::Shown(ViewMonoBase& view, std::string_view image) {
    engine::Image* i = view.GetImage(image);
    // Tests the whole parent chain, so an image on a hidden panel counts as not shown.
    return i && i->gameObject()->activeInHierarchy();
}

void GarageFixture::TapOn(engine::GameObject* control) {
    Frames(1);  // laid out
    const engine::Rect r = engine::RectTransform::Of(control)->rect();
    // The centre is in the control's local space and must become a world position for the touch.
    const engine::Vector3 w = control->transform()->TransformPoint({r.center().x, r.center().y, 0});
    input().QueueTouchDown(7, {w.x, w.y});
    Frames(1);
    // The same id as the touch down, so this lifts that finger.
    input().QueueTouchUp(7);
    Frames(1);
}

void GarageFixture::Key(engine::KeyCode key) {
    input().QueueKey(key, true);
    Frames(1);
    input().QueueKey(key, false);
    Frames(1);
}

}  // namespace garagetest
