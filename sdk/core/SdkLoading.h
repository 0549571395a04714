// SdkLoading: the SDK's modal "Loading..." overlay — the "SdkLoading" resource (a full-screen
// canvas with a spinner and a text) kept across scene loads, counting down on real time so it
// runs while the game is paused, closed by a tap once the count-down ran out or by its time-out.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "sdk/core/SdkLoadingCountdown.h"

namespace BriskSDK {

class SdkLoading final : public engine::Behaviour {
public:
    using Action = SdkLoadingCountdown::Action;

    static constexpr const char* kResource = "SdkLoading";
    static constexpr const char* kTextPath = "ImgLoading/TxtLoading";
    static constexpr const char* kSpinnerPath = "ImgLoading/ImgLoadBg/ImgLoad";

    /// The one overlay, made by the first Show; null before that and once its world is gone.
    static engine::Ref<SdkLoading> Instance;

    /// Shows "Loading..." for `timeIndex` seconds of real time, then `timeOutTips`; two seconds
    /// later it times out: hides and runs `timeOutAction` (once; a tap after the run-out does
    /// the same sooner). Makes the overlay on first use.
    static void Show(std::string timeOutTips, float timeIndex, Action timeOutAction);
    /// Hides the overlay; its pending action is dropped by the next Show, never run.
    static void Hide();
    /// The last Show ended by its time-out.
    static bool IsTimeOut();

    /// The overlay's full-screen button: after the run-out it hides and runs the action; while
    /// the count-down runs it does nothing.
    void ClickHide();

    void Start() override;
    void Update() override;

    /// The spinner "ImgLoading/ImgLoadBg/ImgLoad" and the text "ImgLoading/TxtLoading"; null
    /// when the resource lacks them.
    engine::Transform* loadAni() const { return loadAni_.get(); }
    engine::Text* txtLoading() const { return txtLoading_.get(); }
    /// Seconds left before the tip shows; below zero after.
    float timeIndex() const { return countdown_.timeIndex(); }
    const SdkLoadingCountdown& countdown() const { return countdown_; }

private:
    static SdkLoading* Create();
    void FindWidgets();
    /// Brings the text, the spinner and the object's active state up to the count-down.
    void Apply();

    SdkLoadingCountdown countdown_;
    engine::Ref<engine::Transform> loadAni_;
    engine::Ref<engine::Text> txtLoading_;
};

}  // namespace BriskSDK
