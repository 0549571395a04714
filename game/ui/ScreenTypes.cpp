/*
 * Describes the screen components to the engine's reflection, so that scene data can fill their
 * fields and call their methods by name. RegisterScreenTypes runs the curve, view and presenter
 * groups and then the stand-alone components. The strings are the contract with scenes: renaming
 * one here without changing the scenes breaks the link, while a C++ member can be renamed freely
 * behind its string.
 */
#include "game/ui/ScreenTypes.h"

#include "engine/core/Reflect.h"
#include "game/ui/CoinsJump.h"
#include "game/ui/EventButtonOnPress.h"
#include "game/ui/EventTriggerListener.h"
#include "game/ui/FailViewPresenter.h"
#include "game/ui/GameInfoViewPresenter.h"
#include "game/ui/GameViewPresenter.h"
#include "game/ui/IconAni.h"
#include "game/ui/LoadingView.h"
#include "game/ui/OverViewPresenter.h"
#include "game/ui/ShareViewPresenter.h"
#include "game/ui/SuccessViewPresenter.h"
#include "game/ui/TipViewPresenter.h"

namespace {

/// A view type with its panel root; the screen's own fields follow.
template <typename View>
engine::TypeBuilder<View> RegisterView(const char* name) {
    // The member pointers belong to ViewMonoBase, so View has to derive from it. The builder is
    // returned for callers to chain more fields onto, as GameView does with Broken.
    auto builder = engine::Register<View>(name);
    // Scenes may hide a panel (a tip that has faded out); showing one is its presenter's job.
    builder.Field("ViewObject", &ViewMonoBase::ViewObject)
        .Message("HidePanel", &ViewMonoBase::HidePanel);
    return builder;
}

// Goes from parts to whole: the wrap modes and the key come before UiCurve, whose wrap and keys
// fields use them.
void RegisterCurves() {
    engine::RegisterEnum<UiCurve::Wrap>({{"Clamp", UiCurve::Wrap::Clamp},
                                         {"Loop", UiCurve::Wrap::Loop},
                                         {"PingPong", UiCurve::Wrap::PingPong}});
    engine::RegisterStruct<UiCurveKey>()
        .Field("time", &UiCurveKey::time)
        .Field("value", &UiCurveKey::value)
        .Field("inTangent", &UiCurveKey::inTangent)
        .Field("outTangent", &UiCurveKey::outTangent);
    engine::RegisterStruct<UiCurve>().Field("keys", &UiCurve::keys).Field("wrap", &UiCurve::wrap);
}

void RegisterViews() {
    RegisterView<GameView>("GameView").Field("Broken", &GameView::Broken);
    RegisterView<GameInfoView>("GameInfoView");
    // The shared panel root and HidePanel message are enough here, so the returned builder is
    // dropped.
    RegisterView<OverView>("OverView");
    RegisterView<FailView>("FailView");
    RegisterView<SuccessView>("SuccessView");
    RegisterView<ShareView>("ShareView")
        .Field("leftPackage", &ShareView::leftPackage)
        .Field("rightPackage", &ShareView::rightPackage);
    RegisterView<TipView>("TipView");
}

/// Presenters come with their views; these names only let scenes send them messages.
void RegisterPresenters() {
    // No fields are registered for presenters; those without a Message call here are known by name
    // alone.
    engine::Register<GameViewPresenter>("GameViewPresenter");
    engine::Register<GameInfoViewPresenter>("GameInfoViewPresenter");
    engine::Register<OverViewPresenter>("OverViewPresenter")
        .Message("WatchVideo", &OverViewPresenter::WatchVideo);
    engine::Register<FailViewPresenter>("FailViewPresenter")
        .Message("UpdateTime", &FailViewPresenter::UpdateTime);
    engine::Register<SuccessViewPresenter>("SuccessViewPresenter");
    engine::Register<ShareViewPresenter>("ShareViewPresenter")
        .Message("ShowPanel", &ShareViewPresenter::ShowPanel)
        .Message("ShowPanelAndMore", &ShareViewPresenter::ShowPanelAndMore)
        .Message("QuitGame", &ShareViewPresenter::QuitGame);
    engine::Register<TipViewPresenter>("TipViewPresenter");
}

}  // namespace

void RegisterScreenTypes() {
    RegisterCurves();
    RegisterViews();
    RegisterPresenters();
    // Registered directly and not through RegisterView: it has its own root, LoadingViewObj, and
    // its own Show and Hide messages in place of ViewObject and HidePanel.
    engine::Register<LoadingView>("LoadingView")
        .Field("LoadingViewObj", &LoadingView::LoadingViewObj)
        .Message("Show", &LoadingView::Show)
        .Message("Hide", &LoadingView::Hide);
    engine::Register<EventTriggerListener>("EventTriggerListener");
    engine::Register<EventButtonOnPress>("EventButtonOnPress")
        .Field("invokeOnce", &EventButtonOnPress::invokeOnce)
        .Field("interval", &EventButtonOnPress::interval)
        .Field("onPress", &EventButtonOnPress::onPress)
        .Field("onRelease", &EventButtonOnPress::onRelease);
    engine::Register<IconAni>("IconAni")
        .Field("maxSize", &IconAni::maxSize)
        .Field("minSize", &IconAni::minSize)
        .Field("loopTime", &IconAni::loopTime);
    engine::Register<CoinsJump>("CoinsJump").Field("ac", &CoinsJump::ac);
}
