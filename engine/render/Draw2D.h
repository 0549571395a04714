// Draw2D: batched 2D drawing in screen pixels (origin bottom-left) for overlays such as the UI:
// coloured and textured quads, sprites, and a scissor rectangle. Quads with the same texture
// and scissor go out in one draw call.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/math/Color.h"
#include "engine/core/math/Rect.h"
#include "engine/core/math/Vector2.h"
#include "engine/render/StreamBuffer.h"

namespace engine {

class Texture;
class Sprite;
class Shader;

class Draw2D {
public:
    Draw2D() = default;
    ~Draw2D();
    Draw2D(const Draw2D&) = delete;
    Draw2D& operator=(const Draw2D&) = delete;

    /// Starts drawing onto the currently bound target of the given size.
    /// `shader` draws the quads (the sprite shader); `white` stands in for "no texture".
    void Begin(int width, int height, Shader* shader, Texture* white);
    /// Draws what is pending.
    void End() { Flush(); }

    int width() const { return width_; }
    int height() const { return height_; }

    /// Limits drawing to a rectangle in screen pixels; nullopt draws everywhere.
    void SetScissor(std::optional<Rect> r);
    std::optional<Rect> scissor() const { return scissor_; }

    void DrawRect(Rect r, Color c);
    /// `uv` is the part of the texture to show (0..1, origin bottom-left).
    void DrawTexture(Rect r, Texture* texture, Color tint = Color::white(), Rect uv = {0, 0, 1, 1});
    void DrawSprite(Rect r, const Sprite& sprite, Color tint = Color::white());
    /// A free quad: corners bottom-left, top-left, top-right, bottom-right.
    void DrawQuad(const Vector2 corners[4], const Vector2 uvs[4], const Color colors[4],
                  Texture* texture);

    void Flush();
    /// How the quads' vertices reach the GPU (Copied under a threaded GL driver).
    void SetUpload(StreamBuffer::Upload upload) { stream_.SetUpload(upload); }
    /// Draw calls since Begin.
    int drawCalls() const { return drawCalls_; }

private:
    struct Vertex {
        float x, y, z;
        float nx, ny, nz;
        float u, v;
        float r, g, b, a;
    };
    void Use(Texture* texture);

    int width_ = 0;
    int height_ = 0;
    Ref<Shader> shader_;
    Ref<Texture> texture_;
    Texture* white_ = nullptr;
    std::optional<Rect> scissor_;
    std::vector<Vertex> vertices_;
    /// Each flush's vertices, in GPU memory made once (grown only for a bigger overlay).
    StreamBuffer stream_{512 * 1024};
    unsigned int vao_ = 0;
    unsigned int ebo_ = 0;
    size_t eboQuads_ = 0;
    int drawCalls_ = 0;
};

}  // namespace engine
