// Graphic: the base of everything a canvas draws (Image, Text). It owns the object's geometry in
// local space, rebuilt only when the graphic or its rectangle's size changed, and its colour;
// raycastTarget makes it catch pointer events. Selectables tint it without touching its colour.
#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/math/Color.h"
#include "engine/core/math/Vector2.h"
#include "engine/ui/Transient.h"
#include "engine/ui/UiMesh.h"

namespace engine {

class Canvas;
class RectTransform;
class Texture;

class Graphic : public Behaviour {
public:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    Color color() const { return color_; }
    void color(Color c) { color_ = c; }
    bool raycastTarget() const { return raycastTarget_; }
    void raycastTarget(bool on) { raycastTarget_ = on; }

    RectTransform* rectTransform() const;
    /// The nearest canvas above (or on) this object; null outside a canvas.
    Canvas* canvas() const;

    /// The texture the geometry samples; null draws it in plain colour.
    virtual Texture* mainTexture() const { return nullptr; }
    /// The geometry for a canvas drawn at `canvasScale` screen pixels per unit.
    const UiMesh& GetMesh(float canvasScale);
    /// Asks for the geometry to be built again before the next draw.
    void SetVerticesDirty() { dirty_.value.value = true; }
    /// Whether a screen point hits this graphic (its rectangle by default).
    virtual bool Raycast(Vector2 screenPoint) const;

    /// Colour transitions of selectables: a multiplier fading to `target` over `duration`
    /// seconds of unscaled (or scaled) time; 0 applies it at once.
    void CrossFadeColor(Color target, float duration, bool ignoreTimeScale = true);
    /// The transition multiplier now.
    Color CurrentTint() const;

    /// The graphic's place in this frame's draw order (the UI system sets it; -1 if not drawn).
    int drawIndex() const { return drawIndex_.value.value; }
    void drawIndex(int i) { drawIndex_.value.value = i; }

protected:
    /// Fills `mesh` (already cleared) in local space; `canvasScale` is for pixel-exact text.
    virtual void OnPopulateMesh(UiMesh& mesh, float canvasScale);

private:
    friend void RegisterUiTypes();

    Color color_ = Color::white();
    bool raycastTarget_ = true;

    Transient<UiMesh> mesh_;
    struct Dirty {
        bool value = true;
    };
    Transient<Dirty> dirty_;
    Transient<std::uint64_t> builtSize_;
    Transient<float> builtScale_;
    Transient<const RectTransform*> builtFor_;
    struct Fade {
        Color from = Color::white();
        Color to = Color::white();
        double start = 0.0;
        float duration = 0.0f;
        bool unscaled = true;
    };
    Transient<Fade> fade_;
    struct Index {
        int value = -1;
    };
    Transient<Index> drawIndex_;
};

}  // namespace engine
