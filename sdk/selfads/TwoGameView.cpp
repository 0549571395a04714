/*
 * Bind looks the widgets up, Open draws two picture games and a first icon game from the caller's
 * source, Step redraws the icon on a timer, and Click turns a button name back into the game held
 * for it. What a button shows and what a tap on it opens come from the same held pointer, so the
 * two agree. Bind comes before Open, which draws into the images Bind stored. Close drops only the
 * source: the icon stops changing, but the last games stay held.
 */
#include "sdk/selfads/TwoGameView.h"

#include <fmt/format.h>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "sdk/core/Tools/SdkTools.h"
#include "sdk/selfads/PanelWidgets.h"

namespace BriskSDK::SelfAds {
namespace {

// Without a game (an empty catalogue) the packaged default shows, never a blank box.
engine::Sprite* Picture(const SelfAdPtr& game, std::string_view fallback) {
    return game ? game->GetSpriteImage(fallback) : SelfAd::GetSprite(false, fallback, fallback);
}

void OpenStore(const SelfAd* game) {
    Tools::SdkTools::Download(game != nullptr ? std::string_view(game->Pacakge)
                                              : std::string_view{});
}

}  // namespace

void TwoGameView::Bind(engine::Transform* panel, std::string_view panelName) {
    using PanelWidgets::Find;
    using PanelWidgets::Require;
    m_BtnSelfAd = Require<engine::Button>(panel, BtnSelfAd,
                                          fmt::format("SelfAds: No BtnSelfAd In {}", panelName));
    m_BtnSelfAdImage = Find<engine::Image>(panel, BtnSelfAdImagePath);
    m_BtnGame1 = Require<engine::Button>(panel, BtnGame1Path,
                                         fmt::format("SelfAds: No BtnGame1 In {}", panelName));
    m_BtnGame1Image = Find<engine::Image>(panel, std::string(BtnGame1Path) + "/Img");
    m_BtnGame2 = Require<engine::Button>(panel, BtnGame2Path,
                                         fmt::format("SelfAds: No BtnGame2 In {}", panelName));
    m_BtnGame2Image = Find<engine::Image>(panel, std::string(BtnGame2Path) + "/Img");
}

void TwoGameView::Open(GetSelfAd getSelfAd, float refreshTime, float now) {
    m_GetSelfAd = std::move(getSelfAd);
    m_RefreshTime = refreshTime;
    // Two independent draws: the same game may come twice.
    m_ImageSelfAd1 = m_GetSelfAd ? m_GetSelfAd() : nullptr;
    m_ImageSelfAd2 = m_GetSelfAd ? m_GetSelfAd() : nullptr;
    PanelWidgets::ShowSprite(m_BtnGame1Image.get(), Picture(m_ImageSelfAd1, SelfAd::DefaultImage1));
    PanelWidgets::ShowSprite(m_BtnGame2Image.get(), Picture(m_ImageSelfAd2, SelfAd::DefaultImage2));
    DrawIcon();
    m_NextIconDraw = now + m_RefreshTime;
}

void TwoGameView::Step(float now) {
    if (m_GetSelfAd && now >= m_NextIconDraw) {
        DrawIcon();
        // Counted from this draw, not from the missed deadline: with an interval of 10, a Step at
        // 15.3 sets the next draw to 25.3, and a long pause costs one draw instead of a burst.
        m_NextIconDraw = now + m_RefreshTime;
    }
}

void TwoGameView::DrawIcon() {
    m_IconSelfAd2 = m_GetSelfAd ? m_GetSelfAd() : nullptr;
    PanelWidgets::ShowSprite(
        m_BtnSelfAdImage.get(),
        m_IconSelfAd2 ? m_IconSelfAd2->GetSpriteIcon()
                      : SelfAd::GetSprite(false, SelfAd::DefaultIcon, SelfAd::DefaultIcon));
}

bool TwoGameView::Click(std::string_view name, const ActionAdState& report) {
    const SelfAd* game = nullptr;
    // Bare widget names are compared here; a Bind path such as "ImgBg/BtnGame1" matches nothing
    // and returns false.
    if (name == BtnSelfAd) {
        game = m_IconSelfAd2.get();
    } else if (name == BtnGame1) {
        game = m_ImageSelfAd1.get();
    } else if (name == BtnGame2) {
        game = m_ImageSelfAd2.get();
    } else {
        return false;
    }
    // The click is reported before the store opens, even when no game is held.
    if (report) {
        report(Ad::AdState::OnAdClick);
    }
    OpenStore(game);
    return true;
}

}  // namespace BriskSDK::SelfAds
