// The legacy service against the development server on 127.0.0.1: the display's start asks the
// endpoint, applies and caches the document and downloads each picture once; the next start
// works offline from "Zel.wat"; and a download that fails never replaces a good picture.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <chrono>
#include <filesystem>
#include <thread>

#include "engine/core/World.h"
#include "tests/legacy/LegacyFixture.h"
#include "tools/devserver/DevServer.h"

namespace {

// These tests run the whole path over a real local socket: the waking display posts its request,
// the reply is applied and cached, and the pictures are downloaded. Replies complete through the
// main-thread queue, which is drained once a frame, so waiting for one means running frames. The
// server has to be started and its endpoint installed before a display is placed, because the
// display asks as it starts. AdsZel::ResetAll plus a new display plays the part of a restarted
// game.
class ZelService : public legacytest::LegacyFixture {
protected:
    void SetUp() override {
        LegacyFixture::SetUp();
        ASSERT_GT(server_.Start(), 0);
        server_.ServeLegacy(
            3, std::filesystem::path(LR_SOURCE_DIR) / "assets/Resources/SelfAds/Image");
        // The base SetUp installed settings without an endpoint, so this must come after it.
        Settings(server_.Url("/zel"));
    }
    void TearDown() override {
        LegacyFixture::TearDown();
        // The world is torn down first, so no display is left to send requests when the server
        // stops. The offline test has already stopped the server by then, so Stop runs a second
        // time there.
        server_.Stop();
    }
    /// Frames until `done()` holds, on real time (the server answers over a socket).
    template <typename Pred>
    bool FramesUntil(Pred done) {
        // The limit of 10 seconds turns a reply that never comes into a failed assertion instead
        // of a hang.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) {
                return false;
            }
            Frames(1);
            // The short sleep leaves the server time to answer instead of spinning through frames.
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }
    // Both conditions are needed: before the reply arrives there are no pending downloads either,
    // and only a return code other than -1 shows that it came. A failed request leaves -1, so this
    // never becomes true without a network.
    bool Settled(QuorAds* display) { return AdsZel::ret != -1 && display->PendingDownloads() == 0; }
    static std::string CachePath() {
        return FileManager::PathForFile(FileManager::kCachedDocument);
    }

    devserver::DevServer server_;
};

TEST_F(ZelService, TheEndpointsDocumentIsAppliedCachedAndItsPicturesFetchedOnce) {
    GameR::packageName = "io.lanerunner.game";
    QuorAds* display = PlaceDisplay();
    ASSERT_TRUE(FramesUntil([&] { return Settled(display); }));
    Frames(2);  // the display loads what arrived

    const auto requests = server_.LegacyRequests();
    ASSERT_EQ(requests.size(), 1u);
    const nlohmann::json request = nlohmann::json::parse(requests[0]);
    EXPECT_EQ(request["PackageName"], "io.lanerunner.game");
    // Nothing is cached on the first start, so the request carries the reset id.
    EXPECT_EQ(request["AdsZelVersion"], "-1");
    EXPECT_EQ(AdsZel::ret, 0);
    GameZelManager& model = AdsZel::gameZelManager();
    EXPECT_EQ(model.id, 3);
    ASSERT_EQ(model.gameZelS.size(), 3u);
    EXPECT_TRUE(std::filesystem::exists(CachePath()));
    EXPECT_EQ(server_.RequestCount(devserver::DevServer::kLegacyImageRoute), 3u);
    for (const GameZel& g : model.gameZelS) {
        EXPECT_NE(g.texture, nullptr) << g.filename;
    }
    EXPECT_EQ(AdsIds::chartboostAppSign(), server_.LegacySignature());
    EXPECT_FALSE(log_.Contains(server_.LegacySignature())) << "the reply's echo is redacted";

    // The next start asks again, with the version it holds; the pictures are cached already.
    AdsZel::ResetAll();
    // ResetAll clears the model but leaves the document and pictures on disk, as a restart would.
    // It also puts the return code back to -1, so the wait below is for the second reply and not
    // satisfied by the first.
    engine::Object::DestroyImmediate(display->gameObject());
    display = PlaceDisplay();
    ASSERT_TRUE(FramesUntil([&] { return Settled(display); }));
    ASSERT_EQ(server_.LegacyRequests().size(), 2u);
    EXPECT_EQ(nlohmann::json::parse(server_.LegacyRequests()[1])["AdsZelVersion"], "3")
        << "the cached document was applied first";
    // The count is still the 3 of the first start, so no picture was fetched again.
    EXPECT_EQ(server_.RequestCount(devserver::DevServer::kLegacyImageRoute), 3u);
    Frames(1);
    for (const GameZel& g : AdsZel::gameZelManager().gameZelS) {
        EXPECT_NE(g.texture, nullptr) << g.filename << ": the new entries show the cached pictures";
    }
}

