// SdkTools: where the SDK's files live (its writable file cache and the packaged streaming
// assets), and the store and share actions: a game's store page and the share sheet.
#pragma once

#include <string>
#include <string_view>

#include "engine/platform/Application.h"

namespace BriskSDK::Tools {

class SdkTools {
public:
    /// Writable location of the SDK file `filename`: directly in the parent of the persistent
    /// data folder (on the phone's layout). `filename` must be a bare name: one with a path
    /// separator, "..", or an absolute path is refused (logged) and gives an empty path.
    static std::string PathForFile(std::string_view filename);
    /// The same for a given platform and folders (other platforms' layouts, tests).
    static std::string PathForFile(std::string_view filename, engine::RuntimePlatform platform,
                                   std::string_view persistentDataPath, std::string_view dataPath);

    /// Location of a packaged streaming asset, as the engine's web request opens it.
    static std::string GetDataFilePath(std::string_view fileName);
    static std::string GetDataFilePath(std::string_view fileName, engine::RuntimePlatform platform,
                                       std::string_view dataPath,
                                       std::string_view streamingAssetsPath);

    /// Whether `name` is a bare file name that stays in the SDK file folder.
    static bool IsSafeFileName(std::string_view name);

    /// Opens the store page of `package` (to rate the game, or to get another one); failures
    /// are logged.
    static void Rate(std::string_view package);
    static void Download(std::string_view package);
    /// Shares a line about `package` with its store address through the share sheet.
    static void ShareOther(std::string_view package);

    /// The store application first, then any viewer. Throws engine::IntentError when neither
    /// could take the page.
    static void OpenGooglePlay(std::string_view package);
    /// market://details?id=PKG for the store application only; throws when it cannot.
    static void OpenMarket1(std::string_view package);
    /// The same page for any application that takes it; throws when none can.
    static void OpenMarket2(std::string_view package);
};

}  // namespace BriskSDK::Tools
