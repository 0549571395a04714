// MoreSelfAdsPanel: the more-games panel opened from the menu: two games and a rotating icon,
// a close button, and optionally an exit button that silences the game at once and quits it
// two seconds of real time later.
#pragma once

#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "sdk/selfads/SelfAdsTypes.h"
#include "sdk/selfads/TwoGameView.h"

namespace engine {
class Button;
}

namespace BriskSDK::SelfAds {

class MoreSelfAdsPanel final : public engine::Behaviour {
public:
    static constexpr const char* BtnSelfAd = TwoGameView::BtnSelfAd;
    static constexpr const char* BtnGame1Path = TwoGameView::BtnGame1Path;
    static constexpr const char* BtnGame2Path = TwoGameView::BtnGame2Path;
    static constexpr const char* BtnClosePath = "BtnClose";
    static constexpr const char* BtnGame1 = TwoGameView::BtnGame1;
    static constexpr const char* BtnGame2 = TwoGameView::BtnGame2;
    static constexpr const char* BtnClose = "BtnClose";
    static constexpr const char* BtnExitPath = "ImgBg/BtnExit";
    static constexpr const char* BtnExit = "BtnExit";
    /// Seconds of real time between the exit tap and the quit.
    static constexpr float kQuitDelaySeconds = 2.0f;

    void ShowMoreSelfAd(ActionAdState actionAdState, GetSelfAd getSelfAd, float refreshTime,
                        bool isShowExitBrn);
    void Show();
    void Hide();
    void OnClick(std::string_view name);

    void Awake() override;
    void Update() override;

    bool shown() const;
    bool exitShown() const;
    const TwoGameView& games() const { return m_Games; }

private:
    engine::Routine QuitAfterDelay();

    TwoGameView m_Games;
    ActionAdState m_ActionAdState;
    engine::Ref<engine::Button> m_BtnExit;
    bool m_Quitting = false;
};

}  // namespace BriskSDK::SelfAds
