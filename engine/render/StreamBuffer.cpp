/*
 * Hands out ranges of one GL buffer as a ring. Write makes or grows the storage, Place picks the
 * range, and the bytes then go in by mapping or in pieces. In mapped mode GuardBlocks must run
 * before the copy, because the mapping itself does not wait for the GPU. open_ and entered_ track
 * which blocks this lap has touched, and Allocate resets them with the head.
 */
#include "engine/render/StreamBuffer.h"

#include <algorithm>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/render/GlUtil.h"

namespace engine {
namespace {

constexpr size_t kAlign = 256;

// Rounds up to a multiple of 256: 1 gives 256, 256 stays, 257 gives 512.
size_t AlignUp(size_t v) {
    return (v + kAlign - 1) / kAlign * kAlign;
}

}  // namespace

StreamBuffer::StreamBuffer(size_t initialBytes)
    : capacity_(std::max<size_t>(AlignUp(initialBytes), kAlign * kBlocks)) {}

StreamBuffer::~StreamBuffer() {
    if (gl::ContextReady()) {
        DropFences();
        if (buffer_) {
            glDeleteBuffers(1, &buffer_);
        }
    }
}

void StreamBuffer::DropFences() {
    for (void*& f : fences_) {
        if (f) {
            glDeleteSync(static_cast<GLsync>(f));
            f = nullptr;
        }
    }
}

void StreamBuffer::Allocate(size_t bytes) {
    // The old storage stays alive in the driver until the draws that read it are done.
    DropFences();
    if (buffer_) {
        glDeleteBuffers(1, &buffer_);
    }
    capacity_ = bytes;
    glGenBuffers(1, &buffer_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity_), nullptr, GL_STREAM_DRAW);
    head_ = 0;
    open_ = 0;
    entered_ = -1;
    ++allocations_;
}

void StreamBuffer::Fence(int from, int to) {
    for (int b = from; b < to; ++b) {
        if (fences_[b]) {
            glDeleteSync(static_cast<GLsync>(fences_[b]));
        }
        fences_[b] = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    }
}

void StreamBuffer::Wait(int b) {
    auto fence = static_cast<GLsync>(fences_[b]);
    if (!fence) {
        return;
    }
    // A second at a time: a lost context or a hung driver is logged rather than waited on for
    // ever; the write then goes ahead (at worst one frame shows stale data).
    for (int tries = 0; tries < 5; ++tries) {
        // The flush bit sends the fence to the GPU if it is still queued; without it the wait
        // might never be satisfied.
        GLenum r = glClientWaitSync(fence, GL_SYNC_FLUSH_COMMANDS_BIT, 1'000'000'000);
        if (r == GL_ALREADY_SIGNALED || r == GL_CONDITION_SATISFIED) {
            break;
        }
        if (r == GL_WAIT_FAILED || tries == 4) {
            Log::Warning(
                "StreamBuffer: the GPU did not finish with a buffer block; writing anyway");
            break;
        }
    }
    glDeleteSync(fence);
    fences_[b] = nullptr;
}

void StreamBuffer::SetUpload(Upload upload) {
    if (upload == upload_) {
        return;
    }
    upload_ = upload;
    if (buffer_ && gl::ContextReady()) {
        DropFences();
        glDeleteBuffers(1, &buffer_);
    }
    // A zero name makes the next Write call Allocate, which keeps the capacity and resets the
    // ring.
    buffer_ = 0;
}

size_t StreamBuffer::Place(size_t bytes) {
    size_t start = AlignUp(head_);
    // With capacity 1024 and head 700, a write of 300 would start at 768 and end at 1068, so it
    // goes to 0. Write caps a single write at half the capacity, so it fits there.
    if (start + bytes > capacity_) {
        // Wrap: everything written so far has been drawn from.
        if (upload_ == Upload::Mapped && entered_ >= open_) {
            Fence(open_, entered_ + 1);
        }
        start = 0;
        open_ = 0;
        entered_ = -1;
    }
    return start;
}

// With blocks of 1024 bytes and block 0 in use, 1500 bytes at 1024 cover blocks 1 and 2: block 0
// is fenced, 1 and 2 are waited on, then open_ is 1 and entered_ is 2. Blocks already entered on
// this lap are not waited on again.
void StreamBuffer::GuardBlocks(size_t start, size_t bytes) {
    const int first = static_cast<int>(start / BlockSize());
    const int last = static_cast<int>((start + bytes - 1) / BlockSize());
    // Blocks wholly behind this write are finished with: fence them.
    Fence(open_, std::min(first, entered_ + 1));
    for (int b = entered_ + 1; b <= last; ++b) {
        Wait(b);
    }
    entered_ = std::max(entered_, last);
    open_ = first;
}

void StreamBuffer::CopyMapped(size_t start, const void* data, size_t bytes) {
    void* dst = glMapBufferRange(
        GL_ARRAY_BUFFER, static_cast<GLintptr>(start), static_cast<GLsizeiptr>(bytes),
        GL_MAP_WRITE_BIT | GL_MAP_UNSYNCHRONIZED_BIT | GL_MAP_INVALIDATE_RANGE_BIT);
    if (dst) {
        std::memcpy(dst, data, bytes);
        glUnmapBuffer(GL_ARRAY_BUFFER);
    } else {
        glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(start),
                        static_cast<GLsizeiptr>(bytes), data);
    }
}

void StreamBuffer::CopyInPieces(size_t start, const void* data, size_t bytes) {
    const auto* from = static_cast<const unsigned char*>(data);
    // 10000 bytes go as 4096, 4096 and 1808.
    for (size_t done = 0; done < bytes; done += kPieceBytes) {
        const size_t piece = std::min(kPieceBytes, bytes - done);
        glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(start + done),
                        static_cast<GLsizeiptr>(piece), from + done);
    }
}

size_t StreamBuffer::Write(const void* data, size_t bytes) {
    // An empty write must stop here, since GuardBlocks takes the last byte as start + bytes - 1.
    if (!gl::ContextReady() || bytes == 0) {
        return 0;
    }
    if (!buffer_ || bytes > capacity_ / 2) {
        size_t size = capacity_;
        // From 1024, a write of 1500 doubles the size to 4096, whose half holds it.
        while (bytes > size / 2) {
            size *= 2;
        }
        Allocate(size);
    }
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    const size_t start = Place(bytes);
    if (upload_ == Upload::Mapped) {
        GuardBlocks(start, bytes);
        CopyMapped(start, data, bytes);
    } else {
        CopyInPieces(start, data, bytes);
    }
    head_ = start + bytes;
    return start;
}

}  // namespace engine
