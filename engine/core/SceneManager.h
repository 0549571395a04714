// SceneManager: the build list of scenes, loading by index or name (deferred to the end of the
// frame), and the active scene's name and index. Scenes are assets/Scenes/<Name>.json; the build
// list is assets/Scenes/BuildSettings.json ({"scenes": ["Garage", ...]}). Tests can register
// scenes built in code instead of files.
#pragma once

#include <nlohmann/json.hpp>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class World;

struct Scene {
    std::string name;
    int buildIndex = -1;
    int handle = 0;
    bool IsValid() const { return handle > 0; }
};

/// The scene state of one world.
class SceneManagerState {
public:
    explicit SceneManagerState(World& world);

    void SetBuildList(std::vector<std::string> names);
    const std::vector<std::string>& BuildList();
    /// A scene made in code: `build` creates its objects in the new, active scene.
    void RegisterScene(std::string name, std::function<void()> build);

    /// Asks for a load at the end of the frame; the last ask of a frame wins.
    void RequestLoad(std::string name);
    bool RequestLoad(int buildIndex);
    /// Loads now (start-up); false with `error` when the scene cannot be read at all.
    bool LoadNow(const std::string& name, std::string& error);
    /// The file of the scene `name` (it need not exist), or nothing when `name` is not a scene
    /// name: a plain file name inside Scenes/, so that names from data or the command line
    /// never reach another folder.
    std::optional<std::string> SceneFile(const std::string& name) const;
    void ProcessPendingLoad();

    /// How long the last load took: reading the file and making its objects, then the
    /// systems' work after it (a renderer preparing the scene's programs), in seconds.
    struct LoadTimes {
        double build = 0.0;
        double systems = 0.0;
    };
    const LoadTimes& lastLoadTimes() const { return lastLoadTimes_; }

    const Scene& Active() const { return active_; }
    int ActiveHandle() const { return active_.handle; }
    using Listener = std::function<void(const Scene&)>;
    int AddLoadedListener(Listener l);
    void RemoveLoadedListener(int id);

private:
    void EnsureBuildList();
    World& world_;
    std::vector<std::string> buildList_;
    bool buildListRead_ = false;
    std::vector<std::pair<std::string, std::function<void()>>> codeScenes_;
    std::string pending_;
    Scene active_;
    LoadTimes lastLoadTimes_;
    int nextHandle_ = 1;
    std::vector<std::pair<int, Listener>> listeners_;
    int nextListener_ = 1;
};

/// Static facade over the current world's scenes.
class SceneManager {
public:
    static void LoadScene(int buildIndex);
    static void LoadScene(std::string_view name);
    static Scene GetActiveScene();
    static int sceneCountInBuildSettings();
    static int AddSceneLoadedListener(SceneManagerState::Listener l);
    static void RemoveSceneLoadedListener(int id);
};

}  // namespace engine
