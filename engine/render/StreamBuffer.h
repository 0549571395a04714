// StreamBuffer: GPU memory for data written anew every frame (instance matrices, 2D vertices).
// One buffer used as a ring: each write takes the next free range, so the driver never has to
// reallocate storage or wait for the draws of the previous write. The buffer grows, by
// doubling, only when one write would not fit in half of it.
//
// Two ways of writing. Mapped: the range is mapped without synchronisation and copied into;
// the ring is split into four blocks with a fence behind each finished one, and a block is
// written again only after the GPU is done with it (on any sensible size that fence was
// signalled frames ago). Copied, for a driver that runs GL calls on a thread of its own:
// there, mapping a buffer or making a fence waits until that thread has caught up with every
// call queued before it, so writes go in as glBufferSubData pieces small enough for the
// driver to queue with their data; GL orders each after the draws already issued.
#pragma once

#include <cstddef>

namespace engine {

class StreamBuffer {
public:
    /// How writes reach the buffer (see above).
    enum class Upload { Mapped, Copied };

    /// A vertex buffer (GL_ARRAY_BUFFER); nothing is made until the first write.
    explicit StreamBuffer(size_t initialBytes);
    ~StreamBuffer();
    StreamBuffer(const StreamBuffer&) = delete;
    StreamBuffer& operator=(const StreamBuffer&) = delete;

    /// Copies `bytes` into the ring and leaves the buffer bound to GL_ARRAY_BUFFER; returns the
    /// byte offset of the copy (aligned to 256) for attribute pointers. The draws that read a
    /// write must be issued before the next write.
    size_t Write(const void* data, size_t bytes);

    /// Mapped unless set; a change after the first write starts on fresh storage (the draws
    /// of earlier writes may still read the old one).
    void SetUpload(Upload upload);
    Upload upload() const { return upload_; }

    /// Largest piece one glBufferSubData carries in Copied mode: well inside the 8 KiB a
    /// single queued call may take with its data in Mesa's threaded dispatch (a bigger one
    /// is run at once, after waiting for the driver's thread).
    static constexpr size_t kPieceBytes = 4096;

    unsigned int buffer() const { return buffer_; }
    size_t capacity() const { return capacity_; }
    /// Times the storage was (re)made: 1 after the first write in a steady scene.
    int allocations() const { return allocations_; }

private:
    static constexpr int kBlocks = 4;

    void Allocate(size_t bytes);
    /// Where a write of `bytes` goes (the buffer has room for it): the ring's next range.
    size_t Place(size_t bytes);
    /// Mapped mode: fences the blocks a write at [start, start + bytes) leaves behind and
    /// waits for the GPU on the blocks it enters.
    void GuardBlocks(size_t start, size_t bytes);
    void CopyMapped(size_t start, const void* data, size_t bytes);
    void CopyInPieces(size_t start, const void* data, size_t bytes);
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
    Upload upload_ = Upload::Mapped;
};

}  // namespace engine
