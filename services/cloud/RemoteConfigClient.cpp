/*
 * Fetches a JSON object of string values over HTTP and keeps the result apart until it is
 * activated; only activated values are readable and written to disk. A fetch passes the cache and
 * throttle tests, then Finish() sorts the response, and each outcome reaches the callers through
 * Complete(). All mutable data sits in one State under its mutex. Fail() and Complete() lock that
 * mutex themselves, so they must be called without it.
 */
#include "services/cloud/RemoteConfigClient.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cerrno>
#include <mutex>
#include <system_error>

#include "engine/core/FileIO.h"
#include "engine/core/JsonNumber.h"
#include "engine/core/Log.h"
#include "engine/platform/MainThread.h"
#include "engine/platform/WebRequest.h"

namespace cloud {
namespace {

// The stored values are a document we wrote ourselves, but still read with a cap.
constexpr std::size_t kMaxStoreBytes = 8 * RemoteConfigClient::kMaxDocumentBytes;

std::int64_t ToMillis(WallClock::time_point t) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(t.time_since_epoch()).count();
}

WallClock::time_point FromMillis(std::int64_t ms) {
    return WallClock::time_point(
        std::chrono::duration_cast<WallClock::duration>(std::chrono::milliseconds(ms)));
}

// Stored times are milliseconds since the epoch; a later one than the clock can hold in its own
// unit (year 2262) is refused, so that converting it cannot overflow.
constexpr std::int64_t kMaxStoredMillis =
    std::chrono::duration_cast<std::chrono::milliseconds>(WallClock::duration::max()).count() / 2;

std::int64_t ReadMillis(const nlohmann::json& doc, const char* key) {
    std::int64_t ms = 0;
    engine::json::ReadNumber<std::int64_t>(doc, key, ms, 0, kMaxStoredMillis,
                                           "Cloud: stored remote values");
    return ms;
}

// A cache age asked for by a caller is compared in the clock's own unit: anything past a
// century means "never expire" and is kept from overflowing that unit.
std::chrono::seconds BoundedExpiration(std::chrono::seconds asked) {
    // 100 * 366 days is 3,162,240,000 seconds, about 3.2e18 nanoseconds, which still fits a signed
    // 64-bit count (about 9.2e18). Zero and negative ages pass through unchanged.
    constexpr std::chrono::seconds kCentury{100LL * 366 * 24 * 3600};
    return std::min(asked, kCentury);
}

// Keeps the string values of a JSON object; false for anything that is not an object.
bool ValuesFrom(const nlohmann::json& doc, RemoteConfigClient::Values& out) {
    // An empty object is accepted and gives no values; an array or null is refused.
    if (!doc.is_object()) {
        return false;
    }
    int skipped = 0;
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        // With {"a": "1", "b": 2}, "a" is kept and "b" is only counted: numbers are not converted
        // to text.
        if (it.value().is_string()) {
            out.emplace(it.key(), it.value().get<std::string>());
        } else {
            ++skipped;
        }
    }
    if (skipped > 0) {
        engine::Log::Warning("Cloud: {} remote values are not strings and were left out", skipped);
    }
    return true;
}

}  // namespace

// `active` is what GetValue() reads; `fetched` holds a downloaded document until activation and is
// never stored. `inflight` is set while a request is under way, and `waiting` collects the
// callbacks that its end will answer.
struct RemoteConfigClient::State {
    mutable std::mutex mutex;
    Values active;
    std::optional<Values> fetched;
    ConfigInfo info;
    WallClock::time_point lastAttempt{};
    std::shared_ptr<engine::WebRequest> inflight;
    std::vector<FetchCallback> waiting;
};

// writer_ is built from dir_, so dir_ must be declared first. Load() runs before the constructor
// returns, so stored values are readable before any fetch.
RemoteConfigClient::RemoteConfigClient(const CloudSettings& settings)
    : settings_(settings),
      dir_(settings.ResolvedDataDir()),
      state_(std::make_shared<State>()),
      writer_(std::make_unique<StoreWriter>(dir_ / "remoteconfig.json")) {
    Load();
}

RemoteConfigClient::~RemoteConfigClient() {
    std::shared_ptr<engine::WebRequest> inflight;
    {
        std::lock_guard lock(state_->mutex);
        // The request is taken out under the lock but aborted after it, because its completion
        // handler, Finish(), locks the same mutex. Callbacks still waiting are dropped without
        // being called.
        inflight = std::move(state_->inflight);
        state_->waiting.clear();
    }
    if (inflight) {
        inflight->Abort();
    }
}

