/*
 * Replaces the world's active scene by name. The static facade and RequestLoad only store a name;
 * ProcessPendingLoad later passes it to LoadNow, which checks it, unloads the old scene, makes the
 * new one active, builds it from code or from a file, and then tells the systems and the
 * listeners, in that order. The build list is read on first need, so code that uses an index goes
 * through EnsureBuildList first.
 */
#include "engine/core/SceneManager.h"

#include <chrono>
#include <filesystem>
#include <fstream>

#include "engine/core/FileIO.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/World.h"

namespace engine {

SceneManagerState::SceneManagerState(World& world) : world_(world) {
    // Objects made before any scene load live in an untitled scene, as in an empty editor.
    active_.name = "Untitled";
    // Takes handle 1, so this scene counts as valid and the first LoadNow destroys its objects
    // like those of any other.
    active_.handle = nextHandle_++;
}

void SceneManagerState::SetBuildList(std::vector<std::string> names) {
    buildList_ = std::move(names);
    // Keeps EnsureBuildList from appending the file's names to this list.
    buildListRead_ = true;
}

void SceneManagerState::EnsureBuildList() {
    if (buildListRead_) {
        return;
    }
    // Set before reading, so a missing or malformed file is tried once and leaves the list empty.
    buildListRead_ = true;
    std::string path = world_.assetsDir() + "/Scenes/BuildSettings.json";
    std::ifstream in(path);
    if (!in) {
        return;
    }
    auto doc = nlohmann::json::parse(in, nullptr, false);
    if (doc.is_discarded() || !doc.contains("scenes") || !doc["scenes"].is_array()) {
        Log::Error("{}: -: scenes: expected {{\"scenes\": [names]}}", path);
        return;
    }
    for (const auto& n : doc["scenes"]) {
        // Skipped entries take no index: ["A", 5, "B"] puts B at 1.
        if (n.is_string()) {
            buildList_.push_back(n.get<std::string>());
        }
    }
}

const std::vector<std::string>& SceneManagerState::BuildList() {
    EnsureBuildList();
    return buildList_;
}

void SceneManagerState::RegisterScene(std::string name, std::function<void()> build) {
    codeScenes_.emplace_back(std::move(name), std::move(build));
}

void SceneManagerState::RequestLoad(std::string name) {
    pending_ = std::move(name);
}

bool SceneManagerState::RequestLoad(int buildIndex) {
    EnsureBuildList();
    // A bad index returns before pending_ is touched, so an earlier request still stands.
    if (buildIndex < 0 || buildIndex >= static_cast<int>(buildList_.size())) {
        Log::Error("SceneManager: no scene at build index {}", buildIndex);
        return false;
    }
    pending_ = buildList_[static_cast<size_t>(buildIndex)];
    return true;
}

void SceneManagerState::ProcessPendingLoad() {
    if (pending_.empty()) {
        return;
    }
    // Emptied before the load runs, so a load requested by a builder or listener is kept for the
    // next call instead of being wiped.
    std::string name = std::move(pending_);
    pending_.clear();
    std::string error;
    if (!LoadNow(name, error)) {
        Log::Error("SceneManager: cannot load scene '{}': {}", name, error);
    }
}

std::optional<std::string> SceneManagerState::SceneFile(const std::string& name) const {
    if (!files::IsPlainFileName(name) || name.find("..") != std::string::npos) {
        return std::nullopt;
    }
    return world_.assetsDir() + "/Scenes/" + name + ".json";
}

bool SceneManagerState::LoadNow(const std::string& name, std::string& error) {
    EnsureBuildList();
    const std::optional<std::string> file = SceneFile(name);
    if (!file) {
        error = "'" + name + "' is not a scene name (no path separators or '..')";
        return false;
    }
    std::function<void()> builder;
    // The last registration of a name wins, and a code scene takes precedence over a file of the
    // same name.
    for (auto& [n, b] : codeScenes_) {
        if (n == name) {
            builder = b;
        }
    }
    // The last check before anything is torn down: an unknown name leaves the current scene
    // untouched.
    if (!builder && !std::filesystem::exists(*file)) {
        error = "no scene file " + *file;
        return false;
    }
    // Systems are told while the old objects still exist.
    for (EngineSystem* s : world_.systems()) {
        s->BeforeSceneUnload();
    }
    if (active_.handle > 0) {
        world_.DestroyScene(active_.handle);
    }
    Scene next;
    next.name = name;
    next.handle = nextHandle_++;
    // A name listed twice gets its last index; one not listed keeps -1.
    for (size_t i = 0; i < buildList_.size(); ++i) {
        if (buildList_[i] == name) {
            next.buildIndex = static_cast<int>(i);
        }
    }
    // Must precede the build, because builders create their objects in whatever scene is active.
    active_ = next;
    world_.time().levelLoadTime = world_.time().time;
    using Clock = std::chrono::steady_clock;
    const Clock::time_point started = Clock::now();
    if (builder) {
        builder();
    } else if (!SceneLoader::LoadScene(world_, *file, next.handle, error)) {
        error = *file + ": " + error;
        return false;
    }
    const Clock::time_point built = Clock::now();
    for (EngineSystem* s : world_.systems()) {
        s->AfterSceneLoad();
    }
    lastLoadTimes_ = {std::chrono::duration<double>(built - started).count(),
                      std::chrono::duration<double>(Clock::now() - built).count()};
    // Iterates over a copy, so a listener may add or remove listeners; those changes take effect
    // from the next load.
    auto listeners = listeners_;
    for (auto& [id, l] : listeners) {
        l(active_);
    }
    return true;
}

int SceneManagerState::AddLoadedListener(Listener l) {
    int id = nextListener_++;
    listeners_.emplace_back(id, std::move(l));
    return id;
}

void SceneManagerState::RemoveLoadedListener(int id) {
    std::erase_if(listeners_, [id](const auto& p) { return p.first == id; });
}

void SceneManager::LoadScene(int buildIndex) {
    World::Current().scenes().RequestLoad(buildIndex);
}

void SceneManager::LoadScene(std::string_view name) {
    World::Current().scenes().RequestLoad(std::string(name));
}

Scene SceneManager::GetActiveScene() {
    return World::Current().scenes().Active();
}

int SceneManager::sceneCountInBuildSettings() {
    return static_cast<int>(World::Current().scenes().BuildList().size());
}

int SceneManager::AddSceneLoadedListener(SceneManagerState::Listener l) {
    return World::Current().scenes().AddLoadedListener(std::move(l));
}

void SceneManager::RemoveSceneLoadedListener(int id) {
    World::Current().scenes().RemoveLoadedListener(id);
}

}  // namespace engine
