// HttpDownload: a routine that downloads one URL and hands the bytes, or nothing on failure,
// to a callback; every download is logged and reported.
#pragma once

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

    /// The download routine, not yet started: the caller starts it on one of its components.
    /// It keeps nothing of this object, which may go at once.
    engine::Routine GetData(std::string uri, Callback getData) const;

private:
    static engine::Routine Run(std::string uri, Callback getData);
};

}  // namespace BriskSDK::Tools
