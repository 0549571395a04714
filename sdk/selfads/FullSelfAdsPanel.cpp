/*
 * Runs the two-game panel in its plain and rewarded modes. Both Show methods settle m_RewardMode,
 * m_Reward and the time scale, then meet in Open, which resets the widgets, starts the count-down
 * and opens the game view. Update steps the rotation and the count-down, and ApplyCountdown copies
 * the latter to the widgets. The close buttons end in CloseAndReport, where Hide restores the time
 * scale and settles the reward before OnAdClosed is reported.
 */
#include "sdk/selfads/FullSelfAdsPanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "sdk/selfads/IconAni.h"
#include "sdk/selfads/PanelWidgets.h"
#include "sdk/selfads/SelfAdsMgr.h"

namespace BriskSDK::SelfAds {
namespace {

// A missing object is logged and gives null; the panel then works on without it, because its uses
// of these references allow for null.
engine::GameObject* ObjectAt(engine::Transform* root, std::string_view path) {
    engine::Transform* t = root->Find(path);
    if (t == nullptr) {
        engine::Log::Error("SelfAds: No {} In FullSelfAdsPanel", path);
        return nullptr;
    }
    return t->gameObject();
}

}  // namespace

void FullSelfAdsPanel::Awake() {
    engine::Transform* root = transform();
    m_Games.Bind(root, "FullSelfAdsPanel");
    m_ImgConfirmWindow = ObjectAt(root, ImgConfirmWindowPath);
    m_BtnResume = PanelWidgets::Find<engine::Button>(root, BtnResumePath);
    m_BtnClose = PanelWidgets::Find<engine::Button>(root, BtnConfirmClosePath);
    m_BtnClose2 = PanelWidgets::Find<engine::Button>(root, BtnClosePath);
    m_ImgCountDownBg = ObjectAt(root, ImgCountDownBgPath);
    m_ImgCountDown = PanelWidgets::Find<engine::Image>(root, ImgCountDownPath);
    if (engine::Image* fill = m_ImgCountDown.get()) {
        fill->type(engine::ImageType::Filled);  // the count-down is a radial fill, whatever
        fill->fillMethod(engine::FillMethod::Radial360);  // the resource says
    }
    m_TxtCountDown = PanelWidgets::Find<engine::Text>(root, TxtCountDownPath);
    m_CloseDisable = ObjectAt(root, CloseDisablePath);

    // Both close buttons are objects named "BtnClose", so OnClick could not tell them apart by
    // name. They are found by path instead and get their own listeners below, in addition to this
    // shared one.
    PanelWidgets::WireButtons(root, [this](std::string_view name) { OnClick(name); });
    if (engine::Button* icon = m_Games.btnSelfAd()) {
        icon->gameObject()->AddComponent<IconAni>();
    }
    if (engine::Button* b = m_BtnResume.get()) {
        b->onClick().AddListener(
            [this] { PanelWidgets::SetActive(m_ImgConfirmWindow.get(), false); });
    }
    if (engine::Button* b = m_BtnClose.get()) {
        b->onClick().AddListener([this] { CloseAndReport(); });
    }
    if (engine::Button* b = m_BtnClose2.get()) {
        b->onClick().AddListener([this] { CloseAsked(); });
    }
}

void FullSelfAdsPanel::ShowFullSelfAd(ActionAdState actionAdState, GetSelfAd getSelfAd,
                                      float refreshTime) {
    // Has to come before m_RewardMode is cleared, because Hide restores the time scale only while
    // that flag is set. Dropping m_Reward afterwards keeps the replaced show's reward from being
    // granted by this one.
    if (m_RewardMode) {
        engine::Time::timeScale(preTimeScale);  // a rewarded show replaced: the game goes on
    }
    m_Reward = nullptr;
    m_RewardMode = false;
    Open(std::move(actionAdState), std::move(getSelfAd), refreshTime,
         SelfAdCountdown::kPlainSeconds);
}

void FullSelfAdsPanel::ShowRewardSelfAd(ActionAdState actionAdState, Action reward,
                                        GetSelfAd getSelfAd, float refreshTime) {
    // During a rewarded show the time scale is already 0; saving it again would make Hide
    // "restore" 0 and leave the game paused. With 1.5 saved by the first show, a second one still
    // ends at 1.5.
    if (!m_RewardMode) {
        preTimeScale = engine::Time::timeScale();  // a second show keeps the first one's
    }
    engine::Time::timeScale(0.0f);
    m_Reward = std::move(reward);
    m_RewardMode = true;
    // The drawn number serves only to choose the length of the count-down.
    const int a = SelfAdsMgr::DrawBelow(100);
    Open(std::move(actionAdState), std::move(getSelfAd), refreshTime,
         SelfAdCountdown::RewardSeconds(a));
}

void FullSelfAdsPanel::Open(ActionAdState actionAdState, GetSelfAd getSelfAd, float refreshTime,
                            float seconds) {
    m_ActionAdState = std::move(actionAdState);
    Show();
    PanelWidgets::SetActive(m_CloseDisable.get(), true);
    // Switched on anew for each show, since ApplyCountdown only ever switches it off.
    PanelWidgets::SetActive(m_ImgCountDownBg.get(), true);
    // Hide leaves this window as it is, so a close confirmed in it leaves it active. Still open
    // here, it would make confirmShown true and hold the new count-down from its first frame.
    PanelWidgets::SetActive(m_ImgConfirmWindow.get(), false);
    m_Countdown.Start(seconds);
    // Puts the new time on the widgets at once, not the end state of the previous show until the
    // next Update.
    ApplyCountdown();
    m_Games.Open(std::move(getSelfAd), refreshTime, engine::Time::realtimeSinceStartup());
    Report(Ad::AdState::OnAdDidRecordImpression);
}

void FullSelfAdsPanel::Show() {
    if (engine::Transform* canvas = transform()->parent()) {
        PanelWidgets::SetActive(canvas->gameObject(), true);
    }
    PanelWidgets::SetActive(gameObject(), true);
}

void FullSelfAdsPanel::Hide() {
    if (m_RewardMode) {
        engine::Time::timeScale(preTimeScale);
        m_RewardMode = false;
    }
    // Tests the count-down and not the mode: a plain show that has waited to the end reports
    // OnAdReward too, with no reward action to run. The reward runs first, then OnAdReward, and
    // OnAdClosed follows from CloseAndReport.
    if (m_Countdown.ranOut()) {
        if (Action reward = std::move(m_Reward)) {
            reward();
        }
        Report(Ad::AdState::OnAdReward);
    }
    m_Reward = nullptr;
    m_Games.Close();
    StopAllCoroutines();
    PanelWidgets::SetActive(gameObject(), false);
    if (engine::Transform* canvas = transform()->parent()) {
        PanelWidgets::SetActive(canvas->gameObject(), false);
    }
}

bool FullSelfAdsPanel::shown() const {
    return gameObject()->activeInHierarchy();
}

bool FullSelfAdsPanel::confirmShown() const {
    engine::GameObject* window = m_ImgConfirmWindow.get();
    return window != nullptr && window->activeSelf();
}

void FullSelfAdsPanel::CloseAsked() {
    // Tapped 12 seconds into a 20-second reward, this opens the question; resuming leaves 8
    // seconds to go, closing there gives no reward. If the window is missing from the resource the
    // panel closes directly, so the player is not stuck.
    if (m_RewardMode && !m_Countdown.ranOut() && m_ImgConfirmWindow) {
        PanelWidgets::SetActive(m_ImgConfirmWindow.get(), true);
        return;
    }
    CloseAndReport();
}

void FullSelfAdsPanel::CloseAndReport() {
    // Hide does not reset the count-down, so a second pass after a full wait would report
    // OnAdReward again as well as OnAdClosed.
    if (!shown()) {
        return;  // a second tap in the frame it closed
    }
    Hide();
    Report(Ad::AdState::OnAdClosed);
}

void FullSelfAdsPanel::OnClick(std::string_view name) {
    m_Games.Click(name, m_ActionAdState);
}

void FullSelfAdsPanel::Report(Ad::AdState state) const {
    if (m_ActionAdState) {
        ActionAdState report = m_ActionAdState;  // the callback may show this panel again
        report(state);
    }
}

void FullSelfAdsPanel::Update() {
    // Stepped before the early return, so the games keep rotating while the confirm window is
    // open.
    m_Games.Step(engine::Time::realtimeSinceStartup());
    if (confirmShown()) {
        return;  // the count-down waits for the answer
    }
    // Rewarded mode sets the time scale to 0, where scaled frame time is 0 and the count-down
    // would never end.
    m_Countdown.Step(engine::Time::unscaledDeltaTime());
    ApplyCountdown();
}

void FullSelfAdsPanel::ApplyCountdown() {
    if (engine::Image* fill = m_ImgCountDown.get()) {
        fill->fillAmount(m_Countdown.fill());
    }
    PanelWidgets::ShowText(m_TxtCountDown.get(), m_Countdown.text());
    PanelWidgets::SetActive(m_CloseDisable.get(), m_Countdown.closeDisabled());
    if (m_Countdown.ranOut()) {
        PanelWidgets::SetActive(m_ImgCountDownBg.get(), false);
    }
}

}  // namespace BriskSDK::SelfAds
