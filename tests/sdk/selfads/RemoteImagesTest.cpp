// Pictures of the remote catalogue: downloaded once into the file cache (from the development
// server on 127.0.0.1) and reused from there on the next start, the packaged defaults while a
// picture is missing, and a cached file that does not decode removed so it can come again.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/platform/WebRequest.h"
#include "engine/render/Sprite.h"
#include "tests/sdk/selfads/SelfAdsTestSupport.h"
#include "tools/devserver/DevServer.h"

namespace selfadstest {
namespace {

using BriskSDK::SelfAds::SelfAd;
namespace fs = std::filesystem;

// Runs the manager against a real local HTTP server and judges its picture handling from three
// sides: the files in the cache folder, the sprites a game hands out and the requests the server
// counted. A catalogue given to the manager starts the downloads, and frames must then pass until
// none is pending before files or counts mean anything. Cache contents outlive the manager, which
// is how a second start is played within one test.
const fs::path kPackagedImages = fs::path(LR_SOURCE_DIR) / "assets/Resources/SelfAds/Image";

class RemoteImagesTest : public SelfAdsFixture {
protected:
    void SetUp() override {
        SelfAdsFixture::SetUp();
        server_.SetSelfAdsImageRoot(kPackagedImages);
        // A fatal failure in SetUp keeps the test body from running, so no test builds addresses
        // for a server that is not up.
        ASSERT_GT(server_.Start(), 0);
    }

    // Uses each file name twice, as the name in the cache and as the last part of the address, so
    // the cached file can be compared with the packaged one.
    Game Featured(const std::string& iconFile, const std::string& imageFile) {
        return {"Nebula Brigade",
                "com.lanerunnerstudio.nebulabrigade",
                "5",
                iconFile,
                imageFile,
                server_.Url("/selfads/" + iconFile),
                server_.Url("/selfads/" + imageFile)};
    }
    void WaitForDownloads() {
        // A failed download also stops being pending, so this says only that all have been
        // answered; callers check the files themselves.
        ASSERT_TRUE(FramesUntil([this] { return Mgr().PendingDownloads() == 0; }));
    }
    SelfAdsMgr& Restart() {
        // Destroyed at once, so that the next Mgr() call makes a new manager; games and sprites
        // taken from the old one must not be used afterwards.
        engine::Object::DestroyImmediate(Mgr().gameObject());
        return Mgr();
    }
    std::size_t Requests() const {
        // Counted by the server, so a download that was repeated without need shows up even if its
        // result looks the same.
        return server_.RequestCount(devserver::DevServer::kSelfAdsRoute);
    }

    devserver::DevServer server_;
};

TEST_F(RemoteImagesTest, PicturesAreDownloadedOnceAndReusedFromTheCacheOnTheNextStart) {
    Mgr().HandleRemoteSelfGamesConfig(
        Catalogue(2, {Featured("NebulaBrigade_Icon128.png", "NebulaBrigade_Landscape.png")}));
    EXPECT_EQ(Mgr().PendingDownloads(), 2u);
    WaitForDownloads();
    EXPECT_EQ(Requests(), 2u);
    EXPECT_TRUE(fs::exists(CachePath("NebulaBrigade_Icon128.png")));
    // Equal sizes show that the whole picture was stored and not just a file of that name.
    EXPECT_EQ(fs::file_size(CachePath("NebulaBrigade_Landscape.png")),
              fs::file_size(kPackagedImages / "NebulaBrigade_Landscape.png"));

    const SelfAd& ad = *Mgr().RemoteSelfAdsList().at(0);
    engine::Sprite* icon = ad.GetSpriteIcon();
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->name(), "NebulaBrigade_Icon128.png");
    EXPECT_EQ(icon->rect().width, 128.0f);
    EXPECT_EQ(icon->pivot().x, 0.0f);
    EXPECT_EQ(ad.GetSpriteIcon(), icon) << "decoded once, then kept";

    // Next start, and then a newer catalogue naming the same files at other addresses: the
    // cached files serve, nothing is fetched again.
    SelfAdsMgr& next = Restart();
    EXPECT_EQ(next.PendingDownloads(), 0u);
    // Version 3 is newer than the 2 already adopted, and its addresses lead to other pictures: a
    // cache keyed by address would fetch both and raise the count from 2 to 4.
    next.HandleRemoteSelfGamesConfig(Catalogue(
        3,
        {{"Nebula Brigade", "com.lanerunnerstudio.nebulabrigade", "5", "NebulaBrigade_Icon128.png",
          "NebulaBrigade_Landscape.png", server_.Url("/selfads/KiteCourier_Icon128.png"),
          server_.Url("/selfads/KiteCourier_Landscape.png")}}));
    EXPECT_EQ(next.PendingDownloads(), 0u);
    // Gives a request started by mistake time to reach the server before the count is read.
    Frames(2);
    EXPECT_EQ(Requests(), 2u);
    engine::Sprite* again = next.RemoteSelfAdsList().at(0)->GetSpriteIcon();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->rect().width, 128.0f);
}

