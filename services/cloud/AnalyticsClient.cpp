/*
 * Turns event names into JSON records in a local queue and delivers them to a collector from one
 * uploader thread. LogEvent appends under mutex_ and wakes Run, which takes a batch, lets Send
 * post it without the lock, and acknowledges it only on success. A failure leaves the batch queued
 * and sets a growing back-off, which Flush overrides through kick_. The destructor aborts a
 * request in flight so that the join does not wait for the network.
 */
#include "services/cloud/AnalyticsClient.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <random>

#include "engine/core/Log.h"
#include "engine/platform/WebRequest.h"
#include "services/cloud/CloudTypes.h"

namespace cloud {
namespace {

// Caps a batch by size beside settings_.batchSize, which caps it by event count; both are handed
// to queue_.Next.
constexpr std::size_t kMaxBatchBytes = 256 * 1024;

std::int64_t NowMillis() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               WallClock::now().time_since_epoch())
        .count();
}

// A random prefix per process makes event ids unique across runs, so that a collector can drop
// the duplicates a crash between sending and recording the send may cause.
std::string RandomPrefix() {
    std::random_device device;
    std::uniform_int_distribution<std::uint64_t> dist;
    // Padding to 16 hex digits gives every prefix the same length: 255 becomes 00000000000000ff,
    // and the first event's id is then 00000000000000ff-1.
    return fmt::format("{:016x}", dist(device));
}

// The stored name stays valid UTF-8: a cut backs off to the start of the character it hits.
std::string_view CutName(std::string_view name, std::size_t maxBytes) {
    if (name.size() <= maxBytes) {
        return name;
    }
    std::size_t end = maxBytes;
    // name[end] is the first byte dropped; if it is a continuation byte (10xxxxxx), the cut lies
    // inside a character. With a limit of 256 and a three-byte character at 255 to 257, byte 256
    // is a continuation, so end drops to 255 and the whole character goes.
    while (end > 0 && (static_cast<unsigned char>(name[end]) & 0xC0) == 0x80) {
        --end;
    }
    return name.substr(0, end);
}

}  // namespace

AnalyticsClient::AnalyticsClient(const CloudSettings& settings)
    : settings_(settings),
      queue_(settings.ResolvedDataDir(), settings.queueRotateBytes, !settings.collectorUrl.empty()),
      idPrefix_(RandomPrefix()) {
    queue_.Open();
    // Without a collector, or when the queue did not open, no thread exists, and joinable() is
    // what the other methods test for that. The thread starts in the body, once every member it
    // uses is constructed.
    if (!settings_.collectorUrl.empty() && queue_.isOpen()) {
        uploader_ = std::jthread([this](std::stop_token stop) { Run(stop); });
    }
}

AnalyticsClient::~AnalyticsClient() {
    if (uploader_.joinable()) {
        uploader_.request_stop();
        {
            // Send checks stopping_ and publishes inflight_ under this same mutex. So either the
            // request is found here and aborted, or Send sees stopping_ and gives up before
            // sending.
            std::lock_guard lock(mutex_);
            stopping_ = true;
            if (inflight_) {
                inflight_->Abort();
            }
        }
        uploader_.join();
    }
}

void AnalyticsClient::SetCollectionEnabled(bool enabled) {
    std::lock_guard lock(mutex_);
    collectionEnabled_ = enabled;
}

bool AnalyticsClient::CollectionEnabled() const {
    std::lock_guard lock(mutex_);
    return collectionEnabled_;
}

void AnalyticsClient::SetSessionTimeout(std::chrono::milliseconds timeout) {
    std::lock_guard lock(mutex_);
    // The floor keeps the timeout positive: 0 or -5 ms becomes 1 ms.
    sessionTimeout_ = std::max(timeout, std::chrono::milliseconds(1));
}

std::chrono::milliseconds AnalyticsClient::SessionTimeout() const {
    std::lock_guard lock(mutex_);
    return sessionTimeout_;
}

