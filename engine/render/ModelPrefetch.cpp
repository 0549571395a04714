#include "engine/render/ModelPrefetch.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <thread>

#include "engine/core/FileIO.h"
#include "engine/render/Model.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// One spelling per file, whoever names it.
std::string Normal(const std::string& path) {
    return fs::path(path).lexically_normal().string();
}

struct Entry {
    std::shared_ptr<ParsedModel> parsed;  ///< null while waiting or being parsed
};

/// The worker and what it has made; every field under `mutex`.
struct State {
    std::mutex mutex;
    std::condition_variable parsedOne;
    std::map<std::string, Entry> entries;
    std::deque<std::string> queue;
    std::vector<std::thread> workers;
    int running = 0;  ///< workers not yet past their last job
    /// A scene whose models a worker finds first (its file and the Resources folder).
    struct Collection {
        std::string sceneFile;
        std::string resourcesDir;
        std::vector<ModelPrefetch::LoadedByType> loadedBy;
    };
    std::optional<Collection> collect;
    bool collecting = false;

    ~State() { Join(); }
    void Join() {
        for (std::thread& w : workers) {
            if (w.joinable()) {
                w.join();
            }
        }
        workers.clear();
    }
    void Work() {
        std::unique_lock lock(mutex);
        for (;;) {
            if (!collect && queue.empty()) {
                if (!collecting) {
                    break;
                }
                parsedOne.wait(lock);  // another worker is reading the scene
                continue;
            }
            if (collect) {
                Collection c = std::move(*collect);
                collect.reset();
                lock.unlock();
                std::vector<std::string> found =
                    ModelPrefetch::ModelsOf(c.sceneFile, c.resourcesDir, c.loadedBy);
                lock.lock();
                for (const std::string& p : found) {
                    if (entries.emplace(Normal(p), Entry{}).second) {
                        queue.push_back(Normal(p));
                    }
                }
                collecting = false;
                parsedOne.notify_all();
                continue;
            }
            std::string path = std::move(queue.front());
            queue.pop_front();
            lock.unlock();
            std::shared_ptr<ParsedModel> parsed = Model::ReadDocument(path);
            lock.lock();
            if (auto it = entries.find(path); it != entries.end()) {
                it->second.parsed = std::move(parsed);
            }
            parsedOne.notify_all();
        }
        --running;
    }
};

State& TheState() {
    static State state;
    return state;
}

// A string from a scene file that may stand for a resource: short, relative, inside the folder.
bool PlausibleName(const std::string& s) {
    return s.size() < 256 && files::IsPathInside(s) && s.find('\\') == std::string::npos &&
           s.find(':') == std::string::npos;
}

std::optional<std::string> Existing(const fs::path& base, std::initializer_list<const char*> exts) {
    for (const char* ext : exts) {
        fs::path p = base;
        p += ext;
        std::error_code ec;
        if (fs::is_regular_file(p, ec)) {
            return p.string();
        }
    }
    return std::nullopt;
}

/// Finds the model files of scene and prefab files, following the prefabs they name.
struct Finder {
    const fs::path& resources;
    const std::vector<ModelPrefetch::LoadedByType>& loadedBy;
    std::set<std::string> seen;  ///< files already visited or kept
    std::vector<std::string> models;

    // A string from a scene or prefab: a model is kept, a prefab is followed.
    void Visit(const std::string& s) {
        if (!PlausibleName(s)) {
            return;
        }
        if (auto model = Existing(resources / s, {".gltf", ".glb"})) {
            if (seen.insert(*model).second) {
                models.push_back(*model);
            }
        } else if (auto prefab = Existing(resources / s, {".prefab", ".prefab.json"})) {
            Collect(*prefab);
        }
    }

    void Collect(const std::string& jsonFile) {
        if (!seen.insert(jsonFile).second) {
            return;
        }
        std::optional<std::string> text = files::ReadBounded(jsonFile, files::kMaxResourceBytes);
        if (!text) {
            return;
        }
        const nlohmann::json doc = nlohmann::json::parse(*text, nullptr, false);
        if (!doc.is_discarded()) {
            Walk(doc);
        }
    }

