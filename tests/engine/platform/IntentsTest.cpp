/*
 * Checks how links leave the application: a URL is first resolved against a list of accepted
 * forms, then handed to an opener, and failures come back as false plus a log line. Most tests
 * install a recording opener that notes each request and plays back scripted outcomes, so nothing
 * is really launched. The last test runs the system opener against a small recorder program
 * instead. Requests refused while resolving must never reach the opener, which the tests prove by
 * counting what it recorded.
 */
#include "engine/platform/Intents.h"

#include <unistd.h>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/Clipboard.h"

namespace engine {
namespace {

using Outcome = RecordingUrlOpener::Outcome;

// Installs a fresh recorder for each test and removes it afterwards. The fixture keeps its own
// reference so that a test can script outcomes and read the requests while Intents uses the same
// object.
class IntentsTest : public ::testing::Test {
protected:
    void SetUp() override { Intents::SetOpener(opener_); }
    void TearDown() override { Intents::SetOpener(nullptr); }

    std::shared_ptr<RecordingUrlOpener> opener_ = std::make_shared<RecordingUrlOpener>();
};

// Needs no opener, since resolving only turns text into a URL or a refusal.
TEST(IntentsRules, OnlyKnownSchemesAndWellFormedStoreLinksPass) {
    struct Case {
        const char* url;
        const char* opened;  // null: refused
    };
    // Web links pass unchanged, even with the scheme in capitals. A market link is rewritten to
    // the store's web page, and only when it asks for details with a well-formed package name; a
    // search or an empty id is refused.
    const Case cases[] = {
        {"https://example.com/privacy", "https://example.com/privacy"},
        {"HTTP://example.com", "HTTP://example.com"},
        {"market://details?id=com.maker.game_2",
         "https://play.google.com/store/apps/details?id=com.maker.game_2"},
        {"market://details?id=com.maker;rm -rf", nullptr},
        {"market://details?id=", nullptr},
        {"market://search?q=cars", nullptr},
        {"file:///etc/passwd", nullptr},
        {"javascript:alert(1)", nullptr},
        {"intent://x#Intent;end", nullptr},
        {"https://", nullptr},
        {"https://user@evil.example/", nullptr},
        {"https://example.com/a b", nullptr},
        {"https://example.com/\n", nullptr},
        {"example.com", nullptr},
        {"", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        std::string reason;
        auto resolved = Intents::ResolveUrl(c.url, &reason);
        if (c.opened == nullptr) {
            EXPECT_FALSE(resolved);
            // A refusal has to say why, as the callers log it.
            EXPECT_FALSE(reason.empty());
        } else {
            ASSERT_TRUE(resolved) << reason;
            EXPECT_EQ(*resolved, c.opened);
        }
    }
    // An otherwise valid link is refused for its length. No reason is passed here, so that
    // argument is optional.
    EXPECT_FALSE(Intents::ResolveUrl("https://example.com/" + std::string(5000, 'a')));
}

TEST_F(IntentsTest, OpenUrlHandsTheOpenerTheResolvedUrlAndLogsRefusals) {
    LogCapture capture;
    EXPECT_TRUE(Application::OpenURL("market://details?id=com.maker.other"));
    EXPECT_FALSE(Application::OpenURL("market://details?id=bad/id"));
    EXPECT_TRUE(capture.Contains("invalid package identifier"));
    // Outcomes are used up one per request. A handler that fails and one that throws must look the
    // same to the caller of OpenURL: false, and no exception.
    opener_->Script({Outcome::Fail, Outcome::Throw});
    EXPECT_FALSE(Application::OpenURL("https://example.com/a"));
    EXPECT_FALSE(Application::OpenURL("https://example.com/b"));
    const auto opened = opener_->Opened();
    // One market link and two scripted failures. The bad identifier was refused earlier and left
    // no record.
    ASSERT_EQ(opened.size(), 3u);
    EXPECT_EQ(opened[0].url, "https://play.google.com/store/apps/details?id=com.maker.other");
    // An empty handler leaves the choice of program open, unlike the store attempts in the next
    // test, which name one.
    EXPECT_EQ(opened[0].handler, "");
    EXPECT_TRUE(capture.Contains("No application can handle https://example.com/b"));
}

TEST_F(IntentsTest, StorePageTriesTheStoreAppThenAnyViewer) {
    const std::string page = "https://play.google.com/store/apps/details?id=com.maker.x";
    LogCapture capture;
    // First attempt works.
    EXPECT_TRUE(Intents::OpenStorePage("com.maker.x"));
    // The store application fails: its message is logged and any viewer is tried.
    opener_->Script({Outcome::Fail, Outcome::Open});
    EXPECT_TRUE(Intents::OpenStorePage("com.maker.x"));
    // The log names the market link, although the opener was given the web address of the same
    // page.
    EXPECT_EQ(capture.Count("No application can handle market://details?id=com.maker.x"), 1);
    // Both fail, the second by throwing: reported, never thrown out of the chain.
    opener_->Script({Outcome::Throw, Outcome::Throw});
    EXPECT_FALSE(Intents::OpenStorePage("com.maker.x"));
    const auto opened = opener_->Opened();
    // 1 + 2 + 2: the first call stops after its success, the other two go on to the second
    // attempt.
    ASSERT_EQ(opened.size(), 5u);
    const char* handlers[] = {"com.android.vending", "com.android.vending", "",
                              "com.android.vending", ""};
    for (std::size_t i = 0; i < opened.size(); ++i) {
        EXPECT_EQ(opened[i].url, page);
        EXPECT_EQ(opened[i].handler, handlers[i]);
    }
    // The single steps throw, for callers that build their own chain.
    opener_->Script({Outcome::Throw});
    // This request does reach the opener before it throws, so it is the sixth one recorded.
    EXPECT_THROW(Intents::ViewStorePage("com.maker.x", false), IntentError);
    // Malformed names are stopped before the opener. The single step throws, while OpenStorePage
    // below returns false, and the count stays at six.
    EXPECT_THROW(Intents::ViewStorePage("com maker", true), IntentError);
    EXPECT_FALSE(Intents::OpenStorePage("../x"));
    EXPECT_EQ(opener_->Opened().size(), 6u);
}

TEST_F(IntentsTest, SharePutsTheTextOnTheClipboardAndInTheLog) {
    LogCapture capture;
    Intents::Share("Lanerunner", "Lanerunner Great Game. Download Url https://x.example",
                   "Share Games");
    EXPECT_EQ(Clipboard::Get(), "Lanerunner Great Game. Download Url https://x.example");
    EXPECT_TRUE(capture.Contains("Share Games"));
    // The shared text contains a link, but sharing must not open it.
    EXPECT_TRUE(opener_->Opened().empty());
    Clipboard::Set("other");
    EXPECT_EQ(Clipboard::Get(), "other");
}

TEST(SystemUrlOpener, StartsTheProgramWithTheUrlAsOneArgumentAndNoShell) {
    // The process id keeps test runs going on at the same time from writing to one another's file.
    const auto record =
        std::filesystem::temp_directory_path() / ("lr-argv-" + std::to_string(getpid()) + ".txt");
    std::filesystem::remove(record);
    SystemUrlOpener opener(LR_ARGV_RECORDER);
    // Full of characters a shell would act on: separators, variables, command substitution and a
    // pipe. Passed straight to the program they are ordinary text.
    const std::string url = "https://example.com/a;touch${IFS}x$(id)`id`&b=|c";
    ASSERT_TRUE(opener.Open({url, ""}));
    // Open returns without waiting for the program, so reading before it has ended could find the
    // file missing or half written.
    opener.WaitForChildren();
    std::ifstream in(record);
    std::stringstream text;
    text << in.rdbuf();
    // An exact match shows that the URL arrived as one argument, neither split nor expanded.
    EXPECT_EQ(text.str(), url + "\n");
    std::filesystem::remove(record);

    LogCapture capture;
    SystemUrlOpener missing("/nonexistent/opener");
    // A program that cannot be started must be reported by Open itself, not discovered later when
    // the child is waited for.
    EXPECT_FALSE(missing.Open({url, ""}));
    EXPECT_TRUE(capture.Contains("cannot start /nonexistent/opener"));
}

}  // namespace
}  // namespace engine
