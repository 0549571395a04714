/*
 * Fetches an ad configuration and puts it in force. getAds posts RequestBody, waits for the reply
 * and hands its text to getAdsRet, which has getRMD parse the envelope, then applies the document,
 * saves it and asks the display for the pictures, in that order. The outcome stays in static
 * members: ret is -1 from the start of a request until a reply is handled, so a failed transfer
 * leaves it at -1.
 */
#include "legacy/AdsZel.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "engine/core/Log.h"
#include "engine/platform/WebRequest.h"
#include "legacy/FileManager.h"
#include "legacy/LegacyLimits.h"
#include "legacy/LegacyText.h"
#include "legacy/QuorAds.h"
#include "legacy/bridge/AdsIds.h"
#include "legacy/bridge/GameR.h"
#include "legacy/bridge/LegacySettings.h"

bool AdsZel::bTest = false;
std::string AdsZel::session;
int AdsZel::ret = -1;
RMD AdsZel::rmd;
bool AdsZel::bUpdateImageToBtn = false;

namespace {

constexpr std::chrono::milliseconds kMaxConnectTimeout{10'000};

std::unique_ptr<GameZelManager>& Model() {
    static std::unique_ptr<GameZelManager> model;
    return model;
}

// The reply or document as a log line: capped, printable, and with any signature redacted.
std::string ForLog(std::string_view text) {
    // Redaction comes before the cap: cut first, a signature could be split and no longer be
    // recognised.
    return legacy::Printable(AdsIds::Redact(text), LegacyLimits::kMaxLoggedBytes);
}

}  // namespace

std::string AdsZel::Server() {
    return LegacySettings::Current().server;
}

GameZelManager& AdsZel::gameZelManager() {
    std::unique_ptr<GameZelManager>& model = Model();
    if (!model) {
        model = std::make_unique<GameZelManager>();
    }
    return *model;
}

std::string AdsZel::Language() {
    // The locale's language code, as the desktop knows it, turned into a language name.
    static constexpr std::pair<std::string_view, std::string_view> kNames[] = {
        {"en", "English"},  {"de", "German"},     {"fr", "French"},  {"es", "Spanish"},
        {"it", "Italian"},  {"pt", "Portuguese"}, {"ru", "Russian"}, {"zh", "Chinese"},
        {"ja", "Japanese"}, {"ko", "Korean"},     {"nl", "Dutch"},   {"tr", "Turkish"},
    };
    std::string_view locale;
    // The first variable that is set and not empty wins, in the order of precedence POSIX gives
    // them.
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        if (const char* value = std::getenv(var); value != nullptr && *value != '\0') {
            locale = value;
            break;
        }
    }
    // Just the first two characters count: "pt_BR.UTF-8" gives "pt", so Portuguese. An empty
    // locale gives an empty code, which matches no entry.
    const std::string_view code = locale.substr(0, 2);
    for (const auto& [c, name] : kNames) {
        if (code == c) {
            return std::string(name);
        }
    }
    return locale.empty() || locale == "C" || locale == "POSIX" ? "English" : "Unknown";
}

std::string AdsZel::RequestBody() {
    // A package name in the settings goes before the one GameR holds. The version sent is the id
    // of the model in force, and asking for it creates the model if there is none.
    const std::string& configured = LegacySettings::Current().packageName;
    nlohmann::json body = {
        {"ServerVersion", "1"},
        {"AppVersion", "1"},
        {"ApiLevel", "16"},
        {"PackageName", configured.empty() ? GameR::packageName : configured},
        {"Language", Language()},
        {"Platform", "Android"},
        {"AdsZelVersion", std::to_string(gameZelManager().id)},
        {"Test", bTest ? "True" : "False"},
    };
    return body.dump();
}

