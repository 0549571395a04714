/*
 * Answers the game's configuration, event, file, consent and legacy ad requests over local HTTP,
 * from state that tests or the /control routes set. The handlers are registered once, at
 * construction; Start binds a port and listens on a thread of its own, and Stop ends that thread.
 * Handlers and callers run on different threads, so the scripted replies, faults and records they
 * share are guarded by mutex_. Each route outside /control first goes through Misbehave, which
 * counts the request and may answer it with a scripted fault instead.
 */
#include "tools/devserver/DevServer.h"

#include "tools/devserver/LegacyZel.h"
#include "tools/devserver/SelfAdsCatalogue.h"

#include <httplib.h>

#include <fstream>
#include <iterator>
#include <system_error>

namespace devserver {
namespace {

// ServeFile reads a file whole into memory before sending it; anything above 32 MiB is answered as
// not found.
constexpr std::uintmax_t kMaxStaticBytes = 32u * 1024u * 1024u;
constexpr unsigned kLegacySignatureSeed = 20240611u;

}  // namespace

// Keeps root / name inside the served directory. The route patterns exclude a slash but would
// still let ".." or a backslash through. "car.png" and "..a" pass; "..", "a/b" and "a\b" do not.
bool IsBareFileName(std::string_view name) {
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of("/\\") == std::string_view::npos &&
           name.find('\0') == std::string_view::npos;
}

DevServer::DevServer()
    : server_(std::make_unique<httplib::Server>()),
      legacySignature_(TestSignature(kLegacySignatureSeed)) {
    // One request per connection: a client's idle kept-alive connection would otherwise hold
    // Stop() until the keep-alive time-out.
    server_->set_keep_alive_max_count(1);
    // Registered here and not in Start, so a server that is stopped and started again does not
    // collect its routes twice.
    Routes();
}

DevServer::~DevServer() {
    // The handlers use this object's members, so the listening thread has to end first; destroying
    // a std::thread that is still joinable would also terminate the program.
    Stop();
}

int DevServer::Start(int port) {
    // Already started: the port in use is returned and the argument ignored.
    if (thread_.joinable()) {
        return port_;
    }
    {
        std::lock_guard lock(mutex_);
        // Clears the flag an earlier Stop() left behind; with it still set, scripted delays would
        // end at once.
        stopRequested_ = false;
    }
    // Loopback only: the server is for this machine's tests and development runs.
    if (port == 0) {
        port_ = server_->bind_to_any_port("127.0.0.1");
    } else {
        port_ = server_->bind_to_port("127.0.0.1", port) ? port : -1;
    }
    if (port_ < 0) {
        return -1;
    }
    // Binding came before the thread, so port_ is already final when the first handler can run and
    // build a URL from it.
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // Returns only once the server reports itself running, so a request or a Stop() right after
    // Start() meets a listening server. After five seconds it gives up and reports -1, the same as
    // for a port that cannot be bound.
    while (!server_->is_running()) {
        if (std::chrono::steady_clock::now() > deadline) {
            Stop();
            return port_ = -1;
        }
        std::this_thread::yield();
    }
    return port_;
}

void DevServer::Stop() {
    {
        // Set under the lock so that a handler in Misbehave cannot check the flag, miss the
        // notification and then sleep through its whole delay.
        std::lock_guard lock(mutex_);
        stopRequested_ = true;
    }
    // Delayed replies are woken before the join, which would otherwise last as long as the longest
    // scripted delay.
    stopping_.notify_all();
    // Without a started thread only the flag is set, so calling Stop() twice, or before Start(),
    // does no more than that.
    if (thread_.joinable()) {
        server_->stop();
        thread_.join();
    }
}

bool DevServer::running() const {
    return server_->is_running();
}

// Usable only after a successful Start(), since it takes port_ as it is now. `path` has to bring
// its own leading slash.
std::string DevServer::Url(std::string_view path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + std::string(path);
}

void DevServer::SetRemoteConfig(std::string document) {
    std::lock_guard lock(mutex_);
    remoteConfig_ = std::move(document);
}

// Laid over the document from SetRemoteConfig when /config is answered, so the two can be set in
// either order.
void DevServer::SetRemoteValue(std::string key, std::string value) {
    std::lock_guard lock(mutex_);
    remoteValues_[std::move(key)] = std::move(value);
}

void DevServer::SetSelfAdsImageRoot(std::filesystem::path dir) {
    std::lock_guard lock(mutex_);
    selfAdsRoot_ = std::move(dir);
}

// Call it after Start(): the picture URLs, port included, are written into the stored catalogue
// now and do not follow a later change of port. Both setters lock for themselves, so this method
// holds no lock.
void DevServer::ServeSelfAdsCatalogue(int version, const std::filesystem::path& imageDir) {
    SetSelfAdsImageRoot(imageDir);
    SetRemoteValue(std::string(kSelfGamesConfigKey),
                   SelfAdsCatalogueXml(version, FeaturedRemoteGames(), Url("/selfads")));
}

// Takes no lock: the caller must hold mutex_, as the /config handler does.
std::string DevServer::ConfigDocument() const {
    // Without single values the document goes out exactly as it was set, even if it is not valid
    // JSON, which lets a test send a broken one.
    if (remoteValues_.empty()) {
        return remoteConfig_;
    }
    nlohmann::json doc = nlohmann::json::parse(remoteConfig_, nullptr, false);
    // Anything but a JSON object cannot take keys and is replaced by an empty one. Values win over
    // the document and are sent as strings: {"a":1} with the value a = 2 becomes {"a":"2"}.
    if (doc.is_discarded() || !doc.is_object()) {
        doc = nlohmann::json::object();
    }
    for (const auto& [key, value] : remoteValues_) {
        doc[key] = value;
    }
    return doc.dump();
}

void DevServer::SetStaticRoot(std::filesystem::path dir) {
    std::lock_guard lock(mutex_);
    staticRoot_ = std::move(dir);
}

void DevServer::SetConsentRegion(ConsentRegion region) {
    std::lock_guard lock(mutex_);
    consentRegion_ = region;
}

// While a text is set it is sent as it is, ahead of both the stored region and a region parameter
// in the request; nullopt returns to the region answers.
void DevServer::SetConsentAnswer(std::optional<std::string> text) {
    std::lock_guard lock(mutex_);
    consentAnswer_ = std::move(text);
}

// Matches the exact lower-case words; for anything else both HTTP callers answer 400.
std::optional<DevServer::ConsentRegion> DevServer::ParseConsentRegion(std::string_view text) {
    if (text == "eea") {
        return ConsentRegion::EEA;
    }
    if (text == "outside") {
        return ConsentRegion::Outside;
    }
    if (text == "unknown") {
        return ConsentRegion::Unknown;
    }
    return std::nullopt;
}

std::string DevServer::ConsentAnswer(ConsentRegion region) {
    switch (region) {
        case ConsentRegion::EEA:
            return R"({"is_request_in_eea_or_unknown":true})";
        case ConsentRegion::Outside:
            return R"({"is_request_in_eea_or_unknown":false})";
        case ConsentRegion::Unknown:
            break;
    }
    // Reached for Unknown. The error is in the body alone; the /consent handler sets no HTTP error
    // status for it.
    return R"({"error":"the request could not be located"})";
}

// Version and picture directory change under one lock. The version goes into the /zel replies, the
// directory is what /zelimg serves from.
void DevServer::ServeLegacy(int version, std::filesystem::path imageDir) {
    std::lock_guard lock(mutex_);
    legacyVersion_ = version;
    legacyRoot_ = std::move(imageDir);
}

void DevServer::SetLegacyReply(std::optional<std::string> text) {
    std::lock_guard lock(mutex_);
    legacyReply_ = std::move(text);
}

std::string DevServer::LegacySignature() const {
    std::lock_guard lock(mutex_);
    return legacySignature_;
}

// Holds the raw bodies in order of arrival, including malformed ones and those answered with a
// fixed reply, but not requests that a scripted fault answered.
std::vector<std::string> DevServer::LegacyRequests() const {
    std::lock_guard lock(mutex_);
    return legacyRequests_;
}

// Replaces the route's earlier fault as a whole. It applies to each request from then on, not just
// the next one, until it is replaced or cleared.
void DevServer::SetFault(std::string_view route, Fault fault) {
    std::lock_guard lock(mutex_);
    faults_[std::string(route)] = fault;
}

void DevServer::ClearFaults() {
    std::lock_guard lock(mutex_);
    faults_.clear();
}

// Returns a copy, so a caller can walk through it while handlers go on appending.
std::vector<nlohmann::json> DevServer::CollectedEvents() const {
    std::lock_guard lock(mutex_);
    return events_;
}

// Counts accepted posts, including one with an empty events list. Refused and faulted posts show
// up only in RequestCount.
std::size_t DevServer::BatchCount() const {
    std::lock_guard lock(mutex_);
    return batches_;
}

std::size_t DevServer::RequestCount(std::string_view route) const {
    std::lock_guard lock(mutex_);
    auto it = counts_.find(route);
    return it == counts_.end() ? 0 : it->second;
}

void DevServer::Count(std::string_view route) {
    std::lock_guard lock(mutex_);
    ++counts_[std::string(route)];
}

bool DevServer::Misbehave(std::string_view route, httplib::Response& res) {
    // Comes before the lock below because Count locks mutex_ itself. Requests that end in a fault
    // are counted as well.
    Count(route);
    std::unique_lock lock(mutex_);
    auto it = faults_.find(route);
    if (it == faults_.end()) {
        return false;
    }
    // Copied because the wait below releases mutex_, and SetFault or ClearFaults may change the
    // map meanwhile and leave `it` dangling.
    const Fault fault = it->second;
    if (fault.delay.count() > 0) {
        // Waiting on the condition variable lets other requests through during the delay and ends
        // early when Stop() is called.
        stopping_.wait_for(lock, fault.delay, [this] { return stopRequested_; });
    }
    // Checked after the delay, and ahead of status. A 200 ms delay with status 503 gives a 503
    // after 200 ms, adding throttle makes it a 429, and a delay alone falls through to the normal
    // answer.
    if (fault.throttle) {
        res.status = 429;
        res.set_content("{\"error\":\"throttled\"}", "application/json");
        return true;
    }
    if (fault.status != 0) {
        res.status = fault.status;
        res.set_content("{\"error\":\"fault\"}", "application/json");
        return true;
    }
    return false;
}

void DevServer::ServeFile(std::string_view route, const std::filesystem::path& root,
                          const std::string& name, httplib::Response& res) {
    // Locks mutex_ itself, so callers copy the root under the lock and release it before they call
    // ServeFile.
    if (Misbehave(route, res)) {
        return;
    }
    std::error_code ec;
    const std::filesystem::path file = root / name;
    // An empty root means that nothing is served; joined with a name it would resolve against the
    // working directory. If file_size fails it returns the largest value, which also ends in the
    // 404.
    if (root.empty() || !IsBareFileName(name) || !std::filesystem::is_regular_file(file, ec) ||
        std::filesystem::file_size(file, ec) > kMaxStaticBytes) {
        res.status = 404;
        res.set_content("not found", "text/plain");
        return;
    }
    std::ifstream in(file, std::ios::binary);
    std::string body((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    res.set_content(std::move(body), "application/octet-stream");
}

void DevServer::Routes() {
    server_->Get("/config", [this](const httplib::Request&, httplib::Response& res) {
        if (Misbehave(kConfigRoute, res)) {
            return;
        }
        // Taken only after Misbehave, which does its own locking, and held while ConfigDocument
        // reads the shared state.
        std::lock_guard lock(mutex_);
        res.set_content(ConfigDocument(), "application/json");
    });

    server_->Post("/collect", [this](const httplib::Request& req, httplib::Response& res) {
        if (Misbehave(kCollectRoute, res)) {
            return;
        }
        const nlohmann::json doc = nlohmann::json::parse(req.body, nullptr, false);
        auto events = doc.is_object() ? doc.find("events") : doc.end();
        // The order matters: `events` is dereferenced only once the body is known to be an object
        // that has that key.
        if (doc.is_discarded() || !doc.is_object() || events == doc.end() || !events->is_array()) {
            res.status = 400;
            res.set_content("{\"error\":\"expected {\\\"events\\\": [...]}\"}", "application/json");
            return;
        }
        std::lock_guard lock(mutex_);
        // The whole batch is appended under one lock, so CollectedEvents never returns part of it.
        for (const nlohmann::json& e : *events) {
            events_.push_back(e);
        }
        ++batches_;
        res.set_content(nlohmann::json({{"accepted", events->size()}}).dump(), "application/json");
    });

    server_->Get(R"(/files/([^/]+))", [this](const httplib::Request& req, httplib::Response& res) {
        std::filesystem::path root;
        {
            std::lock_guard lock(mutex_);
            root = staticRoot_;
        }
        ServeFile(kFilesRoute, root, req.matches[1], res);
    });
    server_->Get(R"(/selfads/([^/]+))",
                 [this](const httplib::Request& req, httplib::Response& res) {
                     std::filesystem::path root;
                     {
                         std::lock_guard lock(mutex_);
                         root = selfAdsRoot_;
                     }
                     ServeFile(kSelfAdsRoute, root, req.matches[1], res);
                 });

    // The advertising network's consent-configuration endpoint: is the requester in the EEA?
    server_->Get("/consent", [this](const httplib::Request& req, httplib::Response& res) {
        if (Misbehave(kConsentRoute, res)) {
            return;
        }
        std::lock_guard lock(mutex_);
        // Three sources in order: the fixed answer, the request's region parameter, the stored
        // region. The parameter affects this one request and leaves the stored region alone.
        if (consentAnswer_) {
            res.set_content(*consentAnswer_, "application/json");
            return;
        }
        ConsentRegion region = consentRegion_;
        if (req.has_param("region")) {
            std::optional<ConsentRegion> asked = ParseConsentRegion(req.get_param_value("region"));
            if (!asked) {
                res.status = 400;
                res.set_content("region is eea, outside or unknown", "text/plain");
                return;
            }
            region = *asked;
        }
        res.set_content(ConsentAnswer(region), "application/json");
    });

    // The legacy ad-configuration endpoint: a JSON request in, the XML document in a reply out.
    server_->Post("/zel", [this](const httplib::Request& req, httplib::Response& res) {
        if (Misbehave(kLegacyRoute, res)) {
            return;
        }
        const nlohmann::json doc = nlohmann::json::parse(req.body, nullptr, false);
        std::lock_guard lock(mutex_);
        // Recorded before the body is checked, so a test can also inspect a request that is
        // refused.
        legacyRequests_.push_back(req.body);
        if (legacyReply_) {
            res.set_content(*legacyReply_, "application/json");
            return;
        }
        auto package = doc.is_object() ? doc.find("PackageName") : doc.end();
        if (doc.is_discarded() || !doc.is_object() || package == doc.end() ||
            !package->is_string() || package->get_ref<const std::string&>().empty()) {
            // The refusal travels in the reply's body; no HTTP error status is set.
            res.set_content(LegacyZelRefusal(1, "bad request: no PackageName"), "application/json");
            return;
        }
        LegacyZelOptions options;
        options.version = legacyVersion_;
        // Built for each request, so unlike the self-promotion catalogue it follows the current
        // port.
        options.imageBaseUrl = Url("/zelimg");
        // Reads the field directly because mutex_ is already held here; LegacySignature() would
        // lock it again.
        options.signature = legacySignature_;
        res.set_content(LegacyZelReply(options), "application/json");
    });
    server_->Get(R"(/zelimg/([^/]+))", [this](const httplib::Request& req, httplib::Response& res) {
        std::filesystem::path root;
        {
            std::lock_guard lock(mutex_);
            root = legacyRoot_;
        }
        ServeFile(kLegacyImageRoute, root, req.matches[1], res);
    });

    // Control routes for development runs of the tool (tests call the methods directly).
    server_->Post("/control/fault", [this](const httplib::Request& req, httplib::Response& res) {
        const std::string route = req.get_param_value("route");
        // A fault stored under any other name would never be looked up. A missing parameter reads
        // as an empty string and is refused here too.
        if (route != kConfigRoute && route != kCollectRoute && route != kFilesRoute &&
            route != kSelfAdsRoute && route != kConsentRoute && route != kLegacyRoute &&
            route != kLegacyImageRoute) {
            res.status = 400;
            res.set_content("unknown route", "text/plain");
            return;
        }
        Fault fault;
        // std::stoi throws on text without a leading number and on values out of range. A
        // parameter left out keeps the default of Fault, so posting only a route replaces its
        // earlier fault with a default one.
        try {
            if (req.has_param("status")) {
                fault.status = std::stoi(req.get_param_value("status"));
            }
            if (req.has_param("delayMs")) {
                fault.delay = std::chrono::milliseconds(std::stoi(req.get_param_value("delayMs")));
            }
        } catch (const std::exception&) {
            res.status = 400;
            res.set_content("status and delayMs are numbers", "text/plain");
            return;
        }
        fault.throttle = req.get_param_value("throttle") == "1";
        SetFault(route, fault);
        res.set_content("ok", "text/plain");
    });
    server_->Post("/control/selfads", [this](const httplib::Request& req, httplib::Response& res) {
        std::filesystem::path root;
        {
            std::lock_guard lock(mutex_);
            root = selfAdsRoot_;
        }
        int version = 0;
        try {
            // A missing version reads as an empty string, on which std::stoi throws, so it gets
            // the same 400 as text.
            version = std::stoi(req.get_param_value("version"));
        } catch (const std::exception&) {
            res.status = 400;
            res.set_content("version is a number", "text/plain");
            return;
        }
        // Without a directory the catalogue would name pictures that /selfads answers with 404.
        if (root.empty()) {
            res.status = 409;
            res.set_content("no self-promotion pictures are served (--selfads-images)",
                            "text/plain");
            return;
        }
        // Called with mutex_ released, since the setters behind it lock it. The stored directory
        // is passed back unchanged; only the catalogue is rebuilt.
        ServeSelfAdsCatalogue(version, root);
        res.set_content("ok", "text/plain");
    });
    server_->Post("/control/consent", [this](const httplib::Request& req, httplib::Response& res) {
        std::optional<ConsentRegion> region = ParseConsentRegion(req.get_param_value("region"));
        if (!region) {
            res.status = 400;
            res.set_content("region is eea, outside or unknown", "text/plain");
            return;
        }
        SetConsentRegion(*region);
        res.set_content("ok", "text/plain");
    });
    server_->Post("/control/reset", [this](const httplib::Request&, httplib::Response& res) {
        // Resets the faults only: collected events, request counts, configuration and consent
        // settings stay as they are.
        ClearFaults();
        res.set_content("ok", "text/plain");
    });
    server_->Get("/control/events", [this](const httplib::Request&, httplib::Response& res) {
        res.set_content(nlohmann::json(CollectedEvents()).dump(2), "application/json");
    });
}

}  // namespace devserver
