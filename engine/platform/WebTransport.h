// WebTransport: the one thread that runs every asynchronous web request, over a libcurl multi
// handle. Started by the first Send, stopped by WebRequest::Shutdown (and at exit). The thread
// opens libcurl itself, so the first request costs the caller no library loading.
#pragma once

#include <curl/curl.h>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace engine {

class WebRequest;
struct CurlApi;

class WebTransport {
public:
    static WebTransport& Instance();

    /// Queues a request for the transfer thread, starting the thread when needed.
    void Submit(std::shared_ptr<WebRequest> request);
    /// Makes the transfer thread look at its requests now (an abort was asked).
    void Wake();
    /// Aborts everything in flight and joins the thread.
    void Shutdown();

private:
    WebTransport() = default;
    void Run();
    /// Wakes the thread whichever way it waits; mutex_ held.
    void WakeLocked();
    /// Without libcurl: every request fails with `reason` until the transport stops.
    void FailUntilStopped(const std::string& reason);

    std::mutex
        lifecycle_;  // held by Submit, Wake and Shutdown: the thread starts and stops under it
    std::thread thread_;

    std::mutex mutex_;  // guards what the thread takes in, and the multi handle's lifetime
    std::condition_variable changed_;  // incoming_ or stopping_ changed (for a thread without a
                                       // multi handle to poll)
    const CurlApi* curl_ = nullptr;
    CURLM* multi_ = nullptr;  ///< the thread's, once it has opened libcurl
    std::vector<std::shared_ptr<WebRequest>> incoming_;
    bool stopping_ = false;
};

}  // namespace engine
