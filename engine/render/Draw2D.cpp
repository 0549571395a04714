/*
 * Collects quads in a CPU list and sends them to OpenGL in batches. Begin resets the state, the
 * draw methods all end in DrawQuad, and a change of texture or scissor flushes what is pending
 * first, so quads appear in the order they were issued. End must follow the last quad, or the
 * final batch is never drawn. The index buffer is kept between batches and grows when needed.
 */
#include "engine/render/Draw2D.h"

#include <algorithm>

#include "engine/render/GlUtil.h"
#include "engine/render/Shader.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

namespace engine {

Draw2D::~Draw2D() {
    if (vao_ && gl::ContextReady()) {
        glDeleteVertexArrays(1, &vao_);
        glDeleteBuffers(1, &ebo_);
    }
}

void Draw2D::Begin(int width, int height, Shader* shader, Texture* white) {
    white_ = white;
    width_ = width;
    height_ = height;
    shader_ = shader;
    texture_ = nullptr;
    scissor_.reset();
    vertices_.clear();
    drawCalls_ = 0;
}

void Draw2D::SetScissor(std::optional<Rect> r) {
    if (r == scissor_) {
        return;
    }
    // The pending quads were issued under the old rectangle, so they must be drawn before it is
    // replaced.
    Flush();
    scissor_ = r;
}

void Draw2D::Use(Texture* texture) {
    // Plain rectangles use a null texture, so one placed between two textured quads splits them
    // into three draws.
    if (texture != texture_.get()) {
        Flush();
        texture_ = texture;
    }
}

void Draw2D::DrawRect(Rect r, Color c) {
    DrawTexture(r, nullptr, c);
}

void Draw2D::DrawTexture(Rect r, Texture* texture, Color tint, Rect uv) {
    const Vector2 corners[4] = {{r.x, r.y}, {r.x, r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.y}};
    const Vector2 uvs[4] = {
        {uv.x, uv.y}, {uv.x, uv.yMax()}, {uv.xMax(), uv.yMax()}, {uv.xMax(), uv.y}};
    const Color colors[4] = {tint, tint, tint, tint};
    DrawQuad(corners, uvs, colors, texture);
}

void Draw2D::DrawSprite(Rect r, const Sprite& sprite, Color tint) {
    DrawTexture(r, sprite.texture(), tint, sprite.uvRect());
}

void Draw2D::DrawQuad(const Vector2 corners[4], const Vector2 uvs[4], const Color colors[4],
                      Texture* texture) {
    Use(texture);
    for (int i = 0; i < 4; ++i) {
        const Color& c = colors[i];
        vertices_.push_back(
            {corners[i].x, corners[i].y, 0, 0, 0, -1, uvs[i].x, uvs[i].y, c.r, c.g, c.b, c.a});
    }
}

void Draw2D::Flush() {
    if (vertices_.empty()) {
        return;
    }
    Shader* shader = shader_.get();
    // Without a context or a usable program the quads are dropped, so they do not pile up or show
    // up in a later batch.
    if (!gl::ContextReady() || !shader || !shader->program()) {
        vertices_.clear();
        return;
    }
    size_t quads = vertices_.size() / 4;
    if (!vao_) {
        glGenVertexArrays(1, &vao_);
        glGenBuffers(1, &ebo_);
    }
    // Bound before the index buffer, because the vertex array records that binding and the later
    // draws rely on it.
    glBindVertexArray(vao_);
    if (quads > eboQuads_) {
        std::vector<std::uint32_t> idx;
        // At least doubles, so a slowly growing overlay seldom rebuilds the buffer. The indices
        // follow a fixed pattern, two triangles per quad (0 1 2 and 0 2 3, then 4 5 6 and 4 6 7),
        // so smaller batches reuse the same buffer.
        eboQuads_ = std::max(quads, eboQuads_ * 2);
        idx.reserve(eboQuads_ * 6);
        for (std::uint32_t q = 0; q < eboQuads_; ++q) {
            std::uint32_t b = q * 4;
            idx.insert(idx.end(), {b, b + 1, b + 2, b, b + 2, b + 3});
        }
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo_);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(idx.size() * 4), idx.data(),
                     GL_STATIC_DRAW);
    }
    // The vertices go to the next free part of the stream; the attributes point there.
    size_t base = stream_.Write(vertices_.data(), vertices_.size() * sizeof(Vertex));
    GLsizei stride = sizeof(Vertex);
    // Position, normal, texture coordinates and colour, counted in floats; these must match the
    // layout of Vertex.
    const GLint sizes[4] = {3, 3, 2, 4};
    const size_t offsets[4] = {0, 3, 6, 8};
    for (GLuint a = 0; a < 4; ++a) {
        glEnableVertexAttribArray(a);
        glVertexAttribPointer(a, sizes[a], GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(base + offsets[a] * sizeof(float)));
    }

    glUseProgram(shader->program());
    // Screen pixels to clip space; the model matrix is the constant identity attribute.
    float l = 0.0f;
    float r = static_cast<float>(width_);
    float b = 0.0f;
    float t = static_cast<float>(height_);
    // Maps 0..width and 0..height to -1..1: at width 800, x = 400 gives 400 * 2 / 800 - 1 = 0.
    const float ortho[16] = {
        2.0f / (r - l),     0, 0, 0, 0, 2.0f / (t - b), 0, 0, 0, 0, -1, 0, -(r + l) / (r - l),
        -(t + b) / (t - b), 0, 1};
    if (int loc = shader->Location(EngineUniform::ViewProj); loc >= 0) {
        glUniformMatrix4fv(loc, 1, GL_FALSE, ortho);
    }
    // Camera passes feed attributes 4 to 7 from a matrix buffer; with the arrays disabled, each
    // vertex reads these constant values instead.
    for (GLuint i = 0; i < 4; ++i) {
        glDisableVertexAttribArray(4 + i);
        glVertexAttrib4f(4 + i, i == 0 ? 1.f : 0.f, i == 1 ? 1.f : 0.f, i == 2 ? 1.f : 0.f,
                         i == 3 ? 1.f : 0.f);
    }
    // Sets neutral values: texture scale 1 with offset 0, and ones elsewhere, so the vertex
    // colours come through unchanged by tints.
    for (size_t i = 0; i < shader->properties().size(); ++i) {
        const ShaderProperty& p = shader->properties()[i];
        int loc = shader->PropertyLocation(i);
        if (p.type == ShaderPropertyType::Texture) {
            if (int st = shader->PropertyStLocation(i); st >= 0) {
                glUniform4f(st, 1, 1, 0, 0);
            }
        } else if (loc >= 0) {
            glUniform4f(loc, 1, 1, 1, 1);
        }
    }
    glActiveTexture(GL_TEXTURE0);
    Texture* tex = texture_.get();
    unsigned int id = tex ? tex->GetNativeTexture() : 0;
    // Also covers a texture that has no native id.
    if (!id && white_) {
        id = white_->GetNativeTexture();
    }
    glBindTexture(GL_TEXTURE_2D, id);
    if (scissor_) {
        glEnable(GL_SCISSOR_TEST);
        int x = static_cast<int>(scissor_->x);
        int y = static_cast<int>(scissor_->y);
        // glScissor rejects negative sizes, so an inverted rectangle becomes an empty one.
        glScissor(x, y, std::max(0, static_cast<int>(scissor_->width)),
                  std::max(0, static_cast<int>(scissor_->height)));
    } else {
        glDisable(GL_SCISSOR_TEST);
    }
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(quads * 6), GL_UNSIGNED_INT, nullptr);
    glDisable(GL_SCISSOR_TEST);
    ++drawCalls_;
    vertices_.clear();
}

}  // namespace engine
