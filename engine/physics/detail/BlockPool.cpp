/*
 * Allocate chooses a path from size class and alignment. AllocateSmall tries the class's free
 * list, then the tail of its newest slab, then NewSlab; AllocateLarge asks the system and records
 * the address in large_. Release finds its way back by masking the address down to a slab start
 * and looking that up before it reads the header. Both paths take lock_ themselves, and NewSlab
 * relies on its caller holding it.
 */
#include "engine/physics/detail/BlockPool.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "engine/core/MemoryPoison.h"

namespace engine::detail {
namespace {

/// Sixteen-byte steps up to 128, then four classes per doubling up to the largest pooled size.
constexpr std::array<std::size_t, 32> kClassBytes = {
    16,  32,  48,  64,   80,   96,   112,  128,  160,  192,  224,  256,  320,  384,  448,  512,
    640, 768, 896, 1024, 1280, 1536, 1792, 2048, 2560, 3072, 3584, 4096, 5120, 6144, 7168, 8192};
static_assert(kClassBytes.back() == BlockPool::kLargestPooled);

/// The start of every slab; blocks follow it. A magic word guards against a stray address.
struct SlabHeader {
    std::uint32_t magic;
    std::uint32_t sizeClass;
    std::uint64_t unused;
};
// The header fills exactly one alignment unit and every class size is a multiple of 16, so all
// blocks cut after it stay 16-byte aligned.
static_assert(sizeof(SlabHeader) == BlockPool::kAlignment);
constexpr std::uint32_t kSlabMagic = 0x51AB'B10Cu;

}  // namespace

BlockPool::~BlockPool() {
    slabs_.ForEach([](std::uintptr_t slab) {
        // Free blocks and the uncut tail are still poisoned, so the whole slab is opened before
        // the C heap gets it back.
        LR_UNPOISON(reinterpret_cast<void*>(slab), kSlabBytes);
        std::free(reinterpret_cast<void*>(slab));
    });
    large_.ForEach([](std::uintptr_t block) { std::free(reinterpret_cast<void*>(block)); });
}

// Up to 128 the class is computed: 16 gives 0, 17 gives 1, 128 gives 7. Above that the first class
// large enough is searched: 129 gives 8 (160 bytes), and 8193 gives 32, which equals kClasses and
// means not pooled.
std::size_t BlockPool::ClassOf(std::size_t size) {
    if (size <= 128) {
        return size == 0 ? 0 : (size - 1) / 16;
    }
    return static_cast<std::size_t>(std::lower_bound(kClassBytes.begin(), kClassBytes.end(), size) -
                                    kClassBytes.begin());
}

std::size_t BlockPool::ClassBytes(std::size_t size) {
    const std::size_t c = ClassOf(size);
    return c < kClasses ? kClassBytes[c] : 0;
}

void* BlockPool::Allocate(std::size_t size, std::size_t alignment) {
    const std::size_t c = ClassOf(size);
    void* block = c < kClasses && alignment <= kAlignment ? AllocateSmall(c, size)
                                                          : AllocateLarge(size, alignment);
    if (block) {
        // Clears the requested size, not the class size, because a small block's rounding tail is
        // still poisoned.
        std::memset(block, 0, size);
    }
    return block;
}

void* BlockPool::AllocateSmall(std::size_t c, std::size_t size) {
    std::lock_guard<std::mutex> guard(lock_);
    ++stats_.requests;
    SizeClass& sc = classes_[c];
    if (FreeBlock* block = sc.free) {
        // The list link sits in the block's own first bytes, so it is opened just long enough to
        // read it. Poisoning it again keeps a request shorter than a pointer from leaving extra
        // bytes open.
        LR_UNPOISON(block, sizeof(FreeBlock));
        sc.free = block->next;
        LR_POISON(block, sizeof(FreeBlock));
        LR_UNPOISON(block, size);
        ++stats_.reused;
        --stats_.freeBlocks;
        return block;
    }
    // A tail too short for one more block is given up. In the 8192-byte class a slab yields 7
    // blocks, and the last 8176 of its 65520 usable bytes stay unused.
    if ((!sc.next || static_cast<std::size_t>(sc.end - sc.next) < kClassBytes[c]) && !NewSlab(c)) {
        return nullptr;
    }
    std::byte* block = sc.next;
    sc.next += kClassBytes[c];
    LR_UNPOISON(block, size);
    return block;
}

bool BlockPool::NewSlab(std::size_t c) {
    // Aligning a slab to its own size is what lets SlabOf find its start by clearing low bits.
    auto* slab = static_cast<std::byte*>(std::aligned_alloc(kSlabBytes, kSlabBytes));
    if (!slab) {
        return false;
    }
    // A slab that could not be recorded would not be recognised by Release, so it is given back.
    if (!slabs_.Insert(reinterpret_cast<std::uintptr_t>(slab))) {
        std::free(slab);
        return false;
    }
    ++stats_.systemAllocs;
    ++stats_.slabs;
    auto* header = reinterpret_cast<SlabHeader*>(slab);
    *header = SlabHeader{kSlabMagic, static_cast<std::uint32_t>(c), 0};
    // Blocks not cut yet are out of bounds until they are handed out.
    LR_POISON(slab + sizeof(SlabHeader), kSlabBytes - sizeof(SlabHeader));
    classes_[c].next = slab + sizeof(SlabHeader);
    classes_[c].end = slab + kSlabBytes;
    return true;
}

void* BlockPool::AllocateLarge(std::size_t size, std::size_t alignment) {
    alignment = std::max(alignment, kAlignment);
    if ((alignment & (alignment - 1)) != 0) {
        return nullptr;  // not a power of two: no allocator can honour it
    }
    // aligned_alloc wants a whole number of alignments.
    const std::size_t bytes = (std::max<std::size_t>(size, 1) + alignment - 1) & ~(alignment - 1);
    // The size was rounded up above: 100 bytes at alignment 64 become 128.
    void* block = std::aligned_alloc(alignment, bytes);
    if (!block) {
        return nullptr;
    }
    std::lock_guard<std::mutex> guard(lock_);
    ++stats_.requests;
    if (!large_.Insert(reinterpret_cast<std::uintptr_t>(block))) {
        std::free(block);
        return nullptr;
    }
    ++stats_.systemAllocs;
    ++stats_.largeBlocks;
    return block;
}

bool BlockPool::Release(void* block) {
    if (!block) {
        return false;
    }
    std::lock_guard<std::mutex> guard(lock_);
    const std::uintptr_t slab = SlabOf(block);
    // Checked before the header is read, since a large block has no slab header at its masked
    // address.
    if (!slabs_.Contains(slab)) {
        if (!large_.Erase(reinterpret_cast<std::uintptr_t>(block))) {
            return false;
        }
        --stats_.largeBlocks;
        std::free(block);
        return true;
    }
    const auto* header = reinterpret_cast<const SlabHeader*>(slab);
    const std::size_t offset = reinterpret_cast<std::uintptr_t>(block) - slab;
    const std::size_t bytes = kClassBytes[header->sizeClass];
    // For the 48-byte class, offsets 16, 64 and 112 are block starts; offset 40 leaves a remainder
    // of 24 and is refused.
    if (header->magic != kSlabMagic || offset < sizeof(SlabHeader) ||
        (offset - sizeof(SlabHeader)) % bytes != 0) {
        return false;  // inside a slab but not the start of a block: not a block of ours
    }
    auto* free = static_cast<FreeBlock*>(block);
    LR_UNPOISON(free, sizeof(FreeBlock));
    SizeClass& sc = classes_[header->sizeClass];
    // The link must be written before the block is poisoned below; even the smallest class has
    // room for it.
    free->next = sc.free;
    sc.free = free;
    ++stats_.freeBlocks;
    // A block used after its release is then caught by the address sanitizer.
    LR_POISON(free, bytes);
    return true;
}

bool BlockPool::Owns(const void* block) const {
    std::lock_guard<std::mutex> guard(lock_);
    const auto address = reinterpret_cast<std::uintptr_t>(block);
    // Any address within a slab counts here, while a large block is matched by its start alone.
    return large_.Contains(address) || (block && slabs_.Contains(SlabOf(block)));
}

BlockPool::Stats BlockPool::stats() const {
    std::lock_guard<std::mutex> guard(lock_);
    return stats_;
}

}  // namespace engine::detail
