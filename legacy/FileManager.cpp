/*
 * Works out where the game's cached files live, reads them up to a cap, saves them and downloads
 * pictures into them. PathForFile returns an empty path for a name it refuses, and SaveNativeFile,
 * HasPicture and DownloadFile treat an empty path as a failure, so its result can be passed
 * straight on. A download is checked as a picture before SaveNativeFile replaces the cached file.
 */
#include "legacy/FileManager.h"

#include <filesystem>
#include <span>
#include <system_error>

#include "engine/core/FileIO.h"
#include "engine/core/Log.h"
#include "engine/platform/WebRequest.h"
#include "engine/render/ImageDecode.h"
#include "legacy/AdsZel.h"
#include "legacy/LegacyLimits.h"
#include "legacy/LegacyText.h"

namespace {

constexpr std::chrono::milliseconds kConnectTimeout{10'000};
constexpr std::chrono::milliseconds kDownloadTimeout{30'000};

std::string_view CutAtLastSlash(std::string_view path) {
    // "a/b" gives "a" and "a/b/" gives "a/b"; a path without a slash comes back whole.
    const std::size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? path : path.substr(0, slash);
}

std::string Join(std::string_view dir, std::string_view name) {
    // Joining with an absolute name would drop dir, which is why PathForFile checks the name
    // before it gets here.
    return (std::filesystem::path(dir) / std::filesystem::path(name)).string();
}

std::span<const std::uint8_t> AsBytes(std::string_view text) {
    // Views the text's memory without a copy, so the text must outlive the span.
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

bool IsPicture(std::string_view bytes) {
    // The limit on the sides matters beside the one on bytes, since a small compressed file can
    // declare a huge picture.
    const std::optional<engine::image::Info> info = engine::image::ReadInfo(AsBytes(bytes));
    return info && info->width > 0 && info->height > 0 &&
           info->width <= static_cast<std::uint32_t>(LegacyLimits::kMaxPictureSide) &&
           info->height <= static_cast<std::uint32_t>(LegacyLimits::kMaxPictureSide);
}

}  // namespace

bool FileManager::IsSafeFileName(std::string_view name) {
    return name.size() <= LegacyLimits::kMaxFileNameBytes && engine::files::IsPlainFileName(name);
}

std::string FileManager::PathForFile(std::string_view filename) {
    return PathForFile(filename, engine::Application::platform(),
                       engine::Application::persistentDataPath(),
                       engine::Application::dataDirectory());
}

std::string FileManager::PathForFile(std::string_view filename, engine::RuntimePlatform platform,
                                     std::string_view persistentDataPath,
                                     std::string_view dataDirectory) {
    if (!IsSafeFileName(filename)) {
        engine::Log::Error("FileManager: refused the file name \"{}\": only plain file names",
                           legacy::Printable(filename, 80));
        return {};
    }
    switch (platform) {
        case engine::RuntimePlatform::IPhonePlayer: {
            std::string_view path = persistentDataPath;
            // Drops five characters and then the last folder: "/x/app/Data" becomes "/x/app", then
            // "/x", and the file goes into "/x/Documents". A shorter path becomes empty, where the
            // unsigned subtraction would wrap.
            path = path.substr(0, path.size() >= 5 ? path.size() - 5 : 0);
            return Join(Join(CutAtLastSlash(path), "Documents"), filename);
        }
        case engine::RuntimePlatform::Android:
            // The parent of the persistent-data folder is the game's data folder.
            return Join(Join(CutAtLastSlash(persistentDataPath), kFolder), filename);
        default:
            // Never beside the installed game (the parent of its assets): its own data folder.
            return Join(Join(dataDirectory, kFolder), filename);
    }
}

std::optional<std::string> FileManager::ReadFile(const std::string& filePath,
                                                 std::size_t maxBytes) {
    engine::Log::Info("ReadFile");
    engine::files::FileError error;
    std::optional<std::string> bytes = engine::files::ReadBounded(filePath, maxBytes, &error);
    if (!bytes) {
        engine::Log::Warning("FileManager: cannot read {}: {}", filePath, error.message);
    }
    return bytes;
}

bool FileManager::SaveNativeFile(std::string_view bytes, const std::string& path) {
    if (path.empty()) {
        return false;
    }
    std::error_code ec;
    // The folder may be absent on a first save. Its error code is not examined, because a missing
    // folder makes the write below fail, and that is logged.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    if (std::optional<engine::files::FileError> error =
            engine::files::WriteAtomically(path, bytes)) {
        engine::Log::Error("FileManager: cannot write {}: {}", path, error->message);
        return false;
    }
    return true;
}

bool FileManager::HasPicture(const std::string& path) {
    if (path.empty()) {
        return false;
    }
    // The content is read and checked, so a file that exists but is over the cap or is no picture
    // counts as absent.
    std::optional<std::string> bytes =
        engine::files::ReadBounded(path, LegacyLimits::kMaxPictureBytes);
    return bytes && IsPicture(*bytes);
}

// The arguments are taken by value because the routine goes on after the caller's statement has
// ended, when references could dangle. Each way to its end calls done once, if it is set.
engine::Routine FileManager::DownloadFile(std::string url, std::string filePath,
                                          std::function<void(bool)> done) {
    auto finish = [&done](bool written) {
        if (done) {
            done(written);
        }
    };
    const std::string shown = legacy::Printable(url, 200);
    if (filePath.empty() || !(url.starts_with("http://") || url.starts_with("https://"))) {
        engine::Log::Error("FileManager: not downloading \"{}\": only http(s) addresses", shown);
        finish(false);
        co_return;
    }
    std::shared_ptr<engine::WebRequest> request = engine::WebRequest::Get(url);
    request->connectTimeout(kConnectTimeout);
    request->timeout(kDownloadTimeout);
    request->maxBodyBytes(LegacyLimits::kMaxPictureBytes);
    request->Send();
    const engine::WebRequest* pending = request.get();
    co_await engine::WaitUntil{[pending] { return pending->isDone(); }};

    if (request->result() != engine::WebResult::Success) {
        engine::Log::Error("FileManager: download of {} failed ({}); the cached picture stays",
                           shown, request->error());
        finish(false);
        co_return;
    }
    // A successful transfer may still carry something else, such as an error page, so the bytes
    // themselves are checked before the cached file is touched.
    if (!IsPicture(request->text())) {
        engine::Log::Error(
            "FileManager: {} sent no PNG or JPEG within {} pixels a side; the cached picture "
            "stays",
            shown, LegacyLimits::kMaxPictureSide);
        finish(false);
        co_return;
    }
    const bool written = SaveNativeFile(request->text(), filePath);
    // Raised only once the new file is written, and before done runs, so the callback already sees
    // the flag set.
    if (written) {
        AdsZel::bUpdateImageToBtn = true;
    }
    finish(written);
}
