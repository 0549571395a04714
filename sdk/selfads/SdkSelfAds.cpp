/*
 * Builds the icon and banner widgets from prefabs and keeps them showing a changing game. The two
 * factories instantiate, parent and anchor the object, then add the component, whose Awake looks
 * up the picture and title slots. Show then supplies the callbacks, the interval and the source of
 * games; from there Update redraws on a real-time interval, and a tap passes on whichever game is
 * current. Until Show has set a source, a refresh finds no game and leaves the widgets alone.
 */
#include "sdk/selfads/SdkSelfAds.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "sdk/selfads/IconAni.h"
#include "sdk/selfads/PanelWidgets.h"

namespace BriskSDK::SelfAds {
namespace {

// The widget instantiated from `path` under `parent`, keeping its anchored values; null (logged)
// when the resource is missing.
engine::GameObject* Place(const char* path, engine::Transform* parent) {
    auto* prefab = engine::Resources::Load<engine::GameObject>(path);
    if (prefab == nullptr) {
        engine::Log::Error("SelfAds: No {} resource", path);
        return nullptr;
    }
    engine::GameObject* go = engine::Instantiate(*prefab);
    // A null parent leaves the new object where Instantiate put it. The `false` keeps the prefab's
    // local layout values instead of preserving its world placement.
    if (parent != nullptr) {
        if (auto* rt = engine::RectTransform::Of(go)) {
            rt->SetParent(parent, false);
        } else {
            go->transform()->SetParent(parent, false);
        }
    }
    return go;
}

}  // namespace

SdkSelfAds* SdkSelfAds::CreateSelfAdIcon(AnchorPresets anchorPresets, engine::Vector2 pos,
                                         engine::Transform* parent, engine::Vector3 scale) {
    engine::GameObject* go = Place(BtnIconSelfAdsPath, parent);
    if (go == nullptr) {
        return nullptr;
    }
    go->transform()->localScale(scale);
    // The casts truncate toward zero, so a position of (12.7, -3.9) is applied as (12, -3).
    RectTransformExtensions::SetAnchor(engine::RectTransform::Of(go), anchorPresets,
                                       static_cast<int>(pos.x), static_cast<int>(pos.y));
    // Read back after anchoring, so that x and y are the values the anchors produced; only the
    // depth is flattened to 0.
    engine::Vector3 local = go->transform()->localPosition();
    go->transform()->localPosition({local.x, local.y, 0.0f});
    go->AddComponent<IconAni>();
    return go->AddComponent<SdkSelfAds>();
}

SdkSelfAds* SdkSelfAds::CreateSelfAdBanner(BannerPosition position, BannerSize bannerSize,
                                           engine::Transform* parent, engine::Vector3 scale) {
    const char* path =
        bannerSize == BannerSize::MediumRectangle ? BtnBanner2SelfAdsPath : BtnBanner1SelfAdsPath;
    engine::GameObject* go = Place(path, parent);
    if (go == nullptr) {
        return nullptr;
    }
    // The prefab's own position and scale are reset before anchoring, so they do not carry over
    // into the placement; the caller's scale comes last.
    go->transform()->localPosition(engine::Vector3::zero());
    go->transform()->localScale(engine::Vector3::one());
    if (auto* rt = engine::RectTransform::Of(go)) {
        switch (position) {
            case BannerPosition::TOP:
                // The pivot sits on the same edge as the anchor, so with a zero offset the
                // banner's top edge touches the parent's top edge and the banner hangs inward.
                // BOTTOM mirrors this, and CENTER puts middle on middle.
                rt->pivot({0.5f, 1.0f});
                RectTransformExtensions::SetAnchor(rt, AnchorPresets::TopCenter);
                break;
            case BannerPosition::BOTTOM:
                rt->pivot({0.5f, 0.0f});
                RectTransformExtensions::SetAnchor(rt, AnchorPresets::BottomCenter);
                break;
            case BannerPosition::CENTER:
                rt->pivot({0.5f, 0.5f});
                RectTransformExtensions::SetAnchor(rt, AnchorPresets::MiddleCenter);
                break;
        }
    }
    go->transform()->localScale(scale);
    auto* banner = go->AddComponent<SdkSelfAds>();
    // Refresh reads the size to choose between promotional picture and icon, so it has to be set
    // before the first Update draws.
    banner->bannerSize(bannerSize);
    return banner;
}

void SdkSelfAds::Awake() {
    FindWidgets();
}

void SdkSelfAds::FindWidgets() {
    // A prefab without one of these children yields null, which the later setters accept; a widget
    // without a title needs no special case.
    m_ImgIcon = PanelWidgets::Find<engine::Image>(transform(), ImgIconPath);
    m_TxtName = PanelWidgets::Find<engine::Text>(transform(), TxtNamePath);
}

void SdkSelfAds::Show(ActionAdState actionAdState, SelfAdAction btnClickAction, float refreshTime,
                      GetSelfAd refreshGetSelfAd) {
    m_ActionAdState = std::move(actionAdState);
    m_BtnClickAction = std::move(btnClickAction);
    m_RefreshTime = refreshTime;
    m_refreshGetSelfAd = std::move(refreshGetSelfAd);
    // Replacing the listeners rather than adding one lets Show be called again without a tap being
    // reported twice.
    PanelWidgets::OnlyListener(gameObject()->GetComponent<engine::Button>(), [this] { Tapped(); });
    engine::Log::Info("SelfAds: RefreshTime: {}", refreshTime);
    // The impression is reported once per Show call, not for each game that a later refresh brings
    // up.
    if (m_ActionAdState) {
        m_ActionAdState(Ad::AdState::OnAdDidRecordImpression);
    }
}

void SdkSelfAds::Tapped() {
    if (m_ActionAdState) {
        m_ActionAdState(Ad::AdState::OnAdClick);
    }
    // The action gets null when no game has been drawn yet or the last draw gave none, so it must
    // cope with that.
    if (m_BtnClickAction) {
        m_BtnClickAction(m_SelfAd.get());
    }
}

void SdkSelfAds::Update() {
    const float now = engine::Time::realtimeSinceStartup();
    // preTime starts at the lowest float, so the first Update passes whatever the interval. With
    // an interval of 5 and a draw at 12.0, the next comes on the first frame later than 17.0.
    if (now - preTime > m_RefreshTime) {
        preTime = now;
        Refresh();
    }
}

void SdkSelfAds::Refresh() {
    // An empty draw drops the previous game but returns before touching the widgets: the old
    // picture stays visible while a tap hands over null.
    m_SelfAd = m_refreshGetSelfAd ? m_refreshGetSelfAd() : nullptr;
    if (!m_SelfAd) {
        return;
    }
    engine::Sprite* picture = _BannerSize == BannerSize::MediumRectangle
                                  ? m_SelfAd->GetSpriteImage(SelfAd::DefaultImage1)
                                  : m_SelfAd->GetSpriteIcon();
    PanelWidgets::ShowSprite(m_ImgIcon.get(), picture);
    // The prefabs carry no picture of their own (a default would be loaded only to be replaced
    // here): the slot draws nothing until a game's picture is known.
    if (engine::Image* image = m_ImgIcon.get()) {
        image->enabled(picture != nullptr);
    }
    PanelWidgets::ShowText(m_TxtName.get(), m_SelfAd->Name);
}

}  // namespace BriskSDK::SelfAds
