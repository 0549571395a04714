// EventQueue: the durable local record of analytics events. One JSON object per line in
// events.jsonl; the acknowledged prefix is kept as a byte offset in events.sent beside it,
// bound to the file by a mark of the file's first bytes, so that an offset left behind by a
// kill never applies to another file. At the size cap the file moves to events.1.jsonl and a
// new one starts.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace cloud {

class EventQueue {
public:
    /// Oldest events not yet acknowledged, as handed to the collector.
    struct Batch {
        std::uint64_t generation = 0;    ///< rotation count when it was read
        bool rotated = false;            ///< read from the rotated file
        std::uint64_t end = 0;           ///< offset just after the last byte taken
        std::vector<std::string> lines;  ///< the well-formed events, in order
    };

    /// `sendRotated`: the rotated file still waits for the collector (else it is only a record).
    EventQueue(std::filesystem::path dir, std::uint64_t rotateBytes, bool sendRotated);
    ~EventQueue();
    EventQueue(const EventQueue&) = delete;
    EventQueue& operator=(const EventQueue&) = delete;

    /// Opens or creates the files, ends a line torn by a crash and checks the offsets.
    bool Open();
    bool isOpen() const;

    /// Appends one event (a JSON object without the line break); false (logged) on failure.
    bool Append(std::string_view line);

    /// The next events to send, the rotated file first; nothing when all are acknowledged.
    /// A batch may hold no lines when only malformed ones were found: acknowledge it as is.
    std::optional<Batch> Next(std::size_t maxEvents, std::size_t maxBytes);
    /// Marks a batch as received; its events leave the queue.
    void Acknowledge(const Batch& batch);

    /// Bytes written but not yet acknowledged.
    std::uint64_t PendingBytes() const;

    std::filesystem::path livePath() const { return dir_ / "events.jsonl"; }
    std::filesystem::path rotatedPath() const { return dir_ / "events.1.jsonl"; }

private:
    struct Segment {
        std::filesystem::path file;
        std::filesystem::path cursorFile;
        std::uint64_t size = 0;
        std::uint64_t cursor = 0;
        bool present = false;
    };

    void Rotate();
    void Consume(Segment& segment, std::uint64_t end, bool live);
    std::uint64_t PendingLocked() const;
    void RemoveLeftOvers();
    /// The segment's stored offset when it was written for this very file, else 0.
    static std::uint64_t ReadCursor(const Segment& segment);
    static void WriteCursor(const Segment& segment);

    mutable std::mutex mutex_;
    std::filesystem::path dir_;
    std::uint64_t rotateBytes_;
    bool sendRotated_;
    int fd_ = -1;  ///< the live file, opened for appending
    Segment live_;
    Segment rotated_;
    std::uint64_t generation_ = 0;
    bool appendFailed_ = false;  ///< one log line per run of failures
};

}  // namespace cloud
