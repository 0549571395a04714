// FullSelfAdsPanel: the full-screen panel with two games and a rotating icon. In plain mode it
// is the self-promotion interstitial (a 5-second count-down before the close button counts as
// having waited); in rewarded mode it pauses the game and grants the reward only to a close
// after its 15, 20 or 30-second count-down has run out, asking first whether to leave without it.
// Count-down and rotation run on real time, so they go on while the game is paused.
#pragma once

#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "sdk/selfads/SelfAdCountdown.h"
#include "sdk/selfads/SelfAdsTypes.h"
#include "sdk/selfads/TwoGameView.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace BriskSDK::SelfAds {

class FullSelfAdsPanel final : public engine::Behaviour {
public:
    using ActionAdState = SelfAds::ActionAdState;

    static constexpr const char* BtnSelfAd = TwoGameView::BtnSelfAd;
    static constexpr const char* BtnGame1Path = TwoGameView::BtnGame1Path;
    static constexpr const char* BtnGame2Path = TwoGameView::BtnGame2Path;
    static constexpr const char* BtnClosePath = "BtnClose";
    static constexpr const char* BtnGame1 = TwoGameView::BtnGame1;
    static constexpr const char* BtnGame2 = TwoGameView::BtnGame2;
    static constexpr const char* ImgConfirmWindowPath = "ImgConfirmWindow";
    static constexpr const char* BtnResumePath = "ImgConfirmWindow/ImgBg/BtnResume";
    static constexpr const char* BtnConfirmClosePath = "ImgConfirmWindow/ImgBg/BtnClose";
    static constexpr const char* ImgCountDownBgPath = "ImgCountDown";
    static constexpr const char* ImgCountDownPath = "ImgCountDown/ImgCountDownBg/ImgCountDown";
    static constexpr const char* TxtCountDownPath = "ImgCountDown/TxtCountDown";
    static constexpr const char* CloseDisablePath = "CloseDisable";

    /// Plain mode: no reward, a 5-second count-down.
    void ShowFullSelfAd(ActionAdState actionAdState, GetSelfAd getSelfAd, float refreshTime);
    /// Rewarded mode: pauses the game (time scale 0) until the panel closes.
    void ShowRewardSelfAd(ActionAdState actionAdState, Action reward, GetSelfAd getSelfAd,
                          float refreshTime);
    /// Activates the canvas and the panel.
    void Show();
    /// Restores the time scale (rewarded mode), grants the reward and reports OnAdReward when
    /// the count-down has run out, stops the rotation and deactivates panel and canvas.
    void Hide();

    /// The panel's buttons by object name (the store taps).
    void OnClick(std::string_view name);

    void Awake() override;
    void Update() override;

    bool shown() const;
    bool confirmShown() const;
    bool rewardMode() const { return m_RewardMode; }
    const SelfAdCountdown& countdown() const { return m_Countdown; }
    const TwoGameView& games() const { return m_Games; }

private:
    void Open(ActionAdState actionAdState, GetSelfAd getSelfAd, float refreshTime, float seconds);
    void Report(Ad::AdState state) const;
    /// The panel's own close: asks first while a reward is still being earned.
    void CloseAsked();
    void CloseAndReport();
    void ApplyCountdown();

    TwoGameView m_Games;
    SelfAdCountdown m_Countdown;
    Action m_Reward;
    bool m_RewardMode = false;
    ActionAdState m_ActionAdState;
    float preTimeScale = 1.0f;

    engine::Ref<engine::GameObject> m_ImgConfirmWindow;
    engine::Ref<engine::Button> m_BtnResume;
    engine::Ref<engine::Button> m_BtnClose;
    engine::Ref<engine::Button> m_BtnClose2;
    engine::Ref<engine::GameObject> m_ImgCountDownBg;
    engine::Ref<engine::Image> m_ImgCountDown;
    engine::Ref<engine::Text> m_TxtCountDown;
    engine::Ref<engine::GameObject> m_CloseDisable;
};

}  // namespace BriskSDK::SelfAds
