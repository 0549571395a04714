// TextureMips: the next smaller level of a mip chain, made on the CPU. Drivers that render in
// software (llvmpipe) build mips by drawing each level, which costs several times the upload of
// the image itself; a 2x2 box filter here gives the same levels for a fraction of that.
#pragma once

#include <cstdint>
#include <vector>

namespace engine::mips {

/// The size of the level below one of `size` texels along a side: half, rounded down, at least 1.
inline int NextSize(int size) {
    return size > 1 ? size / 2 : 1;
}

/// Writes into `dst` the level below `src` (`width` x `height` texels of `bytesPerTexel` bytes,
/// rows packed): each texel the rounded mean of the 2x2 block above it. As the sizes round down,
/// an odd last row or column is left out; a side of one texel stays one texel.
void Halve(const std::uint8_t* src, int width, int height, int bytesPerTexel,
           std::vector<std::uint8_t>& dst);

}  // namespace engine::mips
