// SdkSelfAds: a self-promotion icon or banner strip placed on a screen. While active it shows a
// game drawn from its source (picture for a medium rectangle, icon otherwise, and the title
// when it has a "TxtName"), draws a new one every refresh interval of real time, and hands the
// game shown to its tap action when tapped.
#pragma once

#include <limits>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/math/Vector2.h"
#include "engine/core/math/Vector3.h"
#include "sdk/selfads/RectTransformExtensions.h"
#include "sdk/selfads/SelfAdsTypes.h"

namespace engine {
class Image;
class Text;
class Transform;
}  // namespace engine

namespace BriskSDK::SelfAds {

class SdkSelfAds final : public engine::Behaviour {
public:
    enum class BannerPosition : int { TOP = 0, BOTTOM = 1, CENTER = 2 };
    enum class BannerSize : int { Banner = 0, MediumRectangle = 1 };

    static constexpr const char* BtnIconSelfAdsPath = "SelfAds/BtnIconSelfAds";
    static constexpr const char* BtnBanner1SelfAdsPath = "SelfAds/BtnBannerSelfAds1";
    static constexpr const char* BtnBanner2SelfAdsPath = "SelfAds/BtnBannerSelfAds2";
    static constexpr const char* ImgIconPath = "ImgIcon";
    static constexpr const char* TxtNamePath = "TxtName";

    /// Instantiates the icon under `parent`, anchored at `pos` (whole units) with `scale`, with
    /// its pulse; null when the resource is missing (logged).
    static SdkSelfAds* CreateSelfAdIcon(AnchorPresets anchorPresets, engine::Vector2 pos,
                                        engine::Transform* parent, engine::Vector3 scale);
    /// Instantiates the banner of `bannerSize` under `parent` at the top, bottom or centre.
    static SdkSelfAds* CreateSelfAdBanner(BannerPosition position, BannerSize bannerSize,
                                          engine::Transform* parent, engine::Vector3 scale);

    /// Starts showing: the widget's button reports OnAdClick and runs `btnClickAction` with the
    /// game shown; a game is drawn on the next frame and every `refreshTime` seconds after.
    void Show(ActionAdState actionAdState, SelfAdAction btnClickAction, float refreshTime,
              GetSelfAd refreshGetSelfAd);

    void Awake() override;
    void Update() override;

    BannerSize bannerSize() const { return _BannerSize; }
    void bannerSize(BannerSize size) { _BannerSize = size; }
    const SelfAd* shown() const { return m_SelfAd.get(); }
    float refreshTime() const { return m_RefreshTime; }

private:
    void FindWidgets();
    void Refresh();
    void Tapped();

    BannerSize _BannerSize = BannerSize::Banner;
    ActionAdState m_ActionAdState;
    GetSelfAd m_refreshGetSelfAd;
    SelfAdAction m_BtnClickAction;
    float m_RefreshTime = 0.0f;
    SelfAdPtr m_SelfAd;
    float preTime = std::numeric_limits<float>::lowest();
    engine::Ref<engine::Image> m_ImgIcon;
    engine::Ref<engine::Text> m_TxtName;
};

}  // namespace BriskSDK::SelfAds
