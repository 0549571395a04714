/*
 * Turns a sprite and its fill settings into geometry for Graphic's cached mesh. Setters mark the
 * mesh dirty only on a real change, so assigning the same value every frame costs no rebuild.
 * OnPopulateMesh later gathers the state into one input for BuildImageGeometry.
 */
#include "engine/ui/Image.h"

#include <cmath>

#include "engine/core/math/Mathf.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Image::sprite(Sprite* s) {
    if (sprite_.get() != s) {
        sprite_ = s;
        SetVerticesDirty();
        // An inactive image skips this; OnEnable does it later.
        if (isActiveAndEnabled()) {
            DecodeSoon();
        }
    }
}

void Image::OnEnable() {
    // The base call registers the image for drawing.
    Graphic::OnEnable();
    DecodeSoon();
}

void Image::DecodeSoon() const {
    if (Sprite* s = sprite_.get()) {
        if (Texture2D* t = s->texture()) {
            t->DecodeInBackground();
        }
    }
}

void Image::type(ImageType t) {
    if (type_ != t) {
        type_ = t;
        SetVerticesDirty();
    }
}

void Image::fillMethod(FillMethod m) {
    if (fillMethod_ != m) {
        fillMethod_ = m;
        SetVerticesDirty();
    }
}

// Stored as given; radial fills wrap it into 0..3, so -1 acts as 3.
void Image::fillOrigin(int o) {
    if (fillOrigin_ != o) {
        fillOrigin_ = o;
        SetVerticesDirty();
    }
}

void Image::fillAmount(float a) {
    // NaN and both infinities become 0. A stored NaN would differ from itself and dirty the mesh
    // on every call.
    a = std::isfinite(a) ? Mathf::Clamp01(a) : 0.0f;
    if (fillAmount_ != a) {
        fillAmount_ = a;
        SetVerticesDirty();
    }
}

void Image::fillClockwise(bool on) {
    if (fillClockwise_ != on) {
        fillClockwise_ = on;
        SetVerticesDirty();
    }
}

void Image::preserveAspect(bool on) {
    if (preserveAspect_ != on) {
        preserveAspect_ = on;
        SetVerticesDirty();
    }
}

void Image::SetNativeSize() {
    Sprite* s = sprite_.get();
    RectTransform* rt = rectTransform();
    if (s && rt) {
        // The anchors are brought together first, so that sizeDelta is the whole size and not an
        // addition to the anchors' span.
        rt->anchorMax(rt->anchorMin());
        rt->sizeDelta(s->rect().size());
    }
}

Texture* Image::mainTexture() const {
    Sprite* s = sprite_.get();
    return s ? s->texture() : nullptr;
}

void Image::OnPopulateMesh(UiMesh& mesh, float) {
    const RectTransform* rt = rectTransform();
    if (!rt) {
        return;
    }
    ImageGeometryInput in;
    in.rect = rt->rect();
    in.pivot = rt->pivot();
    if (Sprite* s = sprite_.get()) {
        in.uv = s->uvRect();
        in.spriteSize = s->rect().size();
        // Sprite pixels to UI units: 100 pixels per unit is one pixel per unit of the canvas's
        // reference size (a @2x sprite says 200 and keeps its edges at the same size on screen).
        const Vector4 px = s->border();
        // At 200 pixels per unit this is 0.5, so a 20 pixel border takes 10 units.
        const float unitsPerPixel = 100.0f / s->pixelsPerUnit();
        in.border = {px.x * unitsPerPixel, px.y * unitsPerPixel, px.z * unitsPerPixel,
                     px.w * unitsPerPixel};
        const Vector2 size = in.spriteSize;
        // The texture fractions use raw sprite pixels, not units: 20 of 100 pixels is 0.2. An
        // empty sprite keeps the default and avoids dividing by zero.
        if (size.x > 0.0f && size.y > 0.0f) {
            in.borderUv = {px.x / size.x, px.y / size.y, px.z / size.x, px.w / size.y};
        }
    }
    in.type = type_;
    in.fillMethod = fillMethod_;
    in.fillOrigin = fillOrigin_;
    in.fillAmount = fillAmount_;
    in.fillClockwise = fillClockwise_;
    in.preserveAspect = preserveAspect_;
    BuildImageGeometry(in, mesh);
}

}  // namespace engine
