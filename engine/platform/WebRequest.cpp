/*
 * Holds one web request from its settings to its result. Settings can be changed until Send or
 * SendBlocking marks the request as sent; later changes are ignored with a warning. Send hands the
 * request to the transport, while SendBlocking runs a transfer on the calling thread. The transfer
 * reports through Finish, which stores the result, queues the callback and then sets done_; until
 * that flag is set, the result getters give empty values.
 */
#include "engine/platform/WebRequest.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/platform/MainThread.h"
#include "engine/platform/WebTransfer.h"
#include "engine/platform/WebTransport.h"

namespace engine {
namespace {

// error() and text() return references, so their empty answer must outlive the call.
const std::string kEmpty;

bool IsHeaderToken(const std::string& name) {
    return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        // Admits printable ASCII without space or colon. A colon would end the name early: "A:B"
        // would be sent as header A.
        return u > 0x20 && u < 0x7f && c != ':';
    });
}

bool IsHeaderValue(const std::string& value) {
    // A line break would let the rest of the value start a header of its own, and a NUL would cut
    // the C string given to libcurl.
    return std::none_of(value.begin(), value.end(),
                        [](char c) { return c == '\r' || c == '\n' || c == '\0'; });
}

}  // namespace

WebRequest::WebRequest(std::string method, std::string url)
    : method_(std::move(method)), url_(std::move(url)) {}

std::shared_ptr<WebRequest> WebRequest::Get(std::string url) {
    return std::shared_ptr<WebRequest>(new WebRequest("GET", std::move(url)));
}

std::shared_ptr<WebRequest> WebRequest::Post(std::string url, std::string body,
                                             std::string contentType) {
    std::shared_ptr<WebRequest> request(new WebRequest("POST", std::move(url)));
    request->body_ = std::move(body);
    // A bad content type does not stop the request: it is cleared, and the POST goes out with the
    // default form type.
    if (!IsHeaderValue(contentType)) {
        Log::Error("WebRequest: refused a content type with a line break");
        contentType.clear();
    }
    request->contentType_ = std::move(contentType);
    return request;
}

bool WebRequest::Editable(const char* what) const {
    if (sent_.load()) {
        Log::Warning("WebRequest: {} set after the request was sent; ignored", what);
        return false;
    }
    return true;
}

void WebRequest::connectTimeout(std::chrono::milliseconds limit) {
    if (Editable("connect time-out")) {
        // libcurl reads a zero here as its own default and a zero total time-out as no limit, so
        // both setters raise zero and negative values to 1 ms.
        connectTimeout_ = std::max(limit, std::chrono::milliseconds(1));
    }
}

void WebRequest::timeout(std::chrono::milliseconds limit) {
    if (Editable("time-out")) {
        timeout_ = std::max(limit, std::chrono::milliseconds(1));
    }
}

void WebRequest::maxBodyBytes(std::size_t bytes) {
    if (Editable("body limit")) {
        maxBodyBytes_ = bytes;
    }
}

void WebRequest::SetRequestHeader(std::string name, std::string value) {
    if (!Editable("header")) {
        return;
    }
    if (!IsHeaderToken(name) || !IsHeaderValue(value)) {
        Log::Error("WebRequest: refused a malformed request header");
        return;
    }
    headers_.emplace_back(std::move(name), std::move(value));
}

void WebRequest::onCompleted(Completed callback) {
    if (Editable("completion callback")) {
        onCompleted_ = std::move(callback);
    }
}

bool WebRequest::MarkSent() {
    // The exchange lets one caller win even when two threads send at the same moment.
    if (sent_.exchange(true)) {
        Log::Warning("WebRequest: {} was already sent", url_);
        return false;
    }
    return true;
}

void WebRequest::Send() {
    if (MarkSent()) {
        WebTransport::Instance().Submit(shared_from_this());
    }
}

void WebRequest::SendBlocking() {
    if (MarkSent()) {
        WebTransfer transfer(shared_from_this());
        transfer.Perform();
    }
}

void WebRequest::Abort() {
    // Nothing is stopped here: the transfer looks at the flag before it starts, in its progress
    // callback and on completion.
    if (!isDone() && !aborted_.exchange(true)) {
        WebTransport::Instance().Wake();
    }
}

bool WebRequest::WaitForCompletion(std::chrono::milliseconds limit) const {
    std::unique_lock lock(doneMutex_);
    return doneSignal_.wait_for(lock, limit, [this] { return isDone(); });
}

void WebRequest::Finish(WebResult result, long code, std::string error, std::string body) {
    result_ = result;
    responseCode_ = code;
    error_ = std::move(error);
    response_ = std::move(body);
    // The callback is queued before the request reads as done, so that whoever sees isDone()
    // can count on the callback being in the queue. It waits for the done mark, which follows
    // within a few instructions, so that it too sees a finished request.
    if (onCompleted_) {
        // The captured pointer keeps the request alive until its callback has run, even when the
        // caller has dropped its own.
        MainThread::Post([self = shared_from_this()] {
            self->WaitForCompletion(std::chrono::hours(1));
            // Dropping the callback afterwards breaks a cycle through a captured request.
            Completed callback = std::move(self->onCompleted_);
            callback(*self);
        });
    }
    {
        // Setting the flag under the mutex keeps a waiter from testing isDone(), missing the
        // notification and then sleeping on. The release store also makes the result fields
        // written above visible to whoever reads the flag as true.
        std::lock_guard lock(doneMutex_);
        done_.store(true, std::memory_order_release);
    }
    doneSignal_.notify_all();
}

WebResult WebRequest::result() const {
    return isDone() ? result_ : WebResult::InProgress;
}
long WebRequest::responseCode() const {
    return isDone() ? responseCode_ : 0;
}
const std::string& WebRequest::error() const {
    return isDone() ? error_ : kEmpty;
}
const std::string& WebRequest::text() const {
    return isDone() ? response_ : kEmpty;
}

std::span<const std::uint8_t> WebRequest::data() const {
    const std::string& body = text();
    // This is a view into the stored body and not a copy, so it must not outlive the request.
    return {reinterpret_cast<const std::uint8_t*>(body.data()), body.size()};
}

void WebRequest::Shutdown() {
    WebTransport::Instance().Shutdown();
}

}  // namespace engine
