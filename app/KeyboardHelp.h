// KeyboardHelp: the one line a windowed run prints about the keyboard ("Keyboard: Left/Right or
// A/D steer, W/S or Up/Down throttle/brake, Space boost, ..."). The keys come from the loaded
// key bindings, so the line follows the bindings file; the words for what they do are here.
#pragma once

#include <string>

namespace engine {
class KeyBindings;
}

namespace app {

std::string KeyboardLine(const engine::KeyBindings& bindings);

}  // namespace app
