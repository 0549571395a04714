// PoolMessages: the two messages a pooled object receives, sent to every component of the object
// that registered a handler (none is fine) without allocating, since pools run every frame.
#pragma once

#include <string>

#include "engine/core/GameObject.h"

class PoolMessages {
public:
    static const std::string& BeforeGetObject();
    static const std::string& BeforeHideObject();

    /// Calls the handler registered under `message` on each component of `go`.
    static void Send(engine::GameObject& go, const std::string& message);
};
