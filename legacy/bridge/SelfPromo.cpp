/*
 * Translates the game's panel requests into SelfAdsMgr calls, so that screens need not include SDK
 * headers. The icon, banner and more-games requests do nothing when there is no manager; the
 * privacy request goes to a static SDKMgr call and does not depend on one.
 */
#include "legacy/bridge/SelfPromo.h"

#include "sdk/core/SDKMgr.h"
#include "sdk/selfads/SelfAdsMgr.h"

namespace {

using BriskSDK::SelfAds::AnchorPresets;
using BriskSDK::SelfAds::SdkSelfAds;
using BriskSDK::SelfAds::SelfAdsMgr;

}  // namespace

void SelfPromo::ShowIcon(Corner corner, engine::Vector2 position, engine::Transform* parent,
                         engine::Vector3 scale, float refreshTime) {
    if (SelfAdsMgr* mgr = SelfAdsMgr::Instance()) {
        // Every corner other than TopCenter maps to BottomLeft, so a value added to Corner needs
        // its own case here.
        const AnchorPresets anchor =
            corner == Corner::TopCenter ? AnchorPresets::TopCenter : AnchorPresets::BottomLeft;
        mgr->ShowSelfAdIcon(anchor, position, parent, scale, refreshTime);
    }
}

void SelfPromo::ShowCenterBanner(engine::Transform* parent, engine::Vector3 scale,
                                 float refreshTime) {
    if (SelfAdsMgr* mgr = SelfAdsMgr::Instance()) {
        mgr->ShowSelfAdBanner(nullptr, parent, SdkSelfAds::BannerPosition::CENTER,
                              SdkSelfAds::BannerSize::MediumRectangle, scale, refreshTime);
    }
}

void SelfPromo::ShowMoreGames(bool showExitButton, float refreshTime) {
    if (SelfAdsMgr* mgr = SelfAdsMgr::Instance()) {
        mgr->ShowMoreSelfAd(showExitButton, refreshTime);
    }
}

void SelfPromo::ShowPrivacy() {
    BriskSDK::SDKMgr::ShowPrivacy();
}
