// SelfAdsMgr: the operations that open the self-promotion panels. Each reports its step, makes
// the panel of the screen's orientation on first use (kept and reused, across scene loads),
// and hands the panel a state callback that reports taps before passing every state on.
#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/Resources.h"
#include "engine/platform/Screen.h"
#include "sdk/core/Analytics/Analytics.h"
#include "sdk/core/Tools/SdkTools.h"
#include "sdk/selfads/FullCenterSelfAdsPanel.h"
#include "sdk/selfads/FullSelfAdsPanel.h"
#include "sdk/selfads/MoreSelfAdsPanel.h"
#include "sdk/selfads/SelfAdsMgr.h"

namespace BriskSDK::SelfAds {
namespace {

using Report = Analytics::Analytics;

// The event carries no result, so it counts the request to open: in the canvas and full-screen
// operations it is sent before the panel is looked up, and stays sent even when none can be made.
void ReportStep(SelfAdsEnum step) {
    Report::Event({EventType::SelfAds, step});
}

// Reports a tap on the panel under `step`, then passes every state on to `next`.
ActionAdState ClickReporter(SelfAdsEnum step, ActionAdState next = nullptr) {
    // The closure owns copies of `step` and `next`, since the panel calls it long after the Show
    // call has returned.
    return [step, next = std::move(next)](Ad::AdState state) {
        if (state == Ad::AdState::OnAdClick) {
            Report::Event({EventType::SelfAds, step, SelfAdsEnum::Click});
        }
        // An icon and the more-games panel pass no `next`, and calling an empty std::function
        // would throw.
        if (next) {
            next(state);
        }
    };
}

// The store page of the game an icon or banner shows; nothing when it shows none.
void OpenStoreOf(const SelfAd* game) {
    if (game != nullptr) {
        Tools::SdkTools::Download(game->Pacakge);
    }
}

// The panel T of the screen's orientation, made from its canvas on first use.
template <typename T>
T* OrientedPanel(SelfAdsMgr& mgr, bool portrait, engine::Ref<T>& h, engine::Ref<T>& v,
                 const char* canvasH, const char* canvasV, const char* panelH, const char* panelV) {
    // A reference to the manager's own member, so the assignment below is what keeps the panel for
    // the next call. Each orientation has its own slot, so turning the device can leave one panel
    // of each kind.
    engine::Ref<T>& slot = portrait ? v : h;
    if (!slot) {
        engine::GameObject* canvas = mgr.GetCanvas(portrait ? canvasV : canvasH);
        // A missing resource or child leaves the slot null, so the next call tries again instead
        // of remembering the failure.
        slot = canvas != nullptr ? mgr.GetPanel<T>(canvas, portrait ? panelV : panelH) : nullptr;
    }
    return slot.get();
}

}  // namespace

// Read afresh on each call, so a rotation takes effect the next time a panel is opened. 1080x1920
// is portrait; a square screen, 1080x1080, counts as landscape.
bool SelfAdsMgr::Portrait() {
    return engine::Screen::width() < engine::Screen::height();
}

// The return type is written with its namespace because inside the class the plain name finds the
// method GetSelfAd. The source holds a Ref and not `this`: panels keep it across scene loads, and
// once the manager is gone they must get no game instead of calling into a dead object.
SelfAds::GetSelfAd SelfAdsMgr::Source() {
    return [mgr = engine::Ref<SelfAdsMgr>(this)]() -> SelfAdPtr {
        SelfAdsMgr* m = mgr.get();
        return m != nullptr ? m->GetSelfAd() : nullptr;
    };
}

// Makes a new copy on every call and remembers nothing; reuse rests on the callers keeping what
// they find in it in their slots.
engine::GameObject* SelfAdsMgr::GetCanvas(std::string_view canvas) {
    auto* prefab = engine::Resources::Load<engine::GameObject>(canvas);
    if (prefab == nullptr) {
        engine::Log::Error("SelfAds: No {} resource", canvas);
        return nullptr;
    }
    engine::GameObject* go = engine::Instantiate(*prefab);
    engine::Object::DontDestroyOnLoad(go);
    return go;
}

// Accepts a null canvas and treats it like a missing child, because GetPanel passes its canvas on
// unchecked.
engine::Transform* SelfAdsMgr::FindPanelChild(engine::GameObject* canvas,
                                              std::string_view panelName) {
    engine::Transform* child = canvas != nullptr ? canvas->transform()->Find(panelName) : nullptr;
    if (child == nullptr) {
        engine::Log::Error("SelfAds: No {} In SelfAdsCanvas", panelName);
    }
    return child;
}

SdkSelfAds* SelfAdsMgr::ShowSelfAdIcon(AnchorPresets anchorPresets, engine::Vector2 position,
                                       engine::Transform* parent, engine::Vector3 scale,
                                       float refreshTime) {
    // Asked before the step is reported, so with ads removed no event is sent either.
    if (IsRemoveAds()) {
        return nullptr;
    }
    ReportStep(SelfAdsEnum::ShowSelfAdIcon);
    SdkSelfAds* icon = SdkSelfAds::CreateSelfAdIcon(anchorPresets, position, parent, scale);
    if (icon != nullptr) {
        // The reporter has no `next` here: the caller of an icon is not told of its states.
        icon->Show(ClickReporter(SelfAdsEnum::ShowSelfAdIcon), OpenStoreOf, refreshTime, Source());
    }
    return icon;
}

SdkSelfAds* SelfAdsMgr::ShowSelfAdBanner(ActionAdState actionAdState, engine::Transform* parent,
                                         SdkSelfAds::BannerPosition position,
                                         SdkSelfAds::BannerSize size, engine::Vector3 scale,
                                         float refreshTime) {
    if (IsRemoveAds()) {
        return nullptr;
    }
    ReportStep(SelfAdsEnum::ShowSelfAdBanner);
    SdkSelfAds* banner = SdkSelfAds::CreateSelfAdBanner(position, size, parent, scale);
    if (banner != nullptr) {
        // The reporter wraps the caller's callback, so a tap is reported first and then passed on.
        // Source() lets the strip draw further games later without knowing the manager.
        banner->Show(ClickReporter(SelfAdsEnum::ShowSelfAdBanner, std::move(actionAdState)),
                     OpenStoreOf, refreshTime, Source());
    }
    return banner;
}

SdkSelfAds* SelfAdsMgr::ShowBannerSelfAdCanvas(ActionAdState actionAdState,
                                               SdkSelfAds::BannerPosition position,
                                               SdkSelfAds::BannerSize size, float refreshTime) {
    ReportStep(SelfAdsEnum::ShowBannerSelfAdCanvas);
    const bool portrait = Portrait();
    // The slot keeps only the parent transform; the strip itself is requested anew from
    // ShowSelfAdBanner on each call.
    engine::Ref<engine::Transform>& slot = portrait ? bannerSelfAdsPanelV : bannerSelfAdsPanelH;
    if (!slot) {
        engine::GameObject* canvas =
            GetCanvas(portrait ? BannerSelfAdsCanvasV : BannerSelfAdsCanvasH);
        slot = canvas != nullptr ? FindPanelChild(canvas, BannerPanel) : nullptr;
    }
    engine::Transform* panel = slot.get();
    if (panel == nullptr) {
        return nullptr;
    }
    // The removed-ads answer is taken inside this call, which then gives null. The callbacks nest:
    // a tap is reported under ShowSelfAdBanner, then under ShowBannerSelfAdCanvas, and then
    // reaches the caller, so one tap on this canvas makes two click events.
    return ShowSelfAdBanner(
        ClickReporter(SelfAdsEnum::ShowBannerSelfAdCanvas, std::move(actionAdState)), panel,
        position, size, engine::Vector3::one(), refreshTime);
}

void SelfAdsMgr::ShowMoreSelfAd(bool bShowExitBtn, float refreshTime) {
    ReportStep(SelfAdsEnum::ShowMoreSelfAd);
    engine::Log::Info("Screen.width:{}", engine::Screen::width());
    MoreSelfAdsPanel* panel =
        OrientedPanel(*this, Portrait(), moreSelfAdsPanelH, moreSelfAdsPanelV, MoreAdsCanvasPathH,
                      MoreAdsCanvasPathV, MoreSelfAdsPanelHorizontal, MoreSelfAdsPanelVertical);
    if (panel != nullptr) {
        panel->ShowMoreSelfAd(ClickReporter(SelfAdsEnum::ShowMoreSelfAd), Source(), refreshTime,
                              bShowExitBtn);
    }
}

// IsRemoveAds is not asked here, nor in the other full-screen operations; a caller that wants to
// respect it must ask first. If the panel cannot be made, `actionAdState` is not called and the
// log holds the reason.
void SelfAdsMgr::ShowFullSelfAds(ActionAdState actionAdState, float refreshTime) {
    ReportStep(SelfAdsEnum::ShowSelfFullAd);
    FullSelfAdsPanel* panel =
        OrientedPanel(*this, Portrait(), fullSelfAdsPanelH, fullSelfAdsPanelV, FullAdsCanvasPathH,
                      FullAdsCanvasPathV, FullSelfAdsPanelHorizontal, FullSelfAdsPanelVertical);
    if (panel != nullptr) {
        panel->ShowFullSelfAd(ClickReporter(SelfAdsEnum::ShowSelfFullAd, std::move(actionAdState)),
                              Source(), refreshTime);
    }
}

void SelfAdsMgr::ShowFullCenterSelfAds(ActionAdState actionAdState, float refreshTime) {
    ReportStep(SelfAdsEnum::ShowSelfFullCenterAd);
    // Loads the same canvas resource as the two-game panel but takes another child of it. Because
    // the slots differ, it lives on its own copy of the canvas.
    FullCenterSelfAdsPanel* panel = OrientedPanel(
        *this, Portrait(), fullCenterSelfAdsPanelH, fullCenterSelfAdsPanelV, FullAdsCanvasPathH,
        FullAdsCanvasPathV, FullCenterSelfAdsPanelHorizontal, FullCenterSelfAdsPanelVertical);
    if (panel != nullptr) {
        panel->ShowFullSelfAd(
            ClickReporter(SelfAdsEnum::ShowSelfFullCenterAd, std::move(actionAdState)), Source(),
            refreshTime);
    }
}

// Uses the same slots as ShowFullSelfAds, so one panel object serves both the plain and the
// rewarded display. The step is bound to the callback of each call, which keeps the taps of the
// two apart in the reports.
void SelfAdsMgr::ShowRewardSelfAds(ActionAdState actionAdState, Action reward, float refreshTime) {
    ReportStep(SelfAdsEnum::ShowSelfAdReward);
    FullSelfAdsPanel* panel =
        OrientedPanel(*this, Portrait(), fullSelfAdsPanelH, fullSelfAdsPanelV, FullAdsCanvasPathH,
                      FullAdsCanvasPathV, FullSelfAdsPanelHorizontal, FullSelfAdsPanelVertical);
    if (panel != nullptr) {
        // The reward is handed over to the panel, which decides when it is due; nothing here calls
        // it, also when there is no panel.
        panel->ShowRewardSelfAd(
            ClickReporter(SelfAdsEnum::ShowSelfAdReward, std::move(actionAdState)),
            std::move(reward), Source(), refreshTime);
    }
}

}  // namespace BriskSDK::SelfAds
