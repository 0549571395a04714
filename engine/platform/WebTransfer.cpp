/*
 * Carries out one request and reports its end through WebRequest::Finish. Prepare sorts by URL
 * scheme: file and jar URLs are read and finished on the spot, while http and https get a
 * configured curl handle. During the transfer libcurl calls OnHeader, OnBody and OnProgress, which
 * collect the status line and body and stop it at the size cap or on an abort. Complete then turns
 * the curl code and what the callbacks left behind into the result. Perform runs these steps in
 * order on the calling thread.
 */
#include "engine/platform/WebTransfer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/CurlApi.h"
#include "engine/platform/WebRequest.h"

namespace engine {
namespace {

std::string Lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        // tolower is undefined for negative values, which a plain char above 0x7f can be; hence
        // the cast to unsigned char.
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return out;
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    // Only the text is lowered, so the prefix must be given in lower case.
    return text.size() >= prefix.size() && Lower(text.substr(0, prefix.size())) == prefix;
}

bool PercentDecode(std::string_view in, std::string& out) {
    out.clear();
    for (std::size_t i = 0; i < in.size(); ++i) {
        if (in[i] != '%') {
            out += in[i];
            continue;
        }
        // Both digits must lie inside the input: "a%20b" becomes "a b", while "a%2" is refused
        // because i + 2 equals the length.
        if (i + 2 >= in.size() || !std::isxdigit(static_cast<unsigned char>(in[i + 1])) ||
            !std::isxdigit(static_cast<unsigned char>(in[i + 2]))) {
            return false;
        }
        out += static_cast<char>(std::stoi(std::string(in.substr(i + 1, 2)), nullptr, 16));
        i += 2;
    }
    // A "%00" would end the path early when it is passed to open() as a C string, so the file
    // opened would differ from the path checked.
    return out.find('\0') == std::string::npos;
}

// The local file behind a file:// URL: file:///abs/path or file://localhost/abs/path.
bool FileUrlPath(std::string_view url, std::string& path) {
    std::string_view rest = url.substr(std::strlen("file://"));
    if (StartsWithNoCase(rest, "localhost/")) {
        // Only the host goes and its slash stays: "localhost/a" becomes "/a". Another host leaves
        // text without a leading slash, which the next test refuses.
        rest.remove_prefix(std::strlen("localhost"));
    }
    return !rest.empty() && rest.front() == '/' && PercentDecode(rest, path);
}

// jar:file://<dataPath>!/assets/NAME is how the phone addresses a packaged streaming asset;
// here NAME is read from the streaming assets folder. NAME never leaves that folder.
bool JarUrlPath(std::string_view url, std::string& path) {
    constexpr std::string_view kMarker = "!/assets/";
    std::string_view rest = url.substr(std::strlen("jar:file://"));
    const std::size_t bang = rest.find(kMarker);
    std::string archive;
    std::string name;
    if (bang == std::string_view::npos || !PercentDecode(rest.substr(0, bang), archive) ||
        !PercentDecode(rest.substr(bang + kMarker.size()), name)) {
        return false;
    }
    if (archive != Application::dataPath() || name.empty() || name.front() == '/') {
        return false;
    }
    // The segments are taken from the decoded name, so "%2e%2e" is caught like "..". The <= lets
    // the loop see the empty segment after a trailing slash: for "a/" the second round starts at
    // 2, the length, and refuses the name.
    std::size_t start = 0;
    while (start <= name.size()) {
        const std::size_t end = std::min(name.find('/', start), name.size());
        const std::string_view segment = std::string_view(name).substr(start, end - start);
        if (segment.empty() || segment == "..") {
            return false;
        }
        start = end + 1;
    }
    path = Application::streamingAssetsPath() + "/" + name;
    return true;
}

// HTTP/2 and later status lines carry no reason phrase; the common ones are filled in.
const char* ReasonPhrase(long code) {
    switch (code) {
        case 400:
            return "Bad Request";
        case 401:
            return "Unauthorized";
        case 403:
            return "Forbidden";
        case 404:
            return "Not Found";
        case 405:
            return "Method Not Allowed";
        case 408:
            return "Request Timeout";
        case 409:
            return "Conflict";
        case 410:
            return "Gone";
        case 413:
            return "Payload Too Large";
        case 429:
            return "Too Many Requests";
        case 500:
            return "Internal Server Error";
        case 502:
            return "Bad Gateway";
        case 503:
            return "Service Unavailable";
        case 504:
            return "Gateway Timeout";
        default:
            return nullptr;
    }
}

std::string ProtocolErrorText(std::string statusLine, long code) {
    // Without a status line, code 404 gives "HTTP 404". That has a single space, so the reason is
    // added below: "HTTP 404 Not Found".
    if (statusLine.empty()) {
        statusLine = "HTTP " + std::to_string(code);
    }
    // "HTTP/2 404" has two words; add the reason when it is missing.
    if (statusLine.find(' ') == statusLine.rfind(' ')) {
        if (const char* reason = ReasonPhrase(code)) {
            statusLine += std::string(" ") + reason;
        }
    }
    return statusLine;
}

std::string OverCapText(std::size_t cap) {
    return "Response body exceeds the limit of " + std::to_string(cap) + " bytes";
}

// A local file may be read only from the game's own folders: URLs can come from outside
// (catalogues, remote documents), and they must not pull arbitrary files of the user's.
bool InsideGameFolders(const std::string& path) {
    std::error_code ec;
    // weakly_canonical resolves symbolic links and "..", and accepts a path whose last parts do
    // not exist. A link inside a game folder is thus judged by where it points.
    const std::filesystem::path real = std::filesystem::weakly_canonical(path, ec);
    if (ec) {
        return false;
    }
    for (const std::string& root : {Application::dataPath(), Application::dataDirectory()}) {
        const std::filesystem::path base = std::filesystem::weakly_canonical(root, ec);
        if (ec) {
            continue;
        }
        const std::filesystem::path relative = real.lexically_relative(base);
        // Whole path components are compared, not text prefixes. Seen from /data, /data/a is "a"
        // and passes; /data2/a is "../data2/a" and is refused, though its text begins with /data.
        if (!relative.empty() && *relative.begin() != "..") {
            return true;
        }
    }
    return false;
}

}  // namespace

