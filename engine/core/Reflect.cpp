/*
 * Holds the non-template JSON readers behind the field codecs, for float arrays and colours. Each
 * reports a mismatch through the LoadContext and returns false.
 */
#include "engine/core/Reflect.h"

#include <cstdio>

namespace engine::detail {

std::string JsonTypeName(const Json& j) {
    return j.type_name();
}

bool ReadFloats(const Json& j, float* out, int n, LoadContext& ctx) {
    if (!j.is_array() || static_cast<int>(j.size()) != n) {
        ctx.Error("expected an array of " + std::to_string(n) + " numbers");
        return false;
    }
    for (int i = 0; i < n; ++i) {
        if (!j[static_cast<size_t>(i)].is_number()) {
            ctx.Error("expected an array of " + std::to_string(n) + " numbers");
            return false;
        }
        // Elements are written as they pass, so a failure part-way leaves earlier ones changed;
        // callers read into a temporary array.
        out[i] = j[static_cast<size_t>(i)].get<float>();
    }
    return true;
}

bool ReadColor(const Json& j, Color& out, LoadContext& ctx) {
    if (j.is_string()) {
        const std::string s = j.get<std::string>();
        unsigned r = 0, g = 0, b = 0, a = 255;
        int n = 0;
        bool ok = !s.empty() && s[0] == '#' && (s.size() == 7 || s.size() == 9);
        if (ok) {
            // The number of pairs converted must suit the length: "#FF8000" yields 3 and keeps a
            // at 255, giving about (1, 0.5, 0, 1).
            n = std::sscanf(s.c_str() + 1, "%2x%2x%2x%2x", &r, &g, &b, &a);
            ok = n == (s.size() == 7 ? 3 : 4);
        }
        if (!ok) {
            ctx.Error("expected a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
            return false;
        }
        out = {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
        return true;
    }
    if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
        // Alpha starts at 1 for the three-element form.
        float f[4] = {0, 0, 0, 1};
        if (!ReadFloats(j, f, static_cast<int>(j.size()), ctx)) {
            return false;
        }
        out = {f[0], f[1], f[2], f[3]};
        return true;
    }
    ctx.Error("expected a colour [r, g, b, a] or \"#RRGGBB\"");
    return false;
}

}  // namespace engine::detail
