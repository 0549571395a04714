// SelfAdsMgr: adding catalogue entries to the weight line — the packaged ones as they are, the
// remote ones only after their fields have been checked (they come from outside) — and the
// downloads of the remote entries' pictures into the file cache.
#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/platform/Intents.h"
#include "sdk/core/Analytics/Analytics.h"
#include "sdk/core/Config/SDKConfig.h"
#include "sdk/core/Tools/FileMgr.h"
#include "sdk/core/Tools/HttpDownload.h"
#include "sdk/core/Tools/SdkTools.h"
#include "sdk/selfads/SelfAdsLimits.h"
#include "sdk/selfads/SelfAdsMgr.h"

namespace BriskSDK::SelfAds {
namespace {

using Report = Analytics::Analytics;
using Tools::FileMgr;
using Tools::SdkTools;

// Outside text as a log argument: at most 80 bytes, control characters shown as "?".
std::string Printable(std::string_view text) {
    std::string out(text.substr(0, 80));
    for (char& c : out) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) {
            c = '?';
        }
    }
    return out;
}

// A title fit for a panel: control characters become spaces; cut to the limit at a code point.
void CleanName(std::string& name) {
    std::size_t chars = 0;
    for (std::size_t i = 0; i < name.size(); ++i) {
        auto c = static_cast<unsigned char>(name[i]);
        if (c < 0x20 || c == 0x7f) {
            name[i] = ' ';
        }
        if ((c & 0xC0) != 0x80 && ++chars > Limits::kMaxNameChars) {
            name.resize(i);
            return;
        }
    }
}

bool IsWebUrl(std::string_view url) {
    if (url.size() > Limits::kMaxUrlBytes ||
        !(url.starts_with("http://") || url.starts_with("https://"))) {
        return false;
    }
    for (char c : url) {
        if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f) {
            return false;
        }
    }
    return true;
}

// Clears a field that fails its check, with a log line naming the game and the field.
template <typename Check>
void Refuse(std::string& field, const SelfAd& ad, std::string_view what, Check ok) {
    if (!field.empty() && !ok(field)) {
        engine::Log::Error("SelfAds: refused the {} \"{}\" of the remote game \"{}\"", what,
                           Printable(field), Printable(ad.Name));
        field.clear();
    }
}

void CleanWeight(SelfAd& ad) {
    if (ad.Weight < 0.0f) {
        engine::Log::Warning("SelfAds: the game \"{}\" has a negative weight; it counts as 0",
                             Printable(ad.Name));
        ad.Weight = 0.0f;
    } else if (ad.Weight > Limits::kMaxWeight) {
        engine::Log::Warning("SelfAds: the weight of the game \"{}\" is cut to {}",
                             Printable(ad.Name), Limits::kMaxWeight);
        ad.Weight = Limits::kMaxWeight;
    }
}

// What a remote catalogue may say: titles are cleaned, and a package, address or file name
// that fails its check is dropped (the entry stays, with the default pictures).
void CleanRemote(SelfAd& ad) {
    CleanName(ad.Name);
    Refuse(ad.Pacakge, ad, "package", [](const std::string& p) {
        return p.size() <= Limits::kMaxPackageBytes && engine::Intents::IsPackageId(p);
    });
    Refuse(ad.Icon, ad, "icon file name", RemoteImages::IsAcceptedFileName);
    Refuse(ad.Image, ad, "picture file name", RemoteImages::IsAcceptedFileName);
    Refuse(ad.IconURL, ad, "icon address", IsWebUrl);
    Refuse(ad.ImageURL, ad, "picture address", IsWebUrl);
    CleanWeight(ad);
}

}  // namespace

bool SelfAdsMgr::IsOwnPackage(const SelfAd& ad) const {
    if (ad.Pacakge != Config::SDKConfig::Instance().PackageName()) {
        return false;
    }
    engine::Log::Info("SelfAds: SelfAd Pacakge Equals SDKConfig Package, package: {}", ad.Pacakge);
    return true;
}

void SelfAdsMgr::LogGame(std::string_view kind, const SelfAd& ad) const {
    engine::Log::Info(
        "SelfAds: {} ,SelfAds: Name: {} ,SelfAds: Pacakge: {} ,SelfAds: Icon: {} ,SelfAds: "
        "Image: {} ,SelfAds: Weight: {}",
        kind, ad.Name, ad.Pacakge, ad.Icon, ad.Image, ad.Weight);
}

void SelfAdsMgr::AddLocalSelfAd(SelfAd ad) {
    CleanName(ad.Name);
    CleanWeight(ad);
    if (IsOwnPackage(ad)) {
        return;
    }
    ad.WeightStart = m_SelfAdsList.empty() ? 0.0f : m_SelfAdsList.back()->WeightEnd;
    ad.WeightEnd = ad.WeightStart + ad.Weight;
    LogGame("Local Game: ", ad);
    m_SelfAdsList.push_back(std::make_shared<const SelfAd>(std::move(ad)));
}

void SelfAdsMgr::AddRemoteSelfAd(SelfAd ad) {
    CleanRemote(ad);
    if (IsOwnPackage(ad)) {
        return;
    }
    if (!m_RemoteSelfAdsList.empty()) {
        ad.WeightStart = m_RemoteSelfAdsList.back()->WeightEnd;
    } else {
        ad.WeightStart = m_SelfAdsList.empty() ? 0.0f : m_SelfAdsList.back()->WeightEnd;
    }
    ad.IsRemote = true;
    ad.WeightEnd = ad.WeightStart + ad.Weight;
    LogGame("Remote Game:", ad);
    m_RemoteSelfAdsList.push_back(std::make_shared<const SelfAd>(std::move(ad)));
}

// ---- picture downloads ----------------------------------------------------------------------

void SelfAdsMgr::DownloadRemoteData() {
    for (const SelfAdPtr& ad : m_RemoteSelfAdsList) {
        Download(ad->Icon, ad->IconURL);
        Download(ad->Image, ad->ImageURL);
    }
}

void SelfAdsMgr::Download(const std::string& fileName, const std::string& url) {
    if (url.empty()) {
        return;
    }
    if (fileName.empty()) {
        // An address without a (usable) file name: nothing to store it under.
        engine::Log::Error("SelfAds: the picture at {} has no file name to be kept under",
                           Printable(url));
        Report::Event({EventType::SelfAds, SelfAdsEnum::DownloadRemoteData, Result::Failed,
                       "MissingFileName"},
                      {2});
        return;
    }
    const std::string path = SdkTools::PathForFile(fileName);
    if (path.empty() || FileMgr::Exists(path) || m_Downloading.contains(fileName)) {
        return;  // kept from before (never fetched again), or already on its way
    }
    m_Downloading.insert(fileName);
    StartCoroutine(Tools::HttpDownload().GetData(
        url, [this, fileName, path, url](std::optional<Tools::Bytes> bytes) {
            m_Downloading.erase(fileName);
            if (!bytes) {
                return;  // the download logged and reported its failure
            }
            if (std::optional<std::string> why = RemoteImages::Refusal(*bytes)) {
                engine::Log::Error("SelfAds: refused the picture {} from {}: {}", fileName,
                                   Printable(url), *why);
                return;
            }
            FileMgr::SaveFile(*bytes, path);
        }));
}

}  // namespace BriskSDK::SelfAds