WebTransfer::WebTransfer(std::shared_ptr<WebRequest> request) : request_(std::move(request)) {}

WebTransfer::~WebTransfer() {
    // The handle goes before the header list, because libcurl keeps a pointer to the list and does
    // not copy it. Both are null when SetupCurl was never reached.
    if (easy_ != nullptr) {
        curl_->easy_cleanup(easy_);
    }
    if (headers_ != nullptr) {
        curl_->slist_free_all(headers_);
    }
}

// False means that the request is already finished, which includes a file read that succeeded.
// Complete may be called only after true, as only then is there a handle to ask.
bool WebTransfer::Prepare() {
    const WebRequest& r = *request_;
    if (r.aborted_.load()) {
        Fail("Request aborted");
        return false;
    }
    const std::string& url = r.url_;
    std::string path;
    if (StartsWithNoCase(url, "file://")) {
        if (!FileUrlPath(url, path)) {
            Fail("Malformed file URL");
            return false;
        }
        ReadFile(path);
        return false;
    }
    if (StartsWithNoCase(url, "jar:file://")) {
        if (!JarUrlPath(url, path)) {
            Fail("Unsupported jar URL (only <dataPath>!/assets/NAME)");
            return false;
        }
        ReadFile(path);
        return false;
    }
    if (!StartsWithNoCase(url, "http://") && !StartsWithNoCase(url, "https://")) {
        Fail("Unsupported URL scheme");
        return false;
    }
    // Local reads have returned by now, so they work even where libcurl cannot be loaded.
    if (CurlApi::Get() == nullptr) {
        Fail("Cannot start web transfers: " + CurlApi::LoadError());
        return false;
    }
    if (!SetupCurl()) {
        Fail("Cannot set up the transfer");
        return false;
    }
    return true;
}

