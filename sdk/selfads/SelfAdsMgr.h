// SelfAdsMgr: the self-promotion manager, one per process, kept across scene loads. It holds
// the catalogue of the maker's other games — the packaged list, and a newer remote list from
// the remote configuration that is cached on the device with its downloaded pictures — draws
// games by weight (never the running game), and opens the panels that show them.
//
// Entry points for the rest of the SDK:
//  - Instance() makes the manager on first use; making it loads both catalogues.
//  - HandleRemoteSelfGamesConfig(value) with the remote value of "SelfGamesConfig" after a
//    successful fetch: adopted only when its version is higher than the cached one.
//  - ShowBannerSelfAdCanvas / ShowFullSelfAds / ShowFullCenterSelfAds / ShowRewardSelfAds for
//    the self-promotion ad units; ShowSelfAdIcon / ShowSelfAdBanner / ShowMoreSelfAd for screens.
//  - IsRemoveAdsSource(query) lets the ad facade answer whether ads are removed (until then the
//    stored "RemoveAds" preference answers).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/math/Vector2.h"
#include "engine/core/math/Vector3.h"
#include "sdk/selfads/RectTransformExtensions.h"
#include "sdk/selfads/RemoteImages.h"
#include "sdk/selfads/SdkSelfAds.h"
#include "sdk/selfads/SelfAdsTypes.h"

namespace BriskSDK::SelfAds {

class FullSelfAdsPanel;
class FullCenterSelfAdsPanel;
class MoreSelfAdsPanel;
struct XmlFailure;

class SelfAdsMgr final : public engine::Behaviour {
public:
    static constexpr const char* kObjectName = "SelfAdsMgr";
    static constexpr const char* GameAdsXmlPath = "SelfAds/SelfAds";
    static constexpr const char* RemoteSelfAdsXMLData = "RemoteSelfAdsXMLData";
    static constexpr const char* GamesConfigVersionPath = "GamesConfig/Version";
    static constexpr const char* GamesConfigGamesPath = "GamesConfig/Games";

    static constexpr const char* MoreAdsCanvasPathH = "SelfAds/MoreAdsCanvasH";
    static constexpr const char* MoreAdsCanvasPathV = "SelfAds/MoreAdsCanvasV";
    static constexpr const char* FullAdsCanvasPathH = "SelfAds/FullAdsCanvasH";
    static constexpr const char* FullAdsCanvasPathV = "SelfAds/FullAdsCanvasV";
    static constexpr const char* BannerSelfAdsCanvasH = "SelfAds/BannerSelfAdsCanvasH";
    static constexpr const char* BannerSelfAdsCanvasV = "SelfAds/BannerSelfAdsCanvasV";
    static constexpr const char* MoreSelfAdsPanelHorizontal = "MoreSelfAdsPanelHorizontal";
    static constexpr const char* MoreSelfAdsPanelVertical = "MoreSelfAdsPanelVertical";
    static constexpr const char* FullSelfAdsPanelHorizontal = "FullSelfAdsPanelHorizontal";
    static constexpr const char* FullSelfAdsPanelVertical = "FullSelfAdsPanelVertical";
    static constexpr const char* FullCenterSelfAdsPanelHorizontal =
        "FullCenterSelfAdsPanelHorizontal";
    static constexpr const char* FullCenterSelfAdsPanelVertical = "FullCenterSelfAdsPanelVertical";
    static constexpr const char* BannerPanel = "Panel";

    /// The manager: the one known, else one found in the loaded scenes, else a new
    /// "SelfAdsMgr" object kept across scene loads (which loads the catalogues at once).
    static SelfAdsMgr* Instance();
    /// The manager if one exists; never makes one.
    static SelfAdsMgr* Current();

    /// Draws with a generator seeded once with `seed` from now on (deterministic runs, tests);
    /// nothing: every draw seeds a fresh generator from the system's random source.
    static void SeedDraws(std::optional<std::uint32_t> seed);
    /// An integer uniformly in [0, n); 0 when n <= 1.
    static int DrawBelow(int n);

    /// Who answers "are ads removed?"; empty: the stored "RemoveAds" preference.
    static void IsRemoveAdsSource(std::function<bool()> query);
    static bool IsRemoveAds();

    SelfAdsMgr();
    ~SelfAdsMgr() override;

    /// The creation hook: loads the catalogues (Init).
    void Awake() override;
    void OnDestroy() override;

    // ---- catalogue ----------------------------------------------------------------------
    /// Loads the packaged catalogue and the cached remote one; reports its outcome.
    void Init();
    /// Adopts `remoteSelfGamesConfig` (the whole XML; empty means absent) when its version is
    /// higher than the cached catalogue's: saved, parsed, and its missing pictures downloaded.
    void HandleRemoteSelfGamesConfig(std::string_view remoteSelfGamesConfig);
    /// One game drawn by weight; none when both lists are empty.
    SelfAdPtr GetSelfAd();
    float TotalWeight() const;
    /// Version of the cached remote catalogue; -1 when it is absent or unreadable.
    int CurRemoteSelfAdsXMLDataVersion();
    /// GamesConfig/Version of `xmlData`; -1 (logged and reported) on any failure.
    int GetSelfAdsXMLDataVersion(std::string_view xmlData);
    /// Opens the store page of a drawn game.
    void OpenSelfAdMarket();

