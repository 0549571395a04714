// The EEA check against the development server's consent endpoint: what each answer means,
// every kind of bad reply ending as "cannot be placed" within the check's time-out, and one
// request per process however many ask.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "SdkTestSupport.h"
#include "sdk/core/Config/ConsentSettings.h"
#include "sdk/core/SdkGDPRConsentDialog.h"
#include "tools/devserver/DevServer.h"

namespace BriskSDK {
namespace {

using devserver::DevServer;

// Runs the real check over HTTP against a local server. The cached answer and the installed
// settings outlive a single test, so both are put back around each one.
class ConsentCheckTest : public sdktest::SdkFixture {
protected:
    void SetUp() override {
        SdkFixture::SetUp();
        // The server has to be running before server_.Url() is asked for the address below. A
        // failed start ends SetUp here, and the test body is then not run.
        ASSERT_GT(server_.Start(), 0);
        SdkGDPRConsentDialog::ResetCheck();
        Config::ConsentSettings settings;
        settings.queryUrl = server_.Url("/consent");
        // Well under the two seconds Check() waits, so a reply that times out still ends as an
        // answer.
        settings.timeout = std::chrono::milliseconds(500);
        Config::ConsentSettings::Install(settings);
    }
    void TearDown() override {
        SdkGDPRConsentDialog::ResetCheck();
        // Installing nothing goes back to the packaged settings, so later tests do not keep the
        // address of this stopped server.
        Config::ConsentSettings::Install(std::nullopt);
        server_.Stop();
        SdkFixture::TearDown();
    }
    /// Runs the check to its end; nothing when it did not end within two seconds.
    std::optional<bool> Check() {
        // Stays empty unless the callback runs, so a check that never ends differs from both true
        // and false and fails the comparison in the tests.
        std::optional<bool> answer;
        SdkGDPRConsentDialog::IsGDPRApplicable([&answer](bool a) { answer = a; });
        FramesUntil([&] { return answer.has_value(); }, std::chrono::seconds(2));
        return answer;
    }

