// WebRequest: one HTTP(S) GET or POST, or a read of a file:// URL, run on the web transfer
// thread and completed on the main thread. Pollable (isDone) and so awaitable from routines;
// SendBlocking() for callers that must wait on the spot.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace engine {

/// How a request ended. A body over the cap and an aborted request count as connection
/// errors, so that a caller testing for the two error kinds never takes them for a success.
enum class WebResult { InProgress, Success, ConnectionError, ProtocolError };

class WebRequest : public std::enable_shared_from_this<WebRequest> {
public:
    using Completed = std::function<void(WebRequest&)>;

    static constexpr std::chrono::milliseconds kDefaultConnectTimeout{10'000};
    static constexpr std::chrono::milliseconds kDefaultTimeout{60'000};
    static constexpr std::size_t kDefaultMaxBodyBytes = 8u * 1024u * 1024u;

    /// A GET of an http, https or file URL (jar:file://<dataPath>!/assets/NAME reads NAME from
    /// the streaming assets, as on the phone). Files are read only from inside dataPath or the
    /// data directory; redirects never lead to a file.
    static std::shared_ptr<WebRequest> Get(std::string url);
    /// A POST of `body`; an empty content type sends application/x-www-form-urlencoded.
    static std::shared_ptr<WebRequest> Post(std::string url, std::string body,
                                            std::string contentType);

    // Settings; they take effect only before the request is sent.
    void connectTimeout(std::chrono::milliseconds limit);
    std::chrono::milliseconds connectTimeout() const { return connectTimeout_; }
    /// The whole transfer, connection included.
    void timeout(std::chrono::milliseconds limit);
    std::chrono::milliseconds timeout() const { return timeout_; }
    /// Largest response body accepted; a larger one fails the request and nothing is kept.
    void maxBodyBytes(std::size_t bytes);
    std::size_t maxBodyBytes() const { return maxBodyBytes_; }
    /// Adds a request header; names and values with line breaks are refused (logged).
    void SetRequestHeader(std::string name, std::string value);
    /// Runs on the main thread (through MainThread) once the request is done.
    void onCompleted(Completed callback);

    /// Starts the request on the transfer thread and returns at once.
    void Send();
    /// Runs the request on the calling thread and returns when it is done (same time-outs).
    /// The completion callback, if any, still runs on the main thread at its next drain.
    void SendBlocking();
    /// Ends a request in flight as a connection error ("Request aborted").
    void Abort();

    /// True once the result is in; cheap and safe from any thread.
    bool isDone() const { return done_.load(std::memory_order_acquire); }
    /// Waits until done or until `limit` passes; true when done.
    bool WaitForCompletion(std::chrono::milliseconds limit) const;

    // Results: empty (InProgress, code 0) until isDone().
    WebResult result() const;
    /// The HTTP status code (200 for a file read; 0 when no answer was received).
    long responseCode() const;
    /// "HTTP/1.1 404 Not Found" for a protocol error, the transfer's message for a connection
    /// error, empty on success.
    const std::string& error() const;
    /// The response body as text and as bytes (the same buffer).
    const std::string& text() const;
    std::span<const std::uint8_t> data() const;

    const std::string& url() const { return url_; }
    const std::string& method() const { return method_; }

    /// Ends every request in flight (as aborted) and stops the transfer thread; the app calls
    /// it at exit (it is also registered to run at exit). A later Send starts it again.
    static void Shutdown();

private:
    friend class WebTransfer;
    friend class WebTransport;

    WebRequest(std::string method, std::string url);
    bool MarkSent();
    bool Editable(const char* what) const;
    void Finish(WebResult result, long code, std::string error, std::string body);

    const std::string method_;
    const std::string url_;
    std::string body_;
    std::string contentType_;
    std::vector<std::pair<std::string, std::string>> headers_;
    std::chrono::milliseconds connectTimeout_ = kDefaultConnectTimeout;
    std::chrono::milliseconds timeout_ = kDefaultTimeout;
    std::size_t maxBodyBytes_ = kDefaultMaxBodyBytes;
    Completed onCompleted_;

    std::atomic<bool> sent_{false};
    std::atomic<bool> aborted_{false};
    std::atomic<bool> done_{false};
    mutable std::mutex doneMutex_;
    mutable std::condition_variable doneSignal_;

    WebResult result_ = WebResult::InProgress;
    long responseCode_ = 0;
    std::string error_;
    std::string response_;
};

}  // namespace engine
