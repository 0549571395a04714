#include "engine/platform/WebTransport.h"

#include <cstdlib>
#include <map>

#include "engine/core/Log.h"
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

void WebTransport::Submit(std::shared_ptr<WebRequest> request) {
    std::lock_guard life(lifecycle_);
    {
        std::lock_guard lock(mutex_);
        incoming_.push_back(std::move(request));
    }
    if (thread_.joinable()) {
        curl_multi_wakeup(multi_);
        return;
    }
    static std::once_flag atExit;
    std::call_once(atExit, [] {
        // Constructing the log first makes it outlive the handler.
        Log::Enabled();
        std::atexit([] { WebTransport::Instance().Shutdown(); });
    });
    WebTransfer::InitLibrary();
    multi_ = curl_multi_init();
    if (multi_ == nullptr) {
        std::vector<std::shared_ptr<WebRequest>> failed;
        {
            std::lock_guard lock(mutex_);
            failed.swap(incoming_);
        }
        for (auto& r : failed) {
            WebTransfer(r).Fail("Cannot start web transfers");
        }
        return;
    }
    stopping_ = false;
    thread_ = std::thread([this] { Run(); });
}

void WebTransport::Wake() {
    std::lock_guard life(lifecycle_);
    if (thread_.joinable()) {
        curl_multi_wakeup(multi_);
    }
}

void WebTransport::Shutdown() {
    std::lock_guard life(lifecycle_);
    if (!thread_.joinable()) {
        return;
    }
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    curl_multi_wakeup(multi_);
    thread_.join();
    curl_multi_cleanup(multi_);
    multi_ = nullptr;
}

void WebTransport::Run() {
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
            if (curl_multi_add_handle(multi_, transfer->handle()) != CURLM_OK) {
                transfer->Fail("Cannot start the transfer");
                continue;
            }
            CURL* handle = transfer->handle();
            active.emplace(handle, std::move(transfer));
        }
        incoming.clear();

        int running = 0;
        curl_multi_perform(multi_, &running);
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(multi_, &left)) {
            if (message->msg != CURLMSG_DONE) {
                continue;
            }
            auto it = active.find(message->easy_handle);
            if (it == active.end()) {
                continue;
            }
            curl_multi_remove_handle(multi_, it->first);
            it->second->Complete(message->data.result);
            active.erase(it);
        }
        curl_multi_poll(multi_, nullptr, 0, kPollMs, nullptr);
    }

    // Nothing new can arrive: Submit waits for Shutdown, which holds the lifecycle lock.
    for (auto& [handle, transfer] : active) {
        curl_multi_remove_handle(multi_, handle);
        transfer->Fail(kShutdownText);
    }
    std::vector<std::shared_ptr<WebRequest>> left;
    {
        std::lock_guard lock(mutex_);
        left.swap(incoming_);
    }
    for (auto& request : left) {
        WebTransfer(std::move(request)).Fail(kShutdownText);
    }
}

}  // namespace engine
