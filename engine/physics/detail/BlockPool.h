// BlockPool: memory for the physics library's many small, short-lived blocks (broadphase
// proxies, tree nodes, pair and manifold arrays) that a collider switched off and on again asks
// for anew. Small requests are rounded up to a size class and served from that class's free
// list; a block that comes back goes onto its list and serves the next request of the class,
// so a warm pool no longer goes to the system. Blocks of a class are cut from slabs of their
// own: the slab's header records the class, and the slab's address (a block's address with the
// low bits cleared) is how the pool knows a block is its own. Large or over-aligned requests go
// straight to the system and are remembered one by one. Release refuses, untouched, any block
// the pool did not hand out. Every block is zeroed and at least 16-byte aligned. Thread-safe
// (one lock). Slabs are kept for the pool's life; a block in a free list is poisoned for the
// address sanitizer.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <mutex>

#include "engine/physics/detail/AddressSet.h"

namespace engine::detail {

class BlockPool {
public:
    static constexpr std::size_t kAlignment = 16;
    static constexpr std::size_t kSlabBytes = 64 * 1024;
    static constexpr std::size_t kLargestPooled = 8192;

    /// What the pool has done so far.
    struct Stats {
        long long requests = 0;       ///< Allocate calls
        long long reused = 0;         ///< requests served from a free list
        long long systemAllocs = 0;   ///< slabs and large blocks taken from the system
        std::size_t freeBlocks = 0;   ///< small blocks waiting in the free lists
        std::size_t largeBlocks = 0;  ///< large blocks handed out and not returned
        std::size_t slabs = 0;
    };

    BlockPool() = default;
    ~BlockPool();
    BlockPool(const BlockPool&) = delete;
    BlockPool& operator=(const BlockPool&) = delete;

    /// A zeroed block of at least `size` bytes aligned to `alignment` (16 when smaller), or
    /// null when the system has no memory left.
    void* Allocate(std::size_t size, std::size_t alignment = kAlignment);
    /// Takes back a block of this pool and returns true; false, and nothing done, for any other
    /// address (null included).
    bool Release(void* block);
    bool Owns(const void* block) const;
    Stats stats() const;

    /// The bytes a pooled request of `size` takes (its class's size), or 0 when not pooled.
    static std::size_t ClassBytes(std::size_t size);

private:
    struct FreeBlock {
        FreeBlock* next;
    };
    /// Per class: the free list and the unused tail of the class's newest slab.
    struct SizeClass {
        FreeBlock* free = nullptr;
        std::byte* next = nullptr;
        std::byte* end = nullptr;
    };
    static constexpr std::size_t kClasses = 32;

    static std::size_t ClassOf(std::size_t size);
    static std::uintptr_t SlabOf(const void* block) {
        return reinterpret_cast<std::uintptr_t>(block) & ~(std::uintptr_t{kSlabBytes} - 1);
    }
    void* AllocateSmall(std::size_t c, std::size_t size);
    void* AllocateLarge(std::size_t size, std::size_t alignment);
    bool NewSlab(std::size_t c);

    mutable std::mutex lock_;
    std::array<SizeClass, kClasses> classes_{};
    AddressSet slabs_;
    AddressSet large_;
    Stats stats_;
};

}  // namespace engine::detail
