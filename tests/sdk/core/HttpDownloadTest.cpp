/*
 * Checks the download routine against a local file server: what the callback receives, what is
 * logged and which analytics names are sent. Each test calls Download(), which runs the routine on
 * a fresh component and pumps frames until the callback has run.
 */
#include "sdk/core/Tools/HttpDownload.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>

#include "SdkTestSupport.h"
#include "engine/core/GameObject.h"
#include "tools/devserver/DevServer.h"

namespace BriskSDK::Tools {
namespace {

using Strings = std::vector<std::string>;

class HttpDownloadTest : public sdktest::SdkFixture {
protected:
    void SetUp() override {
        SdkFixture::SetUp();
        // The temporary stream creates the file and closes it within this statement, leaving zero
        // bytes for the server to hand out.
        std::ofstream(dir_.path() / "empty.png", std::ios::binary);
        server_.SetStaticRoot(dir_.path());
        ASSERT_GT(server_.Start(), 0);
        // Analytics names reach the client only after this answer.
        Answered();
    }

    /// Downloads on a component's routine; the callback's argument.
    std::optional<std::optional<Bytes>> Download(const std::string& url,
                                                 HttpDownload::Limits limits = {}) {
        // The outer optional says whether the callback ran, the inner one whether it was given a
        // body. A failed download is therefore a set outer value with an empty inner one.
        std::optional<std::optional<Bytes>> got;
        auto* owner = engine::GameObject::Create("Downloader")->AddComponent<engine::Behaviour>();
        owner->StartCoroutine(HttpDownload(limits).GetData(
            url, [&got](std::optional<Bytes> bytes) { got = std::move(bytes); }));
        EXPECT_TRUE(FramesUntil([&] { return got.has_value(); }));
        // The result's analytics report is delivered one frame after it is made.
        Frames(1);
        return got;
    }

    sdktest::ScratchDir dir_;
    devserver::DevServer server_;
};

TEST_F(HttpDownloadTest, A404GivesNothingAndReportsTheErrorText) {
    auto got = Download(server_.Url("/files/missing.png"));
    ASSERT_TRUE(got.has_value());
    EXPECT_FALSE(got->has_value());
    EXPECT_TRUE(log_.Contains("HttpDownload Error: HTTP/1.1 404 Not Found"));
    // "HttpDownload_Failed_" takes 20 of the 39 characters, which leaves 19 for the error text.
    EXPECT_EQ(client_->logged,
              (Strings{"HttpDownload_Failed", "HttpDownload_Failed_HTTP/1_1 404 Not Fo"}));
}

TEST_F(HttpDownloadTest, AStalledServerFailsTheDownloadAtItsOwnTimeOut) {
    server_.SetFault(devserver::DevServer::kFilesRoute, {.delay = std::chrono::seconds(20)});
    // The 300 ms limit ends the wait long before the server's 20 seconds, and the logged text
    // quotes it.
    auto got = Download(server_.Url("/files/empty.png"), {.total = std::chrono::milliseconds(300)});
    ASSERT_TRUE(got.has_value());
    EXPECT_FALSE(got->has_value());
    EXPECT_TRUE(log_.Contains("HttpDownload Error: Request timed out after 300 ms"));
}

TEST_F(HttpDownloadTest, AnEmpty200GivesAnEmptyBodyAndReportsSuccess) {
    auto got = Download(server_.Url("/files/empty.png"));
    ASSERT_TRUE(got.has_value());
    ASSERT_TRUE(got->has_value());
    // No bytes is still a success: the body is present but empty, unlike the missing body after a
    // 404.
    EXPECT_TRUE((*got)->empty());
    EXPECT_EQ(client_->logged, (Strings{"HttpDownload_Success"}));
}

TEST_F(HttpDownloadTest, OnlyWebAddressesAreFetched) {
    auto got = Download("file:///etc/hostname");
    ASSERT_TRUE(got.has_value());
    EXPECT_FALSE(got->has_value());
    EXPECT_EQ(client_->logged.front(), "HttpDownload_Failed");
}

}  // namespace
}  // namespace BriskSDK::Tools
