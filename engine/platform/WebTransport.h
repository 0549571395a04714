// WebTransport: the one thread that runs every asynchronous web request, over a libcurl multi
// handle. Started by the first Send, stopped by WebRequest::Shutdown (and at exit).
#pragma once

#include <curl/curl.h>

#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

class WebRequest;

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

    std::mutex
        lifecycle_;  // held by Submit, Wake and Shutdown: the thread starts and stops under it
    std::thread thread_;
    CURLM* multi_ = nullptr;

    std::mutex mutex_;  // guards what the thread takes in
    std::vector<std::shared_ptr<WebRequest>> incoming_;
    bool stopping_ = false;
};

}  // namespace engine
