// Clipboard: the system clipboard when SDL's video subsystem is up, otherwise a text kept in
// memory (headless runs and tests).
#pragma once

#include <string>
#include <string_view>

namespace engine {

class Clipboard {
public:
    static void Set(std::string_view text);
    static std::string Get();
};

}  // namespace engine
