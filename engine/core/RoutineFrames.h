// RoutineFrames: the memory of routines' coroutine frames. A frame that ends goes back to a free
// list of its size class and the next routine of that size takes it, so that starting routines
// again and again (a light that flashes on every touch, a delay after every crash) does not go
// to the heap once each size has been used. Frames above the largest class come from the heap.
// Shared by every world and thread (a lock guards the lists); blocks are kept until exit.
#pragma once

#include <cstddef>

namespace engine::RoutineFrames {

/// Size classes are multiples of this many bytes, up to kLargestPooled.
inline constexpr std::size_t kGranule = 64;
inline constexpr std::size_t kLargestPooled = 2048;

/// A block of at least `size` bytes, suitably aligned for any frame.
void* Allocate(std::size_t size);
/// Returns a block from Allocate; `size` is the size that was asked for.
void Release(void* block, std::size_t size) noexcept;

/// Blocks waiting in the free lists (all classes), for tests.
std::size_t FreeBlocks();

}  // namespace engine::RoutineFrames
