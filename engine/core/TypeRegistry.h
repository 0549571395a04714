// TypeRegistry: what the engine knows about each component type at run time: how to create and
// copy it, which hooks it overrides, its scene-set fields and its message handlers.
// Types register once at start-up (see Reflect.h); AddComponent<T> registers unnamed types itself.
#pragma once

#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

class GameObject;

/// Where scene-set values are read from; resolves references inside the file being read.
class LoadContext {
public:
    virtual ~LoadContext() = default;
    /// A game object of the file being read, by its path from the file's root(s).
    virtual GameObject* FindByPath(std::string_view path) = 0;
    /// An asset by its resource path (prefabs, textures, clips, ...); null if missing.
    virtual Object* LoadAsset(std::type_index type, std::string_view path) = 0;
    /// Reports a problem with the current field; the field keeps its default.
    virtual void Error(std::string_view message) = 0;
};

/// Hash that lets string-keyed maps be searched with a string_view without a copy.
struct StringHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

/// Maps objects of an original tree to their copies (Instantiate).
using RemapTable = std::unordered_map<const Object*, Object*>;

/// One scene-set field of a type; `owner` points at the type itself (already cast).
struct FieldInfo {
    std::string name;
    std::function<void(void* owner, const nlohmann::json& value, LoadContext& ctx)> read;
    std::function<void(void* dst, const void* src)> copy;
    std::function<void(void* owner, const RemapTable& table)> remap;  ///< empty if no references
};

struct TypeInfo {
    std::string name;  ///< registered name; empty for types only used from code
    std::type_index type = typeid(void);
    std::uint8_t hooks = 0;
    std::function<std::unique_ptr<Component>()> create;  ///< empty for abstract types
    std::function<std::unique_ptr<Component>(const Component&)> clone;  ///< empty if not copyable
    std::function<void*(Component&)> cast;  ///< Component& -> T* as void*
    std::vector<FieldInfo> fields;
    std::unordered_map<std::string, std::function<void(Component&)>, StringHash, std::equal_to<>>
        messages;

    const FieldInfo* FindField(std::string_view n) const;
    /// A copy of `c` with its scene-set values, references not yet remapped.
    std::unique_ptr<Component> Copy(const Component& c) const;
    void Remap(Component& c, const RemapTable& table) const;
};

/// Hook detection: a type overrides Update when &T::Update is not the base's member.
/// Hook overrides must therefore be public.
template <typename T>
constexpr std::uint8_t DetectHooks() {
    std::uint8_t h = 0;
    if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>) {
        h |= kHookUpdate;
    }
    if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>) {
        h |= kHookFixedUpdate;
    }
    if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>) {
        h |= kHookLateUpdate;
    }
    return h;
}

class TypeRegistry {
public:
    static TypeRegistry& Instance();

    const TypeInfo* Find(std::string_view name) const;
    const TypeInfo* Find(std::type_index type) const;

    /// The type's info, registering it without a name on first use.
    template <typename T>
    TypeInfo& Ensure();

    /// Gives a type its scene name (Reflect.h's Register does this).
    void SetName(TypeInfo& info, std::string name);

private:
    TypeInfo& Insert(std::type_index type, std::function<void(TypeInfo&)> init);

    mutable std::recursive_mutex mutex_;
    std::unordered_map<std::type_index, std::unique_ptr<TypeInfo>> byType_;
    std::unordered_map<std::string, TypeInfo*> byName_;
};

template <typename T>
TypeInfo& TypeRegistry::Ensure() {
    static TypeInfo* cached = nullptr;
    if (cached) {
        return *cached;
    }
    cached = &Insert(typeid(T), [](TypeInfo& info) {
        info.hooks = DetectHooks<T>();
        info.cast = [](Component& c) -> void* { return static_cast<T*>(&c); };
        if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>) {
            info.create = [] { return std::unique_ptr<Component>(std::make_unique<T>()); };
        }
        if constexpr (!std::is_abstract_v<T> && std::is_copy_constructible_v<T>) {
            info.clone = [](const Component& c) {
                return std::unique_ptr<Component>(std::make_unique<T>(static_cast<const T&>(c)));
            };
        }
    });
    return *cached;
}

}  // namespace engine
