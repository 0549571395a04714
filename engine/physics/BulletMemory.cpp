#include "engine/physics/BulletMemory.h"

#include <LinearMath/btAlignedAllocator.h>

#include <atomic>
#include <cstdlib>

namespace engine::BulletMemory {
namespace {

/// Never destroyed: physics objects freed during static destruction still find it.
detail::BlockPool& Pool() {
    static detail::BlockPool* const pool = new detail::BlockPool;
    return *pool;
}

std::atomic<bool> g_installed{false};

}  // namespace

void* Allocate(std::size_t size, int alignment) {
    return Pool().Allocate(size, alignment > 0 ? static_cast<std::size_t>(alignment) : 0);
}

void Free(void* block) {
    if (!block || Pool().Release(block)) {
        return;
    }
    // Taken before the pool was installed, by the library's default aligned allocator: it
    // over-allocates with malloc and keeps the address malloc gave just before the block.
    // The unaligned pair behind it is never replaced here, so that address goes back to free.
    std::free(static_cast<void**>(block)[-1]);
}

void Install() {
    static const bool installed = [] {
        Pool();  // built before the first request, outside the allocator's callbacks
        btAlignedAllocSetCustomAligned(Allocate, Free);
        g_installed.store(true);
        return true;
    }();
    (void)installed;
}

bool Installed() {
    return g_installed.load();
}

detail::BlockPool::Stats Stats() {
    return Pool().stats();
}

namespace {
/// Installs the pool while the program starts, before main() builds any world.
[[maybe_unused]] const bool kInstalledAtStart = (Install(), true);
}  // namespace

}  // namespace engine::BulletMemory
