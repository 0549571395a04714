// QualitySettings: named quality levels of the current world and what they set (the number of
// per-pixel point and spot lights). pixelLightCount may also be changed on its own.
#pragma once

#include <string>
#include <vector>

namespace engine {

struct QualitySettings {
    /// "Fastest", "Fast", "Simple", "Good", "Beautiful", "Fantastic".
    static const std::vector<std::string>& names();
    static int GetQualityLevel();
    /// Out-of-range levels are clamped; applies the level's pixel light count.
    static void SetQualityLevel(int level, bool applyExpensiveChanges = true);
    /// Point and spot lights lighting each object per pixel (0..8); the directional light
    /// is always drawn.
    static int pixelLightCount();
    static void pixelLightCount(int n);
    /// The pixel light count a level sets.
    static int PixelLightsOfLevel(int level);
};

}  // namespace engine
