/*
 * Owns the game lists and picks which game to promote. Start-up parses the packaged catalogue and
 * then the cached remote one; a newer remote document replaces the cached file and the remote list
 * while the game runs. Each game holds a half-open slot on one shared weight line, local and
 * remote alike, and a draw picks the game whose slot contains a random whole number. Instance
 * finds or creates the manager, and Awake triggers the loading, which runs once per object.
 */
#include "sdk/selfads/SelfAdsMgr.h"

#include <cmath>
#include <exception>
#include <filesystem>
#include <random>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/platform/PlayerPrefs.h"
#include "sdk/core/Analytics/Analytics.h"
#include "sdk/core/Config/SDKConfig.h"
#include "sdk/core/Tools/FileMgr.h"
#include "sdk/core/Tools/SdkTools.h"
#include "sdk/selfads/SelfAdsLimits.h"
#include "sdk/selfads/SelfAdsXml.h"

namespace BriskSDK::SelfAds {

using Report = Analytics::Analytics;
using Tools::FileMgr;
using Tools::SdkTools;

engine::Ref<SelfAdsMgr> SelfAdsMgr::m_Instance;

namespace {

// A function-local static is built on first use, so seeding does not depend on the initialisation
// order of other globals. An empty optional means unseeded draws.
std::optional<std::mt19937>& SeededDraws() {
    static std::optional<std::mt19937> generator;
    return generator;
}

std::function<bool()>& RemoveAdsQuery() {
    static std::function<bool()> query;
    return query;
}

}  // namespace

// ---- instance, draws and the remove-ads question ------------------------------------------

SelfAdsMgr* SelfAdsMgr::Instance() {
    // The registered manager wins, then one already present in the world, and a new object is
    // created last. This keeps a manager placed in a scene from being doubled.
    if (SelfAdsMgr* mgr = m_Instance.get()) {
        return mgr;
    }
    // Without a world there is nowhere to search or create, so callers have to handle a null
    // result.
    if (!engine::World::HasCurrent()) {
        engine::Log::Error("SelfAds: no running world to hold the manager");
        return nullptr;
    }
    if (SelfAdsMgr* found = engine::FindObjectOfType<SelfAdsMgr>(true)) {
        m_Instance = found;
        return found;
    }
    engine::GameObject* go = engine::GameObject::Create(kObjectName);
    // Marked to outlive scene changes before the component is added, since the lists it loads are
    // meant to serve every later scene.
    engine::Object::DontDestroyOnLoad(go);
    SelfAdsMgr* mgr = go->AddComponent<SelfAdsMgr>();  // its Awake loads the catalogues
    m_Instance = mgr;
    return mgr;
}

// Null when no manager is registered; nothing is searched for or created.
SelfAdsMgr* SelfAdsMgr::Current() {
    return m_Instance.get();
}

void SelfAdsMgr::SeedDraws(std::optional<std::uint32_t> seed) {
    // A seed makes the sequence of draws repeatable and restarts it on each call; nullopt goes
    // back to random draws.
    SeededDraws() = seed ? std::optional<std::mt19937>(std::mt19937(*seed)) : std::nullopt;
}

int SelfAdsMgr::DrawBelow(int n) {
    // Also guards the distribution below, whose upper bound must not be less than its lower: n = 0
    // would ask for the range 0..-1.
    if (n <= 1) {
        return 0;
    }
    std::uniform_int_distribution<int> below(0, n - 1);
    // The generator is taken by reference, so each draw advances the shared sequence instead of
    // repeating its first value.
    if (auto& seeded = SeededDraws()) {
        return below(*seeded);
    }
    // A fresh generator for every draw, seeded with 4 bytes of the system's random source.
    std::random_device entropy;
    std::mt19937 fresh(static_cast<std::uint32_t>(entropy()));
    return below(fresh);
}

void SelfAdsMgr::IsRemoveAdsSource(std::function<bool()> query) {
    RemoveAdsQuery() = std::move(query);
}

bool SelfAdsMgr::IsRemoveAds() {
    // An installed query decides alone; the stored preference is read only while none is set, and
    // a missing key counts as ads not removed.
    if (const auto& query = RemoveAdsQuery()) {
        return query();
    }
    return engine::PlayerPrefs::GetInt("RemoveAds", 0) == 1;
}

SelfAdsMgr::SelfAdsMgr() = default;
SelfAdsMgr::~SelfAdsMgr() = default;

void SelfAdsMgr::Awake() {
    // The first manager to awake registers itself; a later one leaves m_Instance alone but still
    // loads its own lists.
    if (!m_Instance) {
        m_Instance = this;
    }
    Init();
}

void SelfAdsMgr::OnDestroy() {
    // The check keeps a second manager's destruction from unregistering the one in use.
    if (m_Instance.get() == this) {
        m_Instance = nullptr;
    }
}

// ---- start-up -----------------------------------------------------------------------------

void SelfAdsMgr::Init() {
    if (m_Inited) {
        return;
    }
    // Set before the work starts, so a failed start is not retried by another call to Init.
    m_Inited = true;
    Report::Event({EventType::InitSDK, InitSDKEnum::InitSelfAds});
    try {
        InitCatalogues();
    } catch (const std::exception& e) {
        // Never a reason to stop the game: the games read before the fault stay.
        InitFailed(e.what(), "Std.Exception");
    }
}

void SelfAdsMgr::InitFailed(std::string_view message, std::string_view fullTypeName) {
    engine::Log::Error("SelfAds: Init Error: {}", message);
    Report::Event({EventType::InitSDK, InitSDKEnum::InitSelfAds, Result::Failed, fullTypeName},
                  {2});
}

void SelfAdsMgr::InitCatalogues() {
    auto* local = engine::Resources::Load<engine::TextAsset>(GameAdsXmlPath);
    // Without the packaged catalogue start-up ends here as a failure, and the cached remote one is
    // not loaded either.
    if (local == nullptr) {
        InitFailed(fmt::format("there is no text resource {}", GameAdsXmlPath),
                   "Resources.MissingResource");
        return;
    }
    // Local games go first because TotalWeight takes the last remote slot's end as the total,
    // which needs the remote slots to follow the local ones on the line.
    ParsingXMLData(local->text(), false);
    if (std::optional<std::string> cached = ReadCachedCatalogue()) {
        ParsingXMLData(*cached, true);
    }
    Report::Event({EventType::InitSDK, InitSDKEnum::InitSelfAds, Result::Success});
}

// Returns nullopt for a missing, oversized or unreadable file; callers treat all three as having
// no cached catalogue.
std::optional<std::string> SelfAdsMgr::ReadCachedCatalogue() {
    const std::string path = SdkTools::PathForFile(RemoteSelfAdsXMLData);
    if (!FileMgr::Exists(path)) {
        engine::Log::Warning("SelfAds: {} File Not Exist", path);
        return std::nullopt;
    }
    std::error_code ec;
    // On an error file_size returns the largest value of its type, so a file whose size cannot be
    // read also fails this test and is not loaded.
    if (std::filesystem::file_size(path, ec) > Limits::kMaxCatalogueBytes) {
        engine::Log::Error("SelfAds: {} is larger than a catalogue may be; it is not read", path);
        return std::nullopt;
    }
    std::optional<Tools::Bytes> bytes = FileMgr::ReadFile(path);
    if (!bytes) {
        return std::nullopt;  // logged and reported by FileMgr
    }
    return std::string(bytes->begin(), bytes->end());
}

// ---- parsing ------------------------------------------------------------------------------

void SelfAdsMgr::ReportParseFailure(const XmlFailure& failure) {
    engine::Log::Error("SelfAds: {}", failure.message);
    Report::Event(
        {EventType::SelfAds, SelfAdsEnum::ParsingXMLData, Result::Failed, failure.fullTypeName},
        {2});
}

void SelfAdsMgr::ParsingXMLData(std::string_view xmlData, bool remote) {
    // A remote catalogue replaces the previous one as a whole, while local games are appended to
    // their list.
    if (remote) {
        m_RemoteSelfAdsList.clear();
    }
    // The parser hands over games one at a time, so those read before a fault are already in the
    // list when the failure comes back.
    std::optional<XmlFailure> failure = SelfAdsXml::ParseGames(xmlData, [&](SelfAd ad) {
        if (remote) {
            AddRemoteSelfAd(std::move(ad));
        } else {
            AddLocalSelfAd(std::move(ad));
        }
    });
    if (failure) {
        ReportParseFailure(*failure);
        return;  // the games before the fault stay; nothing is downloaded
    }
    if (remote) {
        DownloadRemoteData();
    }
}

// ---- versions and the remote update --------------------------------------------------------

int SelfAdsMgr::GetSelfAdsXMLDataVersion(std::string_view xmlData) {
    // -1 stands for "no usable version" and ranks below any real version from 0 up; an empty
    // document is not reported as a failure.
    if (xmlData.empty()) {
        return -1;
    }
    SelfAdsXml::Version version = SelfAdsXml::ReadVersion(xmlData);
    if (version.failure) {
        engine::Log::Error("SelfAds: {}", version.failure->message);
        Report::Event({EventType::SelfAds, SelfAdsEnum::GetSelfAdsXMLDataVersion, Result::Failed,
                       version.failure->typeName},
                      {2});
        return -1;
    }
    return version.value;
}

int SelfAdsMgr::CurRemoteSelfAdsXMLDataVersion() {
    // The version is read from the file on each call rather than remembered, so it reflects what
    // is stored at that moment.
    std::optional<std::string> cached = ReadCachedCatalogue();
    return cached ? GetSelfAdsXMLDataVersion(*cached) : -1;
}

void SelfAdsMgr::HandleRemoteSelfGamesConfig(std::string_view remoteSelfGamesConfig) {
    if (remoteSelfGamesConfig.empty()) {
        return;
    }
    const int cur = CurRemoteSelfAdsXMLDataVersion();
    engine::Log::Info("SelfAds: curRemoteSelfAdsXMLDataVersion: {}", cur);
    const int remote = GetSelfAdsXMLDataVersion(remoteSelfGamesConfig);
    engine::Log::Info("SelfAds: remoteSelfAdsXMLDataVersion: {}", remote);
    // With version 7 cached, a remote 7 or 6 stops here and 8 goes on. With nothing cached, cur is
    // -1, so a remote 0 is already newer, while an unreadable remote (-1) is not.
    if (cur >= remote) {
        return;  // older, equal, or unreadable (-1)
    }
    Report::Event(
        {EventType::SelfAds, SelfAdsEnum::UpdateRemoteSelfAdsXMLData, fmt::format("{}", remote)});
    // Stored under the name that ReadCachedCatalogue reads, so the next start and the next version
    // check both see this document.
    FileMgr::SaveFile(remoteSelfGamesConfig, SdkTools::PathForFile(RemoteSelfAdsXMLData));
    ParsingXMLData(remoteSelfGamesConfig, true);
}

// ---- draws --------------------------------------------------------------------------------

float SelfAdsMgr::TotalWeight() const {
    // The end of the last slot doubles as the sum of all weights, so no separate total is kept.
    // This relies on slots being laid end to end in list order.
    if (!m_RemoteSelfAdsList.empty()) {
        return m_RemoteSelfAdsList.back()->WeightEnd;
    }
    return m_SelfAdsList.empty() ? 0.0f : m_SelfAdsList.back()->WeightEnd;
}

SelfAdPtr SelfAdsMgr::GetSelfAd() {
    const float total = TotalWeight();
    engine::Log::Info("SelfAds: TotalWeight:{}", total);
    // The total is floored and the draw is a whole number. Local weights 10 and 30 with a remote
    // 20 give slots [0, 10), [10, 40) and [40, 60): the draw is 0..59, and 45 picks the remote
    // game.
    const int r = DrawBelow(static_cast<int>(std::floor(total)));
    engine::Log::Info("SelfAds: Random Weight Value:{}", r);
    const auto weight = static_cast<float>(r);
    for (const SelfAdPtr& ad : m_SelfAdsList) {
        if (ad->IsInWeight(weight)) {
            engine::Log::Info("SelfAds: Get Self Ad:{} at Local Config", ad->Name);
            return ad;
        }
    }
    for (const SelfAdPtr& ad : m_RemoteSelfAdsList) {
        if (ad->IsInWeight(weight)) {
            engine::Log::Info("SelfAds: Get Self Ad:{} at Remote Config", ad->Name);
            return ad;
        }
    }
    // Reached when no slot holds the draw, for instance when all weights are 0 and each slot is
    // empty: the first local game is used, then the first remote one. The result is null when both
    // lists are empty.
    if (!m_SelfAdsList.empty()) {
        return m_SelfAdsList.front();
    }
    return m_RemoteSelfAdsList.empty() ? nullptr : m_RemoteSelfAdsList.front();
}

void SelfAdsMgr::OpenSelfAdMarket() {
    SelfAdPtr ad = GetSelfAd();
    // With no game in either list the call still goes out, with an empty package name.
    SdkTools::Download(ad ? std::string_view(ad->Pacakge) : std::string_view{});
}

}  // namespace BriskSDK::SelfAds