    const std::vector<SelfAdPtr>& SelfAdsList() const { return m_SelfAdsList; }
    const std::vector<SelfAdPtr>& RemoteSelfAdsList() const { return m_RemoteSelfAdsList; }
    /// Decoded pictures of remote entries.
    RemoteImages& remoteImages() { return m_RemoteImages; }
    /// Picture downloads still running.
    std::size_t PendingDownloads() const { return m_Downloading.size(); }

    // ---- panels -------------------------------------------------------------------------
    /// A pulsing icon under `parent` anchored by `anchorPresets` at `position`; none when ads
    /// are removed.
    SdkSelfAds* ShowSelfAdIcon(AnchorPresets anchorPresets, engine::Vector2 position,
                               engine::Transform* parent, engine::Vector3 scale, float refreshTime);
    /// A banner strip under `parent`; none when ads are removed.
    SdkSelfAds* ShowSelfAdBanner(ActionAdState actionAdState, engine::Transform* parent,
                                 SdkSelfAds::BannerPosition position, SdkSelfAds::BannerSize size,
                                 engine::Vector3 scale, float refreshTime);
    /// A banner strip on the SDK's own banner canvas of the screen's orientation.
    SdkSelfAds* ShowBannerSelfAdCanvas(ActionAdState actionAdState,
                                       SdkSelfAds::BannerPosition position,
                                       SdkSelfAds::BannerSize size, float refreshTime);
    /// The more-games panel; `bShowExitBtn` adds the button that quits the game.
    void ShowMoreSelfAd(bool bShowExitBtn, float refreshTime);
    /// The two-game full-screen panel (the self-promotion interstitial).
    void ShowFullSelfAds(ActionAdState actionAdState, float refreshTime);
    /// The centred one-game full-screen panel.
    void ShowFullCenterSelfAds(ActionAdState actionAdState, float refreshTime);
    /// The two-game panel with a count-down that must run out for the reward.
    void ShowRewardSelfAds(ActionAdState actionAdState, Action reward, float refreshTime);

    /// Instantiates a canvas resource, kept across scene loads; null (logged) when missing.
    engine::GameObject* GetCanvas(std::string_view canvas);
    /// Adds a T to the child `panelName` of `canvas`; null (logged) when there is none.
    template <typename T>
    T* GetPanel(engine::GameObject* canvas, std::string_view panelName);

private:
    void InitCatalogues();
    static void InitFailed(std::string_view message, std::string_view fullTypeName);
    void ParsingXMLData(std::string_view xmlData, bool remote);
    void AddLocalSelfAd(SelfAd ad);
    void AddRemoteSelfAd(SelfAd ad);
    bool IsOwnPackage(const SelfAd& ad) const;
    void LogGame(std::string_view kind, const SelfAd& ad) const;
    static void ReportParseFailure(const XmlFailure& failure);
    std::optional<std::string> ReadCachedCatalogue();
    void DownloadRemoteData();
    void Download(const std::string& fileName, const std::string& url);
    SelfAds::GetSelfAd Source();
    static bool Portrait();
    engine::Transform* FindPanelChild(engine::GameObject* canvas, std::string_view panelName);

    static engine::Ref<SelfAdsMgr> m_Instance;

    std::vector<SelfAdPtr> m_SelfAdsList;
    std::vector<SelfAdPtr> m_RemoteSelfAdsList;
    RemoteImages m_RemoteImages;
    std::unordered_set<std::string> m_Downloading;
    bool m_Inited = false;

    engine::Ref<MoreSelfAdsPanel> moreSelfAdsPanelH;
    engine::Ref<MoreSelfAdsPanel> moreSelfAdsPanelV;
    engine::Ref<FullSelfAdsPanel> fullSelfAdsPanelH;
    engine::Ref<FullSelfAdsPanel> fullSelfAdsPanelV;
    engine::Ref<FullCenterSelfAdsPanel> fullCenterSelfAdsPanelH;
    engine::Ref<FullCenterSelfAdsPanel> fullCenterSelfAdsPanelV;
    engine::Ref<engine::Transform> bannerSelfAdsPanelH;
    engine::Ref<engine::Transform> bannerSelfAdsPanelV;
};

template <typename T>
T* SelfAdsMgr::GetPanel(engine::GameObject* canvas, std::string_view panelName) {
    engine::Transform* child = FindPanelChild(canvas, panelName);
    return child != nullptr ? child->gameObject()->AddComponent<T>() : nullptr;
}

}  // namespace BriskSDK::SelfAds
