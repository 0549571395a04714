/*
 * Turns scene and prefab JSON into game objects in two passes. Build walks the tree, creating or
 * copying objects, setting their own fields, attaching components and queuing each component's
 * JSON. ReadPendingFields then fills the components once the file's objects are registered by
 * path, so a reference may point forward. Both passes share one FileContext, which holds those
 * paths and the place named in messages; a mistake inside the tree is logged and reading goes on.
 * A scene's objects are held inactive until both passes end, while a prefab's root is returned
 * without an activation step.
 */
#include "engine/core/SceneLoader.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>
#include <unordered_map>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"

namespace engine {
namespace {

using nlohmann::json;

/// The state of reading one file: its objects by path and the place being read, for messages.
class FileContext final : public LoadContext {
public:
    FileContext(World& world, std::string label) : world_(world), label_(std::move(label)) {}

    // Paths start at the file's root, such as "Car/Body". An unknown path gives null.
    GameObject* FindByPath(std::string_view path) override {
        auto it = byPath_.find(std::string(path));
        return it == byPath_.end() ? nullptr : it->second.get();
    }
    // May load another prefab in the middle of this file. That load has its own context and
    // builder, so this one's state is not disturbed.
    Object* LoadAsset(std::type_index type, std::string_view path) override {
        return world_.resources().Load(type, path);
    }
    // Reports against the place last given to At. With object "Car" and field "layer" the line
    // reads "label: Car: layer: message"; an empty part shows as "-".
    void Error(std::string_view message) override {
        ++errors_;
        Log::Error("{}: {}: {}: {}", label_, objectPath_.empty() ? "-" : objectPath_,
                   field_.empty() ? "-" : field_, message);
    }

    // The place stays until the next call, so set it before anything that may report, and again
    // after a nested Build or an Add, which can move it.
    void At(std::string objectPath, std::string field) {
        objectPath_ = std::move(objectPath);
        field_ = std::move(field);
    }
    void Add(const std::string& path, GameObject* go) {
        if (!byPath_.emplace(path, go).second) {
            At(path, "name");
            Error("another object has the same path; references reach the first");
        }
    }
    // Registers the parts of a prefab copy so that the file can refer to them: "Car" with a child
    // Body that holds Mirror gives "Car", "Car/Body" and "Car/Body/Mirror".
    void AddSubtree(const std::string& path, GameObject* go) {
        Add(path, go);
        for (Transform* c : go->transform()->children()) {
            AddSubtree(path + "/" + c->gameObject()->name(), c->gameObject());
        }
    }
    World& world() { return world_; }
    int errors() const { return errors_; }

private:
    World& world_;
    std::string label_;
    std::string objectPath_;
    std::string field_;
    std::unordered_map<std::string, Ref<GameObject>> byPath_;
    int errors_ = 0;
};

/// A component and the JSON that sets its fields, read in the second pass.
struct PendingFields {
    Ref<Component> component;
    // Points into the parsed document, which must stay alive and unchanged until ReadPendingFields
    // is done.
    const json* values;
    std::string path;
};

}  // namespace

struct SceneLoader::Builder {
    FileContext& ctx;
    // The scene handle for new objects and prefab copies, or kAssetScene while a prefab file is
    // read.
    int scene;
    std::vector<PendingFields> pending;