engine::Routine AdsZel::getAds() {
    ret = -1;
    const LegacySettings& settings = LegacySettings::Current();
    if (settings.server.empty()) {
        engine::Log::Info(
            "AdsZel: no endpoint is set (legacy.json \"server\"); the cached "
            "configuration stays in force");
        co_return;
    }
    std::shared_ptr<engine::WebRequest> request =
        engine::WebRequest::Post(settings.server, RequestBody(), "application/json");
    // Connecting gets the configured time but at most ten seconds: a timeout of 30 s allows 10,
    // one of 4 s allows 4.
    request->connectTimeout(std::min(settings.timeout, kMaxConnectTimeout));
    request->timeout(settings.timeout);
    request->maxBodyBytes(LegacyLimits::kMaxReplyBytes);
    request->Send();
    // The wait's condition holds a plain pointer, which stays valid because request lives in the
    // routine until it ends.
    const engine::WebRequest* pending = request.get();
    co_await engine::WaitUntil{[pending] { return pending->isDone(); }};

    if (request->result() != engine::WebResult::Success) {
        engine::Log::Error("AdsZel: {}; the cached configuration stays in force", request->error());
        co_return;
    }
    getAdsRet(request->text());
}

RMD& AdsZel::getRMD(std::string_view postRet) {
    engine::Log::Info("AdsZel: reply {}", ForLog(postRet));
    // Cleared before the checks, so an early return hands back defaults and not the previous
    // reply's values. The reference returned is to the static rmd, which the next call overwrites.
    rmd = RMD{};
    if (postRet.size() > LegacyLimits::kMaxReplyBytes) {
        engine::Log::Error("AdsZel: the reply has more than {} bytes; ignored",
                           LegacyLimits::kMaxReplyBytes);
        return rmd;
    }
    // With exceptions turned off, malformed text gives a discarded value, so this must be tested
    // before any member is looked up.
    const nlohmann::json doc = nlohmann::json::parse(postRet, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        engine::Log::Error("AdsZel: the reply is not a JSON object");
        return rmd;
    }
    auto rc = doc.find("rc");
    std::optional<int> code;
    if (rc != doc.end() && rc->is_number_integer()) {
        // Read as 64 bits and checked before narrowing: 4294967296 is refused, where a plain cast
        // would make it 0, the code for success.
        const auto value = rc->get<std::int64_t>();
        if (value >= INT32_MIN && value <= INT32_MAX) {
            code = static_cast<int>(value);
        }
    } else if (rc != doc.end() && rc->is_string()) {
        code = legacy::ParseInt(rc->get_ref<const std::string&>());
    }
    if (!code) {
        engine::Log::Error("AdsZel: the reply has no whole-number \"rc\"");
        return rmd;
    }
    rmd.setRc(*code);
    auto msg = doc.find("msg");
    if (msg == doc.end() || !msg->is_string()) {
        return rmd;
    }
    rmd.setMsg(msg->get<std::string>());
    if (auto data = doc.find("data"); data != doc.end()) {
        rmd.setData(*data);
    }
    return rmd;
}

void AdsZel::getAdsRet(std::string_view postRet) {
    RMD& reply = getRMD(postRet);
    // Non-string data is turned into text for the log alone; it is rejected below, before any
    // parsing.
    const std::string data = reply.data.is_string()
                                 ? reply.data.get<std::string>()
                                 : (reply.data.is_null() ? "" : reply.data.dump());
    engine::Log::Info("AdsZel: rc {} msg {} data {}", reply.rc, legacy::Printable(reply.msg, 200),
                      ForLog(data));
    // Set before the document is looked at, so ret can be 0 even though the document was then
    // refused.
    ret = reply.rc;
    if (reply.rc != 0) {
        return;
    }
    if (!reply.data.is_string()) {
        engine::Log::Error("AdsZel: the reply's \"data\" is not a document");
        return;
    }
    // Parsing comes before saving, so a document that cannot be applied does not replace the
    // cached one.
    if (!ParseWeaponsXml(data)) {
        return;
    }
    FileManager::SaveNativeFile(data, FileManager::PathForFile(FileManager::kCachedDocument));
    if (QuorAds* display = QuorAds::quorAds.get()) {
        display->DownloadImg();
    }
}

void AdsZel::Reset2() {
    ret = -1;
}

void AdsZel::ResetAll() {
    // Destroys the model, so references taken from gameZelManager earlier dangle; its next call
    // builds a new one.
    Model().reset();
    bTest = false;
    session.clear();
    ret = -1;
    rmd = RMD{};
    bUpdateImageToBtn = false;
}
