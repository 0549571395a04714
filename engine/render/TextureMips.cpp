/*
 * Shrinks an image by averaging 2x2 blocks, channel by channel; Texture2D::Upload calls it
 * repeatedly, feeding each level back in as the next source.
 */
#include "engine/render/TextureMips.h"

#include <algorithm>
#include <cstddef>

namespace engine::mips {

// src must not point into dst, whose storage the resize may move.
void Halve(const std::uint8_t* src, int width, int height, int bytesPerTexel,
           std::vector<std::uint8_t>& dst) {
    const int w = NextSize(width);
    const int h = NextSize(height);
    const std::size_t bpp = static_cast<std::size_t>(bytesPerTexel);
    const std::size_t srcRow = static_cast<std::size_t>(width) * bpp;
    dst.resize(static_cast<std::size_t>(w) * h * bpp);
    for (int y = 0; y < h; ++y) {
        const std::uint8_t* row0 = src + srcRow * static_cast<std::size_t>(2 * y);
        // The min matters for a height of 1, where row 0 is averaged with itself.
        const std::uint8_t* row1 =
            src + srcRow * static_cast<std::size_t>(std::min(2 * y + 1, height - 1));
        std::uint8_t* out = dst.data() + static_cast<std::size_t>(y) * w * bpp;
        for (int x = 0; x < w; ++x) {
            const std::size_t a = static_cast<std::size_t>(2 * x) * bpp;
            const std::size_t b = static_cast<std::size_t>(std::min(2 * x + 1, width - 1)) * bpp;
            for (std::size_t c = 0; c < bpp; ++c) {
                const unsigned sum = row0[a + c] + row0[b + c] + row1[a + c] + row1[b + c];
                // Adding 2 rounds to nearest: 10, 10, 11, 11 sum to 42 and give 44 >> 2 = 11.
                out[static_cast<std::size_t>(x) * bpp + c] =
                    static_cast<std::uint8_t>((sum + 2) >> 2);
            }
        }
    }
}

}  // namespace engine::mips
