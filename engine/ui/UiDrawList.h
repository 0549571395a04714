// UiDrawList: one frame of UI drawing in screen pixels (origin bottom-left) — quads grouped into
// commands by texture and scissor — built without the GPU and handed to the renderer's 2D
// overlay. Reused from frame to frame, so a steady frame allocates nothing.
#pragma once

#include <optional>
#include <vector>

#include "engine/core/math/Color.h"
#include "engine/core/math/Rect.h"
#include "engine/core/math/Vector2.h"

namespace engine {

class Draw2D;
class Texture;

struct UiDrawVertex {
    Vector2 position;
    Vector2 uv;
    Color color;
};

struct UiDrawCommand {
    Texture* texture = nullptr;  ///< null: plain colour
    std::optional<Rect> scissor;
    size_t firstVertex = 0;
    size_t vertexCount = 0;  ///< four per quad
};

class UiDrawList {
public:
    UiDrawList();
    void Clear();
    void SetScissor(std::optional<Rect> scissor) { scissor_ = scissor; }
    void AddQuad(const Vector2 positions[4], const Vector2 uvs[4], const Color colors[4],
                 Texture* texture);

    const std::vector<UiDrawVertex>& vertices() const { return vertices_; }
    const std::vector<UiDrawCommand>& commands() const { return commands_; }
    size_t quadCount() const { return vertices_.size() / 4; }

    /// Draws everything through the renderer's 2D overlay.
    void Submit(Draw2D& draw) const;

private:
    std::vector<UiDrawVertex> vertices_;
    std::vector<UiDrawCommand> commands_;
    std::optional<Rect> scissor_;
};

}  // namespace engine
