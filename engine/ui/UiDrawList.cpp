/*
 * Batches UI quads: AddQuad extends the last command while texture and scissor stay the same, and
 * Submit replays the commands in the order they were added, so draw order is kept.
 */
#include "engine/ui/UiDrawList.h"

#include "engine/render/Draw2D.h"

namespace engine {

UiDrawList::UiDrawList() {
    vertices_.reserve(1024);
    commands_.reserve(64);
}

void UiDrawList::Clear() {
    vertices_.clear();
    commands_.clear();
    scissor_.reset();
}

void UiDrawList::AddQuad(const Vector2 positions[4], const Vector2 uvs[4], const Color colors[4],
                         Texture* texture) {
    // Only the last command is compared, since joining an older one would reorder overlapping
    // quads; textures A, B, A give three commands.
    if (commands_.empty() || commands_.back().texture != texture ||
        commands_.back().scissor != scissor_) {
        commands_.push_back({texture, scissor_, vertices_.size(), 0});
    }
    for (int i = 0; i < 4; ++i) {
        vertices_.push_back({positions[i], uvs[i], colors[i]});
    }
    commands_.back().vertexCount += 4;
}

void UiDrawList::Submit(Draw2D& draw) const {
    Vector2 p[4];
    Vector2 uv[4];
    Color c[4];
    for (const UiDrawCommand& cmd : commands_) {
        draw.SetScissor(cmd.scissor);
        for (size_t v = cmd.firstVertex; v + 4 <= cmd.firstVertex + cmd.vertexCount; v += 4) {
            for (size_t k = 0; k < 4; ++k) {
                const UiDrawVertex& src = vertices_[v + k];
                p[k] = src.position;
                uv[k] = src.uv;
                c[k] = src.color;
            }
            draw.DrawQuad(p, uv, c, cmd.texture);
        }
    }
    // Leaves no clip behind for whatever draws next.
    draw.SetScissor(std::nullopt);
}

}  // namespace engine
