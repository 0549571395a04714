/*
 * Reads and writes whole files through the engine's file helpers and turns each failure into a log
 * line and an analytics event. A write must first pass InsideSdkFolders, which resolves the path
 * and compares its parent with the persistent data folder and the cache folder. Reads have no such
 * folder check. Failures carry an errno value, which ErrorTypeName maps to the name that is
 * reported.
 */
#include "sdk/core/Tools/FileMgr.h"

#include <cerrno>
#include <filesystem>
#include <system_error>

#include "engine/core/FileIO.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "sdk/core/Analytics/Analytics.h"
#include "sdk/core/Tools/SdkTools.h"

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

namespace fs = std::filesystem;

// `dir` and `path` with every symbolic link resolved, so that a link cannot lead outside.
bool Within(const fs::path& path, const fs::path& dir, bool directly) {
    std::error_code ec;
    const fs::path d = fs::weakly_canonical(dir, ec);
    if (ec || d.empty()) {
        return false;
    }
    // Compares whole path elements, not characters: for `/data/app`, the path `/data/app/a/b`
    // gives `a/b` and is inside, while `/data/app2` gives `../app2` and is outside. The folder
    // itself gives `.`, and an empty result means no relation could be formed.
    const fs::path rel = path.lexically_relative(d);
    if (rel.empty()) {
        return false;
    }
    if (directly) {
        return rel == ".";
    }
    return *rel.begin() != "..";
}

}  // namespace

bool FileMgr::InsideSdkFolders(std::string_view path) {
    std::error_code ec;
    // The weakly canonical form accepts a file that does not exist yet: the part that exists has
    // its links resolved, the rest is normalised as text.
    const fs::path target = fs::weakly_canonical(fs::absolute(fs::path(path), ec), ec);
    if (ec || !engine::files::IsPlainFileName(target.filename().string())) {
        return false;
    }
    const fs::path parent = target.parent_path();
    // The cache holds bare names only: its sub-folders (the preference store's among them)
    // are not the SDK's to write.
    const std::string cached = SdkTools::PathForFile("x");
    return Within(parent, engine::Application::persistentDataPath(), false) ||
           (!cached.empty() && Within(parent, fs::path(cached).parent_path(), true));
}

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
        // Any code not listed, 0 included, is reported as a general IOError.
        default:
            return "IOError";
    }
}

bool FileMgr::Exists(std::string_view path) {
    std::error_code ec;
    // The error-code overload makes a failed lookup answer false instead of throwing. A folder
    // also answers false.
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
    // An empty text becomes an empty Bytes, which is still a value and so differs from a failed
    // read.
    return Bytes(text->begin(), text->end());
}

bool FileMgr::SaveFile(std::span<const std::uint8_t> bytes, std::string_view path) {
    engine::Log::Info("FileMgr: SaveFile Path:{}", path);
    // Checked before anything is written. EACCES is chosen so that ErrorTypeName yields
    // AccessDenied.
    if (!InsideSdkFolders(path)) {
        ReportFailure(
            FireMgrEnum::SaveFile,
            {EACCES, "refusing to write outside the SDK's folders: " + std::string(path)});
        return false;
    }
    const std::string_view data(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    // The helper returns a value on failure, so entering this branch means the write did not
    // succeed.
    if (auto failure = engine::files::WriteAtomically(std::string(path), data)) {
        ReportFailure(FireMgrEnum::SaveFile, {failure->code, failure->message});
        return false;
    }
    return true;
}

bool FileMgr::SaveFile(std::string_view text, std::string_view path) {
    // Views the characters as bytes without copying and goes through the same folder check.
    return SaveFile(std::span<const std::uint8_t>(
                        reinterpret_cast<const std::uint8_t*>(text.data()), text.size()),
                    path);
}

}  // namespace BriskSDK::Tools