bool WebTransfer::SetupCurl() {
    const WebRequest& r = *request_;
    curl_ = CurlApi::Get();
    easy_ = curl_->easy_init();
    if (easy_ == nullptr) {
        return false;
    }
    // Loopback never goes through a proxy; the user's own exceptions still apply.
    const char* envNoProxy = std::getenv("no_proxy");
    if (envNoProxy == nullptr) {
        envNoProxy = std::getenv("NO_PROXY");
    }
    noProxy_ = envNoProxy != nullptr && envNoProxy[0] != '\0'
                   ? std::string(envNoProxy) + ",localhost,127.0.0.1,::1"
                   : "localhost,127.0.0.1,::1";

    bool ok = true;
    // After the first failure the remaining options are skipped and ok stays false. libcurl's
    // setopt is variadic, so each value must already have the exact type its option expects; hence
    // 1L and the curl_off_t casts. The handle is also given `this` and errorBuffer_, so this
    // object must stay at its address while the transfer runs.
    auto set = [&](CURLoption option, auto value) {
        ok = ok && curl_->easy_setopt(easy_, option, value) == CURLE_OK;
    };
    set(CURLOPT_URL, r.url_.c_str());
    // Redirects may never lead to a local file or another protocol.
    set(CURLOPT_PROTOCOLS_STR, "http,https");
    set(CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    set(CURLOPT_FOLLOWLOCATION, 1L);
    set(CURLOPT_MAXREDIRS, 10L);
    set(CURLOPT_NOSIGNAL, 1L);
    set(CURLOPT_NOPROXY, noProxy_.c_str());
    set(CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(r.connectTimeout_.count()));
    set(CURLOPT_TIMEOUT_MS, static_cast<long>(r.timeout_.count()));
    set(CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(r.maxBodyBytes_));
    set(CURLOPT_ACCEPT_ENCODING, "");
    set(CURLOPT_ERRORBUFFER, errorBuffer_);
    set(CURLOPT_WRITEFUNCTION, &WebTransfer::OnBody);
    set(CURLOPT_WRITEDATA, this);
    set(CURLOPT_HEADERFUNCTION, &WebTransfer::OnHeader);
    set(CURLOPT_HEADERDATA, this);
    set(CURLOPT_XFERINFOFUNCTION, &WebTransfer::OnProgress);
    set(CURLOPT_XFERINFODATA, this);
    set(CURLOPT_NOPROGRESS, 0L);
    // libcurl does not copy the POSTFIELDS data; the request held by request_ keeps it alive. The
    // explicit size lets a body contain NUL bytes.
    if (r.method_ == "POST") {
        set(CURLOPT_POST, 1L);
        set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(r.body_.size()));
        set(CURLOPT_POSTFIELDS, r.body_.data());
        if (!r.contentType_.empty()) {
            headers_ = curl_->slist_append(headers_, ("Content-Type: " + r.contentType_).c_str());
        }
        // A header name with nothing after the colon removes the header. Without this, libcurl may
        // send "Expect: 100-continue" for larger bodies and wait for the server's go-ahead.
        headers_ = curl_->slist_append(headers_, "Expect:");
    }
    for (const auto& [name, value] : r.headers_) {
        headers_ = curl_->slist_append(headers_, (name + ": " + value).c_str());
    }
    if (headers_ != nullptr) {
        set(CURLOPT_HTTPHEADER, headers_);
    }
    return ok;
}

void WebTransfer::ReadFile(const std::string& path) {
    const WebRequest& r = *request_;
    if (!InsideGameFolders(path)) {
        Log::Error("WebRequest: refused a file URL outside the game's folders: {}",
                   r.url_.substr(0, 200));
        Fail("Cannot read " + r.url_ + ": outside the game's folders");
        return;
    }
    // O_CLOEXEC keeps the descriptor from being inherited by a process started meanwhile, such as
    // a URL viewer.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        Fail("Cannot read " + r.url_ + ": " + std::strerror(errno));
        return;
    }
    struct stat info {};
    std::string content;
    std::string failure;
    // Asking the open descriptor and not the path makes the answer apply to the very file that is
    // read. A directory can be opened read-only too, so the type test is what refuses it.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        failure = "Cannot read " + r.url_ + ": not a file";
    } else if (static_cast<std::size_t>(info.st_size) > r.maxBodyBytes_) {
        failure = OverCapText(r.maxBodyBytes_);
    } else {
        char buffer[65536];
        ssize_t n;
        while ((n = ::read(fd, buffer, sizeof buffer)) != 0) {
            if (n < 0) {
                if (errno == EINTR) {
                    continue;
                }
                failure = "Cannot read " + r.url_ + ": " + std::strerror(errno);
                break;
            }
            // The file may grow after fstat, so the cap is checked again for each block. Reading
            // goes on to end of file, whatever size was reported.
            if (content.size() + static_cast<std::size_t>(n) > r.maxBodyBytes_) {
                failure = OverCapText(r.maxBodyBytes_);
                break;
            }
            content.append(buffer, static_cast<std::size_t>(n));
        }
    }
    ::close(fd);
    // Failures are gathered in a string so that the descriptor is closed on every path before the
    // request finishes.
    if (!failure.empty()) {
        Fail(failure);
        return;
    }
    request_->Finish(WebResult::Success, 200, {}, std::move(content));
}