    // Makes one object, then its children depth first, and returns it. A null result comes from a
    // failed Override.
    GameObject* Build(const json& node, Transform* parent, const std::string& parentPath) {
        std::string name = "GameObject";
        bool named = node.contains("name") && node["name"].is_string();
        if (named) {
            name = node["name"].get<std::string>();
        }
        // Checked before "prefab", so an entry with both keys is an override and its prefab is not
        // loaded.
        if (node.contains("node")) {
            return Override(node, parent, parentPath);
        }
        GameObject* go = nullptr;
        if (node.contains("prefab")) {
            go = FromPrefab(node["prefab"], parentPath.empty() ? name : parentPath + "/" + name);
            if (go && !named) {
                // "Wheel(Clone)" has 12 characters; keeping the first 12 - 7 = 5 leaves "Wheel".
                name = go->name().substr(0, go->name().size() - 7);  // drop "(Clone)"
            }
        }
        std::string path = parentPath.empty() ? name : parentPath + "/" + name;
        bool fromPrefab = go != nullptr;
        // A prefab that failed to load has already been reported. A plain object stands in for it,
        // so the entry's children and components are still read.
        if (!go) {
            go = ctx.world().CreateGameObject(name, scene);
            if (scene != GameObject::kAssetScene) {
                // Keep it out of the world until the whole file is read.
                go->activeInHierarchy_ = false;
            }
        }
        // Also takes "(Clone)" off a copy, so that its name agrees with the path it is registered
        // under.
        go->name(name);
        if (parent) {
            go->transform()->SetParent(parent, false);
        }
        ReadObjectFields(node, *go, path);
        if (fromPrefab) {
            // Must come before the children are read: they register themselves in Build, and a
            // later walk of the subtree would report them as duplicates.
            ctx.AddSubtree(path, go);
        } else {
            ctx.Add(path, go);
        }
        if (node.contains("components")) {
            ReadComponents(node["components"], *go, path);
        }
        if (node.contains("children")) {
            const json& kids = node["children"];
            if (!kids.is_array()) {
                ctx.At(path, "children");
                ctx.Error("expected an array of objects");
            } else {
                for (const json& k : kids) {
                    if (!k.is_object()) {
                        ctx.At(path, "children");
                        ctx.Error("expected an object");
                        continue;
                    }
                    Build(k, go->transform(), path);
                }
            }
        }
        return go;
    }

    /// {"node": "Body/Mirror", ...}: changes an object that already exists below the parent (a
    /// part of a prefab or model instance) instead of making one: its fields, components and
    /// children are read onto it.
    GameObject* Override(const json& node, Transform* parent, const std::string& parentPath) {
        const std::string where = parentPath.empty() ? "-" : parentPath;
        ctx.At(where, "node");
        // An entry at the top of a file has no parent, so "node" cannot be used there.
        if (!node["node"].is_string() || !parent) {
            ctx.Error(parent ? "expected the path of an object below this one"
                             : "\"node\" needs a parent object to look in");
            return nullptr;
        }
        const std::string nodePath = node["node"].get<std::string>();
        Transform* found = parent->Find(nodePath);
        if (!found) {
            ctx.Error("no object '" + nodePath + "' below '" + where + "'");
            return nullptr;
        }
        GameObject& go = *found->gameObject();
        // For a prefab's part this is the path AddSubtree gave it, "Car" plus "Body/Mirror" for
        // example, so it is not registered again.
        const std::string path = parentPath + "/" + nodePath;
        if (node.contains("name")) {
            ctx.At(path, "name");
            ctx.Error("an overridden object keeps its name");
        }
        ReadObjectFields(node, go, path);
        if (node.contains("components")) {
            ReadComponents(node["components"], go, path);
        }
        if (node.contains("children")) {
            const json& kids = node["children"];
            if (kids.is_array()) {
                for (const json& k : kids) {
                    if (k.is_object()) {
                        // Goes through Build, so a child here may be a new object, a prefab or
                        // another override.
                        Build(k, go.transform(), path);
                    }
                }
            } else {
                ctx.At(path, "children");
                ctx.Error("expected an array of objects");
            }
        }
        return &go;
    }

    GameObject* FromPrefab(const json& ref, const std::string& path) {
        if (!ref.is_string()) {
            ctx.At(path, "prefab");
            ctx.Error("expected a resource path");
            return nullptr;
        }
        // Null also comes back when a prefab contains itself, which is what ends the recursion.
        auto* prefab = static_cast<GameObject*>(
            ctx.world().resources().Load(typeid(GameObject), ref.get<std::string>()));
        if (!prefab) {
            ctx.At(path, "prefab");
            ctx.Error("missing prefab '" + ref.get<std::string>() + "'");
            return nullptr;
        }
        GameObject* copy = ctx.world().CopyForInstantiate(*prefab, nullptr, false, scene);
        // Holds the copy back until the whole file is read, as Build does for new scene objects.
        copy->activeInHierarchy_ = false;
        return copy;
    }