TEST_F(RemoteImagesTest, AMissingPictureShowsThePackagedDefault) {
    Mgr().HandleRemoteSelfGamesConfig(Catalogue(2, {Featured("Gone.png", "GoneToo.png")}));
    // Before the download has answered, and after it failed with a 404: the defaults.
    const SelfAd& ad = *Mgr().RemoteSelfAdsList().at(0);
    ASSERT_NE(ad.GetSpriteIcon(), nullptr);
    EXPECT_EQ(ad.GetSpriteIcon()->name(), "SelfAds/Image/DefaultIcon");
    WaitForDownloads();
    // The error answer must not be stored under the picture's name, or the next start would take
    // it for the picture.
    EXPECT_FALSE(fs::exists(CachePath("Gone.png")));
    EXPECT_EQ(ad.GetSpriteIcon()->name(), "SelfAds/Image/DefaultIcon");
    // The caller names the default it wants for a missing image, while the icon has just one.
    ASSERT_NE(ad.GetSpriteImage(SelfAd::DefaultImage2), nullptr);
    EXPECT_EQ(ad.GetSpriteImage(SelfAd::DefaultImage2)->name(), "SelfAds/Image/DefaultImage2");
}

TEST_F(RemoteImagesTest, ACachedPictureThatDoesNotDecodeIsRemovedAndTheDefaultShows) {
    {
        // The inner block closes the stream, so the bytes are on disk before the manager looks for
        // them.
        std::ofstream out(CachePath("Broken.png"), std::ios::binary);
        // A correct PNG signature followed by 64 bytes of junk: a look at the header alone would
        // accept it, only decoding finds it broken.
        out << "\x89PNG\r\n\x1a\n" << std::string(64, 'x');
    }
    // Written before the first Mgr() call, and without addresses, so no download can replace the
    // broken file during the test.
    CachedCatalogue(Catalogue(2, {{"Broken", "com.example.broken", "1", "Broken.png"}}));
    const SelfAd& ad = *Mgr().RemoteSelfAdsList().at(0);
    ASSERT_NE(ad.GetSpriteIcon(), nullptr);
    EXPECT_EQ(ad.GetSpriteIcon()->name(), "SelfAds/Image/DefaultIcon");
    EXPECT_FALSE(fs::exists(CachePath("Broken.png")));
    EXPECT_TRUE(log_.Contains("SelfAds: the cached picture Broken.png is not usable"));
}

TEST_F(RemoteImagesTest, TheDevelopmentServersNewerCatalogueIsAdoptedWithItsPictures) {
    server_.ServeSelfAdsCatalogue(2, kPackagedImages);
    auto request = engine::WebRequest::Get(server_.Url("/config"));
    request->Send();
    ASSERT_TRUE(FramesUntil([&] { return request->isDone(); }));
    // With exceptions turned off, bad JSON gives a discarded value, which the next check turns
    // into a plain failure.
    const nlohmann::json config = nlohmann::json::parse(request->text(), nullptr, false);
    ASSERT_TRUE(config.is_object());
    const std::string value = config.value("SelfGamesConfig", "");
    Mgr().HandleRemoteSelfGamesConfig(value);
    ASSERT_EQ(Mgr().RemoteSelfAdsList().size(), 2u);
    WaitForDownloads();
    // Two games with an icon and an image each.
    EXPECT_EQ(Requests(), 4u);
    for (const auto& ad : Mgr().RemoteSelfAdsList()) {
        SCOPED_TRACE(ad->Name);
        EXPECT_TRUE(fs::exists(CachePath(ad->Icon)));
        EXPECT_TRUE(fs::exists(CachePath(ad->Image)));
        // A default would carry its resource path as name, so this proves the downloaded file is
        // the one in use.
        EXPECT_EQ(ad->GetSpriteIcon()->name(), ad->Icon);
    }
    EXPECT_TRUE(Reported("SelfAds_UpdateRemoteSelfAdsXMLData_2"));
}

}  // namespace
}  // namespace selfadstest
