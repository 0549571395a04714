/*
 * Answers the questions about the command line that depend on the environment or the disk. The
 * folder ResolveAssetsDir picks is what CheckBuildList and CheckScene then look into, and
 * SceneNames gives CheckScene its candidates. Nothing is cached, so each call sees the folder as
 * it is at that moment.
 */
#include "app/OptionChecks.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace app {
namespace {

namespace fs = std::filesystem;

// Kept without its extension: SceneNames compares it with a file's stem, while CheckBuildList
// appends ".json".
constexpr const char* kBuildList = "BuildSettings";

std::string Join(const std::vector<std::string>& names) {
    std::string out;
    for (const std::string& n : names) {
        out += (out.empty() ? "" : ", ") + n;
    }
    return out;
}

}  // namespace

std::string ResolveAssetsDir(const std::string& given) {
    if (!given.empty()) {
        return given;
    }
    // A variable that is set but empty counts as unset and falls through to the source tree.
    if (const char* env = std::getenv("LR_ASSETS"); env && *env) {
        return env;
    }
    return std::string(LR_SOURCE_DIR) + "/assets";
}

std::vector<std::string> SceneNames(const std::string& assetsDir) {
    std::vector<std::string> names;
    std::error_code ec;
    // With the error code, a folder that cannot be opened gives an empty range, so the result is
    // an empty list.
    for (const auto& entry : fs::directory_iterator(fs::path(assetsDir) / "Scenes", ec)) {
        const fs::path& p = entry.path();
        if (entry.is_regular_file(ec) && p.extension() == ".json" && p.stem() != kBuildList) {
            names.push_back(p.stem().string());
        }
    }
    // Directory order is unspecified; sorting keeps the list in CheckScene's message stable.
    std::sort(names.begin(), names.end());
    return names;
}

std::string CheckBuildList(const std::string& assetsDir, bool given) {
    fs::path list = fs::path(assetsDir) / "Scenes" / (std::string(kBuildList) + ".json");
    std::error_code ec;
    if (fs::is_regular_file(list, ec)) {
        return {};
    }
    std::string where = given ? "--assets " + assetsDir : "the assets folder " + assetsDir;
    return where + " has no build list (" + list.string() + " is missing)";
}

std::string CheckScene(const std::string& assetsDir, const std::string& scene) {
    if (scene.empty()) {
        return {};
    }
    std::vector<std::string> names = SceneNames(assetsDir);
    // The match is exact: case counts, and a name typed with ".json" is not found.
    if (std::find(names.begin(), names.end(), scene) != names.end()) {
        return {};
    }
    if (names.empty()) {
        return "--scene " + scene + ": " + assetsDir + "/Scenes holds no scene";
    }
    return "--scene " + scene + ": no such scene; the scenes are " + Join(names);
}

std::string CheckScreenshotName(const std::string& path) {
    if (path.empty()) {
        return {};
    }
    // Only the part from the last dot counts: "a.b.PNG" passes once lowered, while "shot" and a
    // bare ".png" have no extension and are refused.
    std::string ext = fs::path(path).extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (ext == ".png") {
        return {};
    }
    return "--screenshot " + path + ": screenshots are PNG images, so the name must end in .png";
}

}  // namespace app
