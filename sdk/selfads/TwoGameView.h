// TwoGameView: what the two-game panel and the more-games panel share — two game buttons with
// their pictures, drawn once when the panel opens, and an icon button whose game is drawn again
// every refresh interval of real time while the panel is open; a tap on any of the three opens
// the store page of the game it shows.
#pragma once

#include <string_view>

#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "sdk/selfads/SelfAdsTypes.h"

namespace engine {
class Transform;
}  // namespace engine

namespace BriskSDK::SelfAds {

class TwoGameView {
public:
    static constexpr const char* BtnSelfAd = "BtnSelfAd";
    static constexpr const char* BtnSelfAdImagePath = "BtnSelfAd/ImgIcon";
    static constexpr const char* BtnGame1Path = "ImgBg/BtnGame1";
    static constexpr const char* BtnGame2Path = "ImgBg/BtnGame2";
    static constexpr const char* BtnGame1 = "BtnGame1";
    static constexpr const char* BtnGame2 = "BtnGame2";

    /// Finds the widgets below `panel`; each missing button is logged with `panelName`.
    void Bind(engine::Transform* panel, std::string_view panelName);

    /// Draws and shows the two games (defaults "DefaultImage1" and "DefaultImage2") and starts
    /// the icon rotation at `now` (seconds of real time).
    void Open(GetSelfAd getSelfAd, float refreshTime, float now);
    /// Draws the icon game again once its interval has passed.
    void Step(float now);
    /// A tap on BtnSelfAd, BtnGame1 or BtnGame2: OnAdClick, then the store page of its game
    /// (an empty package when it shows none). False for any other name.
    bool Click(std::string_view name, const ActionAdState& report);
    void Close() { m_GetSelfAd = nullptr; }

    engine::Button* btnSelfAd() const { return m_BtnSelfAd.get(); }
    const SelfAd* game1() const { return m_ImageSelfAd1.get(); }
    const SelfAd* game2() const { return m_ImageSelfAd2.get(); }
    const SelfAd* iconGame() const { return m_IconSelfAd2.get(); }

private:
    void DrawIcon();

    engine::Ref<engine::Button> m_BtnSelfAd;
    engine::Ref<engine::Image> m_BtnSelfAdImage;
    engine::Ref<engine::Button> m_BtnGame1;
    engine::Ref<engine::Image> m_BtnGame1Image;
    engine::Ref<engine::Button> m_BtnGame2;
    engine::Ref<engine::Image> m_BtnGame2Image;
    SelfAdPtr m_ImageSelfAd1;
    SelfAdPtr m_ImageSelfAd2;
    SelfAdPtr m_IconSelfAd2;
    GetSelfAd m_GetSelfAd;
    float m_RefreshTime = 10.0f;
    float m_NextIconDraw = 0.0f;
};

}  // namespace BriskSDK::SelfAds