std::size_t WebTransfer::OnBody(char* data, std::size_t size, std::size_t count, void* self) {
    auto* t = static_cast<WebTransfer*>(self);
    const std::size_t n = size * count;
    // The test comes before the append, so the body never grows past the cap. With a cap of 10 and
    // 8 bytes held, a chunk of 2 is taken and a chunk of 3 is refused whole. Compressed answers
    // arrive here already decoded, so it is the unpacked size that counts.
    if (t->body_.size() + n > t->request_->maxBodyBytes_) {
        t->overCap_ = true;
        return 0;  // libcurl ends the transfer with a write error
    }
    t->body_.append(data, n);
    return n;
}

std::size_t WebTransfer::OnHeader(char* data, std::size_t size, std::size_t count, void* self) {
    auto* t = static_cast<WebTransfer*>(self);
    const std::size_t n = size * count;
    std::string_view line(data, n);
    // Each answer in a redirect chain begins with its own status line. A later one overwrites the
    // earlier, so the final answer's line is what remains for the error text.
    if (line.substr(0, 5) == "HTTP/") {
        while (!line.empty() &&
               (line.back() == '\r' || line.back() == '\n' || line.back() == ' ')) {
            line.remove_suffix(1);
        }
        t->statusLine_.assign(line.substr(0, 200));
    }
    return n;
}

int WebTransfer::OnProgress(void* self, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    // A nonzero return makes libcurl end the transfer. Complete looks at aborted_ first, so the
    // curl code this produces never reaches the caller.
    return static_cast<WebTransfer*>(self)->request_->aborted_.load() ? 1 : 0;
}

void WebTransfer::Fail(const std::string& message) {
    request_->Finish(WebResult::ConnectionError, 0, message, {});
}

void WebTransfer::Complete(CURLcode code) {
    long status = 0;
    // The status stays 0 when no answer arrived. A transfer that breaks off after the headers
    // still reports the code it received.
    curl_->easy_getinfo(easy_, CURLINFO_RESPONSE_CODE, &status);
    const WebRequest& r = *request_;
    // The order of the tests matters. An abort wins even over a transfer that completed, and the
    // cap comes before the general errors because OnBody's refusal reaches this point as a plain
    // write error.
    if (r.aborted_.load()) {
        request_->Finish(WebResult::ConnectionError, status, "Request aborted", {});
    } else if (overCap_ || code == CURLE_FILESIZE_EXCEEDED) {
        request_->Finish(WebResult::ConnectionError, status, OverCapText(r.maxBodyBytes_), {});
    } else if (code == CURLE_OPERATION_TIMEDOUT) {
        // libcurl words a time-out differently in the connect and transfer phases; callers
        // and logs get one wording, naming the limit that ran out.
        curl_off_t connectedAfter = 0;
        curl_->easy_getinfo(easy_, CURLINFO_CONNECT_TIME_T, &connectedAfter);
        // A connect time of 0 is taken to mean that no connection was made, so the shorter limit
        // is named. With the defaults that gives "after 10000 ms", and 60000 once connected.
        const auto limit =
            connectedAfter == 0 ? std::min(r.connectTimeout_, r.timeout_) : r.timeout_;
        request_->Finish(WebResult::ConnectionError, status,
                         "Request timed out after " + std::to_string(limit.count()) + " ms", {});
    } else if (code != CURLE_OK) {
        // The error buffer holds the more detailed message, but libcurl does not fill it for every
        // error; the general text for the code stands in.
        std::string message = errorBuffer_[0] != '\0' ? errorBuffer_ : curl_->easy_strerror(code);
        request_->Finish(WebResult::ConnectionError, status, std::move(message), {});
    } else if (status >= 400) {
        // The body is kept here, unlike for connection errors, so that a caller can read what the
        // server said about the failure.
        request_->Finish(WebResult::ProtocolError, status, ProtocolErrorText(statusLine_, status),
                         std::move(body_));
    } else {
        request_->Finish(WebResult::Success, status, {}, std::move(body_));
    }
}

void WebTransfer::Perform() {
    if (Prepare()) {
        Complete(curl_->easy_perform(easy_));
    }
}

}  // namespace engine
