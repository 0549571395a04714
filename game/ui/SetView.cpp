/*
 * Turns presses in the settings and colour windows into SetViewEvent messages for the presenter,
 * and draws what the presenter asks for. Both windows are images under one panel, so ShowWindow
 * first switches every image off and then one on. Plain buttons go through a table; closing,
 * privacy and swatches need extra steps and are handled by name.
 */
#include "game/ui/SetView.h"

#include <charconv>

#include "engine/ui/Image.h"
#include "game/ui/SetViewPresenter.h"
#include "legacy/bridge/SelfPromo.h"

namespace {

using Named = NamedEvent<SetViewEvent>;

constexpr Named kButtons[] = {
    {"btnSound", SetViewEvent::Sound},
    {"btnMirrors", SetViewEvent::Mirrors},
    {"btnTransmission", SetViewEvent::Transmission},
    {"btnApplyColor", SetViewEvent::ApplyColor},
};

constexpr std::string_view kSwatchPrefix = "btnColor";
constexpr int kSwatches = 10;

/// Whether `name` is one of "btnColor1" ... "btnColor10".
bool IsSwatch(std::string_view name) {
    if (!name.starts_with(kSwatchPrefix)) {
        return false;
    }
    const std::string_view digits = name.substr(kSwatchPrefix.size());
    int n = 0;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
    // A bare "btnColor" leaves no digits, so from_chars reports an error and digits[0] is never
    // read. "btnColor10" gives 10 and passes; "btnColor11" is out of range, "btnColor1x" stops
    // before the end, and "btnColor01" fails on its leading zero.
    return ec == std::errc{} && end == digits.data() + digits.size() && digits[0] != '0' &&
           n >= 1 && n <= kSwatches;
}

}  // namespace

bool SetView::HandButton(engine::GameObject* btn) {
    // True means the base class has dealt with the press; buttons matched below still return
    // false.
    if (ViewMono::HandButton(btn)) {
        return true;
    }
    const std::string& name = btn->name();
    if (const Named* e = FindEvent<SetViewEvent>(kButtons, name)) {
        Send(e->event);
    } else if (name == "btnClose") {
        Send(SetViewEvent::SetClose);
        HidePanel();
    } else if (name == "btnClose2") {
        Send(SetViewEvent::ColorClose);
        HidePanel();
    } else if (name == "btnPrivate") {
        SelfPromo::ShowPrivacy();
    } else if (IsSwatch(name)) {
        // The swatch's own picture carries its colour.
        if (const auto* image = btn->GetComponent<engine::Image>()) {
            MarkSwatch(btn);
            Send(SetViewEvent::Color, image->color());
        }
    }
    return false;
}

void SetView::ShowWindow(std::string_view image) {
    if (engine::GameObject* root = ViewObject.get()) {
        root->SetActive(true);
    }
    for (auto& [name, img] : ImgDict) {
        if (engine::Image* i = img.get()) {
            i->gameObject()->SetActive(false);
        }
    }
    SetImageState(image, true);
}

void SetView::ShowSetWindow() {
    ShowWindow("imgSet");
}

void SetView::ShowColorWindow() {
    // Hides the mark left from an earlier preview until a swatch is pressed.
    if (engine::GameObject* marker = selectedMarker.get()) {
        marker->SetActive(false);
    }
    ShowWindow("imgColor");
}

void SetView::MarkSwatch(engine::GameObject* swatch) {
    engine::GameObject* marker = selectedMarker.get();
    if (!marker) {
        return;
    }
    marker->transform()->SetParent(swatch->transform(), false);
    // The one marker is reused, so its offset is reset under each new parent.
    marker->transform()->localPosition(engine::Vector3::zero());
    marker->SetActive(true);
}

void SetView::UpdateSound(std::string_view text) {
    UpdateText("txtSound", text);
}

void SetView::UpdateMirrors(std::string_view text) {
    UpdateText("txtMirrors", text);
}

bool SetView::Back() {
    if (!PanelShown()) {
        return false;
    }
    // The colour window's own active flag tells which window is open; a missing image counts as
    // the settings window.
    const engine::Image* colour = GetImage("imgColor");
    const bool colourOpen = colour && colour->gameObject()->activeSelf();
    Send(colourOpen ? SetViewEvent::ColorClose : SetViewEvent::SetClose);
    HidePanel();
    return true;
}
