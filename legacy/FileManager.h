// FileManager: the files of the legacy promotion service: where they live (a folder of their
// own inside the game's data folder), whole-file reads with a cap, atomic writes, and picture
// downloads that only ever replace a cached picture with another picture.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Routine.h"
#include "engine/platform/Application.h"

class FileManager {
public:
    /// The folder of the service's files, inside the game's data folder.
    static constexpr const char* kFolder = "legacy";
    /// The cached document; no picture may take its name.
    static constexpr const char* kCachedDocument = "Zel.wat";

    /// Where the file `filename` lives: <game data folder>/legacy/<filename> on the phone and
    /// the desktop (on iOS: the app's Documents folder). `filename` must be a plain file name;
    /// anything else is refused with a log line and gives an empty path.
    static std::string PathForFile(std::string_view filename);
    static std::string PathForFile(std::string_view filename, engine::RuntimePlatform platform,
                                   std::string_view persistentDataPath,
                                   std::string_view dataDirectory);

    /// Whether `name`, from a remote document, may name a file of the service.
    static bool IsSafeFileName(std::string_view name);

    /// The whole file, or nothing (logged) when it is missing, unreadable or over `maxBytes`.
    static std::optional<std::string> ReadFile(const std::string& filePath, std::size_t maxBytes);
    /// Replaces the file with `bytes` atomically (its folder is made when missing). False
    /// (logged) on failure; the old file then stays.
    static bool SaveNativeFile(std::string_view bytes, const std::string& path);

    /// Whether `path` holds a picture the display can load (a PNG or JPEG within the caps).
    static bool HasPicture(const std::string& path);

    /// Downloads `url` (http or https) into `filePath`, then sets AdsZel::bUpdateImageToBtn. A
    /// failed download (an error status, a cut-off or oversized body, bytes that are no
    /// picture) writes nothing, so a good cached picture stays. `done` hears whether the file
    /// was written.
    static engine::Routine DownloadFile(std::string url, std::string filePath,
                                        std::function<void(bool)> done = {});
};
