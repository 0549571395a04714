// OptionChecks: the command-line checks that need more than the text of one option — the assets
// folder the run will read, its build list and scene names, and the screenshot's file type.
#pragma once

#include <string>
#include <vector>

namespace app {

/// The assets folder a run reads: `given` (--assets), else $LR_ASSETS, else the source tree's
/// assets/ (the world's own default).
std::string ResolveAssetsDir(const std::string& given);
/// The scenes of an assets folder: the names of Scenes/*.json without the build list, sorted.
std::vector<std::string> SceneNames(const std::string& assetsDir);

/// Each returns what is wrong (for a "lanerunner: " line), or empty when all is well.
/// `given`: the folder came from --assets (the message names the option).
std::string CheckBuildList(const std::string& assetsDir, bool given);
std::string CheckScene(const std::string& assetsDir, const std::string& scene);
/// Only PNG is written, so a name promising anything else is refused rather than misleading.
std::string CheckScreenshotName(const std::string& path);

}  // namespace app
