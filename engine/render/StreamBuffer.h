// StreamBuffer: GPU memory for data written anew every frame (instance matrices, 2D vertices).
// One buffer used as a ring: each write takes the next free range, so the driver never has to
// reallocate storage or wait for the draws of the previous write. The ring is split into four
// blocks with a fence behind each finished one; a block is written again only after the GPU is
// done with it (on any sensible size that fence was signalled frames ago). The buffer grows, by
// doubling, only when one write would not fit in half of it.
#pragma once

#include <cstddef>

namespace engine {

class StreamBuffer {
public:
    /// A vertex buffer (GL_ARRAY_BUFFER); nothing is made until the first write.
    explicit StreamBuffer(size_t initialBytes);
    ~StreamBuffer();
    StreamBuffer(const StreamBuffer&) = delete;
    StreamBuffer& operator=(const StreamBuffer&) = delete;

    /// Copies `bytes` into the ring and leaves the buffer bound to GL_ARRAY_BUFFER; returns the
    /// byte offset of the copy (aligned to 256) for attribute pointers. The draws that read a
    /// write must be issued before the next write.
    size_t Write(const void* data, size_t bytes);

    unsigned int buffer() const { return buffer_; }
    size_t capacity() const { return capacity_; }
    /// Times the storage was (re)made: 1 after the first write in a steady scene.
    int allocations() const { return allocations_; }

private:
    static constexpr int kBlocks = 4;

    void Allocate(size_t bytes);
    /// Puts a fence behind blocks [from, to) (their draws are all issued).
    void Fence(int from, int to);
    /// Waits until the GPU is done with block `b`'s last use.
    void Wait(int b);
    void DropFences();
    size_t BlockSize() const { return capacity_ / kBlocks; }

    unsigned int buffer_ = 0;
    size_t capacity_;
    size_t head_ = 0;
    int open_ = 0;      ///< first block written since its fence (or since the ring wrapped)
    int entered_ = -1;  ///< last block written since the ring wrapped
    void* fences_[kBlocks] = {};
    int allocations_ = 0;
};

}  // namespace engine
