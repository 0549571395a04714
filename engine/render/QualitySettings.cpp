/*
 * Reads and changes the quality level and pixel light count kept in the current RenderRegistry.
 * Setting a level also overwrites the light count, so a count of one's own must be set after the
 * level.
 */
#include "engine/render/QualitySettings.h"

#include "engine/core/math/Mathf.h"
#include "engine/render/RenderRegistry.h"

namespace engine {
namespace {

// Indexed by level, one entry for each of names(); the two lists must keep the same length.
constexpr int kPixelLights[] = {0, 0, 1, 2, 3, 4};
constexpr int kMaxPixelLights = 8;

}  // namespace

const std::vector<std::string>& QualitySettings::names() {
    static const std::vector<std::string> kNames = {"Fastest", "Fast",      "Simple",
                                                    "Good",    "Beautiful", "Fantastic"};
    return kNames;
}

int QualitySettings::GetQualityLevel() {
    return RenderRegistry::Current().qualityLevel;
}

int QualitySettings::PixelLightsOfLevel(int level) {
    return kPixelLights[Mathf::Clamp(level, 0, static_cast<int>(std::size(kPixelLights)) - 1)];
}

void QualitySettings::SetQualityLevel(int level, bool /*applyExpensiveChanges*/) {
    auto& reg = RenderRegistry::Current();
    reg.qualityLevel = Mathf::Clamp(level, 0, static_cast<int>(names().size()) - 1);
    // Uses the clamped level: a request for 9 becomes 5 and sets 4 lights.
    reg.pixelLightCount = PixelLightsOfLevel(reg.qualityLevel);
}

int QualitySettings::pixelLightCount() {
    return RenderRegistry::Current().pixelLightCount;
}

// May go beyond what the levels set, up to the eight lights BindLights has room for.
void QualitySettings::pixelLightCount(int n) {
    RenderRegistry::Current().pixelLightCount = Mathf::Clamp(n, 0, kMaxPixelLights);
}

}  // namespace engine
