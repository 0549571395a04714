#include "game/core/PoolMessages.h"

#include "engine/core/TypeRegistry.h"

const std::string& PoolMessages::BeforeGetObject() {
    static const std::string name = "BeforeGetObject";
    return name;
}

const std::string& PoolMessages::BeforeHideObject() {
    static const std::string name = "BeforeHideObject";
    return name;
}

void PoolMessages::Send(engine::GameObject& go, const std::string& message) {
    // Same reach as GameObject::SendMessage, which builds a key string and a snapshot per call.
    // By index, so a handler that adds components does not invalidate the walk; a component
    // destroyed by a handler stays in the list until the end of the frame.
    const auto& components = go.components();
    for (size_t i = 0; i < components.size(); ++i) {
        engine::Component* c = components[i].get();
        const engine::TypeInfo* type = c->typeInfo();
        if (!type || type->messages.empty()) {
            continue;
        }
        auto it = type->messages.find(message);
        if (it != type->messages.end()) {
            it->second(*c);
        }
    }
}
