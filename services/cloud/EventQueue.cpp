#include "services/cloud/EventQueue.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <system_error>

#include "engine/core/FileIO.h"
#include "engine/core/Log.h"

namespace cloud {
namespace {

using engine::files::WriteAll;

std::uint64_t FileSize(const std::filesystem::path& file, bool& present) {
    struct stat st {};
    present = ::stat(file.c_str(), &st) == 0 && S_ISREG(st.st_mode);
    return present ? static_cast<std::uint64_t>(st.st_size) : 0;
}

// A cursor names its file by the bytes the file starts with: every event carries an id unique
// to its process and a time, so no other queue file starts the same way. The bytes before an
// offset never change while the file lives (it is only appended to), so the mark stays valid.
constexpr std::size_t kMarkBytes = 256;

std::uint64_t Fnv1a(std::string_view bytes) {
    std::uint64_t h = 14695981039346656037ull;
    for (unsigned char c : bytes) {
        h = (h ^ c) * 1099511628211ull;
    }
    return h;
}

// The mark of `file` for a cursor at `offset`; nothing when the file cannot be read that far.
std::optional<std::uint64_t> MarkOf(const std::filesystem::path& file, std::uint64_t offset) {
    const std::size_t want = static_cast<std::size_t>(std::min<std::uint64_t>(offset, kMarkBytes));
    std::string head(want, '\0');
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return std::nullopt;
    }
    const ssize_t got = want == 0 ? 0 : ::pread(fd, head.data(), want, 0);
    ::close(fd);
    if (got < 0 || static_cast<std::size_t>(got) != want) {
        return std::nullopt;
    }
    return Fnv1a(head);
}

// Temporary files of cursor writes cut short by a kill ("events.sent.tmp-XXXXXX").
bool IsLeftOverTemporary(const std::string& name) {
    return name.starts_with("events") && name.find(".tmp-") != std::string::npos;
}

}  // namespace

EventQueue::EventQueue(std::filesystem::path dir, std::uint64_t rotateBytes, bool sendRotated)
    : dir_(std::move(dir)), rotateBytes_(rotateBytes), sendRotated_(sendRotated) {
    live_.file = livePath();
    live_.cursorFile = dir_ / "events.sent";
    rotated_.file = rotatedPath();
    rotated_.cursorFile = dir_ / "events.1.sent";
}

EventQueue::~EventQueue() {
    if (fd_ >= 0) {
        ::close(fd_);
    }
}

bool EventQueue::isOpen() const {
    std::lock_guard lock(mutex_);
    return fd_ >= 0;
}

std::uint64_t EventQueue::ReadCursor(const Segment& seg) {
    const std::optional<std::string> text = engine::files::ReadBounded(seg.cursorFile, 64);
    if (!text) {
        return 0;
    }
    // "<offset> <mark>": an offset is applied only to the file whose start it was written for.
    std::uint64_t offset = 0;
    std::uint64_t mark = 0;
    const char* p = text->data();
    const char* end = p + text->size();
    auto r = std::from_chars(p, end, offset);
    bool ok = r.ec == std::errc() && r.ptr < end && *r.ptr == ' ';
    if (ok) {
        r = std::from_chars(r.ptr + 1, end, mark, 16);
        ok = r.ec == std::errc();
    }
    if (ok && offset > 0 && offset <= seg.size && MarkOf(seg.file, offset) == mark) {
        return offset;
    }
    if (offset > 0) {
        // Left by a kill between removing a file and its cursor, or from another file: sending
        // the file again from the start gives duplicates, never losses.
        engine::Log::Warning(
            "Cloud: an analytics send position does not belong to {}; resending it",
            seg.file.filename().string());
    }
    return 0;
}

void EventQueue::WriteCursor(const Segment& seg) {
    const std::optional<std::uint64_t> mark = MarkOf(seg.file, seg.cursor);
    if (!mark) {
        return;
    }
    if (auto error = engine::files::WriteAtomically(
            seg.cursorFile, fmt::format("{} {:016x}\n", seg.cursor, *mark))) {
        // The next start resends from the older offset: duplicates, never losses.
        engine::Log::Warning("Cloud: cannot record the analytics send position ({})",
                             error->message);
    }
}

