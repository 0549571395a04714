// SelfAdsTestSupport: an SDK world for the self-promotion tests — input and UI on a 1280 x 720
// screen, sprites loadable, the store intents recorded instead of opened, seeded draws — and
// helpers that write catalogues, make the manager and read the reports.
#pragma once

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Resources.h"
#include "engine/input/InputManager.h"
#include "engine/platform/Intents.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/Screen.h"
#include "engine/platform/UrlOpener.h"
#include "engine/render/RenderTypes.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiTypes.h"
#include "sdk/core/Config/SDKConfig.h"
#include "sdk/core/Tools/SdkTools.h"
#include "sdk/selfads/RegisterSelfAdsTypes.h"
#include "sdk/selfads/SelfAdsMgr.h"
#include "tests/sdk/core/SdkTestSupport.h"

namespace selfadstest {

using BriskSDK::SelfAds::SelfAdsMgr;

/// One game of a test catalogue.
struct Game {
    std::string name;
    std::string package;
    std::string weight;
    std::string icon;
    std::string image;
    std::string iconUrl;
    std::string imageUrl;
};

/// A catalogue document of `version` listing `games`.
inline std::string Catalogue(int version, const std::vector<Game>& games) {
    std::string xml = "<GamesConfig><Version>" + std::to_string(version) + "</Version><Games>";
    for (const Game& g : games) {
        xml += "<Game><Name>" + g.name + "</Name><Pacakge>" + g.package + "</Pacakge><Weight>" +
               g.weight + "</Weight>";
        auto field = [&xml](const char* tag, const std::string& v) {
            if (!v.empty()) {
                xml += std::string("<") + tag + ">" + v + "</" + tag + ">";
            }
        };
        field("Icon", g.icon);
        field("Image", g.image);
        field("IconURL", g.iconUrl);
        field("ImageURL", g.imageUrl);
        xml += "</Game>";
    }
    return xml + "</Games></GamesConfig>";
}

class SelfAdsFixture : public sdktest::SdkFixture {
protected:
    void SetUp() override {
        SdkFixture::SetUp();
        engine::Screen::SetSize(1280, 720);
        engine::RegisterRenderTypes();
        engine::RegisterUiTypes();
        BriskSDK::SelfAds::RegisterSelfAdsTypes();
        engine::InputOptions io;
        io.keyBindings = false;
        input_ = engine::InstallInput(world(), io);
        ui_ = engine::InstallUi(world());
        engine::Intents::SetOpener(opener_);
        engine::PlayerPrefs::DeleteKey("RemoveAds");
        BriskSDK::Config::SDKConfig::Reset();
        SelfAdsMgr::SeedDraws(20240611u);
        SelfAdsMgr::IsRemoveAdsSource(nullptr);
    }
    void TearDown() override {
        SdkFixture::TearDown();  // the world goes first, its systems after it (as in the app)
        ui_.reset();
        input_.reset();
        engine::Intents::SetOpener(nullptr);
        SelfAdsMgr::SeedDraws(std::nullopt);
        SelfAdsMgr::IsRemoveAdsSource(nullptr);
        BriskSDK::Config::SDKConfig::Reset();
        engine::Screen::SetSize(engine::Screen::kDefaultWidth, engine::Screen::kDefaultHeight);
    }

    /// Replaces the packaged catalogue for this world (before the manager is made).
    void PackagedCatalogue(const std::string& xml) {
        world().resources().Add(typeid(engine::TextAsset), SelfAdsMgr::GameAdsXmlPath,
                                std::make_unique<engine::TextAsset>("SelfAds", xml));
    }
    /// Leaves the catalogue a remote configuration delivered on an earlier run.
    static void CachedCatalogue(const std::string& xml) {
        std::ofstream(CachePath(SelfAdsMgr::RemoteSelfAdsXMLData), std::ios::binary) << xml;
    }
    static std::filesystem::path CachePath(const std::string& name) {
        return BriskSDK::Tools::SdkTools::PathForFile(name);
    }
    static std::filesystem::path CacheDir() {
        return CachePath(SelfAdsMgr::RemoteSelfAdsXMLData).parent_path();
    }

    SelfAdsMgr& Mgr() { return *SelfAdsMgr::Instance(); }

    const std::vector<std::string>& Reports() const {
        return BriskSDK::Analytics::Analytics::EventList();
    }
    int ReportCount(const std::string& name) const {
        return static_cast<int>(std::count(Reports().begin(), Reports().end(), name));
    }
    bool Reported(const std::string& name) const { return ReportCount(name) > 0; }
    std::vector<std::string> ReportsStartingWith(const std::string& prefix) const {
        std::vector<std::string> out;
        for (const std::string& r : Reports()) {
            if (r.starts_with(prefix)) {
                out.push_back(r);
            }
        }
        return out;
    }
    /// Store pages opened so far (the URLs the recording opener was given).
    std::vector<std::string> Opened() const {
        std::vector<std::string> out;
        for (const engine::ViewIntent& i : opener_->Opened()) {
            out.push_back(i.url);
        }
        return out;
    }

    engine::InputState& input() { return input_->state(); }
    void Tap(engine::Vector2 p) {
        input().QueueTouchDown(0, p);
        Frames(1);
        input().QueueTouchUp(0);
        Frames(1);
    }

    std::unique_ptr<engine::InputManager> input_;
    std::unique_ptr<engine::UiSystem> ui_;
    std::shared_ptr<engine::RecordingUrlOpener> opener_ =
        std::make_shared<engine::RecordingUrlOpener>();
};

}  // namespace selfadstest
