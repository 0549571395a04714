// Banner: the self-promotion banner unit at the end of both banner chains. It loads one frame
// after every request; the first show that succeeds puts a banner strip on the SDK's banner
// canvas, and later shows and hides only activate and deactivate that strip.
#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "sdk/ads/AdBase.h"
#include "sdk/selfads/SdkSelfAds.h"
#include "services/adnet/AdTypes.h"

namespace BriskSDK::Ad::SelfAds {

class Banner final : public AdBase {
public:
    Banner(int id, std::string adUnitId, bool isNpa, adnet::AdSize adSize,
           adnet::AdPosition adPosition);

    using AdBase::RequestAd;
    Ad::ADType ADType() const override { return Ad::ADType::Banner; }
    bool IsLoaded() const override { return false; }
    void CreateAd() override { AdBase::CreateAd(); }
    void Show(const std::string& adPos) override;
    void Hide() override;

    /// The strip shown, once a show has made one.
    ::BriskSDK::SelfAds::SdkSelfAds* panel() const { return m_SdkSelfAds.get(); }

    /// The panel's size for the client's: a medium rectangle, else the standard banner.
    static ::BriskSDK::SelfAds::SdkSelfAds::BannerSize PanelSize(adnet::AdSize size);
    /// The panel's place for the client's: top, bottom or centre; any other is the top.
    static ::BriskSDK::SelfAds::SdkSelfAds::BannerPosition PanelPosition(
        adnet::AdPosition position);

protected:
    void ADType(Ad::ADType) override {}
    void RequestAd() override;

private:
    void Loaded();
    void OnPanelState(Ad::AdState state);

    engine::Ref<::BriskSDK::SelfAds::SdkSelfAds> m_SdkSelfAds;
    adnet::AdSize m_AdSize;
    adnet::AdPosition m_AdPosition;
};

}  // namespace BriskSDK::Ad::SelfAds
