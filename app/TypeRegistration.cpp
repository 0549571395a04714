#include "app/TypeRegistration.h"

#include "engine/audio/AudioTypes.h"

namespace app {

void RegisterAllTypes() {
    static bool done = false;
    if (done) {
        return;
    }
    done = true;
    // Each layer registers its own types; the order follows the layers.
    engine::RegisterAudioTypes();
}

}  // namespace app
