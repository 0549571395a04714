// Application: facts about the running application (folders, platform, product name and
// package identifier) and its requests to the outside (quit, open a URL).
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

/// The platform the game believes it runs on. The desktop build reports Android, so that code
/// written for the phone (file cache layout, store intents) takes its Android paths.
enum class RuntimePlatform {
    OSXEditor,
    OSXPlayer,
    WindowsPlayer,
    WindowsEditor,
    IPhonePlayer,
    Android,
    LinuxPlayer,
    LinuxEditor,
};

std::string_view ToString(RuntimePlatform platform);

class Application {
public:
    /// Sets the folders. `assetsDir` is the assets folder (dataPath). `dataDir` holds everything
    /// the game writes; empty means $XDG_DATA_HOME/lanerunner (default ~/.local/share/lanerunner).
    static void Configure(const std::filesystem::path& assetsDir,
                          const std::filesystem::path& dataDir = {});

    /// The assets folder, absolute, without a trailing separator.
    static std::string dataPath();
    /// <dataPath>/StreamingAssets.
    static std::string streamingAssetsPath();
    /// The folder everything the game writes lives under (--data-dir or the XDG default).
    static std::string dataDirectory();
    /// <data dir>/files, created when first asked for. Its parent is the SDK's file cache.
    static std::string persistentDataPath();
    /// Where the preference store lives: <data dir>/shared_prefs/playerprefs.db. A folder of its
    /// own, so that no file of the cache (which holds bare names from outside) can replace it.
    static std::string preferencesPath();

    static RuntimePlatform platform();

    static std::string productName();
    static void productName(std::string name);
    /// The game's package identifier (configuration).
    static std::string identifier();
    static void identifier(std::string id);

    /// Asks the main loop to end after the current frame.
    static void Quit();
    static bool QuitRequested();
    /// Forgets a quit request (a new run in the same process, tests).
    static void ResetQuit();

    /// Opens an http, https or market URL with the desktop opener (see Intents::OpenURL).
    static bool OpenURL(std::string_view url);
};

}  // namespace engine