void RemoteConfigClient::Load() {
    engine::files::FileError error;
    const std::optional<std::string> text =
        engine::files::ReadBounded(storeFile(), kMaxStoreBytes, &error);
    if (!text) {
        // No file yet is the normal state of a first start and is not logged.
        if (error.code != ENOENT) {
            engine::Log::Error("Cloud: stored remote values unreadable ({}); starting empty",
                               error.message);
        }
        return;
    }
    // With exceptions turned off, broken JSON gives a discarded value, tested below, instead of a
    // throw.
    const nlohmann::json doc = nlohmann::json::parse(*text, nullptr, false);
    Values active;
    auto it = doc.is_object() ? doc.find("active") : doc.end();
    if (doc.is_discarded() || !doc.is_object() || it == doc.end() || !ValuesFrom(*it, active)) {
        engine::Log::Error("Cloud: stored remote values are damaged; starting empty");
        return;
    }
    // The state is changed only once the document has proved usable. lastFetchStatus is not
    // restored and keeps its initial Failure, so after a start the cache test in FetchAsync()
    // cannot pass until a fetch has succeeded in this run.
    std::lock_guard lock(state_->mutex);
    state_->active = std::move(active);
    state_->info.fetchTime = FromMillis(ReadMillis(doc, "fetchTime"));
    state_->info.throttledEndTime = FromMillis(ReadMillis(doc, "throttledUntil"));
    state_->lastAttempt = FromMillis(ReadMillis(doc, "lastAttempt"));
}

