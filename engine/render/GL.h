// GL: render-state switches game code flips around an on-demand camera render (mirrors).
#pragma once

namespace engine {

struct GL {
    /// Draws back faces instead of front faces (for mirrored views); per world.
    static bool invertCulling();
    static void invertCulling(bool on);
};

}  // namespace engine
