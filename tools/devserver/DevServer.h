// DevServer: a small HTTP server on 127.0.0.1 only: it serves a remote configuration document
// (with extra values merged in, such as a self-promotion catalogue), static files and the
// catalogue's pictures, answers the legacy ad-configuration request (and its pictures), answers the
// consent check as the advertising network's endpoint would (in the EEA, outside it, unknown),
// collects analytics batches, and can be told to fail, delay or throttle a route. Tests run it on a
// free port; the devserver tool wraps it for development runs.
#pragma once

#include <nlohmann/json.hpp>

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace httplib {
class Server;
struct Response;
}  // namespace httplib

namespace devserver {

/// How a route misbehaves; the default behaves normally.
struct Fault {
    int status = 0;                      ///< answer with this status (and no content) when not 0
    std::chrono::milliseconds delay{0};  ///< wait this long before answering
    bool throttle = false;               ///< answer 429 Too Many Requests
};

class DevServer {
public:
    /// The routes that faults can be set for.
    static constexpr std::string_view kConfigRoute = "config";       ///< GET /config
    static constexpr std::string_view kCollectRoute = "collect";     ///< POST /collect
    static constexpr std::string_view kFilesRoute = "files";         ///< GET /files/NAME
    static constexpr std::string_view kSelfAdsRoute = "selfads";     ///< GET /selfads/NAME
    static constexpr std::string_view kConsentRoute = "consent";     ///< GET /consent
    static constexpr std::string_view kLegacyRoute = "zel";          ///< POST /zel
    static constexpr std::string_view kLegacyImageRoute = "zelimg";  ///< GET /zelimg/NAME
    /// The remote-configuration key that carries the self-promotion catalogue.
    static constexpr std::string_view kSelfGamesConfigKey = "SelfGamesConfig";

    DevServer();
    ~DevServer();
    DevServer(const DevServer&) = delete;
    DevServer& operator=(const DevServer&) = delete;

    /// Listens on 127.0.0.1:`port` (0: a free port) on a thread of its own. The port, or -1
    /// when it could not bind.
    int Start(int port = 0);
    /// Stops listening and joins the thread; delayed answers are cut short.
    void Stop();
    bool running() const;
    int port() const { return port_; }
    /// http://127.0.0.1:PORT + path.
    std::string Url(std::string_view path) const;

    /// The document GET /config answers (default "{}"), served as is.
    void SetRemoteConfig(std::string document);
    /// A string value merged into the /config document (a JSON object) under `key`; it wins
    /// over the document's own value of that key.
    void SetRemoteValue(std::string key, std::string value);
    /// The folder GET /files/NAME serves bare names from (no sub-folders).
    void SetStaticRoot(std::filesystem::path dir);
    /// The folder GET /selfads/NAME serves the catalogue's pictures from.
    void SetSelfAdsImageRoot(std::filesystem::path dir);
    /// Serves the featured catalogue of `version` as "SelfGamesConfig", its pictures from
    /// `imageDir` (the packaged self-promotion folder). Call after Start (the URLs carry the
    /// port).
    void ServeSelfAdsCatalogue(int version, const std::filesystem::path& imageDir);
    /// Where GET /consent places the requester (the consent-configuration endpoint's answer):
    /// in the EEA, outside it, or unknown (an answer without the EEA key). A request's
    /// ?region=eea|outside|unknown wins over it. Default: outside.
    enum class ConsentRegion { EEA, Outside, Unknown };
    void SetConsentRegion(ConsentRegion region);
    /// Answers GET /consent with this text instead (tests of broken replies); nothing: by
    /// region again.
    void SetConsentAnswer(std::optional<std::string> text);
    /// The region of "eea", "outside" or "unknown"; nothing for anything else.
    static std::optional<ConsentRegion> ParseConsentRegion(std::string_view text);
    /// The endpoint's answer for a region.
    static std::string ConsentAnswer(ConsentRegion region);

    /// The legacy ad-configuration endpoint: POST /zel answers the document of `version`
    /// (default 3) whose pictures are the files of `imageDir` at GET /zelimg/NAME. A request
    /// that is not a JSON object naming its PackageName gets rc 1.
    void ServeLegacy(int version, std::filesystem::path imageDir);
    /// Answers POST /zel with this text instead (tests of broken replies); nothing: the
    /// document again.
    void SetLegacyReply(std::optional<std::string> text);
    /// The signature the served document carries (a made-up test value by default).
    std::string LegacySignature() const;
    /// The bodies of the legacy requests received, in arrival order.
    std::vector<std::string> LegacyRequests() const;

    void SetFault(std::string_view route, Fault fault);
    void ClearFaults();

    /// Every event of every accepted batch, in arrival order.
    std::vector<nlohmann::json> CollectedEvents() const;
    std::size_t BatchCount() const;
    /// Requests seen on a route, whatever they were answered.
    std::size_t RequestCount(std::string_view route) const;

private:
    void Routes();
    /// Applies the route's fault; true when the fault has answered the request.
    bool Misbehave(std::string_view route, httplib::Response& response);
    void Count(std::string_view route);
    /// Answers GET /<route>/NAME with the bare file NAME of `root`, or 404.
    void ServeFile(std::string_view route, const std::filesystem::path& root,
                   const std::string& name, httplib::Response& res);
    std::string ConfigDocument() const;

    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    int port_ = -1;

    mutable std::mutex mutex_;
    std::condition_variable stopping_;
    bool stopRequested_ = false;
    std::string remoteConfig_ = "{}";
    std::map<std::string, std::string, std::less<>> remoteValues_;
    std::filesystem::path staticRoot_;
    std::filesystem::path selfAdsRoot_;
    std::map<std::string, Fault, std::less<>> faults_;
    std::map<std::string, std::size_t, std::less<>> counts_;
    std::vector<nlohmann::json> events_;
    std::size_t batches_ = 0;
    ConsentRegion consentRegion_ = ConsentRegion::Outside;
    std::optional<std::string> consentAnswer_;
    int legacyVersion_ = 3;
    std::filesystem::path legacyRoot_;
    std::optional<std::string> legacyReply_;
    std::string legacySignature_;
    std::vector<std::string> legacyRequests_;
};

/// Whether `name` is a bare file name that stays inside its folder.
bool IsBareFileName(std::string_view name);

}  // namespace devserver
