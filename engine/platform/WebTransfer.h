// WebTransfer: one request's libcurl handle, its received body and status line, and the
// mapping of the outcome onto the request. Also reads file:// URLs without libcurl (which is
// loaded only when an http or https request is set up).
#pragma once

#include <curl/curl.h>

#include <memory>
#include <string>

namespace engine {

class WebRequest;
struct CurlApi;

class WebTransfer {
public:
    explicit WebTransfer(std::shared_ptr<WebRequest> request);
    ~WebTransfer();
    WebTransfer(const WebTransfer&) = delete;
    WebTransfer& operator=(const WebTransfer&) = delete;

    /// Sets up the transfer. False when the request is already finished (a file read, a
    /// refused URL, an aborted request); otherwise handle() is ready to run.
    bool Prepare();
    CURL* handle() const { return easy_; }
    /// Finishes the request from libcurl's outcome.
    void Complete(CURLcode code);
    /// Finishes the request as a connection error with `message`.
    void Fail(const std::string& message);
    /// Prepare and run on the calling thread.
    void Perform();

private:
    static std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* self);
    static std::size_t OnHeader(char* data, std::size_t size, std::size_t count, void* self);
    static int OnProgress(void* self, curl_off_t, curl_off_t, curl_off_t, curl_off_t);
    void ReadFile(const std::string& path);
    bool SetupCurl();

    std::shared_ptr<WebRequest> request_;
    const CurlApi* curl_ = nullptr;  ///< set with the handle
    CURL* easy_ = nullptr;
    curl_slist* headers_ = nullptr;
    std::string noProxy_;
    std::string body_;
    std::string statusLine_;
    bool overCap_ = false;
    char errorBuffer_[CURL_ERROR_SIZE] = {};
};

}  // namespace engine