bool EventQueue::Open() {
    std::lock_guard lock(mutex_);
    if (fd_ >= 0) {
        return true;
    }
    std::error_code ec;
    std::filesystem::create_directories(dir_, ec);
    RemoveLeftOvers();
    fd_ = ::open(live_.file.c_str(), O_RDWR | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (fd_ < 0) {
        engine::Log::Error("Cloud: cannot open the analytics queue {} ({})", live_.file.string(),
                           std::strerror(errno));
        return false;
    }
    live_.size = FileSize(live_.file, live_.present);
    live_.present = true;
    if (live_.size > 0) {
        char last = '\n';
        if (::pread(fd_, &last, 1, static_cast<off_t>(live_.size - 1)) == 1 && last != '\n') {
            // A crash in the middle of an append: end the torn line so that the next event
            // starts a line of its own (the torn one is skipped as malformed).
            if (WriteAll(fd_, "\n")) {
                ++live_.size;
            }
        }
    }
    // An offset past the end comes from a crash between emptying the file and resetting it,
    // one with a foreign mark from a kill between removing a file and its cursor: both reset.
    live_.cursor = ReadCursor(live_);
    if (live_.cursor == 0) {
        ::unlink(live_.cursorFile.c_str());
    }
    rotated_.size = FileSize(rotated_.file, rotated_.present);
    rotated_.cursor = rotated_.present ? ReadCursor(rotated_) : 0;
    if (rotated_.cursor == 0) {
        ::unlink(rotated_.cursorFile.c_str());
    }
    if (sendRotated_ && rotated_.present && rotated_.cursor >= rotated_.size) {
        Consume(rotated_, rotated_.size, false);
    }
    return true;
}

bool EventQueue::Append(std::string_view line) {
    std::lock_guard lock(mutex_);
    if (fd_ < 0) {
        return false;
    }
    std::string record;
    record.reserve(line.size() + 1);
    record.append(line);
    record.push_back('\n');
    if (!WriteAll(fd_, record)) {
        if (!appendFailed_) {
            engine::Log::Error("Cloud: cannot append to the analytics queue ({})",
                               std::strerror(errno));
        }
        appendFailed_ = true;
        // Whatever part was written ends up as one malformed line, skipped when sending.
        bool present = false;
        live_.size = FileSize(live_.file, present);
        return false;
    }
    appendFailed_ = false;
    live_.size += record.size();
    if (live_.size >= rotateBytes_) {
        Rotate();
    }
    return true;
}

void EventQueue::Rotate() {
    if (rotated_.present) {
        const std::uint64_t unsent = rotated_.size - std::min(rotated_.cursor, rotated_.size);
        if (sendRotated_ && unsent > 0) {
            engine::Log::Warning(
                "Cloud: analytics queue full; dropping {} unsent bytes of the "
                "oldest events",
                unsent);
        }
        // The cursor goes first: a kill in between leaves a file sent again, not a cursor that
        // could outlive it.
        ::unlink(rotated_.cursorFile.c_str());
        ::unlink(rotated_.file.c_str());
    }
    ::close(fd_);
    fd_ = -1;
    if (::rename(live_.file.c_str(), rotated_.file.c_str()) != 0) {
        engine::Log::Error("Cloud: cannot rotate the analytics queue ({})", std::strerror(errno));
        rotated_.present = false;
        // Try again only after another full file's worth, not at every append.
        rotateBytes_ += live_.size;
    } else {
        rotated_.present = true;
        rotated_.size = live_.size;
        rotated_.cursor = live_.cursor;
        if (live_.cursor > 0) {
            ::rename(live_.cursorFile.c_str(), rotated_.cursorFile.c_str());
        }
        ::unlink(live_.cursorFile.c_str());
        live_.size = 0;
        live_.cursor = 0;
    }
    ++generation_;
    fd_ = ::open(live_.file.c_str(), O_RDWR | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (fd_ < 0) {
        engine::Log::Error("Cloud: cannot reopen the analytics queue ({})", std::strerror(errno));
        return;
    }
    bool present = false;
    live_.size = FileSize(live_.file, present);
}

std::optional<EventQueue::Batch> EventQueue::Next(std::size_t maxEvents, std::size_t maxBytes) {
    std::lock_guard lock(mutex_);
    const bool fromRotated = sendRotated_ && rotated_.present && rotated_.cursor < rotated_.size;
    Segment& seg = fromRotated ? rotated_ : live_;
    if (seg.cursor >= seg.size || maxEvents == 0 || maxBytes == 0) {
        return std::nullopt;
    }
    const std::size_t want =
        static_cast<std::size_t>(std::min<std::uint64_t>(maxBytes, seg.size - seg.cursor));
    std::string chunk(want, '\0');
    int fd = fd_;
    if (fromRotated) {
        fd = ::open(seg.file.c_str(), O_RDONLY | O_CLOEXEC);
    }
    ssize_t got = fd >= 0 ? ::pread(fd, chunk.data(), want, static_cast<off_t>(seg.cursor)) : -1;
    if (fromRotated && fd >= 0) {
        ::close(fd);
    }
    if (got <= 0) {
        engine::Log::Error("Cloud: cannot read the analytics queue ({})", std::strerror(errno));
        return std::nullopt;
    }
    chunk.resize(static_cast<std::size_t>(got));

    Batch batch;
    batch.generation = generation_;
    batch.rotated = fromRotated;
    std::size_t pos = 0;
    int malformed = 0;
    while (batch.lines.size() < maxEvents) {
        const std::size_t nl = chunk.find('\n', pos);
        if (nl == std::string::npos) {
            break;
        }
        std::string_view line(chunk.data() + pos, nl - pos);
        if (!line.empty()) {
            if (nlohmann::json::accept(line)) {
                batch.lines.emplace_back(line);
            } else {
                ++malformed;
            }
        }
        pos = nl + 1;
    }
    if (pos == 0) {
        // Not one line break in a whole chunk: no event is that long, so it is damage.
        pos = chunk.size();
        ++malformed;
    }
    if (malformed > 0) {
        engine::Log::Warning("Cloud: skipped {} malformed analytics queue lines", malformed);
    }
    batch.end = seg.cursor + pos;
    return batch;
}

void EventQueue::Acknowledge(const Batch& batch) {
    std::lock_guard lock(mutex_);
    Segment* target = nullptr;
    bool live = false;
    if (batch.generation == generation_) {
        target = batch.rotated ? &rotated_ : &live_;
        live = !batch.rotated;
    } else if (batch.generation + 1 == generation_ && !batch.rotated) {
        // The file it was read from has been rotated since.
        target = &rotated_;
    }
    if (target == nullptr || !target->present || batch.end <= target->cursor) {
        return;
    }
    Consume(*target, std::min(batch.end, target->size), live);
}

void EventQueue::Consume(Segment& seg, std::uint64_t end, bool live) {
    seg.cursor = end;
    if (seg.cursor < seg.size) {
        WriteCursor(seg);
        return;
    }
    if (!live) {
        ::unlink(seg.cursorFile.c_str());
        ::unlink(seg.file.c_str());
        seg.present = false;
        seg.size = 0;
        seg.cursor = 0;
        return;
    }
    // Everything sent: start the file afresh. A crash right after the truncation leaves an
    // offset past the end, which Open() resets.
    if (fd_ >= 0 && ::ftruncate(fd_, 0) == 0) {
        seg.size = 0;
        seg.cursor = 0;
        ::unlink(seg.cursorFile.c_str());
    } else {
        WriteCursor(seg);
    }
}

void EventQueue::RemoveLeftOvers() {
    std::error_code ec;
    int removed = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir_, ec)) {
        const std::string name = entry.path().filename().string();
        if (IsLeftOverTemporary(name) && std::filesystem::remove(entry.path(), ec)) {
            ++removed;
        }
    }
    if (removed > 0) {
        engine::Log::Info("Cloud: removed {} temporary files left by an interrupted run", removed);
    }
}

std::uint64_t EventQueue::PendingLocked() const {
    std::uint64_t pending = live_.size - std::min(live_.cursor, live_.size);
    if (sendRotated_ && rotated_.present) {
        pending += rotated_.size - std::min(rotated_.cursor, rotated_.size);
    }
    return pending;
}

std::uint64_t EventQueue::PendingBytes() const {
    std::lock_guard lock(mutex_);
    return PendingLocked();
}

}  // namespace cloud
