/*
 * Turns the garage's buttons into CarsViewEvent values for the presenter and draws what the
 * presenter hands back. ShowCar swaps the model on the stand while UpdateInfo fills in the
 * numbers, bars, title and lock, so a change of car needs both calls. CurrCarObj refers to the one
 * model on display, and both ShowCar and HidePanel clear it through DestroyCar before doing
 * anything else.
 */
#include "game/ui/CarsView.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Image.h"
#include "game/core/Car.h"
#include "game/core/CarManager.h"
#include "game/core/ResManager.h"
#include "game/ui/CarsViewPresenter.h"
#include "legacy/bridge/SelfPromo.h"

namespace {

using Named = NamedEvent<CarsViewEvent>;

// HandButton looks a button up here by its object name, so renaming one in the scene needs the
// same change in this table. Unlock has no entry, and `btnMissions` is handled apart because no
// event stands for it.
constexpr Named kButtons[] = {
    {"btnBack", CarsViewEvent::Back},         {"btnPlay", CarsViewEvent::Play},
    {"btnRate", CarsViewEvent::Rate},         {"btnPreCar", CarsViewEvent::PreCar},
    {"btnNextCar", CarsViewEvent::NextCar},   {"btnBuyCar", CarsViewEvent::BuyCar},
    {"btnShare", CarsViewEvent::Share},       {"btnColor", CarsViewEvent::Color},
    {"btnUpSpeed", CarsViewEvent::UpSpeed},   {"btnUpFuel", CarsViewEvent::UpFuel},
    {"btnUpBrake", CarsViewEvent::UpBrake},   {"btnUpAcc", CarsViewEvent::UpAcc},
    {"btnGetFree", CarsViewEvent::FreeCoins}, {"btnRank", CarsViewEvent::Rank},
    {"btnLevel", CarsViewEvent::Level},       {"btnSet", CarsViewEvent::Set},
};

// A full bar stands for these values of the statistics.
constexpr float kFullSpeed = 200.0f;
constexpr float kFullBrake = 20.0f;
constexpr float kFullFuel = 10.0f;
constexpr float kFullAcc = 10.0f;

/// Where the model stands on its place, and its scale there.
constexpr engine::Vector3 kCarOffset{0.0f, 0.1f, 0.0f};

}  // namespace

bool CarsView::HandButton(engine::GameObject* btn) {
    if (ViewMono::HandButton(btn)) {
        return true;
    }
    if (const Named* e = FindEvent<CarsViewEvent>(kButtons, btn->name())) {
        Send(e->event);
    } else if (btn->name() == "btnMissions") {
        // Which control opens the level select is the garage's own choice: this one.
        if (CarsViewPresenter* presenter = GetComponent<CarsViewPresenter>()) {
            presenter->ShowLevelSelect();
            PlayClick();
        }
    }
    return false;
}

void CarsView::ShowPanel() {
    ViewMono::ShowPanel();
    if (engine::Transform* stand = CarPos.get(); stand && !stand->gameObject()->activeSelf()) {
        stand->gameObject()->SetActive(true);
    }
}

// ShowPanel brings back only the stand, not the model removed here, so a car has to be put on it
// again with ShowCar.
void CarsView::HidePanel() {
    DestroyCar();
    if (engine::Transform* stand = CarPos.get()) {
        stand->gameObject()->SetActive(false);
    }
    ViewMono::HidePanel();
}

// The old model goes first, so when the prefab or the stand is missing, CurrCarObj stays null,
// which CarsViewPresenter::ShowCar checks for.
void CarsView::ShowCar(std::string_view carName) {
    DestroyCar();
    engine::GameObject* prefab = nullptr;
    if (ResManager* res = ResManager::Instance) {
        prefab = dynamic_cast<engine::GameObject*>(res->LoadPrefab(carName));
    }
    engine::Transform* stand = CarPos.get();
    if (!prefab || !stand) {
        engine::Log::Error("CarsView: cannot show '{}' ({})", carName,
                           prefab ? "no stand" : "no such car model");
    } else {
        engine::GameObject* car = engine::Instantiate(*prefab, stand, false);
        if (auto* body = car->GetComponent<engine::Rigidbody>()) {
            body->isKinematic(true);
        }
        car->transform()->localPosition(kCarOffset);
        car->transform()->localScale(engine::Vector3::one());
        CurrCarObj = car;
    }
    // ShowCar runs again for each car browsed, so the flag keeps the icon to one placement.
    if (!bShowedSelfAdIcon) {
        PlaceSelfAdIcon();
    }
}

