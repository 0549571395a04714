/*
 * Gives key codes and touch phases their text names by handing a name-to-value table for each to
 * RegisterEnum.
 */
#include "engine/input/InputTypes.h"

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Reflect.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"

namespace engine {

void RegisterInputTypes() {
    std::vector<std::pair<std::string, KeyCode>> keys;
    // Starts at 0 so that None gets an entry too; short forms such as "Esc" are absent, since
    // KeyCodeName gives canonical names.
    for (int i = 0; i < kKeyCodeCount; ++i) {
        auto k = static_cast<KeyCode>(i);
        keys.emplace_back(std::string(KeyCodeName(k)), k);
    }
    RegisterEnum<KeyCode>(std::move(keys));
    RegisterEnum<TouchPhase>({{"Began", TouchPhase::Began},
                              {"Moved", TouchPhase::Moved},
                              {"Stationary", TouchPhase::Stationary},
                              {"Ended", TouchPhase::Ended},
                              {"Canceled", TouchPhase::Canceled}});
}

}  // namespace engine
