#include "engine/core/RoutineFrames.h"

#include <array>
#include <mutex>
#include <new>

#include "engine/core/MemoryPoison.h"

namespace engine::RoutineFrames {
namespace {

constexpr std::size_t kClasses = kLargestPooled / kGranule;

struct FreeBlock {
    FreeBlock* next;
};

struct Pool {
    std::mutex lock;
    std::array<FreeBlock*, kClasses> heads{};
    std::size_t count = 0;
};

/// Never destroyed: routines of worlds that outlive main() still return their frames here.
Pool& Shared() {
    static Pool* pool = new Pool;
    return *pool;
}

/// The class of a pooled size (0 for 1..64 bytes), or kClasses when the size is not pooled.
std::size_t ClassOf(std::size_t size) {
    if (size == 0 || size > kLargestPooled) {
        return kClasses;
    }
    return (size - 1) / kGranule;
}

}  // namespace

void* Allocate(std::size_t size) {
    const std::size_t c = ClassOf(size);
    if (c == kClasses) {
        return ::operator new(size);
    }
    const std::size_t bytes = (c + 1) * kGranule;
    Pool& pool = Shared();
    {
        std::lock_guard<std::mutex> guard(pool.lock);
        if (FreeBlock* block = pool.heads[c]) {
            LR_UNPOISON(block + 1, bytes - sizeof(FreeBlock));
            pool.heads[c] = block->next;
            --pool.count;
            return block;
        }
    }
    return ::operator new(bytes);
}

void Release(void* block, std::size_t size) noexcept {
    if (!block) {
        return;
    }
    const std::size_t c = ClassOf(size);
    if (c == kClasses) {
        ::operator delete(block);
        return;
    }
    const std::size_t bytes = (c + 1) * kGranule;
    Pool& pool = Shared();
    std::lock_guard<std::mutex> guard(pool.lock);
    auto* free = static_cast<FreeBlock*>(block);
    free->next = pool.heads[c];
    pool.heads[c] = free;
    ++pool.count;
    // A routine's frame used after its end is then caught by the address sanitizer. The link
    // stays readable: the leak checker ignores pointers in poisoned memory.
    LR_POISON(free + 1, bytes - sizeof(FreeBlock));
}

std::size_t FreeBlocks() {
    Pool& pool = Shared();
    std::lock_guard<std::mutex> guard(pool.lock);
    return pool.count;
}

}  // namespace engine::RoutineFrames
