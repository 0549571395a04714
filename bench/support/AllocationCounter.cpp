/*
 * Replaces the global operator new and delete so that an allocation made through them adds one to
 * a call count and its requested size to a byte count, both held in process-wide atomics. The
 * array forms forward to the single-object forms, which do the counting, so an array is counted
 * once. Freeing changes neither number: both are running totals, and the cost of a stretch of code
 * is the difference between two readings.
 */
#include "bench/support/AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<long long> g_allocations{0};
std::atomic<long long> g_bytes{0};
}  // namespace

namespace lrbench {
long long Allocations() {
    return g_allocations.load(std::memory_order_relaxed);
}
long long AllocatedBytes() {
    return g_bytes.load(std::memory_order_relaxed);
}
}  // namespace lrbench

// Counting replacement of the global allocator; malloc and free underneath.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t n) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    g_bytes.fetch_add(static_cast<long long>(n), std::memory_order_relaxed);
    // malloc(0) may return null, which would look like a failure here and throw, so a zero-byte
    // request becomes one byte.
    if (void* p = std::malloc(n ? n : 1)) {
        return p;
    }
    throw std::bad_alloc();
}
void* operator new[](std::size_t n) {
    return operator new(n);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
// Over-aligned types go through these; counted the same way.
void* operator new(std::size_t n, std::align_val_t a) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    g_bytes.fetch_add(static_cast<long long>(n), std::memory_order_relaxed);
    const std::size_t align = static_cast<std::size_t>(a);
    // aligned_alloc wants a multiple of the alignment: n = 20 with align = 64 gives (20 + 63) / 64
    // * 64 = 64.
    const std::size_t size = ((n ? n : 1) + align - 1) / align * align;
    if (void* p = std::aligned_alloc(align, size)) {
        return p;
    }
    throw std::bad_alloc();
}
void* operator new[](std::size_t n, std::align_val_t a) {
    return operator new(n, a);
}
void operator delete(void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
