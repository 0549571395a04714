// HttpDownload: a routine that downloads one URL and hands the bytes, or nothing on failure,
// to a callback; every download is logged and reported.
#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>

#include "engine/core/Routine.h"
#include "sdk/core/Tools/FileMgr.h"

namespace BriskSDK::Tools {

class HttpDownload {
public:
    /// Gets the body; nothing on a network error or an HTTP error status.
    using Callback = std::function<void(std::optional<Bytes>)>;

    /// How long a download may take: to connect, and in all. A stalled server fails the
    /// download after these rather than the web requests' general minute.
    struct Limits {
        std::chrono::milliseconds connect{10'000};
        std::chrono::milliseconds total{30'000};
    };

    HttpDownload() = default;
    explicit HttpDownload(Limits limits) : limits_(limits) {}

    /// The download routine, not yet started: the caller starts it on one of its components.
    /// It keeps nothing of this object, which may go at once.
    engine::Routine GetData(std::string uri, Callback getData) const;

private:
    static engine::Routine Run(std::string uri, Callback getData, Limits limits);

    Limits limits_;
};

}  // namespace BriskSDK::Tools
