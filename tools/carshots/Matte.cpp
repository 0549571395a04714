/*
 * Recovers colour and transparency from two drawings of one view and shrinks the result. Each
 * output pixel sums a square block of samples, with colour weighted by coverage, and is divided
 * back to straight alpha at the end.
 */
#include "tools/carshots/Matte.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace carshots {

namespace {

struct Sum {
    double r = 0.0, g = 0.0, b = 0.0, a = 0.0;  // colour premultiplied by coverage
};

/// Coverage of one pixel from its two drawings: 1 minus the share of white that shows through.
double Coverage(engine::Color32 black, engine::Color32 white) {
    // Averaged over the three channels. A pixel of 100 over black and 151 over white lets 51 / 255
    // = 0.2 through, so its coverage is 0.8. The clamp absorbs a white view that is darker than
    // the black one.
    const double through =
        ((white.r - black.r) + (white.g - black.g) + (white.b - black.b)) / (3.0 * 255.0);
    return std::clamp(1.0 - through, 0.0, 1.0);
}

std::uint8_t Byte(double v) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0, 255.0)));
}

}  // namespace

Picture Matte(const std::vector<engine::Color32>& overBlack,
              const std::vector<engine::Color32>& overWhite, int width, int height, int shrink) {
    Picture out;
    const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    // A refusal is a Picture with no pixels, which ShootCar tests for. Sides smaller than `shrink`
    // would give a picture of zero size.
    if (shrink < 1 || width < shrink || height < shrink || overBlack.size() != count ||
        overWhite.size() != count) {
        return out;
    }
    out.width = width / shrink;
    out.height = height / shrink;
    out.pixels.resize(static_cast<std::size_t>(out.width) * out.height);
    const double samples = static_cast<double>(shrink) * shrink;
    for (int y = 0; y < out.height; ++y) {
        for (int x = 0; x < out.width; ++x) {
            Sum s;
            for (int sy = 0; sy < shrink; ++sy) {
                for (int sx = 0; sx < shrink; ++sx) {
                    const std::size_t i = static_cast<std::size_t>(y * shrink + sy) * width +
                                          static_cast<std::size_t>(x * shrink + sx);
                    // Over black, a pixel holds its colour already multiplied by its coverage.
                    s.r += overBlack[i].r;
                    s.g += overBlack[i].g;
                    s.b += overBlack[i].b;
                    s.a += Coverage(overBlack[i], overWhite[i]);
                }
            }
            engine::Color32& p = out.pixels[static_cast<std::size_t>(y) * out.width + x];
            // Nothing was drawn in the whole block; dividing by its coverage would be a division
            // by zero.
            if (s.a <= 0.0) {
                p = {0, 0, 0, 0};
                continue;
            }
            // Colour is divided by coverage, alpha by the sample count, so empty samples thin an
            // edge without darkening it. With shrink 2, one solid sample of red 200 and three
            // empty ones give red 200 and alpha 255 / 4, rounded to 64.
            p = {Byte(s.r / s.a), Byte(s.g / s.a), Byte(s.b / s.a), Byte(s.a / samples * 255.0)};
        }
    }
    return out;
}

}  // namespace carshots
