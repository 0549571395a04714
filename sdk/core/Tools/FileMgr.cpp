#include "sdk/core/Tools/FileMgr.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "engine/core/Log.h"
#include "sdk/core/Analytics/Analytics.h"

namespace BriskSDK::Tools {
namespace {

using Report = Analytics::Analytics;

struct Failure {
    int err = 0;
    std::string message;
};

Failure MakeFailure(int err, std::string_view what, std::string_view path) {
    return {err, std::string(what) + " '" + std::string(path) + "': " + std::strerror(err)};
}

void ReportFailure(FireMgrEnum step, const Failure& f) {
    if (step == FireMgrEnum::ReadFile) {
        engine::Log::Error("FileMgr: ReadFile Error:{}", f.message);
    } else {
        engine::Log::Error("FileMgr: SaveFile Error:{}", f.message);
    }
    Report::Event({EventType::FireMgr, step, Result::Failed, FileMgr::ErrorTypeName(f.err)}, {2});
}

std::optional<Failure> WriteAll(int fd, std::span<const std::uint8_t> bytes,
                                std::string_view path) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return MakeFailure(errno, "Cannot write", path);
        }
        bytes = bytes.subspan(static_cast<std::size_t>(n));
    }
    return std::nullopt;
}

std::optional<Failure> Save(std::span<const std::uint8_t> bytes, const std::string& path) {
    if (path.empty()) {
        return MakeFailure(ENOENT, "Cannot write", path);
    }
    std::string tmp = path + ".tmp-XXXXXX";
    const int fd = ::mkstemp(tmp.data());
    if (fd < 0) {
        return MakeFailure(errno, "Cannot create a temporary file for", path);
    }
    std::optional<Failure> failure = WriteAll(fd, bytes, path);
    if (!failure && ::fsync(fd) != 0) {
        failure = MakeFailure(errno, "Cannot flush", path);
    }
    if (::close(fd) != 0 && !failure) {
        failure = MakeFailure(errno, "Cannot close", path);
    }
    if (!failure && ::rename(tmp.c_str(), path.c_str()) != 0) {
        failure = MakeFailure(errno, "Cannot replace", path);
    }
    if (failure) {
        ::unlink(tmp.c_str());
    }
    return failure;
}

}  // namespace

std::string_view FileMgr::ErrorTypeName(int err) {
    switch (err) {
        case ENOENT:
        case ENOTDIR:
            return "FileNotFound";
        case EACCES:
        case EPERM:
        case EROFS:
            return "AccessDenied";
        case EISDIR:
            return "IsDirectory";
        case ENOSPC:
        case EDQUOT:
            return "NoSpace";
        case ENAMETOOLONG:
            return "PathTooLong";
        default:
            return "IOError";
    }
}

bool FileMgr::Exists(std::string_view path) {
    std::error_code ec;
    return !path.empty() && std::filesystem::is_regular_file(std::filesystem::path(path), ec);
}

std::optional<Bytes> FileMgr::ReadFile(std::string_view filePath) {
    engine::Log::Info("FileMgr: ReadFile Path:{}", filePath);
    const std::string path(filePath);
    const int fd = path.empty() ? -1 : ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        ReportFailure(FireMgrEnum::ReadFile,
                      MakeFailure(path.empty() ? ENOENT : errno, "Could not open file", path));
        return std::nullopt;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        const int err = S_ISDIR(st.st_mode) ? EISDIR : errno;
        ::close(fd);
        ReportFailure(FireMgrEnum::ReadFile, MakeFailure(err, "Cannot read", path));
        return std::nullopt;
    }
    Bytes bytes(static_cast<std::size_t>(st.st_size));
    std::size_t got = 0;
    while (got < bytes.size()) {
        const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            const int err = errno;
            ::close(fd);
            ReportFailure(FireMgrEnum::ReadFile, MakeFailure(err, "Cannot read", path));
            return std::nullopt;
        }
        if (n == 0) {
            break;  // the file shrank while being read: keep what is there
        }
        got += static_cast<std::size_t>(n);
    }
    ::close(fd);
    bytes.resize(got);
    return bytes;
}

bool FileMgr::SaveFile(std::span<const std::uint8_t> bytes, std::string_view path) {
    engine::Log::Info("FileMgr: SaveFile Path:{}", path);
    if (std::optional<Failure> failure = Save(bytes, std::string(path))) {
        ReportFailure(FireMgrEnum::SaveFile, *failure);
        return false;
    }
    return true;
}

bool FileMgr::SaveFile(std::string_view text, std::string_view path) {
    return SaveFile(std::span<const std::uint8_t>(
                        reinterpret_cast<const std::uint8_t*>(text.data()), text.size()),
                    path);
}

}  // namespace BriskSDK::Tools
