#include "sdk/core/Tools/FileMgr.h"

#include <cerrno>
#include <filesystem>
#include <system_error>

#include "engine/core/FileIO.h"
#include "engine/core/Log.h"
#include "sdk/core/Analytics/Analytics.h"

namespace BriskSDK::Tools {
namespace {

using Report = Analytics::Analytics;

struct Failure {
    int err = 0;
    std::string message;
};

void ReportFailure(FireMgrEnum step, const Failure& f) {
    if (step == FireMgrEnum::ReadFile) {
        engine::Log::Error("FileMgr: ReadFile Error:{}", f.message);
    } else {
        engine::Log::Error("FileMgr: SaveFile Error:{}", f.message);
    }
    Report::Event({EventType::FireMgr, step, Result::Failed, FileMgr::ErrorTypeName(f.err)}, {2});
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
    engine::files::FileError error;
    std::optional<std::string> text =
        engine::files::ReadBounded(std::string(filePath), kMaxFileBytes, &error);
    if (!text) {
        ReportFailure(FireMgrEnum::ReadFile, {error.code, error.message});
        return std::nullopt;
    }
    return Bytes(text->begin(), text->end());
}

bool FileMgr::SaveFile(std::span<const std::uint8_t> bytes, std::string_view path) {
    engine::Log::Info("FileMgr: SaveFile Path:{}", path);
    const std::string_view data(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    if (auto failure = engine::files::WriteAtomically(std::string(path), data)) {
        ReportFailure(FireMgrEnum::SaveFile, {failure->code, failure->message});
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
