/*
 * Runs WebRequest against a local HTTP server, raw loopback sockets and files, so that no outside
 * network is needed. A request is configured, sent with Send or SendBlocking, and then read
 * through result(), responseCode(), error() and text(); its completion callback waits in the
 * MainThread queue until RunPending. The server is shared by the suite and runs on its own thread,
 * while RawPort supplies the peers that refuse, stay silent or never complete a connection.
 * Shutdown ends requests in flight, and a later Send starts the transfer thread again. The last
 * test joins requests, coroutines and world frames.
 */
#include "engine/platform/WebRequest.h"

#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <fstream>
#include <thread>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "engine/platform/MainThread.h"
#include "tests/support/TempDir.h"

namespace engine {
namespace {

using namespace std::chrono_literals;
using lrtest::TempDir;

// Body limit in bytes set by the tests; "/big" answers with kCap + 1 = 1001 bytes, the smallest
// body over it.
constexpr std::size_t kCap = 1000;

// A loopback port held for the whole test, so that no other process can take it meanwhile.
// Listening: connections complete in the kernel and requests are never answered; with a
// backlog of 0 one connection fills the queue and later connection attempts go unanswered
// (their SYNs are dropped), so a connect time-out fires. Not listening: connecting is refused.
class RawPort {
public:
    enum Mode { Refusing, Silent, Unreachable };

    explicit RawPort(Mode mode) {
        fd_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof addr;
        // The port in `addr` is still 0, so the kernel picks a free one; getsockname then reads
        // back which, for use in Url().
        bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
        if (mode == Silent) {
            // Nothing accepts, so each connection stays in the queue; 8 leaves room for the few
            // that one test opens.
            listen(fd_, 8);
        } else if (mode == Unreachable) {
            listen(fd_, 0);
            // Non-blocking, so that a kernel that drops even this one cannot hang the test.
            filler_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
            connect(filler_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
            pollfd wait{filler_, POLLOUT, 0};
            // The connect above returns before the handshake is over. Waiting until the socket is
            // writable, for 5 s at most, makes sure the queue is full before a test tries to
            // connect.
            poll(&wait, 1, 5000);
        }
    }
    ~RawPort() {
        // The filler exists only in Unreachable mode and stays open until here, because it is what
        // keeps the queue full.
        if (filler_ >= 0) {
            close(filler_);
        }
        close(fd_);
    }
    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }

private:
    int fd_ = -1;
    int filler_ = -1;
    int port_ = 0;
};

// Starting the server once per suite keeps the tests quick; it holds no state between requests, so
// they cannot disturb one another.
class WebRequestTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        server_ = new httplib::Server();
        server_->Get("/hello", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("hello world", "text/plain");
        });
        server_->Get("/empty", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("", "text/plain");
        });
        server_->Get("/big", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(kCap + 1, 'b'), "application/octet-stream");
        });
        server_->Get("/big-chunked", [](const httplib::Request&, httplib::Response& res) {
            res.set_chunked_content_provider("application/octet-stream",
                                             [](std::size_t offset, httplib::DataSink& sink) {
                                                 // `offset` counts the bytes sent so far, so eight
                                                 // parts of 500 bytes make 4000. A chunked answer
                                                 // declares no length, so the limit can only be
                                                 // noticed while the body arrives, here with the
                                                 // third part (1500 > 1000).
                                                 if (offset < 4 * kCap) {
                                                     const std::string part(kCap / 2, 'c');
                                                     sink.write(part.data(), part.size());
                                                 } else {
                                                     sink.done();
                                                 }
                                                 return true;
                                             });
        });
        server_->Get("/missing", [](const httplib::Request&, httplib::Response& res) {
            res.status = 404;
            res.set_content("no such page", "text/plain");
        });
        server_->Get("/to-file", [](const httplib::Request&, httplib::Response& res) {
            // Sends an HTTP client on to a local file; the matching case expects the redirect to
            // be refused and the code to stay 302.
            res.set_redirect("file:///etc/hostname");
        });
        server_->Get("/moved", [](const httplib::Request&, httplib::Response& res) {
            res.set_redirect("/hello");
        });
        server_->Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
            // Returns the content type and the body in one text, so that a single comparison
            // checks both.
            res.set_content(req.get_header_value("Content-Type") + "|" + req.body, "text/plain");
        });
        port_ = server_->bind_to_any_port("127.0.0.1");
        thread_ = new std::thread([] { server_->listen_after_bind(); });
        // A server that could not bind never runs; its tests then fail in SetUp, not hang.
        while (port_ > 0 && !server_->is_running()) {
            std::this_thread::yield();
        }
    }
    static void TearDownTestSuite() {
        // Requests are ended first, then the server is stopped. The join has to come before the
        // deletes, because the thread is still inside server_ until then.
        WebRequest::Shutdown();
        server_->stop();
        thread_->join();
        delete thread_;
        delete server_;
    }
    void SetUp() override {
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no request goes to an
        // invalid port.
        ASSERT_GT(port_, 0) << "the loopback test server could not bind";
        MainThread::SetMainThread();
    }
    // Callbacks still queued may refer to locals of the finished test, so they are dropped, not
    // run.
    void TearDown() override { MainThread::Clear(); }

    static std::string Url(const std::string& path) {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }
    // Waits for at most 10 s, so a request that never ends fails the test instead of hanging it.
    // It does not drain the main-thread queue, so callbacks stay pending.
    static void Await(const std::shared_ptr<WebRequest>& r) {
        ASSERT_TRUE(r->WaitForCompletion(10s)) << r->url();
    }

    static httplib::Server* server_;
    static std::thread* thread_;
    static int port_;
};