TEST_F(ZelService, AnOfflineStartUsesTheCachedDocument) {
    // This first start, with the server running, only fills the cache for the offline one.
    QuorAds* display = PlaceDisplay();
    ASSERT_TRUE(FramesUntil([&] { return Settled(display); }));
    engine::Object::DestroyImmediate(display->gameObject());
    AdsZel::ResetAll();
    server_.Stop();  // no network from now on

    log_.Clear();
    display = PlaceDisplay();
    // Settled cannot be used here because the return code stays at -1 offline, so a fixed span of
    // game time is run instead.
    world().RunSeconds(5);
    EXPECT_TRUE(log_.Contains("AdsZel: ")) << "the failed request is logged";
    EXPECT_EQ(AdsZel::ret, -1);
    GameZelManager& model = AdsZel::gameZelManager();
    EXPECT_EQ(model.id, 3);
    ASSERT_EQ(model.gameZelS.size(), 3u);
    EXPECT_NE(model.gameZelS[0].texture, nullptr);
    Frames(1);
    EXPECT_TRUE(DrawnAt({25, 25, static_cast<float>(model.gameZelS[0].texture->width()),
                         static_cast<float>(model.gameZelS[0].texture->height())}));
}

TEST_F(ZelService, AFailedDownloadNeverReplacesAGoodPicture) {
    const std::string path = FileManager::PathForFile("KiteCourier_Icon.png");
    const std::string good = Png(8, 8);
    struct Case {
        const char* name;
        devserver::Fault fault;
        std::string file;
    };
    // A status of 0 means that no fault is installed, so in the last two cases the requested file
    // itself makes the download fail.
    const Case cases[] = {
        {"HTTP 404", {404, {}, false}, "KiteCourier_Icon.png"},
        {"HTTP 500 with a page", {500, {}, false}, "KiteCourier_Icon.png"},
        {"an answer that is no picture", {}, "../../../README.md"},
        {"a missing file", {}, "NoSuchPicture.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The good picture is written again for each case, so damage done in one cannot carry over
        // to the next.
        WriteFile(path, good);
        server_.ClearFaults();
        if (c.fault.status != 0) {
            server_.SetFault(devserver::DevServer::kLegacyImageRoute, c.fault);
        }
        bool finished = false;
        // This starts as true, so the check below passes only if the callback really reported
        // false.
        bool written = true;
        engine::GameObject* host = engine::GameObject::Create("host");
        host->AddComponent<QuorCheck>()->StartCoroutine(
            FileManager::DownloadFile(server_.Url("/zelimg/" + c.file), path, [&](bool w) {
                finished = true;
                written = w;
            }));
        ASSERT_TRUE(FramesUntil([&] { return finished; }));
        EXPECT_FALSE(written);
        EXPECT_EQ(ReadFile(path), good);
        // A failed download must not raise the flag either.
        EXPECT_FALSE(AdsZel::bUpdateImageToBtn);
    }
    server_.ClearFaults();
    server_.SetStaticRoot(data_.path());
    // The server delivers this page normally, so the status gives no hint of trouble. Only a look
    // at the content can keep the HTML from replacing the picture.
    WriteFile((data_.path() / "page.html").string(), "<html>Service Unavailable</html>");
    bool written = true;
    bool finished = false;
    engine::GameObject::Create("host")->AddComponent<QuorCheck>()->StartCoroutine(
        FileManager::DownloadFile(server_.Url("/files/page.html"), path, [&](bool w) {
            finished = true;
            written = w;
        }));
    ASSERT_TRUE(FramesUntil([&] { return finished; }));
    EXPECT_FALSE(written) << "a 200 answer that is no picture";
    EXPECT_EQ(ReadFile(path), good);
}

}  // namespace
