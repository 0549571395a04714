/*
 * Builds the text of physics warnings and limits their number. WarnOnce tests a bit in the
 * caller's mask, and only for a new kind does it work out the component's type name and object
 * path.
 */
#include "engine/physics/detail/PhysicsLog.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine::detail {

std::string ObjectPath(const GameObject* go) {
    if (!go) {
        return "?";
    }
    std::vector<const std::string*> names;
    for (const Transform* t = go->transform(); t; t = t->parent()) {
        // Collected from the object up to its root, so the path is joined in reverse.
        names.push_back(&t->gameObject()->name());
    }
    std::string path;
    for (auto it = names.rbegin(); it != names.rend(); ++it) {
        if (!path.empty()) {
            path += '/';
        }
        path += **it;
    }
    return path;
}

namespace {

/// The registered scene name, else the C++ class name without its namespace.
std::string TypeName(const Component& c) {
    if (const TypeInfo* type = c.typeInfo(); type && !type->name.empty()) {
        return type->name;
    }
    int status = 0;
    // The demangler allocates its result with malloc, so it must be released with free.
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(typeid(c).name(), nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && demangled ? demangled.get() : typeid(c).name();
    const auto colon = name.rfind("::");
    // Skips both colons: engine::Joint becomes Joint.
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

}  // namespace

void WarnOnce(std::uint32_t& warned, WarnKind kind, const Component& c, std::string_view what) {
    if (warned & kind) {
        return;
    }
    // Other kinds keep their bits: a mask of 4 becomes 68 after kWarnJoint.
    warned |= kind;
    Log::Warning("Physics: {} on '{}': {}", TypeName(c), ObjectPath(c.gameObject()), what);
}

}  // namespace engine::detail
