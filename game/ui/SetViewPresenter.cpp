/*
 * Carries out the settings screen's events against the shared managers. Each press arrives in
 * Execute as an event name, changes a setting, the garage model or the pending colour, and updates
 * the text where one shows it. A colour passes through two steps: Color paints the model and
 * stores the value in currentColor, and ApplyColor pays for that value and makes it the car's own.
 */
#include "game/ui/SetViewPresenter.h"

#include "engine/render/Material.h"
#include "game/core/CarManager.h"
#include "game/core/GamePrefs.h"
#include "game/core/PlayerManager.h"
#include "game/core/SetManager.h"
#include "game/core/SoundManager.h"
#include "game/driving/LineCarControl.h"
#include "game/ui/CarsViewPresenter.h"

std::string_view OnOffText(bool on) {
    return on ? "On" : "Off";
}

void SetViewPresenter::InitPanel() {
    ViewPresenterMono::InitPanel();
    HidePanel();
}

void SetViewPresenter::ShowSeting() {
    SetView* view = GetView();
    if (!view) {
        return;
    }
    view->ShowSetWindow();
    if (const SetManager* settings = SetManager::Instance) {
        // The setting is held as mute, so it is inverted for display: SoundMute true shows "Off".
        view->UpdateSound(OnOffText(!settings->SoundMute()));
        view->UpdateMirrors(OnOffText(settings->UseMirrors()));
    }
}

void SetViewPresenter::ShowColor() {
    if (SetView* view = GetView()) {
        view->ShowColorWindow();
    }
}

void SetViewPresenter::Execute(std::string_view vv, const ViewArg& o) {
    const std::optional<SetViewEvent> event = ParseEnum<SetViewEvent>(vv);
    SetView* view = GetView();
    SetManager* settings = SetManager::Instance;
    if (!event || !view) {
        return;
    }
    switch (*event) {
        case SetViewEvent::Sound:
            if (settings) {
                settings->SoundMute(!settings->SoundMute());
                view->UpdateSound(OnOffText(!settings->SoundMute()));
            }
            if (SoundManager* sound = SoundManager::Instance.get()) {
                // Called after the flag has changed, on muting as well as unmuting.
                sound->PlayBGM();
            }
            break;
        case SetViewEvent::Mirrors:
            // Stored only: the mirror of the next run follows it.
            if (settings) {
                settings->set.UseMirrors(!settings->set.UseMirrors());
                view->UpdateMirrors(OnOffText(settings->set.UseMirrors()));
            }
            break;
        case SetViewEvent::Transmission:
        // No work here: the view hides the panel itself after sending SetClose.
        case SetViewEvent::SetClose:
            break;
        case SetViewEvent::ColorClose:
            if (CarsViewPresenter* garage = CarsViewPresenter::Instance.get()) {
                // Has the garage show the current car again, since a preview may have repainted
                // the model.
                garage->ShowCurrCar();
            }
            break;
        case SetViewEvent::Color:
            if (std::optional<engine::Color> colour = o.ReadColor()) {
                CarsViewPresenter* garage = CarsViewPresenter::Instance.get();
                LineCarControl* model = garage ? garage->lineCarControl.get() : nullptr;
                if (engine::Material* paint = model ? model->bodyMaterial.get() : nullptr) {
                    paint->SetColor("_DiffuseColor", *colour);
                }
                // Kept even when there is no model to paint, because BuyColor reads the choice
                // from here.
                if (CarManager* cars = CarManager::Instance) {
                    cars->currentColor = *colour;
                }
            }
            break;
        case SetViewEvent::ApplyColor:
            BuyColor();
            break;
    }
}

void SetViewPresenter::BuyColor() {
    CarManager* cars = CarManager::Instance;
    // A refused payment returns before any colour is stored, so the preview stays only on the
    // model and in currentColor.
    if (!PlayerManager::Instance || !PlayerManager::Instance->GetCoins(kColorPrice)) {
        ShowTipMessage("NOT Enough Coins");
        return;
    }
    if (!cars || !cars->currentCar) {
        return;
    }
    GamePrefs::SetColor(cars->currentCar->name, cars->currentColor);
    GamePrefs::Flush();  // the coins were saved before it; the colour they bought goes too
    if (CarsViewPresenter* garage = CarsViewPresenter::Instance.get()) {
        garage->UpdateCoin();
    }
    // The car entry in memory takes the colour too, so it agrees with the saved one without a
    // reload.
    cars->currentCar->color = cars->currentColor;
    ShowTipMessage("Success");
}
