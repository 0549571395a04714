// GlUtil: the GL entry points (libepoxy) and small helpers shared by the renderer's sources.
// Everything that touches GL checks ContextReady() so that headless runs without a context,
// and objects that outlive the window, never call into a missing context.
#pragma once

#include <epoxy/gl.h>

#include "engine/platform/Window.h"

namespace engine::gl {

inline bool ContextReady() {
    return Window::ContextAlive();
}

}  // namespace engine::gl
