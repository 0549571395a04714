/*
 * Runs web requests on a background thread that drives many libcurl transfers at once. Callers
 * append to a mutex-guarded queue and wake the thread; its loop swaps the queue out, prepares each
 * transfer, adds it to the multi handle and polls. Where both locks are needed, the lifecycle lock
 * comes before the queue lock. Run itself locks only the queue, so Shutdown can join it while
 * holding the lifecycle lock.
 */
#include "engine/platform/WebTransport.h"

#include <cstdlib>
#include <map>

#include "engine/core/Log.h"
#include "engine/platform/CurlApi.h"
#include "engine/platform/WebRequest.h"
#include "engine/platform/WebTransfer.h"

namespace engine {
namespace {

constexpr const char* kShutdownText = "Request aborted: web requests shut down";
// An idle thread still looks at aborts and time-outs this often.
constexpr int kPollMs = 250;

}  // namespace

WebTransport& WebTransport::Instance() {
    // Never destroyed; the thread is stopped by Shutdown, registered to run at exit.
    static WebTransport* transport = new WebTransport();
    return *transport;
}

// The request is queued before a thread is started, so a new thread finds it on its first pass.
// Shutdown leaves thread_ unjoinable, so a later request starts a fresh thread.
void WebTransport::Submit(std::shared_ptr<WebRequest> request) {
    std::lock_guard life(lifecycle_);
    {
        std::lock_guard lock(mutex_);
        incoming_.push_back(std::move(request));
        if (thread_.joinable()) {
            WakeLocked();
            return;
        }
        // Still true after an earlier Shutdown; a new thread that saw it would fail the queued
        // request instead of running it.
        stopping_ = false;
    }
    static std::once_flag atExit;
    std::call_once(atExit, [] {
        // Constructing the log first makes it outlive the handler.
        Log::Enabled();
        std::atexit([] { WebTransport::Instance().Shutdown(); });
    });
    thread_ = std::thread([this] { Run(); });
}

// A null multi_ needs no libcurl wake-up: a thread still opening libcurl reads the queue before
// its first poll, and one without a multi handle waits on changed_.
void WebTransport::WakeLocked() {
    if (multi_ != nullptr) {
        curl_->multi_wakeup(multi_);
    }
    changed_.notify_all();
}

void WebTransport::Wake() {
    std::lock_guard life(lifecycle_);
    std::lock_guard lock(mutex_);
    WakeLocked();
}

void WebTransport::Shutdown() {
    std::lock_guard life(lifecycle_);
    if (!thread_.joinable()) {
        return;
    }
    {
        // This lock must end before the join, because the thread takes mutex_ to see stopping_.
        std::lock_guard lock(mutex_);
        stopping_ = true;
        WakeLocked();
    }
    thread_.join();
}

void WebTransport::FailUntilStopped(const std::string& reason) {
    std::vector<std::shared_ptr<WebRequest>> failed;
    for (;;) {
        {
            std::unique_lock lock(mutex_);
            changed_.wait(lock, [this] { return stopping_ || !incoming_.empty(); });
            failed.swap(incoming_);
        }
        for (auto& r : failed) {
            WebTransfer(std::move(r)).Fail(reason);
        }
        failed.clear();
        std::lock_guard lock(mutex_);
        // Leaves only with the queue empty, so requests queued before the stop are failed too.
        if (stopping_ && incoming_.empty()) {
            return;
        }
    }
}

void WebTransport::Run() {
    // Opening libcurl here keeps its loading off the thread that sent the first request.
    const CurlApi* curl = CurlApi::Get();
    CURLM* multi = curl != nullptr ? curl->multi_init() : nullptr;
    if (multi == nullptr) {
        FailUntilStopped(curl != nullptr ? std::string("Cannot start web transfers")
                                         : "Cannot start web transfers: " + CurlApi::LoadError());
        return;
    }
    {
        std::lock_guard lock(mutex_);
        curl_ = curl;
        multi_ = multi;
    }
    std::map<CURL*, std::unique_ptr<WebTransfer>> active;
    std::vector<std::shared_ptr<WebRequest>> incoming;
    for (;;) {
        {
            std::lock_guard lock(mutex_);
            if (stopping_) {
                break;
            }
            incoming.swap(incoming_);
        }
        for (auto& request : incoming) {
            auto transfer = std::make_unique<WebTransfer>(std::move(request));
            if (!transfer->Prepare()) {
                continue;  // finished already: a file, a refused URL, an abort
            }
            if (curl->multi_add_handle(multi, transfer->handle()) != CURLM_OK) {
                transfer->Fail("Cannot start the transfer");
                continue;
            }
            CURL* handle = transfer->handle();
            active.emplace(handle, std::move(transfer));
        }
        // Drops the moved-from pointers: the next swap turns this vector into the queue Submit
        // appends to.
        incoming.clear();

        int running = 0;
        curl->multi_perform(multi, &running);
        int left = 0;
        while (CURLMsg* message = curl->multi_info_read(multi, &left)) {
            if (message->msg != CURLMSG_DONE) {
                continue;
            }
            auto it = active.find(message->easy_handle);
            if (it == active.end()) {
                continue;
            }
            curl->multi_remove_handle(multi, it->first);
            it->second->Complete(message->data.result);
            active.erase(it);
        }
        // Sleeps until a socket is active, a wake-up comes or 250 ms pass. A wake-up sent before
        // the poll starts still counts, so a request queued just after the swap above does not
        // wait for the time-out.
        curl->multi_poll(multi, nullptr, 0, kPollMs, nullptr);
    }

    // Nothing new can arrive: Submit waits for Shutdown, which holds the lifecycle lock.
    for (auto& [handle, transfer] : active) {
        curl->multi_remove_handle(multi, handle);
        transfer->Fail(kShutdownText);
    }
    active.clear();
    // Requests queued since the last swap never became transfers, so they are failed separately.
    std::vector<std::shared_ptr<WebRequest>> left;
    {
        std::lock_guard lock(mutex_);
        left.swap(incoming_);
        multi_ = nullptr;  // no more wake-ups once the lock is let go
    }
    curl->multi_cleanup(multi);
    for (auto& request : left) {
        WebTransfer(std::move(request)).Fail(kShutdownText);
    }
}

}  // namespace engine
