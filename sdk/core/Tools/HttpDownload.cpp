#include "sdk/core/Tools/HttpDownload.h"

#include "engine/core/Log.h"
#include "engine/platform/WebRequest.h"
#include "sdk/core/Analytics/Analytics.h"

namespace BriskSDK::Tools {

using Report = Analytics::Analytics;

engine::Routine HttpDownload::GetData(std::string uri, Callback getData) const {
    return Run(std::move(uri), std::move(getData), limits_);
}

namespace {

// Addresses come from outside (the remote catalogue): only web addresses are fetched, never
// local files.
bool IsWebAddress(std::string_view uri) {
    return uri.starts_with("http://") || uri.starts_with("https://");
}

void Fail(const HttpDownload::Callback& getData, const std::string& error) {
    if (getData) {
        getData(std::nullopt);
    }
    engine::Log::Error("HttpDownload Error: {}", error);
    Report::Event({EventType::HttpDownload, HttpDownloadEnum::Failed, error}, {1});
}

}  // namespace

engine::Routine HttpDownload::Run(std::string uri, Callback getData, Limits limits) {
    if (!IsWebAddress(uri)) {
        Fail(getData, "Unsupported address (only http and https)");
        co_return;
    }
    std::shared_ptr<engine::WebRequest> request = engine::WebRequest::Get(std::move(uri));
    request->connectTimeout(limits.connect);
    request->timeout(limits.total);
    request->Send();
    // The frame owns the request while it waits; the predicate only looks at it. (A shared
    // pointer captured in a temporary inside the co_await expression is released once too
    // often by the compiler in use, GCC 12.)
    const engine::WebRequest* pending = request.get();
    co_await engine::WaitUntil{[pending] { return pending->isDone(); }};

    if (request->result() != engine::WebResult::Success) {
        Fail(getData, request->error());
        co_return;
    }
    if (getData) {
        const auto data = request->data();
        getData(Bytes(data.begin(), data.end()));
    }
    Report::Event({EventType::HttpDownload, HttpDownloadEnum::Success});
}

}  // namespace BriskSDK::Tools