void AnalyticsClient::LogEvent(std::string_view name) {
    name = CutName(name, kMaxNameBytes);
    {
        std::lock_guard lock(mutex_);
        if (!collectionEnabled_) {
            return;
        }
        const auto now = SteadyClock::now();
        const std::int64_t wallNow = NowMillis();
        // The pause is measured on the steady clock, so a change of the system time cannot split
        // or join sessions. The session id is the wall time of its first event, with 0 meaning
        // none yet. At the default of 30 minutes, a gap of exactly 30 minutes stays in the session
        // and a longer one starts a new session.
        if (sessionId_ == 0 || now - lastEvent_ > sessionTimeout_) {
            sessionId_ = wallNow;
        }
        lastEvent_ = now;
        nlohmann::json record = {{"id", fmt::format("{}-{}", idPrefix_, ++sequence_)},
                                 {"name", std::string(name)},
                                 {"time", wallNow},
                                 {"session", sessionId_}};
        // Names are outside text: bytes that are not UTF-8 are replaced, never thrown on.
        queue_.Append(record.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
        ++newEvents_;
    }
    wake_.notify_one();
}

bool AnalyticsClient::Flush(std::chrono::milliseconds limit) {
    std::unique_lock lock(mutex_);
    if (!uploader_.joinable()) {
        return queue_.PendingBytes() == 0;
    }
    // Attempts are numbered from 1. If attempt 4 is under way, before is 4 and its failure is
    // ignored; kick_ then makes attempt 5 start despite the back-off, and a failure of that one
    // ends the wait.
    const std::uint64_t before = attemptsStarted_;
    kick_ = true;
    wake_.notify_all();
    attempted_.wait_for(lock, limit, [&] {
        return queue_.PendingBytes() == 0 || (lastAttemptStarted_ > before && !lastAttemptOk_);
    });
    return queue_.PendingBytes() == 0;
}

// Holds mutex_ except while waiting and during Send, so LogEvent and Flush are not blocked by a
// transfer. Each pass makes at most one attempt.
void AnalyticsClient::Run(std::stop_token stop) {
    std::unique_lock lock(mutex_);
    while (!stop.stop_requested()) {
        if (queue_.PendingBytes() == 0) {
            wake_.wait(lock, stop, [&] { return kick_ || queue_.PendingBytes() > 0; });
            if (stop.stop_requested()) {
                break;
            }
            // Fresh events after a quiet spell: let others join them in one batch.
            if (!kick_) {
                wake_.wait_for(lock, stop, settings_.flushInterval,
                               [&] { return kick_ || newEvents_ >= settings_.batchSize; });
                if (stop.stop_requested()) {
                    break;
                }
            }
        }
        // New events do not shorten the back-off, since only kick_ satisfies this wait. The loop
        // then starts over to check the stop request and the queue again.
        if (!kick_ && SteadyClock::now() < nextAttempt_) {
            wake_.wait_until(lock, stop, nextAttempt_, [&] { return kick_; });
            continue;
        }
        // Cleared before the attempt, so a Flush or an event arriving during Send counts towards
        // the next pass.
        kick_ = false;
        newEvents_ = 0;
        std::optional<EventQueue::Batch> batch = queue_.Next(settings_.batchSize, kMaxBatchBytes);
        // Nothing is left to send, so a waiting Flush is told without an attempt being counted.
        if (!batch && queue_.PendingBytes() == 0) {
            attempted_.notify_all();
            continue;
        }
        const std::uint64_t attempt = ++attemptsStarted_;
        // An unreadable queue is retried with the same back-off as an unreachable collector.
        bool ok = batch.has_value();
        // A batch without lines counts as delivered: it is acknowledged with no request made.
        if (batch && !batch->lines.empty()) {
            lock.unlock();
            ok = Send(*batch);
            lock.lock();
        }
        lastAttemptStarted_ = attempt;
        lastAttemptOk_ = ok;
        if (ok) {
            queue_.Acknowledge(*batch);
            backoff_ = std::chrono::milliseconds(0);
            // The epoch value lies in the past, so a remaining backlog is sent on the next pass
            // without a pause.
            nextAttempt_ = SteadyClock::time_point{};
        } else {
            // With the defaults the waits run 1000, 2000, 4000 and so on to 256000 ms, then stay
            // at 300000 ms. The cap applies to the doubled values, not to retryInitial itself.
            backoff_ = backoff_.count() == 0 ? settings_.retryInitial
                                             : std::min(backoff_ * 2, settings_.retryMax);
            nextAttempt_ = SteadyClock::now() + backoff_;
            engine::Log::Warning("Cloud: analytics batch not delivered; next try in {} ms",
                                 backoff_.count());
        }
        attempted_.notify_all();
    }
}

// Must be called without mutex_ held, since it locks that mutex itself and a std::mutex cannot be
// locked twice by one thread.
bool AnalyticsClient::Send(const EventQueue::Batch& batch) {
    std::string body = "{\"events\":[";
    for (std::size_t i = 0; i < batch.lines.size(); ++i) {
        if (i > 0) {
            body.push_back(',');
        }
        // Each line is already a complete JSON object, so joining with commas is enough: two
        // events give {"events":[{...},{...}]}.
        body += batch.lines[i];
    }
    body += "]}";
    auto request =
        engine::WebRequest::Post(settings_.collectorUrl, std::move(body), "application/json");
    request->connectTimeout(settings_.connectTimeout);
    request->timeout(settings_.requestTimeout);
    if (!settings_.apiKey.empty()) {
        request->SetRequestHeader("X-Api-Key", settings_.apiKey);
    }
    {
        std::lock_guard lock(mutex_);
        if (stopping_) {
            return false;
        }
        inflight_ = request;
    }
    // On the transfer thread, whose wait an abort interrupts at once: shutting down never
    // waits for a hanging collector. The request's own time-outs end it otherwise; the margin
    // only guards against a transfer thread that stopped answering.
    request->Send();
    // With the default time-outs this waits up to 10 + 30 + 5 = 45 seconds.
    if (!request->WaitForCompletion(settings_.connectTimeout + settings_.requestTimeout +
                                    std::chrono::seconds(5))) {
        request->Abort();
        request->WaitForCompletion(std::chrono::seconds(5));
    }
    {
        std::lock_guard lock(mutex_);
        inflight_.reset();
    }
    // A request still unfinished after the abort has no result to read, so the batch counts as
    // undelivered and stays queued.
    if (!request->isDone()) {
        return false;
    }
    const long code = request->responseCode();
    if (request->result() == engine::WebResult::Success && code >= 200 && code < 300) {
        return true;
    }
    engine::Log::Warning("Cloud: the collector did not take {} events (code {}, {})",
                         batch.lines.size(), code, request->error());
    return false;
}

}  // namespace cloud
