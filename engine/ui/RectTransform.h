// RectTransform: the rectangle of a UI object, placed inside its parent's rectangle by anchors,
// a pivot, an anchored position and a size delta. It sits next to the object's Transform and
// drives the Transform's local x and y; moving the Transform from code moves the anchored
// position with it. World space of a screen-space canvas is screen pixels, origin bottom-left.
#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/math/Rect.h"
#include "engine/core/math/Vector2.h"
#include "engine/core/math/Vector3.h"
#include "engine/ui/Transient.h"

namespace engine {

class Canvas;
class GameObject;
class CanvasGroup;
class Graphic;
class LayoutGroup;
class RectMask2D;
class Transform;

class RectTransform final : public Component {
public:
    enum class Axis { Horizontal, Vertical };
    enum class Edge { Left, Right, Top, Bottom };

    RectTransform() = default;

    void Awake() override;

    Vector2 anchorMin() const { return anchorMin_; }
    void anchorMin(Vector2 v);
    Vector2 anchorMax() const { return anchorMax_; }
    void anchorMax(Vector2 v);
    /// Both anchors at once (a point anchor when min == max).
    void SetAnchors(Vector2 min, Vector2 max);
    Vector2 pivot() const { return pivot_; }
    void pivot(Vector2 v);
    /// The pivot's position relative to the anchors' reference point.
    Vector2 anchoredPosition() const;
    void anchoredPosition(Vector2 v);
    /// The size beyond the distance between the anchors (the size itself for point anchors).
    Vector2 sizeDelta() const { return sizeDelta_; }
    void sizeDelta(Vector2 v);
    /// Edges relative to the anchors: lower-left and upper-right corner offsets.
    Vector2 offsetMin() const;
    void offsetMin(Vector2 v);
    Vector2 offsetMax() const;
    void offsetMax(Vector2 v);

    /// The rectangle in this object's local space (the pivot at the origin).
    Rect rect() const;
    Vector2 size() const { return rect().size(); }

    /// Corners in world space: bottom-left, top-left, top-right, bottom-right.
    void GetWorldCorners(Vector3 corners[4]) const;
    void GetLocalCorners(Vector3 corners[4]) const;
    /// The world-space corners' bounding box (screen pixels on a screen-space canvas).
    Rect WorldRect() const;
    /// Whether a world (screen) point falls inside the rectangle, rotation and scale included.
    bool ContainsWorldPoint(Vector2 p) const;
    /// A world (screen) point in this rectangle's local space; false if the transform is
    /// degenerate (zero scale).
    bool WorldToLocal(Vector2 world, Vector2& local) const;

    /// Re-parents; with worldPositionStays the rectangle keeps its place and size on screen,
    /// otherwise it keeps its anchors, anchored position and size delta in the new parent.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    /// Anchors to one edge of the parent, `inset` from it, with the given size along that axis.
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

    // ---- layout (used by the UI system) ------------------------------------------------------
    /// Takes the parent's rectangle and writes the Transform's local x, y; cheap when nothing
    /// changed. Returns true when this rectangle's size changed.
    bool UpdateLayout(const Rect& parentRect);
    /// Makes this the root of a screen-space canvas covering `screen` pixels at `scale`.
    bool DriveAsRoot(Vector2 screen, float scale);
    /// Grows whenever the size of the rectangle changed (graphics rebuild their geometry).
    std::uint64_t sizeVersion() const { return sizeVersion_; }
    const Rect& parentRect() const { return parentRect_; }

    // Parts of the same object the UI system visits, registered by those components.
    struct Parts {
        Graphic* graphic = nullptr;
        CanvasGroup* group = nullptr;
        LayoutGroup* layout = nullptr;
        RectMask2D* mask = nullptr;
        Canvas* canvas = nullptr;
    };
    Parts& parts() { return parts_.value; }
    const Parts& parts() const { return parts_.value; }

    /// The RectTransform of the object's parent, or null.
    RectTransform* parentRectTransform() const;
    /// The object's RectTransform, or null; a pointer comparison per component (the layout
    /// pass asks for every object every frame).
    static RectTransform* Of(const GameObject* go);
    /// The object's RectTransform, added when missing (UI components call this when they wake).
    static RectTransform* Ensure(Component& c);

private:
    friend void RegisterUiTypes();

    /// Takes over moves of the Transform made by code since the last write.
    void Sync();
    /// Writes the Transform from the fields and the cached parent rectangle.
    void Apply();
    Vector2 AnchorReference(const Rect& parent) const;
    Vector2 ComputeSize(const Rect& parent) const;

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 anchoredPosition_;
    Vector2 sizeDelta_{100.0f, 100.0f};

    // Copies keep these: a copy placed without keeping its world position keeps its anchored
    // values, one placed keeping it sees its Transform moved and follows.
    Rect parentRect_;
    Vector2 written_;  ///< local x, y last written to the Transform
    const Transform* writtenParent_ = nullptr;
    bool hasWritten_ = false;
    Vector2 lastSize_;
    std::uint64_t sizeVersion_ = 0;
    Transient<Parts> parts_;
};

}  // namespace engine