// Called with the state's mutex held. The content is taken here, in order; the writer's thread
// puts it on disk, so the caller never waits for the flush.
void RemoteConfigClient::Store() const {
    nlohmann::json doc = {{"active", state_->active},
                          {"fetchTime", ToMillis(state_->info.fetchTime)},
                          {"lastAttempt", ToMillis(state_->lastAttempt)},
                          {"throttledUntil", ToMillis(state_->info.throttledEndTime)}};
    // The replace handler substitutes invalid UTF-8; the default one would throw from here.
    writer_->Write(doc.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

void RemoteConfigClient::FlushStore() {
    writer_->Flush();
}

void RemoteConfigClient::FetchAsync(std::chrono::seconds cacheExpiration, FetchCallback done) {
    State& s = *state_;
    std::unique_lock lock(s.mutex);
    // Queued before any decision, so that each path below, early returns included, answers this
    // caller through Complete().
    s.waiting.push_back(std::move(done));
    if (s.inflight) {
        return;  // joins the fetch under way
    }
    const auto now = WallClock::now();
    const bool haveValues = s.fetched.has_value() || !s.active.empty();
    cacheExpiration = BoundedExpiration(cacheExpiration);
    // With an expiration of 3600 s and values fetched 600 s ago, the call completes without a
    // request. An expiration of 0 skips the cache, but not the throttle tests below.
    if (cacheExpiration.count() > 0 && haveValues &&
        s.info.lastFetchStatus == LastFetchStatus::Success &&
        now - s.info.fetchTime < cacheExpiration) {
        lock.unlock();
        Complete(TaskStatus::Completed);
        return;
    }
    if (now < s.info.throttledEndTime) {
        lock.unlock();
        Fail(FetchFailureReason::Throttled, TaskStatus::Faulted);
        return;
    }
    // With an interval of 60 s and the last attempt at 12:00:00, a call at 12:00:20 is refused and
    // throttledEndTime becomes 12:01:00; a call at 12:00:40 then already fails the test above.
    // Refusals do not move lastAttempt, so repeated calls cannot extend the wait.
    if (settings_.minimumFetchInterval.count() > 0 &&
        now - s.lastAttempt < settings_.minimumFetchInterval) {
        s.info.throttledEndTime = s.lastAttempt + settings_.minimumFetchInterval;
        lock.unlock();
        Fail(FetchFailureReason::Throttled, TaskStatus::Faulted);
        return;
    }
    if (settings_.remoteConfigUrl.empty()) {
        engine::Log::Warning("Cloud: no remote configuration address is configured");
        lock.unlock();
        Fail(FetchFailureReason::Error, TaskStatus::Faulted);
        return;
    }
    // Recorded and stored before sending, so failed attempts count towards the interval too, also
    // after a restart.
    s.lastAttempt = now;
    s.info.lastFetchStatus = LastFetchStatus::Pending;
    Store();
    auto request = engine::WebRequest::Get(settings_.remoteConfigUrl);
    request->connectTimeout(settings_.connectTimeout);
    request->timeout(settings_.requestTimeout);
    request->maxBodyBytes(kMaxDocumentBytes);
    if (!settings_.apiKey.empty()) {
        request->SetRequestHeader("X-Api-Key", settings_.apiKey);
    }
    // A strong pointer would close a ring: the state owns the request, the request its handler,
    // and the handler the state.
    std::weak_ptr<State> alive = state_;
    request->onCompleted([this, alive](engine::WebRequest& r) {
        if (alive.lock()) {
            Finish(r);
        }
    });
    // Set before the lock is released, so a second caller joins this request instead of starting
    // another. Send() comes after the unlock because completion needs the mutex.
    s.inflight = request;
    lock.unlock();
    request->Send();
}

void RemoteConfigClient::Finish(engine::WebRequest& request) {
    {
        // Cleared first: while inflight is set, FetchAsync() only queues its callback, and no new
        // request would ever start.
        std::lock_guard lock(state_->mutex);
        state_->inflight.reset();
    }
    const long code = request.responseCode();
    // Tested before result(), so a 429 sets the throttle end whatever result the request reports.
    if (code == 429) {
        engine::Log::Warning("Cloud: the remote configuration server throttles fetches");
        {
            std::lock_guard lock(state_->mutex);
            state_->info.throttledEndTime = WallClock::now() + settings_.throttleDuration;
            Store();
        }
        Fail(FetchFailureReason::Throttled, TaskStatus::Faulted);
        return;
    }
    if (request.result() != engine::WebResult::Success) {
        engine::Log::Warning("Cloud: remote configuration fetch failed ({})", request.error());
        // Aborted by our shutdown (the texts of Abort and of the web requests' shutdown).
        const bool aborted = request.error().starts_with("Request aborted");
        Fail(FetchFailureReason::Error, aborted ? TaskStatus::Canceled : TaskStatus::Faulted);
        return;
    }
    std::optional<Values> values = ParseDocument(request.text());
    if (!values) {
        engine::Log::Warning("Cloud: the remote configuration is not a JSON object");
        Fail(FetchFailureReason::Error, TaskStatus::Faulted);
        return;
    }
    {
        std::lock_guard lock(state_->mutex);
        // Replaces an earlier document that was never activated; `active` stays as it is until
        // ActivateAsync().
        state_->fetched = std::move(*values);
        state_->info.lastFetchStatus = LastFetchStatus::Success;
        state_->info.lastFetchFailureReason = FetchFailureReason::Invalid;
        state_->info.fetchTime = WallClock::now();
    }
    Complete(TaskStatus::Completed);
}

// Leaves fetchTime and `fetched` alone, so a document from an earlier success can still be
// activated.
void RemoteConfigClient::Fail(FetchFailureReason reason, TaskStatus status) {
    {
        std::lock_guard lock(state_->mutex);
        state_->info.lastFetchStatus = LastFetchStatus::Failure;
        state_->info.lastFetchFailureReason = reason;
    }
    Complete(status);
}

void RemoteConfigClient::Complete(TaskStatus status) {
    std::vector<FetchCallback> callbacks;
    {
        std::lock_guard lock(state_->mutex);
        // Swapping the list out answers each callback once, and a fetch started from now on queues
        // into an empty list.
        callbacks.swap(state_->waiting);
    }
    // Always later on the main thread, so that a caller never sees its callback run inside
    // its own call.
    for (FetchCallback& cb : callbacks) {
        if (cb) {
            engine::MainThread::Post([cb = std::move(cb), status] { cb(status); });
        }
    }
}

void RemoteConfigClient::ActivateAsync(ActivateCallback done) {
    bool activated = false;
    {
        std::lock_guard lock(state_->mutex);
        if (state_->fetched) {
            // Compared before the move, which gives up the fetched content. The document replaces
            // the active values as a whole, so keys it lacks disappear. An identical document
            // reports false but is still used up and stored.
            activated = state_->active != *state_->fetched;
            state_->active = std::move(*state_->fetched);
            state_->fetched.reset();
            Store();
        }
    }
    if (done) {
        engine::MainThread::Post([done = std::move(done), activated] { done(activated); });
    }
}

std::optional<RemoteConfigClient::Values> RemoteConfigClient::ParseDocument(std::string_view text) {
    if (text.size() > kMaxDocumentBytes) {
        return std::nullopt;
    }
    const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    Values values;
    // Empty text fails to parse and gives nothing, whereas "{}" gives an empty set that, once
    // activated, clears all values.
    if (doc.is_discarded() || !ValuesFrom(doc, values)) {
        return std::nullopt;
    }
    return values;
}

// Returns a copy made under the lock, since an activation may replace the map at any time. An
// unknown key and a stored empty string look the same to the caller.
std::string RemoteConfigClient::GetValue(std::string_view key) const {
    std::lock_guard lock(state_->mutex);
    auto it = state_->active.find(key);
    return it == state_->active.end() ? std::string() : it->second;
}

ConfigInfo RemoteConfigClient::Info() const {
    std::lock_guard lock(state_->mutex);
    return state_->info;
}

}  // namespace cloud