httplib::Server* WebRequestTest::server_ = nullptr;
std::thread* WebRequestTest::thread_ = nullptr;
int WebRequestTest::port_ = 0;

// One request and what it must end with. The limit kCap applies to every case, and the same values
// are expected from Send and SendBlocking.
struct Case {
    const char* name;
    std::string path;  // on the test server; empty means `url`
    std::string url;
    WebResult result;
    long code;
    std::string error;  // expected part of error(); only texts of our own, never libcurl's
    std::string text;
};

void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

// Deriving from the fixture as well lets the cases use the suite's server and its SetUp.
class WebRequestCases : public WebRequestTest, public ::testing::WithParamInterface<Case> {};

TEST_P(WebRequestCases, EndAsExpectedOnBothPathsAndCompleteOnTheMainThread) {
    const Case& c = GetParam();
    RawPort refused(RawPort::Refusing);
    // The refused port is known only at run time, so this case is picked by name. The std::string
    // makes it a comparison of text; two char pointers would compare addresses.
    const std::string url = c.name == std::string("Refused")
                                ? refused.Url("/")
                                : (c.path.empty() ? c.url : Url(c.path));
    for (bool blocking : {false, true}) {
        SCOPED_TRACE(blocking ? "SendBlocking" : "Send");
        auto request = WebRequest::Get(url);
        request->maxBodyBytes(kCap);
        int calls = 0;
        request->onCompleted([&calls](WebRequest& r) {
            EXPECT_TRUE(MainThread::IsMainThread());
            EXPECT_TRUE(r.isDone());
            ++calls;
        });
        if (blocking) {
            request->SendBlocking();
            EXPECT_TRUE(request->isDone());
        } else {
            request->Send();
            Await(request);
        }
        EXPECT_EQ(calls, 0);  // only at the main thread's next drain
        MainThread::RunPending();
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(request->result(), c.result);
        EXPECT_EQ(request->responseCode(), c.code);
        // An empty expected text is found in any string, so for cases without a text of our own it
        // is the next check that matters: error() is empty exactly on success.
        EXPECT_NE(request->error().find(c.error), std::string::npos) << request->error();
        EXPECT_EQ(request->error().empty(), c.result == WebResult::Success) << request->error();
        // A 404 keeps its body, while a body over the limit is dropped whole: the text is empty,
        // not cut at 1000 bytes.
        EXPECT_EQ(request->text(), c.text);
        EXPECT_EQ(request->data().size(), c.text.size());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Http, WebRequestCases,
    ::testing::Values(Case{"Ok", "/hello", "", WebResult::Success, 200, "", "hello world"},
                      Case{"OkEmpty", "/empty", "", WebResult::Success, 200, "", ""},
                      Case{"Redirected", "/moved", "", WebResult::Success, 200, "", "hello world"},
                      Case{"NotFound", "/missing", "", WebResult::ProtocolError, 404,
                           "HTTP/1.1 404 Not Found", "no such page"},
                      Case{"Refused", "", "", WebResult::ConnectionError, 0, "", ""},
                      Case{"OverCapDeclared", "/big", "", WebResult::ConnectionError, 200,
                           "exceeds the limit of 1000 bytes", ""},
                      Case{"OverCapChunked", "/big-chunked", "", WebResult::ConnectionError, 200,
                           "exceeds the limit of 1000 bytes", ""},
                      Case{"RedirectToFileRefused", "/to-file", "", WebResult::ConnectionError, 302,
                           "", ""},
                      Case{"UnknownScheme", "", "ftp://127.0.0.1/x", WebResult::ConnectionError, 0,
                           "Unsupported URL scheme", ""}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(WebRequestTest, PostSendsBodyAndContentType) {
    auto request = WebRequest::Post(Url("/echo"), R"({"Platform":"Android"})", "application/json");
    request->SendBlocking();
    EXPECT_EQ(request->result(), WebResult::Success);
    EXPECT_EQ(request->text(), R"(application/json|{"Platform":"Android"})");
}

// Each limit ends the request in its own phase, and the text names the limit that ran out.
TEST_F(WebRequestTest, TimeOutsFireInTheConnectAndTransferPhases) {
    RawPort silent(RawPort::Silent);
    RawPort unreachable(RawPort::Unreachable);
    struct TimeOutCase {
        const RawPort& port;
        std::chrono::milliseconds connect;
        std::chrono::milliseconds total;
        const char* text;
    };
    // The silent port completes the connection and never answers, so only the total limit of 200
    // ms can run out. The unreachable one never connects, so the connect limit of 300 ms ends it;
    // the other limit stays at its default in both.
    const TimeOutCase cases[] = {
        {silent, WebRequest::kDefaultConnectTimeout, 200ms, "Request timed out after 200 ms"},
        {unreachable, 300ms, WebRequest::kDefaultTimeout, "Request timed out after 300 ms"},
    };
    for (const TimeOutCase& c : cases) {
        for (bool blocking : {false, true}) {
            SCOPED_TRACE(std::string(c.text) + (blocking ? " SendBlocking" : " Send"));
            auto request = WebRequest::Get(c.port.Url("/"));
            request->connectTimeout(c.connect);
            request->timeout(c.total);
            EXPECT_FALSE(request->isDone());
            if (blocking) {
                request->SendBlocking();
            } else {
                request->Send();
                Await(request);
            }
            EXPECT_EQ(request->result(), WebResult::ConnectionError);
            // No status line ever arrived, so there is no HTTP code to report.
            EXPECT_EQ(request->responseCode(), 0);
            EXPECT_EQ(request->error(), c.text);
        }
    }
}

TEST_F(WebRequestTest, AbortAndShutdownEndRequestsInFlightPromptly) {
    RawPort silent(RawPort::Silent);
    auto aborted = WebRequest::Get(silent.Url("/a"));
    auto pending = WebRequest::Get(silent.Url("/b"));
    aborted->Send();
    pending->Send();
    // Both requests hang on the same silent port, so only Abort can end the first one, and the
    // second must not be affected.
    aborted->Abort();
    Await(aborted);
    EXPECT_EQ(aborted->error(), "Request aborted");
    EXPECT_FALSE(pending->isDone());
    WebRequest::Shutdown();
    // There is no Await here: Shutdown must have completed the pending request by the time it
    // returns.
    ASSERT_TRUE(pending->isDone());
    EXPECT_EQ(pending->result(), WebResult::ConnectionError);
    EXPECT_NE(pending->error().find("shut down"), std::string::npos);
    // The transfer thread starts again for the next request.
    auto after = WebRequest::Get(Url("/hello"));
    after->Send();
    Await(after);
    EXPECT_EQ(after->text(), "hello world");
}

// Send fixes the settings. The limit of 1000 set after it would fail the 1001-byte body, yet the
// request succeeds with all of it.
TEST_F(WebRequestTest, SettingsAfterSendAreIgnored) {
    auto request = WebRequest::Get(Url("/big"));
    request->Send();
    request->maxBodyBytes(kCap);
    Await(request);
    EXPECT_EQ(request->result(), WebResult::Success);
    EXPECT_EQ(request->text().size(), kCap + 1);
}

TEST_F(WebRequestTest, FileUrlsReadLocalFilesAndStreamingAssets) {
    TempDir dir;
    std::filesystem::create_directories(dir / "assets" / "StreamingAssets");
    std::ofstream(dir / "assets" / "StreamingAssets" / "appConfig.json") << R"({"IsTestAd":true})";
    // This file really exists outside both configured folders, so the cases that name it fail
    // because of where it lies, not because it is missing.
    std::ofstream(dir / "secret.txt") << "outside";
    std::filesystem::create_directories(dir / "data");
    std::ofstream(dir / "data" / "cached.png") << "png";
    Application::Configure(dir / "assets", dir / "data");
    const std::string config = (dir / "assets" / "StreamingAssets" / "appConfig.json").string();
    // The Android form of a streaming asset's URL: the part after "!/assets/" is looked up in the
    // StreamingAssets folder.
    const std::string jar = "jar:file://" + Application::dataPath() + "!/assets/";
    struct FileCase {
        std::string url;
        WebResult result;
        std::string text;
    };
    // Files below the two configured folders can be read, with or without "localhost" as host. A
    // missing file, a folder, a path that leaves through "..", a file elsewhere and a jar other
    // than dataPath() all end as ConnectionError. From StreamingAssets, "../../secret.txt" leads
    // to the existing file next to "assets".
    const FileCase cases[] = {
        {"file://" + config, WebResult::Success, R"({"IsTestAd":true})"},
        {"file://localhost" + config, WebResult::Success, R"({"IsTestAd":true})"},
        {jar + "appConfig.json", WebResult::Success, R"({"IsTestAd":true})"},
        {"file://" + (dir / "data" / "cached.png").string(), WebResult::Success, "png"},
        {"file://" + config + ".missing", WebResult::ConnectionError, ""},
        {"file://" + (dir / "assets").string(), WebResult::ConnectionError, ""},
        {jar + "../../secret.txt", WebResult::ConnectionError, ""},
        {"file://" + (dir / "secret.txt").string(), WebResult::ConnectionError, ""},
        {"file://" + (dir / "assets" / ".." / "secret.txt").string(), WebResult::ConnectionError,
         ""},
        {"file:///etc/hostname", WebResult::ConnectionError, ""},
        {"jar:file:///elsewhere.apk!/assets/appConfig.json", WebResult::ConnectionError, ""},
    };
    for (const FileCase& c : cases) {
        SCOPED_TRACE(c.url);
        auto request = WebRequest::Get(c.url);
        request->Send();
        Await(request);
        EXPECT_EQ(request->result(), c.result);
        EXPECT_EQ(request->text(), c.text);
        // A file that was read reports 200 like a web page, so callers can treat both alike; a
        // failure reports 0.
        EXPECT_EQ(request->responseCode(), c.result == WebResult::Success ? 200 : 0);
        EXPECT_EQ(request->error().empty(), c.result == WebResult::Success);
    }
    auto big = WebRequest::Get("file://" + config);
    // The body limit holds for files too: the config is 17 bytes long and only 4 are allowed.
    big->maxBodyBytes(4);
    big->SendBlocking();
    EXPECT_NE(big->error().find("exceeds the limit"), std::string::npos);
}

// A routine waits for a request the way game code does: a WaitUntil on isDone, resumed by the
// world's frames while the callback arrives through the main-thread queue.
TEST_F(WebRequestTest, ARoutineAwaitsARequestAcrossFrames) {
    struct Host : Behaviour {};
    World world;
    auto* host = GameObject::Create("host")->AddComponent<Host>();
    std::string body;
    bool callbackRan = false;
    // The coroutine reaches its captures through the lambda object, so `fetch` has to stay alive
    // until the routine has finished; a temporary lambda would be gone at the first suspension.
    auto fetch = [&]() -> Routine {
        auto r = WebRequest::Get(Url("/hello"));
        r->onCompleted([&](WebRequest&) { callbackRan = true; });
        r->Send();
        // `r` lives in the coroutine's frame and keeps the request alive across the wait, so the
        // plain pointer stays valid.
        WebRequest* raw = r.get();
        co_await WaitUntil{[raw] { return raw->isDone(); }};
        body = raw->text();
    };
    host->StartCoroutine(fetch());
    // The loopback server answers on its own thread; frames run until it has, within a bound.
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    // A non-empty body is the sign that the routine has resumed and finished.
    while (body.empty() && std::chrono::steady_clock::now() < deadline) {
        MainThread::RunPending();
        world.Frame();
        std::this_thread::yield();
    }
    // The request may complete between a drain and the frame that resumes the routine. The loop
    // then ends with the callback still queued, and this last drain runs it.
    MainThread::RunPending();
    EXPECT_EQ(body, "hello world");
    EXPECT_TRUE(callbackRan);
}

}  // namespace
}  // namespace engine