void CarsView::PlaceSelfAdIcon() {
    bShowedSelfAdIcon = true;
    if (engine::GameObject* root = ViewObject.get()) {
        SelfPromo::ShowIcon(SelfPromo::Corner::TopCenter, {150.0f, -90.0f}, root->transform(),
                            {0.8f, 0.8f, 0.8f}, 10.0f);
    }
}

void CarsView::DestroyCar() {
    if (engine::GameObject* car = CurrCarObj.get()) {
        // Gone at once: the next model may be placed in the same frame.
        car->SetActive(false);
        engine::Object::Destroy(car);
    }
    // With the reference cleared, a second call, as when HidePanel follows a ShowCar that failed,
    // finds nothing to destroy.
    CurrCarObj = nullptr;
}

void CarsView::UpdateStat(std::string_view text, std::string_view bar, float value, float full) {
    char buffer[32];
    auto r = fmt::format_to_n(buffer, sizeof buffer, "{}", value);
    UpdateText(text, std::string_view(buffer, r.size));
    if (engine::Image* fill = GetImage(bar)) {
        // The bar shows the share of the full value: a brake value of 15 against kFullBrake, 20,
        // gives 0.75.
        fill->fillAmount(value / full);
    }
}

void CarsView::UpdateInfo(const Car& car) {
    UpdateText("txtCarCoin", car.price);
    UpdateStat("txtMaxSpeed", "imgSpeed", car.MaxSpeed(), kFullSpeed);
    UpdateStat("txtMaxFuel", "imgFuel", car.Fuel(), kFullFuel);
    UpdateStat("txtBrake", "imgBrake", car.Brake(), kFullBrake);
    UpdateStat("txtAcc", "imgAcc", car.Acc(), kFullAcc);
    if (const CarManager* cars = CarManager::Instance) {
        // "CAR 2 / 4": which of the garage's cars this is.
        for (size_t i = 0; i < cars->cars.size(); ++i) {
            // Compared by address, so `car` has to be the manager's own object; a copy would match
            // nothing and leave the old title standing.
            if (cars->cars[i].get() == &car) {
                char buffer[32];
                auto r = fmt::format_to_n(buffer, sizeof buffer, "CAR {} / {}", i + 1,
                                          cars->cars.size());
                UpdateText("txtCarName", std::string_view(buffer, r.size));
            }
        }
    }
    Lock(car.locked);
}

// UpdateInfo calls this for each car shown, and the presenter's BuyCar calls it on its own after a
// purchase, so the overlay and buttons change without the model being rebuilt.
void CarsView::Lock(bool value) {
    if (engine::GameObject* overlay = objLock.get()) {
        overlay->SetActive(value);
    }
    SetButtonInteractable("btnColor", !value);
    SetButtonInteractable("btnPlay", !value);
}

void CarsView::UpdatePlayerCoin(int coin) {
    UpdateText("txtPlayerCoin", coin);
}

// The presenter reaches this and the three setters after it through the member pointers in its
// kStats table, so the four have to keep the same signature.
void CarsView::UpdateUpSpeed(bool enabled) {
    SetButtonInteractable("btnUpSpeed", enabled);
}

void CarsView::UpdateUpFuel(bool enabled) {
    SetButtonInteractable("btnUpFuel", enabled);
}

void CarsView::UpdateUpBrake(bool enabled) {
    SetButtonInteractable("btnUpBrake", enabled);
}

void CarsView::UpdateUpAcc(bool enabled) {
    SetButtonInteractable("btnUpAcc", enabled);
}
