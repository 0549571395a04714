// ImageGeometry: the quads an Image draws — the sprite stretched over its rectangle, optionally
// keeping the sprite's aspect, or cut by a fill (horizontal, vertical or radial) to show
// `fillAmount` of it. Pure functions of the inputs, so gauges are testable without a GPU.
#pragma once

#include "engine/core/math/Color.h"
#include "engine/core/math/Rect.h"
#include "engine/core/math/Vector2.h"
#include "engine/core/math/Vector4.h"
#include "engine/ui/UiMesh.h"

namespace engine {

enum class ImageType { Simple, Sliced, Tiled, Filled };
enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

/// fillOrigin values per method.
struct FillOrigin {
    enum Horizontal { Left = 0, Right = 1 };
    enum Vertical { Bottom = 0, Top = 1 };
    enum Radial90 { BottomLeft = 0, TopLeft = 1, TopRight = 2, BottomRight = 3 };
    enum Radial180 { Bottom180 = 0, Left180 = 1, Top180 = 2, Right180 = 3 };
    enum Radial360 { Bottom360 = 0, Right360 = 1, Top360 = 2, Left360 = 3 };
};

struct ImageGeometryInput {
    Rect rect;                  ///< the RectTransform's local rectangle
    Rect uv{0, 0, 1, 1};        ///< the sprite's part of its texture
    Vector2 spriteSize;         ///< pixels; zero when there is no sprite
    Vector2 pivot{0.5f, 0.5f};  ///< where a preserved-aspect image sits in its rectangle
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;
    float fillAmount = 1.0f;
    bool fillClockwise = true;
    bool preserveAspect = false;
    /// Sliced images: the unstretched edges in the rectangle's units (x left, y bottom,
    /// z right, w top), and the same edges as fractions of the sprite's uv rectangle.
    Vector4 border;
    Vector4 borderUv;
};

/// Appends the image's quads to `out`.
void BuildImageGeometry(const ImageGeometryInput& in, UiMesh& out);

/// The part of `rect` an image keeping `spriteSize`'s aspect covers, placed by `pivot`.
Rect PreserveAspect(Rect rect, Vector2 spriteSize, Vector2 pivot);

}  // namespace engine
