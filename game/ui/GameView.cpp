/*
 * Turns touches and clicks on the driving screen into events and shows the state it is given. Held
 * controls travel through the pointer listeners that InitPanel attaches, while the other buttons
 * travel through HandButton; both look the button up by name in the tables below. The camera table
 * serves both directions, choosing the event for a button and the marker to light.
 */
#include "game/ui/GameView.h"

#include <fmt/format.h>

#include <optional>

#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/ui/EventTriggerListener.h"
#include "game/ui/GameViewPresenter.h"

namespace {

/// Controls held down: their event carries true on touch down and false on touch up.
constexpr NamedEvent<GameViewEvent> kPressRelease[] = {
    {"btnThrottleA", GameViewEvent::Throttle}, {"btnThrottleG", GameViewEvent::Throttle},
    {"btnThrottleW", GameViewEvent::Throttle}, {"btnBarkeA", GameViewEvent::Brake},
    {"btnBrakeG", GameViewEvent::Brake},       {"btnBrakeW", GameViewEvent::Brake},
    {"btnFull", GameViewEvent::Full},          {"btnSteerLeft", GameViewEvent::Left},
    {"btnSteerRight", GameViewEvent::Right},   {"btnHorn", GameViewEvent::Horn},
};

// These names must stay out of the press-and-release table, or one tap would send events by both
// routes.
constexpr NamedEvent<GameViewEvent> kClicks[] = {
    {"btnPause", GameViewEvent::Pause},
    {"btnRetry", GameViewEvent::Retry},
    {"btnToggleReversing", GameViewEvent::ToggleReversing},
};

// Ties a camera's button to the marker image that shows it as chosen, so that one row keeps the
// two in step.
struct CameraButton {
    std::string_view button;
    std::string_view marker;
    CameraType camera;
};

constexpr CameraButton kCameras[] = {
    {"btnNextCamLeft", "imgNextCamLeft", CameraType::Left},
    {"btnNextCamRight", "imgNextCamRight", CameraType::Right},
    {"btnNextCamCenter", "imgNextCamCenter", CameraType::Center},
    {"btnNextCamBack", "imgNextCamBack", CameraType::Back},
    {"btnNextCamForward", "imgNextCamForward", CameraType::Forward},
};

}  // namespace

void GameView::InitPanel() {
    // The callbacks are stored in the buttons' listeners, not in this view, so they hold a Ref and
    // test it before use.
    engine::Ref<GameView> self(this);
    for (auto& [name, button] : ButtonDict) {
        engine::GameObject* go = button ? button->gameObject() : nullptr;
        if (!go) {
            continue;
        }
        // The listener goes on click buttons such as btnPause too; OnPointer finds no entry for
        // them and stays silent.
        EventTriggerListener* listener = EventTriggerListener::Get(*go);
        // Assignment replaces an earlier callback, so initialising again does not report a touch
        // twice.
        listener->onDown = [self](engine::GameObject* btn) {
            if (self) {
                self->OnPointer(btn, true);
            }
        };
        listener->onUp = [self](engine::GameObject* btn) {
            if (self) {
                self->OnPointer(btn, false);
            }
        };
    }
    imgFull = GetImage("imgFull");
    PrefetchBroken();
}

void GameView::PrefetchBroken() const {
    engine::GameObject* overlay = Broken.get();
    if (!overlay) {
        return;
    }
    // Decoded now, off the main thread, so the first crash only switches the overlay on.
    for (engine::Image* image : overlay->GetComponentsInChildren<engine::Image>(true)) {
        // An image may have no sprite and a sprite no texture; such a picture is passed over and
        // the rest still decode.
        if (engine::Sprite* sprite = image->sprite()) {
            if (engine::Texture2D* texture = sprite->texture()) {
                texture->DecodeInBackground();
            }
        }
    }
}

void GameView::OnPointer(engine::GameObject* btn, bool down) {
    // With no receiver set there is nobody to tell, so the name lookup is skipped.
    if (!OnSendMessage) {
        return;
    }
    if (const auto* e = FindEvent<GameViewEvent>(kPressRelease, btn->name())) {
        // Down sends true and up sends false, so pressing btnThrottleG and letting go gives
        // Throttle true, then Throttle false. Without the second event the control would stay
        // applied.
        Send(e->event, ViewArg(down));
    }
}

bool GameView::HandButton(engine::GameObject* btn) {
    if (ViewMono::HandButton(btn)) {
        return true;
    }
    const std::string& name = btn->name();
    // A pedal's click matches neither this table nor the cameras, so it adds nothing to the down
    // and up events already sent.
    if (const auto* e = FindEvent<GameViewEvent>(kClicks, name)) {
        Send(e->event);
        return false;
    }
    for (const CameraButton& c : kCameras) {
        if (c.button == name) {
            // The camera travels as the event's argument, so the five buttons share one event;
            // btnNextCamBack sends NextCam with Back.
            Send(GameViewEvent::NextCam, ViewArg::Member(c.camera));
            break;
        }
    }
    return false;
}

void GameView::UpdateImgFull(float f) {
    if (engine::Image* gauge = imgFull.get()) {
        // Seconds become a fraction of the gauge: 5 gives 0.5 and 10 gives 1.
        gauge->fillAmount(f * 0.1f);
    }
}

void GameView::SetMissonNumber(int num) {
    char buffer[32];
    auto r = fmt::format_to_n(buffer, sizeof buffer, "MISSION {}", num);
    // The buffer is not null-terminated, so the length goes with it. format_to_n reports the
    // untruncated length, which stays in bounds here: 8 characters of caption and at most 11 for a
    // 32-bit number make 19 of 32.
    UpdateText("txtMisson", std::string_view(buffer, r.size));
}

void GameView::Showbroken(bool show) {
    if (engine::GameObject* overlay = Broken.get()) {
        overlay->SetActive(show);
    }
}

void GameView::SetCamState(CameraType camId) {
    // Visits the whole table, not just the chosen row, so the marker of the previous camera goes
    // out.
    for (const CameraButton& c : kCameras) {
        SetImageState(c.marker, c.camera == camId);
    }
}
