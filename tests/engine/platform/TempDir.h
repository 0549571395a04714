// TempDir: a fresh directory for one test, removed with everything in it afterwards.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace engine::testing {

class TempDir {
public:
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "lr-platform-XXXXXX");
        // mkdtemp replaces the trailing XXXXXX in the string's own buffer, so pattern must be
        // writable and holds the real directory name afterwards.
        if (mkdtemp(pattern.data()) != nullptr) {
            path_ = pattern;
        }
    }
    ~TempDir() {
        std::error_code ec;
        // The error_code overload reports failure through ec, which is ignored, instead of
        // throwing filesystem_error out of a destructor.
        std::filesystem::remove_all(path_, ec);
    }
    // A copy would delete the same directory when destroyed, while the other object still used it.
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

}  // namespace engine::testing