    // Serves new, copied and overridden objects alike. Each read starts from the current value,
    // which is written back if the codec leaves it alone.
    void ReadObjectFields(const json& node, GameObject& go, const std::string& path) {
        // Lets keys handled elsewhere, such as "children", pass the last test of the loop without
        // a message. A new key that gets no branch here must be listed, or it is reported as
        // unknown.
        static const char* known[] = {"name",     "tag",      "layer", "active",
                                      "position", "rotation", "scale", "components",
                                      "children", "prefab",   "node"};
        for (auto it = node.begin(); it != node.end(); ++it) {
            const std::string& key = it.key();
            ctx.At(path, key);
            if (key == "tag") {
                std::string t = go.tag();
                FieldCodec<std::string>::Read(*it, t, ctx);
                go.tag(t);
            } else if (key == "layer") {
                int l = go.layer();
                FieldCodec<int>::Read(*it, l, ctx);
                // 31 is accepted and 32 refused; after a refusal the object keeps the layer it
                // had.
                if (l < 0 || l > 31) {
                    ctx.Error("layer must be 0-31");
                } else {
                    go.layer(l);
                }
            } else if (key == "active") {
                bool a = go.activeSelf_;
                FieldCodec<bool>::Read(*it, a, ctx);
                // Sets only the object's own flag. For a scene the effective state follows at the
                // end of BuildScene, when the other values are in.
                go.activeSelf_ = a;
            } else if (key == "position") {
                Vector3 p = go.transform()->localPosition();
                FieldCodec<Vector3>::Read(*it, p, ctx);
                go.transform()->localPosition(p);
            } else if (key == "rotation") {
                Quaternion q = go.transform()->localRotation();
                FieldCodec<Quaternion>::Read(*it, q, ctx);
                go.transform()->localRotation(q);
            } else if (key == "scale") {
                Vector3 s = go.transform()->localScale();
                FieldCodec<Vector3>::Read(*it, s, ctx);
                go.transform()->localScale(s);
            } else if (std::find(std::begin(known), std::end(known), key) == std::end(known)) {
                ctx.Error("unknown object field");
            }
        }
    }

    // Finds or attaches each listed component but leaves its fields to the second pass. A bad
    // entry is skipped and the rest are still read.
    void ReadComponents(const json& list, GameObject& go, const std::string& path) {
        if (!list.is_array()) {
            ctx.At(path, "components");
            ctx.Error("expected an array");
            return;
        }
        for (const json& c : list) {
            ctx.At(path, "type");
            if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) {
                ctx.Error("a component needs a \"type\" name");
                continue;
            }
            std::string typeName = c["type"].get<std::string>();
            const TypeInfo* info = TypeRegistry::Instance().Find(typeName);
            if (!info) {
                ctx.Error("unknown component type '" + typeName + "'");
                continue;
            }
            Component* comp = nullptr;
            if (info->type == typeid(Transform)) {
                comp = go.transform();
            } else {
                // A prefab instance's listed component overrides the one it already has.
                for (auto& existing : go.components_) {
                    // Compares registry entries, so the exact type matches and a base of it does
                    // not.
                    if (existing->typeInfo() == info) {
                        comp = existing.get();
                        break;
                    }
                }
                if (!comp) {
                    // Tested after the search, so a type without a factory can still be changed
                    // where the object already has one.
                    if (!info->create) {
                        ctx.Error("component type '" + typeName + "' cannot be created");
                        continue;
                    }
                    comp = go.Attach(info->create(), *info);
                }
            }
            pending.push_back({Ref<Component>(comp), &c, path});
        }
    }

