/*
 * Copies components and remaps their references through functions stored per type, and keeps those
 * type records in a registry indexed by type and by name. Insert files a record under its type;
 * SetName then adds a name entry pointing at the same record, which byType_ owns. Lookups and both
 * writers take the same recursive mutex.
 */
#include "engine/core/TypeRegistry.h"

#include "engine/core/Log.h"

namespace engine {

const FieldInfo* TypeInfo::FindField(std::string_view n) const {
    for (const auto& f : fields) {
        if (f.name == n) {
            return &f;
        }
    }
    return nullptr;
}

std::unique_ptr<Component> TypeInfo::Copy(const Component& c) const {
    // A clone function copies the whole object. Without one, a fresh object is created and just
    // the registered fields are carried over, so other members keep their defaults.
    if (clone) {
        return clone(c);
    }
    if (!create) {
        return nullptr;
    }
    std::unique_ptr<Component> out = create();
    void* dst = cast(*out);
    const void* src = cast(const_cast<Component&>(c));
    for (const auto& f : fields) {
        f.copy(dst, src);
    }
    return out;
}

void TypeInfo::Remap(Component& c, const RemapTable& table) const {
    void* owner = cast(c);
    for (const auto& f : fields) {
        if (f.remap) {
            f.remap(owner, table);
        }
    }
}

TypeRegistry& TypeRegistry::Instance() {
    static TypeRegistry registry;
    return registry;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) const {
    std::lock_guard lock(mutex_);
    auto it = byName_.find(std::string(name));
    return it == byName_.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::Find(std::type_index type) const {
    std::lock_guard lock(mutex_);
    auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : it->second.get();
}

TypeInfo& TypeRegistry::Insert(std::type_index type, std::function<void(TypeInfo&)> init) {
    std::lock_guard lock(mutex_);
    auto it = byType_.find(type);
    if (it != byType_.end()) {
        return *it->second;
    }
    auto info = std::make_unique<TypeInfo>();
    info->type = type;
    // Runs with the mutex held and before the record is in the map, so lookups from other threads
    // never meet a half-filled record.
    init(*info);
    // Taken before the pointer is moved; the record stays at its heap address when the map grows.
    TypeInfo& ref = *info;
    byType_.emplace(type, std::move(info));
    return ref;
}

void TypeRegistry::SetName(TypeInfo& info, std::string name) {
    std::lock_guard lock(mutex_);
    if (!info.name.empty() && info.name != name) {
        byName_.erase(info.name);
    }
    auto it = byName_.find(name);
    if (it != byName_.end() && it->second != &info) {
        Log::Error("TypeRegistry: component type name '{}' registered twice", name);
        return;
    }
    info.name = name;
    byName_[std::move(name)] = &info;
}

}  // namespace engine
