// BulletMemory: every allocation the physics library makes goes through one process-wide block
// pool (detail/BlockPool), so that colliders switched off and on again (pooled traffic, recycled
// road pieces) reuse the proxies and tree nodes they had instead of asking the system anew.
// Installed before the first physics world is built, and by a static initialiser of this file.
// A block the physics library took before the pool was installed is still freed the way it was
// allocated: the pool recognises its own blocks and hands any other back to the library's
// default scheme.
#pragma once

#include <cstddef>

#include "engine/physics/detail/BlockPool.h"

namespace engine::BulletMemory {

/// Routes the physics library's allocations through the pool; idempotent and thread-safe.
void Install();
/// Whether Install has run.
bool Installed();
/// The two functions Install hands to the physics library: a zeroed block from the pool, and
/// the release of any block the library allocated, the pool's own or one from before.
void* Allocate(std::size_t size, int alignment);
void Free(void* block);
/// The pool's figures: how often it went to the system, how often a free list served.
detail::BlockPool::Stats Stats();

}  // namespace engine::BulletMemory
