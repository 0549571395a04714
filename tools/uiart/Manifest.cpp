/*
 * Turns a list of sprite recipes into JSON on disk in two forms: one manifest for the sprites
 * under a path prefix, and one small settings file per scale for each bordered sprite. Both
 * writers print a failed open to stderr, and both count a failing fclose as an error, since
 * buffered text may reach the disk only then.
 */
#include "tools/uiart/Manifest.h"

#include <cstdio>

namespace uiart {

namespace {

std::string Escaped(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
        }
        out += c;
    }
    return out;
}

}  // namespace

bool WriteManifest(const std::string& file, const std::vector<SpriteRecipe>& sprites,
                   const std::string& prefix) {
    std::FILE* f = std::fopen(file.c_str(), "w");
    if (!f) {
        std::fprintf(stderr, "uiart: cannot write %s\n", file.c_str());
        return false;
    }
    std::fprintf(f,
                 "{\n  \"about\": \"UI sprites drawn by tools/uiart. size and border are base "
                 "pixels; the @2x file doubles them. border: unstretched edges for 9-slice "
                 "drawing (left, bottom, right, top).\",\n  \"sprites\": [\n");
    bool first = true;
    for (const SpriteRecipe& s : sprites) {
        // Searching from position 0 only makes this a starts-with test; an empty prefix lets every
        // sprite through.
        if (s.path.rfind(prefix, 0) != 0) {
            continue;
        }
        // The separator is written before an entry, and `first` is cleared only after one is
        // written, so skipped sprites leave no stray comma.
        std::fprintf(f, "%s    {\"path\": \"%s\", \"size\": [%d, %d], \"scales\": [",
                     first ? "" : ",\n", s.path.c_str(), s.width, s.height);
        for (std::size_t i = 0; i < s.scales.size(); ++i) {
            std::fprintf(f, "%s%d", i ? ", " : "", s.scales[i]);
        }
        std::fprintf(f, "]");
        if (s.border.Any()) {
            std::fprintf(f,
                         ", \"border\": {\"left\": %d, \"bottom\": %d, \"right\": %d, \"top\": %d}",
                         s.border.left, s.border.bottom, s.border.right, s.border.top);
        }
        std::fprintf(f, ", \"use\": \"%s\"}", Escaped(s.use).c_str());
        first = false;
    }
    std::fprintf(f, "\n  ]\n}\n");
    return std::fclose(f) == 0;
}

bool WriteSpriteSettings(const std::string& resourcesDir,
                         const std::vector<SpriteRecipe>& sprites) {
    for (const SpriteRecipe& s : sprites) {
        if (!s.border.Any()) {
            continue;
        }
        for (int scale : s.scales) {
            // Any scale other than 1 takes the @2x name.
            const std::string file =
                resourcesDir + "/" + s.path + (scale == 1 ? "" : "@2x") + ".sprite.json";
            std::FILE* f = std::fopen(file.c_str(), "w");
            if (!f) {
                std::fprintf(stderr, "uiart: cannot write %s\n", file.c_str());
                return false;
            }
            // Edges and pixels per unit grow together: a 12 px edge at scale 2 becomes 24 at 200
            // per unit, still 0.12 units.
            std::fprintf(f, "{\"border\": [%d, %d, %d, %d], \"pixelsPerUnit\": %d}\n",
                         s.border.left * scale, s.border.bottom * scale, s.border.right * scale,
                         s.border.top * scale, 100 * scale);
            if (std::fclose(f) != 0) {
                return false;
            }
        }
    }
    return true;
}

}  // namespace uiart
