// FullCenterSelfAdsPanel: the centred full-screen panel with one game (picture, icon and
// title), the self-promotion interstitial of the interstitial chain. It draws a new game every
// refresh interval of real time until the player closes it.
#pragma once

#include <functional>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "sdk/ads/AdTypes.h"
#include "sdk/selfads/SelfAdsTypes.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace BriskSDK::SelfAds {

class FullCenterSelfAdsPanel final : public engine::Behaviour {
public:
    using ActionAdState = std::function<void(Ad::AdState)>;

    static constexpr const char* BtnGameImgPath = "BtnGame1/Img";
    static constexpr const char* BtnGameIconPath = "BtnGame1/ImgIcon";
    static constexpr const char* BtnGameNamePath = "BtnGame1/TxtName";
    static constexpr const char* BtnClosePath = "BtnGame1/BtnClose";
    static constexpr const char* BtnGame1 = "BtnGame1";
    static constexpr const char* BtnClose = "BtnClose";

    /// Shows the panel and its first game; reports OnAdDidRecordImpression.
    void ShowFullSelfAd(ActionAdState actionAdState, GetSelfAd getSelfAd, float refreshTime);
    void Show();
    void Hide();
    void OnClick(std::string_view name);

    void Awake() override;
    void Update() override;

    bool shown() const;
    const SelfAd* game() const { return m_SelfAd1.get(); }

private:
    void Draw();
    void Report(Ad::AdState state) const;

    ActionAdState m_ActionAdState;
    GetSelfAd m_GetSelfAd;
    SelfAdPtr m_SelfAd1;
    float m_RefreshTime = 10.0f;
    float m_NextDraw = 0.0f;

    engine::Ref<engine::Image> m_Img;
    engine::Ref<engine::Image> m_Icon;
    engine::Ref<engine::Text> m_Name;
};

}  // namespace BriskSDK::SelfAds
