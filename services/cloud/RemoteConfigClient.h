// RemoteConfigClient: the cloud client's remote configuration. A fetch GETs a JSON object of
// string values; activation makes the fetched values the active ones and stores them, so that
// a later run reads them before its own first activation. Runs on the main thread; the store
// file is written on a thread of its own.
#pragma once

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "services/cloud/CloudSettings.h"
#include "services/cloud/CloudTypes.h"
#include "services/cloud/StoreWriter.h"

namespace engine {
class WebRequest;
}

namespace cloud {

class RemoteConfigClient {
public:
    using FetchCallback = std::function<void(TaskStatus)>;
    using ActivateCallback = std::function<void(bool activated)>;
    using Values = std::map<std::string, std::string, std::less<>>;

    /// The largest remote document accepted; a larger one is a failed fetch.
    static constexpr std::size_t kMaxDocumentBytes = 1024 * 1024;

    explicit RemoteConfigClient(const CloudSettings& settings);
    ~RemoteConfigClient();
    RemoteConfigClient(const RemoteConfigClient&) = delete;
    RemoteConfigClient& operator=(const RemoteConfigClient&) = delete;

    /// Fetches the document unless values fetched less than `cacheExpiration` ago are at
    /// hand. `done` runs on the main thread, never inside this call: Completed when values
    /// arrived, Faulted when the fetch failed (Info() says why), Canceled at shutdown.
    void FetchAsync(std::chrono::seconds cacheExpiration, FetchCallback done);
    /// Makes the last fetched values active; `done` (on the main thread) tells whether there
    /// were new values to activate.
    void ActivateAsync(ActivateCallback done);

    /// The string values of a fetched document; nothing when it is too large or not a JSON
    /// object (other kinds of values are left out, logged).
    static std::optional<Values> ParseDocument(std::string_view text);

    /// The active value of `key`; empty when there is none.
    std::string GetValue(std::string_view key) const;
    ConfigInfo Info() const;

    std::filesystem::path storeFile() const { return dir_ / "remoteconfig.json"; }
    /// Waits until the stored values are on disk (they are written off the calling thread).
    void FlushStore();

private:
    struct State;
    void Complete(TaskStatus status);
    void Finish(engine::WebRequest& request);
    void Fail(FetchFailureReason reason, TaskStatus status);
    void Load();
    void Store() const;

    const CloudSettings settings_;
    const std::filesystem::path dir_;
    std::shared_ptr<State> state_;
    std::unique_ptr<StoreWriter> writer_;  ///< last: writes what is pending before the rest goes
};

}  // namespace cloud
