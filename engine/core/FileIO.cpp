/*
 * Reads and writes whole files through POSIX calls and reports failures as values holding an errno
 * code and a message. WriteAtomically puts the new content in a temporary file with WriteAll,
 * syncs it, renames it over the target and then syncs the folder. ReadBounded checks the type and
 * size of the opened file before it allocates the result. The two name checks at the end look only
 * at the text and never touch the disk.
 */
#include "engine/core/FileIO.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace engine::files {
namespace {

FileError Failure(int code, std::string_view what, const std::filesystem::path& file) {
    return {code, std::string(what) + " '" + file.string() + "': " + std::strerror(code)};
}

// Best effort: the rename has already taken effect, so an error here is not reported.
void SyncFolderOf(const std::filesystem::path& file) {
    const std::string dir = file.has_parent_path() ? file.parent_path().string() : ".";
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

}  // namespace

bool WriteAll(int fd, std::string_view data) {
    while (!data.empty()) {
        const ssize_t n = ::write(fd, data.data(), data.size());
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        // After a short write, say 4 of 10 bytes, the loop goes on with the remaining 6.
        data.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

std::optional<FileError> WriteAtomically(const std::filesystem::path& file, std::string_view data) {
    if (file.empty()) {
        return Failure(ENOENT, "Cannot write", file);
    }
    std::string tmp = file.string() + ".tmp-XXXXXX";
    // mkstemp replaces the X's in place, so it needs a writable, NUL-terminated buffer.
    std::vector<char> pattern(tmp.begin(), tmp.end());
    pattern.push_back('\0');
    const int fd = ::mkstemp(pattern.data());
    if (fd < 0) {
        return Failure(errno, "Cannot create a temporary file for", file);
    }
    tmp.assign(pattern.data());
    std::optional<FileError> failure;
    if (!WriteAll(fd, data)) {
        failure = Failure(errno, "Cannot write", file);
    } else if (::fsync(fd) != 0) {
        failure = Failure(errno, "Cannot flush", file);
    }
    // Closed after a failure too, but the first error is the one kept.
    if (::close(fd) != 0 && !failure) {
        failure = Failure(errno, "Cannot close", file);
    }
    if (!failure && ::rename(tmp.c_str(), file.c_str()) != 0) {
        failure = Failure(errno, "Cannot replace", file);
    }
    if (failure) {
        ::unlink(tmp.c_str());
        return failure;
    }
    SyncFolderOf(file);  // makes the rename itself durable
    return std::nullopt;
}

std::optional<std::string> ReadBounded(const std::filesystem::path& file, std::size_t maxBytes,
                                       FileError* error) {
    auto fail = [&](FileError e) -> std::optional<std::string> {
        if (error != nullptr) {
            *error = std::move(e);
        }
        return std::nullopt;
    };
    const int fd = file.empty() ? -1 : ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return fail(Failure(file.empty() ? ENOENT : errno, "Cannot open", file));
    }
    struct stat st {};
    // Asks the open descriptor, not the path, so the file checked is the file read.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        const int code = S_ISDIR(st.st_mode) ? EISDIR : (errno != 0 ? errno : EINVAL);
        ::close(fd);
        return fail(Failure(code, "Not a regular file", file));
    }
    // Checked before the buffer is allocated; a file of exactly maxBytes is accepted.
    if (static_cast<std::uint64_t>(st.st_size) > maxBytes) {
        ::close(fd);
        return fail({EFBIG, "File too large '" + file.string() +
                                "': " + std::to_string(st.st_size) + " bytes, at most " +
                                std::to_string(maxBytes)});
    }
    // An empty file skips the loop and returns an empty string, not nullopt.
    std::string out(static_cast<std::size_t>(st.st_size), '\0');
    std::size_t got = 0;
    while (got < out.size()) {
        const ssize_t n = ::read(fd, out.data() + got, out.size() - got);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            const int code = errno;
            ::close(fd);
            return fail(Failure(code, "Cannot read", file));
        }
        if (n == 0) {
            break;  // the file shrank while being read: keep what is there
        }
        got += static_cast<std::size_t>(n);
    }
    ::close(fd);
    out.resize(got);
    if (error != nullptr) {
        *error = {};
    }
    return out;
}

bool IsPlainFileName(std::string_view name) {
    // The explicit length 3 keeps the NUL in the set; a plain literal would end before it.
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
}

bool IsPathInside(std::string_view path) {
    // ".." is refused anywhere, so "a..b" fails as well as "../a", while "a/b" passes.
    return !path.empty() && path.front() != '/' && path.find("..") == std::string_view::npos;
}

}  // namespace engine::files
