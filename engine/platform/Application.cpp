/*
 * Keeps the process-wide application settings: folders, names and the quit flag. Configure stores
 * cleaned folder paths; a path getter called before it fills in defaults through EnsureConfigured,
 * and a later Configure replaces them. Getters return copies, so strings handed out earlier do not
 * follow such a change. Folders and names are read and written under one mutex, while the quit
 * flag is atomic and needs no lock.
 */
#include "engine/platform/Application.h"

#include <pwd.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <mutex>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/platform/Intents.h"

namespace engine {
namespace {

struct AppState {
    std::mutex mutex;
    bool configured = false;
    std::filesystem::path assets;
    std::filesystem::path data;
    std::string productName;
    std::string identifier;
    std::atomic<bool> quit{false};
};

// Allocated once and never destroyed, so calls made while other statics are being torn down still
// find a live object.
AppState& State() {
    static AppState* state = new AppState();
    return *state;
}

// Absolute, normalised and without a trailing separator, so that cutting a path at its last
// "/" always yields its parent.
std::filesystem::path Clean(const std::filesystem::path& p) {
    std::error_code ec;
    std::filesystem::path abs = std::filesystem::absolute(p, ec);
    // If the working directory cannot be determined, the path is kept as given and may stay
    // relative.
    if (ec) {
        abs = p;
    }
    abs = abs.lexically_normal();
    // A trailing separator shows up as an empty filename: "/a/b/" becomes "/a/b". The root "/" is
    // left alone, since it has no shorter form.
    if (!abs.has_filename() && abs.has_parent_path() && abs != abs.root_path()) {
        abs = abs.parent_path();
    }
    return abs;
}

// Tries XDG_DATA_HOME, then HOME, then the user's entry in the password database, and finally the
// temporary directory. An empty HOME counts as unset.
std::filesystem::path DefaultDataDir() {
    // XDG base directories ignore relative values.
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg != nullptr && xdg[0] == '/') {
        return std::filesystem::path(xdg) / "lanerunner";
    }
    const char* home = std::getenv("HOME");
    std::string homeDir = home != nullptr ? home : "";
    if (homeDir.empty()) {
        passwd entry{};
        passwd* found = nullptr;
        char buffer[4096];
        // A return of 0 with a null result means the user has no entry, hence both checks. The
        // entry's strings point into buffer, so pw_dir is copied before the buffer goes out of
        // scope.
        if (getpwuid_r(getuid(), &entry, buffer, sizeof buffer, &found) == 0 && found) {
            homeDir = found->pw_dir;
        }
    }
    if (homeDir.empty()) {
        homeDir = std::filesystem::temp_directory_path().string();
    }
    return std::filesystem::path(homeDir) / ".local" / "share" / "lanerunner";
}

// The caller must hold s.mutex. The default assets folder is resolved against the working
// directory at the time of this first call, so a later change of directory does not move it.
void EnsureConfigured(AppState& s) {
    if (!s.configured) {
        s.assets = Clean("assets");
        s.data = Clean(DefaultDataDir());
        s.configured = true;
    }
}

}  // namespace

std::string_view ToString(RuntimePlatform platform) {
    switch (platform) {
        case RuntimePlatform::OSXEditor:
            return "OSXEditor";
        case RuntimePlatform::OSXPlayer:
            return "OSXPlayer";
        case RuntimePlatform::WindowsPlayer:
            return "WindowsPlayer";
        case RuntimePlatform::WindowsEditor:
            return "WindowsEditor";
        case RuntimePlatform::IPhonePlayer:
            return "IPhonePlayer";
        case RuntimePlatform::Android:
            return "Android";
        case RuntimePlatform::LinuxPlayer:
            return "LinuxPlayer";
        case RuntimePlatform::LinuxEditor:
            return "LinuxEditor";
    }
    // Reached only by a value outside the enumerators. With no default label in the switch,
    // compilers can warn when a new enumerator is not handled.
    return "Unknown";
}

void Application::Configure(const std::filesystem::path& assetsDir,
                            const std::filesystem::path& dataDir) {
    AppState& s = State();
    std::lock_guard lock(s.mutex);
    s.assets = Clean(assetsDir);
    s.data = Clean(dataDir.empty() ? DefaultDataDir() : dataDir);
    s.configured = true;
}

std::string Application::dataPath() {
    AppState& s = State();
    std::lock_guard lock(s.mutex);
    EnsureConfigured(s);
    return s.assets.string();
}

std::string Application::streamingAssetsPath() {
    AppState& s = State();
    std::lock_guard lock(s.mutex);
    EnsureConfigured(s);
    return (s.assets / "StreamingAssets").string();
}

std::string Application::dataDirectory() {
    AppState& s = State();
    std::lock_guard lock(s.mutex);
    EnsureConfigured(s);
    return s.data.string();
}

std::string Application::persistentDataPath() {
    // The lock covers only the reading of the path; creating the directories and logging happen
    // after its release, so slow disk access does not hold up other callers.
    std::filesystem::path files;
    {
        AppState& s = State();
        std::lock_guard lock(s.mutex);
        EnsureConfigured(s);
        files = s.data / "files";
    }
    std::error_code ec;
    std::filesystem::create_directories(files, ec);
    if (ec) {
        Log::Error("Application: cannot create {} ({})", files.string(), ec.message());
    }
    // The path is returned even when creation failed, so a caller learns of the failure only when
    // it uses the folder.
    return files.string();
}

std::string Application::preferencesPath() {
    AppState& s = State();
    std::lock_guard lock(s.mutex);
    EnsureConfigured(s);
    // Only the path is built here; unlike persistentDataPath, no folder is created.
    return (s.data / "shared_prefs" / "playerprefs.db").string();
}

RuntimePlatform Application::platform() {
    return RuntimePlatform::Android;
}

std::string Application::productName() {
    AppState& s = State();
    std::lock_guard lock(s.mutex);
    return s.productName;
}

void Application::productName(std::string name) {
    AppState& s = State();
    std::lock_guard lock(s.mutex);
    s.productName = std::move(name);
}

std::string Application::identifier() {
    AppState& s = State();
    std::lock_guard lock(s.mutex);
    return s.identifier;
}

void Application::identifier(std::string id) {
    AppState& s = State();
    std::lock_guard lock(s.mutex);
    s.identifier = std::move(id);
}

void Application::Quit() {
    // Only sets a flag, so repeated calls change nothing and the request stands until ResetQuit.
    State().quit = true;
}
bool Application::QuitRequested() {
    return State().quit;
}
void Application::ResetQuit() {
    State().quit = false;
}

bool Application::OpenURL(std::string_view url) {
    return Intents::OpenURL(url);
}

}  // namespace engine
