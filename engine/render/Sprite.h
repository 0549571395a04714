// Sprite: a rectangle of a Texture2D with a pivot, drawn by the UI and sprite renderers.
#pragma once

#include <memory>

#include "engine/core/Ref.h"
#include "engine/core/math/Rect.h"
#include "engine/core/math/Vector2.h"
#include "engine/core/math/Vector4.h"
#include "engine/render/Texture2D.h"

namespace engine {

class Sprite final : public Object {
public:
    /// A sprite of `rect` (pixels, origin bottom-left) of the texture; `pivot` is normalised
    /// within the rect. The rect is clamped to the texture.
    static std::unique_ptr<Sprite> Create(Texture2D* texture, Rect rect, Vector2 pivot,
                                          float pixelsPerUnit = 100.0f);

    Texture2D* texture() const { return texture_.get(); }
    Rect rect() const { return rect_; }
    Vector2 pivot() const { return pivot_; }
    float pixelsPerUnit() const { return pixelsPerUnit_; }
    /// The rect in normalised texture coordinates.
    Rect uvRect() const;

    /// The edges a sliced (9-slice) image keeps unstretched, in the sprite's pixels: x left,
    /// y bottom, z right, w top. Zero: the sprite is stretched as a whole.
    Vector4 border() const { return border_; }
    void border(Vector4 b) { border_ = b; }

private:
    Sprite() = default;
    Ref<Texture2D> texture_;
    Rect rect_;
    Vector2 pivot_;
    float pixelsPerUnit_ = 100.0f;
    Vector4 border_;
};

}  // namespace engine