    // Call once, after the whole tree is built. A prefab loaded by a field read queues into its
    // own Builder, so this list does not grow while it is being walked.
    void ReadPendingFields() {
        for (auto& p : pending) {
            Component* comp = p.component.get();
            if (!comp) {
                continue;
            }
            const TypeInfo* info = comp->typeInfo();
            // The field readers take an untyped pointer, so it has to be the one that the type's
            // own cast gives.
            void* owner = info->cast(*comp);
            for (auto it = p.values->begin(); it != p.values->end(); ++it) {
                if (it.key() == "type") {
                    continue;
                }
                if (it.key() == "enabled") {
                    // Every behaviour can start switched off; set before it wakes.
                    ctx.At(p.path, info->name + ".enabled");
                    bool on = true;
                    FieldCodec<bool>::Read(it.value(), on, ctx);
                    if (auto* b = dynamic_cast<Behaviour*>(comp)) {
                        b->enabled(on);
                    } else {
                        ctx.Error("this component has no enabled switch");
                    }
                    continue;
                }
                ctx.At(p.path, info->name + "." + it.key());
                const FieldInfo* f = info->FindField(it.key());
                if (!f) {
                    ctx.Error("unknown field");
                    continue;
                }
                f->read(owner, it.value(), ctx);
            }
        }
    }
};

namespace {

// Sets error only when it returns false. An empty file opens but does not parse, so it is reported
// as not valid JSON.
bool ReadJsonFile(const std::string& path, json& out, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot open the file";
        return false;
    }
    std::ostringstream ss;
    ss << in.rdbuf();
    out = json::parse(ss.str(), nullptr, false);
    if (out.is_discarded()) {
        error = "not valid JSON (malformed or truncated)";
        return false;
    }
    return true;
}

}  // namespace

// Gives null when the file cannot be read, is not one object or has "node" at its root; smaller
// mistakes are logged and the root is still returned. Component fields are filled before the
// return, so copies are made from a finished prefab.
GameObject* SceneLoader::LoadPrefab(World& world, const std::string& fullPath,
                                    const std::string& label) {
    json doc;
    std::string error;
    if (!ReadJsonFile(fullPath, doc, error)) {
        Log::Error("{}: -: -: {}", label, error);
        return nullptr;
    }
    if (!doc.is_object()) {
        Log::Error("{}: -: -: a prefab must be one object", label);
        return nullptr;
    }
    FileContext ctx(world, label);
    Builder b{ctx, GameObject::kAssetScene, {}};
    GameObject* root = b.Build(doc, nullptr, "");
    b.ReadPendingFields();
    return root;
}

void SceneLoader::BuildScene(World& world, const json& doc, const std::string& label, int handle) {
    FileContext ctx(world, label);
    Builder b{ctx, handle, {}};
    std::vector<GameObject*> roots;
    const json* objects = nullptr;
    if (doc.is_object() && doc.contains("objects") && doc["objects"].is_array()) {
        objects = &doc["objects"];
    } else {
        ctx.At("-", "objects");
        ctx.Error("a scene needs an \"objects\" array");
    }
    if (objects) {
        for (const json& node : *objects) {
            if (!node.is_object()) {
                ctx.At("-", "objects");
                ctx.Error("expected an object");
                continue;
            }
            // Can add a null, from a top-level "node" entry; the last loop tests for it.
            roots.push_back(b.Build(node, nullptr, ""));
        }
    }
    b.ReadPendingFields();
    // Awake and OnEnable run once every object of the file exists with its values.
    for (GameObject* r : roots) {
        if (Ref<GameObject>(r)) {
            r->UpdateActiveInHierarchy();
        }
    }
}

// False means the file could not be opened or parsed, with the reason in error. Mistakes inside
// the document are only logged, and the result is still true.
bool SceneLoader::LoadScene(World& world, const std::string& fullPath, int handle,
                            std::string& error) {
    json doc;
    if (!ReadJsonFile(fullPath, doc, error)) {
        return false;
    }
    BuildScene(world, doc, fullPath, handle);
    return true;
}

}  // namespace engine
