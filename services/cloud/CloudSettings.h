// CloudSettings: how the cloud client is set up, read from StreamingAssets/services.json
// (section "cloud"). The collector key is configuration only: it is sent, never logged.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace cloud {

struct CloudSettings {
    /// How the settings file was found; a missing or broken file makes the service unavailable.
    enum class Source { Code, File, Missing, Invalid };

    Source source = Source::Code;
    bool enabled = true;
    /// GET address of the remote configuration document (http or https); empty: none.
    std::string remoteConfigUrl;
    /// POST address of the analytics collector (http or https); empty: the local queue is the
    /// record of the events.
    std::string collectorUrl;
    /// Sent as the X-Api-Key header to both addresses when not empty.
    std::string apiKey;

    /// Fetches closer together than this are refused as throttled (0: no limit).
    std::chrono::seconds minimumFetchInterval{0};
    /// How long an answer of 429 from the server throttles further fetches.
    std::chrono::seconds throttleDuration{3600};
    std::chrono::milliseconds connectTimeout{10'000};
    std::chrono::milliseconds requestTimeout{30'000};

    /// Events per collector batch, and how long the first queued event may wait for more.
    std::size_t batchSize = 50;
    std::chrono::milliseconds flushInterval{5'000};
    /// Back-off after a failed batch: doubles from the first value up to the second.
    std::chrono::milliseconds retryInitial{1'000};
    std::chrono::milliseconds retryMax{300'000};
    /// The local queue file is rotated when it grows past this size.
    std::uint64_t queueRotateBytes = 10u * 1024u * 1024u;

    /// Where the client keeps its queue and its remote values; empty: <persistentDataPath>/cloud.
    std::filesystem::path dataDir;

    /// Reads the "cloud" section of a settings file. A missing file gives Source::Missing, an
    /// unreadable or malformed one Source::Invalid (logged); both keep the defaults otherwise.
    static CloudSettings Load(const std::filesystem::path& file);
    /// The same from the file's text; `origin` names it in the log lines.
    static CloudSettings Parse(std::string_view text, std::string_view origin);
    /// StreamingAssets/services.json of the running application.
    static CloudSettings LoadDefault();

    /// The data folder to use: dataDir, or the default under the persistent data path.
    std::filesystem::path ResolvedDataDir() const;
};

/// Whether `url` is an http or https address (the only ones the client talks to).
bool IsWebUrl(const std::string& url);

}  // namespace cloud
