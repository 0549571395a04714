/*
 * Cuts a sprite's rectangle to its texture once, at creation, and turns it into texture
 * coordinates on request from the texture's current size.
 */
#include "engine/render/Sprite.h"

#include <algorithm>

namespace engine {

std::unique_ptr<Sprite> Sprite::Create(Texture2D* texture, Rect rect, Vector2 pivot,
                                       float pixelsPerUnit) {
    std::unique_ptr<Sprite> s(new Sprite());
    s->texture_ = texture;
    if (texture) {
        float x0 = std::clamp(rect.x, 0.0f, static_cast<float>(texture->width()));
        float y0 = std::clamp(rect.y, 0.0f, static_cast<float>(texture->height()));
        // The lower bound x0 keeps the width from going negative. On a texture 64 wide, x 50 and
        // width 30 give x1 = 64, a width of 14.
        float x1 = std::clamp(rect.xMax(), x0, static_cast<float>(texture->width()));
        float y1 = std::clamp(rect.yMax(), y0, static_cast<float>(texture->height()));
        rect = Rect::MinMax(x0, y0, x1, y1);
        s->name(texture->name());
    }
    s->rect_ = rect;
    s->pivot_ = pivot;
    // Zero, negative and NaN values fall back to 100.
    s->pixelsPerUnit_ = pixelsPerUnit > 0.0f ? pixelsPerUnit : 100.0f;
    return s;
}

Rect Sprite::uvRect() const {
    Texture2D* t = texture_.get();
    if (!t) {
        return {0, 0, 1, 1};
    }
    float w = static_cast<float>(t->width());
    float h = static_cast<float>(t->height());
    return {rect_.x / w, rect_.y / h, rect_.width / w, rect_.height / h};
}

}  // namespace engine