    void Walk(const nlohmann::json& node) {
        if (node.is_string()) {
            Visit(node.get_ref<const std::string&>());
            return;
        }
        if (node.is_object()) {
            // A component whose type loads a resource by name when it wakes.
            const auto type = node.find("type");
            if (type != node.end() && type->is_string()) {
                for (const ModelPrefetch::LoadedByType& l : loadedBy) {
                    if (l.componentType == type->get_ref<const std::string&>()) {
                        Visit(l.resource);
                    }
                }
            }
        }
        if (node.is_structured()) {
            for (const auto& child : node) {
                Walk(child);
            }
        }
    }
};

// Documents parse side by side on a few threads, one core left to the caller.
int WorkerCount() {
    const unsigned cores = std::thread::hardware_concurrency();
    return static_cast<int>(std::clamp(cores > 1 ? cores - 1 : 1u, 1u, 4u));
}

// With the lock held: starts the workers unless they run.
void Launch(State& st, std::unique_lock<std::mutex>& lock) {
    if (st.running > 0) {
        return;
    }
    // The last workers found nothing to do and are ending (or have ended): new ones start.
    lock.unlock();
    st.Join();
    lock.lock();
    st.running = WorkerCount();
    for (int i = 0; i < st.running; ++i) {
        st.workers.emplace_back([&st] { st.Work(); });
    }
}

}  // namespace

void ModelPrefetch::Start(std::vector<std::string> fullPaths) {
    State& st = TheState();
    std::unique_lock lock(st.mutex);
    bool added = false;
    for (const std::string& p : fullPaths) {
        if (st.entries.emplace(Normal(p), Entry{}).second) {
            st.queue.push_back(Normal(p));
            added = true;
        }
    }
    if (added) {
        Launch(st, lock);
    }
}

void ModelPrefetch::StartScene(std::string sceneFile, std::string resourcesDir,
                               std::vector<LoadedByType> loadedBy) {
    State& st = TheState();
    std::unique_lock lock(st.mutex);
    if (st.collecting) {
        return;  // one scene at a time
    }
    st.collect =
        State::Collection{std::move(sceneFile), std::move(resourcesDir), std::move(loadedBy)};
    st.collecting = true;
    Launch(st, lock);
}

std::shared_ptr<ParsedModel> ModelPrefetch::Take(const std::string& path) {
    const std::string fullPath = Normal(path);
    State& st = TheState();
    std::unique_lock lock(st.mutex);
    // A scene's models are known once the worker has read the scene.
    st.parsedOne.wait(lock, [&] { return !st.collecting; });
    auto it = st.entries.find(fullPath);
    if (it == st.entries.end()) {
        return nullptr;
    }
    st.parsedOne.wait(lock, [&] { return st.entries.at(fullPath).parsed != nullptr; });
    it = st.entries.find(fullPath);
    std::shared_ptr<ParsedModel> parsed = std::move(it->second.parsed);
    st.entries.erase(it);
    return parsed;
}

void ModelPrefetch::Stop() {
    State& st = TheState();
    {
        std::lock_guard lock(st.mutex);
        st.queue.clear();
        if (st.collect) {
            // Nobody took the scene to read: nobody is reading it.
            st.collect.reset();
            st.collecting = false;
            st.parsedOne.notify_all();
        }
    }
    st.Join();
    std::lock_guard lock(st.mutex);
    st.entries.clear();
    st.collecting = false;
}

size_t ModelPrefetch::pending() {
    State& st = TheState();
    std::lock_guard lock(st.mutex);
    return st.entries.size();
}

std::vector<std::string> ModelPrefetch::ModelsOf(const std::string& jsonFile,
                                                 const std::string& resourcesDir,
                                                 const std::vector<LoadedByType>& loadedBy) {
    const fs::path resources(resourcesDir);
    Finder finder{resources, loadedBy, {}, {}};
    finder.Collect(jsonFile);
    return std::move(finder.models);
}

}  // namespace engine
