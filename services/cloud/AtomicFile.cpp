/*
 * Replaces whole files through a temporary sibling and reads small ones into memory, using plain
 * POSIX calls. The write path runs in a fixed order: create, write, fsync, close, rename, then
 * fsync of the folder. Up to the rename, a failure removes the temporary file and leaves the
 * target as it was. Both functions report reasons through an optional error string.
 */
#include "services/cloud/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

namespace cloud {
namespace {

void SetError(std::string* error, std::string_view what, int err) {
    if (error != nullptr) {
        *error = std::string(what) + ": " + std::strerror(err);
    }
}

// A write may take only part of the data: if 60 of 100 bytes go out, the next round offers the
// remaining 40. An interrupted call is simply repeated.
bool WriteAll(int fd, std::string_view data) {
    while (!data.empty()) {
        const ssize_t n = ::write(fd, data.data(), data.size());
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        data.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

}  // namespace

bool WriteFileAtomically(const std::filesystem::path& file, std::string_view data,
                         std::string* error) {
    // Being in the target's folder keeps both names on one filesystem, which rename needs in order
    // to replace the target atomically.
    std::string tmp = file.string() + ".tmp-XXXXXX";
    // mkstemp overwrites the six X characters in place, so it needs a writable, null-terminated
    // buffer; the final name is copied back into tmp below.
    std::vector<char> pattern(tmp.begin(), tmp.end());
    pattern.push_back('\0');
    const int fd = ::mkstemp(pattern.data());
    if (fd < 0) {
        SetError(error, "cannot create a temporary file", errno);
        return false;
    }
    tmp.assign(pattern.data());
    // The data must reach the disk before the rename, or a crash could leave the target's name on
    // incomplete content.
    const bool written = WriteAll(fd, data) && ::fsync(fd) == 0;
    // Saved at once because close may overwrite errno; the message below uses this value when the
    // write or fsync failed, and close's own errno otherwise.
    const int writeErr = errno;
    const bool closed = ::close(fd) == 0;
    if (!written || !closed) {
        SetError(error, "cannot write the temporary file", written ? errno : writeErr);
        ::unlink(tmp.c_str());
        return false;
    }
    if (::rename(tmp.c_str(), file.c_str()) != 0) {
        SetError(error, "cannot replace the file", errno);
        ::unlink(tmp.c_str());
        return false;
    }
    // Makes the rename itself durable.
    const std::string dir = file.has_parent_path() ? file.parent_path().string() : ".";
    const int dirFd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // Best effort: the new content is already in place, so failing to open the folder does not
    // turn the result into a failure.
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    return true;
}

std::optional<std::string> ReadSmallFile(const std::filesystem::path& file, std::size_t maxBytes,
                                         std::string* error) {
    if (error != nullptr) {
        error->clear();
    }
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        // A missing file is an expected case, so error stays empty and callers can tell it from a
        // real failure.
        if (errno != ENOENT) {
            SetError(error, "cannot open", errno);
        }
        return std::nullopt;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        SetError(error, "not a regular file", errno);
        ::close(fd);
        return std::nullopt;
    }
    // Checked before the buffer is allocated; a file of exactly maxBytes is still accepted.
    if (static_cast<std::uint64_t>(st.st_size) > maxBytes) {
        if (error != nullptr) {
            *error = "file too large";
        }
        ::close(fd);
        return std::nullopt;
    }
    std::string out(static_cast<std::size_t>(st.st_size), '\0');
    std::size_t got = 0;
    // Reads no more than the size seen by fstat, so bytes appended later are left out. If the file
    // shrank meanwhile, the loop ends early and the resize drops the unfilled tail.
    while (got < out.size()) {
        const ssize_t n = ::read(fd, out.data() + got, out.size() - got);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            break;
        }
        got += static_cast<std::size_t>(n);
    }
    ::close(fd);
    out.resize(got);
    return out;
}

}  // namespace cloud