    DevServer server_;
};

// The parser looks for the key, skips white space and compares the start of what follows with the
// word false. It is not a JSON reader, which is why "falsehood" passes. Whatever does not match
// counts as applicable, the cautious answer.
TEST_F(ConsentCheckTest, OnlyAnExplicitFalseAfterTheKeyPlacesThePlayerOutsideTheEEA) {
    struct Case {
        const char* text;
        bool applicable;
    };
    const Case cases[] = {
        {R"({"is_request_in_eea_or_unknown":false})", false},
        {"{\"is_request_in_eea_or_unknown\": \n\t false}", false},
        {R"({"is_request_in_eea_or_unknown":falsehood})", false},  // starts with "false"
        {R"({"is_request_in_eea_or_unknown":true})", true},
        {R"({"is_request_in_eea_or_unknown":"false"})", true},  // a string is not the word
        {R"({"is_request_in_eea_or_unknown":)", true},          // nothing after the key
        {R"({"is_request_in_eea_or_unknown":   )", true},
        {R"({"is_request_in_eea":false})", true},
        {"", true},
        {"not json at all", true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SdkGDPRConsentDialog::ParseGDPRApplicable(c.text), c.applicable) << c.text;
    }
}

struct ReplyCase {
    const char* name;
    // Puts the server into the state under test. It runs after the reset in the loop, so it only
    // has to change what differs from a healthy server answering "outside".
    std::function<void(DevServer&)> setUp;
    bool applicable;
};

TEST_F(ConsentCheckTest, EveryDoubtfulReplyEndsAsPossiblyInTheEEAWithinTheTimeOut) {
    // 65,536 spaces in front of a valid "outside" answer. The expected result is true, so it is
    // the size that gets the reply refused and not its text.
    const std::string huge =
        std::string(64 * 1024, ' ') + R"({"is_request_in_eea_or_unknown":false})";
    const ReplyCase cases[] = {
        {"outside", [](DevServer& s) { s.SetConsentRegion(DevServer::ConsentRegion::Outside); },
         false},
        {"in the EEA", [](DevServer& s) { s.SetConsentRegion(DevServer::ConsentRegion::EEA); },
         true},
        {"unknown", [](DevServer& s) { s.SetConsentRegion(DevServer::ConsentRegion::Unknown); },
         true},
        {"HTTP 500", [](DevServer& s) { s.SetFault(DevServer::kConsentRoute, {.status = 500}); },
         true},
        {"HTTP 404", [](DevServer& s) { s.SetFault(DevServer::kConsentRoute, {.status = 404}); },
         true},
        {"not JSON", [](DevServer& s) { s.SetConsentAnswer("<html>Service Unavailable</html>"); },
         true},
        {"empty", [](DevServer& s) { s.SetConsentAnswer(""); }, true},
        {"huge", [&huge](DevServer& s) { s.SetConsentAnswer(huge); }, true},
        // Answers after 5 s: the check gives up at 0.5 s, long before.
        {"slow",
         [](DevServer& s) {
             s.SetFault(DevServer::kConsentRoute, {.delay = std::chrono::seconds(5)});
         },
         true},
        {"server down", [](DevServer& s) { s.Stop(); }, true},
    };
    for (const ReplyCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this, the answer cached by the previous case would be returned and the server
        // not asked.
        SdkGDPRConsentDialog::ResetCheck();
        server_.ClearFaults();
        server_.SetConsentAnswer(std::nullopt);
        // The starting point is the one region that gives false. A case expecting true can then
        // pass only through its own fault or answer. The last case stops the server and nothing
        // starts it again, so new cases belong before it.
        server_.SetConsentRegion(DevServer::ConsentRegion::Outside);
        c.setUp(server_);
        log_.Clear();
        EXPECT_EQ(Check(), c.applicable);
        // The fallback is cached like a real answer: after a failed request the player stays
        // "possibly in the EEA" until ResetCheck().
        EXPECT_EQ(SdkGDPRConsentDialog::CachedGDPRApplicable(), c.applicable);
        EXPECT_TRUE(log_.Contains("AD: Download EU_QUERY_URL"));
    }
}

TEST_F(ConsentCheckTest, OneRequestAnswersEveryCheckOfTheProcess) {
    // The region must be one that gives true, because the callbacks add their bool to the count:
    // two true answers make 2, while two false ones would leave 0 and the wait below would fail.
    server_.SetConsentRegion(DevServer::ConsentRegion::EEA);
    int answers = 0;
    SdkGDPRConsentDialog::IsGDPRApplicable([&](bool a) { answers += a; });
    SdkGDPRConsentDialog::IsGDPRApplicable([&](bool a) { answers += a; });
    EXPECT_EQ(answers, 0);  // never inside the call: the network is not waited for
    ASSERT_TRUE(FramesUntil([&] { return answers == 2; }));
    // The server would now answer false, so a true for the third caller can only be the stored
    // answer.
    server_.SetConsentRegion(DevServer::ConsentRegion::Outside);
    bool third = false;
    SdkGDPRConsentDialog::IsGDPRApplicable([&](bool a) { third = a; });
    EXPECT_TRUE(third);  // from the cache, at once
    EXPECT_EQ(server_.RequestCount(DevServer::kConsentRoute), 1u);
    EXPECT_TRUE(
        log_.Contains(R"(AD: Download EU_QUERY_URL: {"is_request_in_eea_or_unknown":true})"));
}

TEST_F(ConsentCheckTest, WithoutAnEndpointThePlayerCannotBePlaced) {
    // Default settings have an empty queryUrl. The answer then comes inside the call, with no
    // frame run, and it is the cautious true.
    Config::ConsentSettings::Install(Config::ConsentSettings{});
    std::optional<bool> answer;
    SdkGDPRConsentDialog::IsGDPRApplicable([&](bool a) { answer = a; });
    EXPECT_EQ(answer, true);
    EXPECT_TRUE(log_.Contains("no consent-configuration endpoint is configured"));
}

TEST_F(ConsentCheckTest, ThePackagedSettingsPointAtThePackagedAnswerOutsideTheEEA) {
    Config::ConsentSettings::Install(std::nullopt);  // StreamingAssets/consent.json
    const Config::ConsentSettings& packaged = Config::ConsentSettings::Current();
    EXPECT_EQ(packaged.queryUrl, "consent-answer.json");
    EXPECT_FALSE(packaged.networkPrivacyUrl.empty());
    EXPECT_FALSE(packaged.enginePrivacyUrl.empty());
    // The address is a bare file name and not a web URL, and the check still runs to its end and
    // reads false from the packaged answer.
    EXPECT_EQ(Check(), false);
    // Bad values are replaced one by one instead of failing the whole parse: the number 7 leaves
    // queryUrl empty and is logged, and the negative time-out becomes 5000 ms.
    const Config::ConsentSettings broken =
        Config::ConsentSettings::Parse(R"({"queryUrl": 7, "timeoutMs": -3})", "test");
    EXPECT_TRUE(broken.queryUrl.empty());
    EXPECT_EQ(broken.timeout, std::chrono::milliseconds(5000));
    EXPECT_TRUE(log_.Contains("setting queryUrl is not a string"));
}

}  // namespace
}  // namespace BriskSDK
