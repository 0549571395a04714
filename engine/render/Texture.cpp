/*
 * Turns the filter and wrap settings into GL parameters for whichever texture is bound to
 * GL_TEXTURE_2D, so the caller must bind it first.
 */
#include "engine/render/Texture.h"

#include "engine/render/GlUtil.h"

namespace engine {

void Texture::ApplySampler(bool hasMips) {
    GLint minF = GL_LINEAR;
    GLint magF = GL_LINEAR;
    if (filter_ == FilterMode::Point) {
        // A mipmap filter on a texture without its mip levels leaves it incomplete, hence the
        // plain filters.
        minF = hasMips ? GL_NEAREST_MIPMAP_NEAREST : GL_NEAREST;
        magF = GL_NEAREST;
    } else if (hasMips) {
        minF =
            filter_ == FilterMode::Trilinear ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR_MIPMAP_NEAREST;
    }
    GLint wrap = wrap_ == TextureWrapMode::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minF);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, magF);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    samplerDirty_ = false;
}

}  // namespace engine
