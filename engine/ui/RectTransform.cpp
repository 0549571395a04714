/*
 * Converts anchors, pivot, anchored position and size delta into a local position on the
 * Transform, and folds outside moves of that Transform back into the fields. Setters follow one
 * order: Sync to absorb pending moves, change the field, then Apply, which fetches the parent's
 * rectangle and calls UpdateLayout. The values written_, writtenParent_ and hasWritten_ record the
 * last write, and Sync compares the Transform with them to detect a move. Sizes are derived from
 * the cached parentRect_, so they are as current as the last layout.
 */
#include "engine/ui/RectTransform.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

namespace {

Vector2 Mul(Vector2 a, Vector2 b) {
    return {a.x * b.x, a.y * b.y};
}

}  // namespace

void RectTransform::Awake() {
    Apply();
}

RectTransform* RectTransform::Ensure(Component& c) {
    GameObject* go = c.gameObject();
    if (!go) {
        return nullptr;
    }
    if (auto* rt = Of(go)) {
        return rt;
    }
    return go->AddComponent<RectTransform>();
}

RectTransform* RectTransform::Of(const GameObject* go) {
    if (!go) {
        return nullptr;
    }
    // The type is looked up once and then compared by pointer; the class is final, so no subclass
    // can be missed.
    static const TypeInfo* const type = &TypeRegistry::Instance().Ensure<RectTransform>();
    for (const auto& c : go->components()) {
        if (c->typeInfo() == type) {
            return static_cast<RectTransform*>(c.get());
        }
    }
    return nullptr;
}

RectTransform* RectTransform::parentRectTransform() const {
    Transform* t = transform();
    Transform* p = t ? t->parent() : nullptr;
    return p ? Of(p->gameObject()) : nullptr;
}

// Finds the point between the two anchors at the pivot's fraction, in the parent's local space.
// With parent x -200 and width 400, anchors 0.25 and 0.75 lie at -100 and 100, so pivot 0.25 gives
// -50.
Vector2 RectTransform::AnchorReference(const Rect& parent) const {
    Vector2 min{parent.x + anchorMin_.x * parent.width, parent.y + anchorMin_.y * parent.height};
    Vector2 max{parent.x + anchorMax_.x * parent.width, parent.y + anchorMax_.y * parent.height};
    return min + Mul(max - min, pivot_);
}

Vector2 RectTransform::ComputeSize(const Rect& parent) const {
    // Anchors 0 and 1 in a parent 400 wide with a delta of -20 give a width of 380.
    return Mul(anchorMax_ - anchorMin_, parent.size()) + sizeDelta_;
}

void RectTransform::Sync() {
    Transform* t = transform();
    // Before the first write there is nothing to compare with, so the Transform's position is not
    // taken for a move.
    if (!t || !hasWritten_) {
        return;
    }
    Vector3 lp = t->localPosition();
    Vector2 now{lp.x, lp.y};
    if (t->parent() != writtenParent_) {
        if (now != written_) {
            // Re-parented keeping its world place: keep the size, follow the new position.
            Vector2 oldSize = ComputeSize(parentRect_);
            RectTransform* p = parentRectTransform();
            parentRect_ = p ? p->rect() : Rect{};
            // The old size was computed before parentRect_ was replaced. A width of 380 stretched
            // over a new parent 300 wide becomes a delta of 80.
            sizeDelta_ = oldSize - Mul(anchorMax_ - anchorMin_, parentRect_.size());
            anchoredPosition_ = now - AnchorReference(parentRect_);
        }
        writtenParent_ = t->parent();
    } else if (now != written_) {
        anchoredPosition_ += now - written_;  // moved by code
    }
    written_ = now;
}

void RectTransform::Apply() {
    Sync();
    RectTransform* p = parentRectTransform();
    UpdateLayout(p ? p->rect() : Rect{});
}

bool RectTransform::UpdateLayout(const Rect& parentRect) {
    Sync();
    Transform* t = transform();
    if (!t) {
        return false;
    }
    parentRect_ = parentRect;
    Vector2 pos = AnchorReference(parentRect) + anchoredPosition_;
    Vector3 lp = t->localPosition();
    // Local z belongs to the Transform and is passed through unchanged.
    if (lp.x != pos.x || lp.y != pos.y) {
        t->localPosition({pos.x, pos.y, lp.z});
    }
    written_ = pos;
    writtenParent_ = t->parent();
    hasWritten_ = true;
    Vector2 size = ComputeSize(parentRect);
    // Only a size change raises the version; a plain move returns false.
    if (size != lastSize_) {
        lastSize_ = size;
        ++sizeVersion_;
        return true;
    }
    return false;
}

bool RectTransform::DriveAsRoot(Vector2 screen, float scale) {
    Transform* t = transform();
    if (!t) {
        return false;
    }
    // With both anchors equal, the size is sizeDelta_ alone. A 1920 by 1080 screen at scale 2
    // gives 960 by 540 units, which the local scale brings back to full pixels. The scale must not
    // be zero.
    anchorMin_ = anchorMax_ = Vector2::zero();
    pivot_ = {0.5f, 0.5f};
    sizeDelta_ = screen / scale;
    parentRect_ = Rect{};
    Vector3 want{screen.x * 0.5f, screen.y * 0.5f, 0.0f};
    if (t->position() != want) {
        t->position(want);
    }
    if (t->localRotation() != Quaternion::identity()) {
        t->localRotation(Quaternion::identity());
    }
    Vector3 s{scale, scale, 1.0f};
    if (t->localScale() != s) {
        t->localScale(s);
    }
    // Read back after the world position is set, since under a parent the local values can differ.
    // Recording them keeps the next Sync from seeing this write as a move.
    Vector3 lp = t->localPosition();
    written_ = {lp.x, lp.y};
    anchoredPosition_ = written_;
    writtenParent_ = t->parent();
    hasWritten_ = true;
    Vector2 size = sizeDelta_;
    if (size != lastSize_) {
        lastSize_ = size;
        ++sizeVersion_;
        return true;
    }
    return false;
}

void RectTransform::anchorMin(Vector2 v) {
    Sync();
    anchorMin_ = v;
    Apply();
}

void RectTransform::anchorMax(Vector2 v) {
    Sync();
    anchorMax_ = v;
    Apply();
}

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    Sync();
    anchorMin_ = min;
    anchorMax_ = max;
    Apply();
}

void RectTransform::pivot(Vector2 v) {
    Sync();
    pivot_ = v;
    Apply();
}

Vector2 RectTransform::anchoredPosition() const {
    Transform* t = transform();
    // Adds a move not yet absorbed, without changing the fields. After a parent change the
    // difference would mix two local spaces, so the stored value is returned.
    if (t && hasWritten_ && t->parent() == writtenParent_) {
        Vector3 lp = t->localPosition();
        return anchoredPosition_ + (Vector2{lp.x, lp.y} - written_);
    }
    return anchoredPosition_;
}

void RectTransform::anchoredPosition(Vector2 v) {
    // Without this, a pending move of 5 would be added to the new value inside Apply, turning 10
    // into 15.
    Sync();
    anchoredPosition_ = v;
    Apply();
}

void RectTransform::sizeDelta(Vector2 v) {
    Sync();
    sizeDelta_ = v;
    Apply();
}

Vector2 RectTransform::offsetMin() const {
    return anchoredPosition() - Mul(sizeDelta_, pivot_);
}

void RectTransform::offsetMin(Vector2 v) {
    Sync();
    // Moves the lower-left corner and leaves the upper-right one in place. With pivot 0.5,
    // position 0 and size 100, changing -50 to -70 gives size 120 and position -10, so the other
    // edge stays at 50.
    Vector2 offset = v - (anchoredPosition_ - Mul(sizeDelta_, pivot_));
    sizeDelta_ -= offset;
    anchoredPosition_ += Mul(offset, Vector2::one() - pivot_);
    Apply();
}

Vector2 RectTransform::offsetMax() const {
    return anchoredPosition() + Mul(sizeDelta_, Vector2::one() - pivot_);
}

void RectTransform::offsetMax(Vector2 v) {
    Sync();
    // The mirror case: the lower-left corner stays fixed, so the position shifts by the pivot's
    // share of the growth.
    Vector2 offset = v - (anchoredPosition_ + Mul(sizeDelta_, Vector2::one() - pivot_));
    sizeDelta_ += offset;
    anchoredPosition_ += Mul(offset, pivot_);
    Apply();
}

Rect RectTransform::rect() const {
    Vector2 size = ComputeSize(parentRect_);
    return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

void RectTransform::GetLocalCorners(Vector3 corners[4]) const {
    Rect r = rect();
    corners[0] = {r.xMin(), r.yMin(), 0};
    corners[1] = {r.xMin(), r.yMax(), 0};
    corners[2] = {r.xMax(), r.yMax(), 0};
    corners[3] = {r.xMax(), r.yMin(), 0};
}

void RectTransform::GetWorldCorners(Vector3 corners[4]) const {
    GetLocalCorners(corners);
    // Without a Transform the corners stay in local space.
    if (Transform* t = transform()) {
        const Matrix4x4& m = t->localToWorldMatrix();
        for (int i = 0; i < 4; ++i) {
            corners[i] = m.MultiplyPoint3x4(corners[i]);
        }
    }
}

Rect RectTransform::WorldRect() const {
    Vector3 c[4];
    GetWorldCorners(c);
    // Rotation can put any corner at an extreme, so all four are compared.
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (int i = 1; i < 4; ++i) {
        x0 = std::fmin(x0, c[i].x);
        x1 = std::fmax(x1, c[i].x);
        y0 = std::fmin(y0, c[i].y);
        y1 = std::fmax(y1, c[i].y);
    }
    return Rect::MinMax(x0, y0, x1, y1);
}

bool RectTransform::WorldToLocal(Vector2 world, Vector2& local) const {
    Transform* t = transform();
    if (!t) {
        return false;
    }
    // The rectangle lies in the local z = 0 plane; invert the 2D part of its placement.
    const glm::mat4& m = t->localToWorldMatrix().m;
    // glm indexes by column first, so a, b is the local x axis in world space and c, d the local y
    // axis.
    float a = m[0][0], b = m[0][1], c = m[1][0], d = m[1][1];
    float det = a * d - b * c;
    // A collapsed axis has no inverse; `local` is left untouched.
    if (std::fabs(det) < 1e-12f) {
        return false;
    }
    float px = world.x - m[3][0];
    float py = world.y - m[3][1];
    // Applies the inverse 2 by 2 matrix. At scale 2 without rotation, a point 40 right of the
    // origin gives 2 * 40 / 4 = 20.
    local = {(d * px - c * py) / det, (-b * px + a * py) / det};
    return true;
}

bool RectTransform::ContainsWorldPoint(Vector2 p) const {
    Vector2 local;
    if (!WorldToLocal(p, local)) {
        return false;
    }
    Rect r = rect();
    // All four edges count as inside.
    return local.x >= r.xMin() && local.x <= r.xMax() && local.y >= r.yMin() && local.y <= r.yMax();
}

void RectTransform::SetParent(Transform* parent, bool worldPositionStays) {
    Transform* t = transform();
    if (!t) {
        return;
    }
    // Pending moves must be absorbed while the old parent is still the recorded one.
    Sync();
    if (worldPositionStays) {
        t->SetParent(parent, true);  // Sync sees the moved Transform and keeps the rectangle
        Apply();
        return;
    }
    t->SetParent(parent, false);
    writtenParent_ = t->parent();  // keep the anchored values as they are
    Vector3 lp = t->localPosition();
    // With parent and position both recorded, the Sync inside Apply finds no difference and leaves
    // the anchored values alone.
    written_ = {lp.x, lp.y};
    Apply();
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    Sync();
    int i = axis == Axis::Horizontal ? 0 : 1;
    // Solves ComputeSize for the delta: size 300 in a parent of 400 with anchors half the parent
    // apart needs 100.
    float parentSize = i == 0 ? parentRect_.width : parentRect_.height;
    float anchorSpan = i == 0 ? anchorMax_.x - anchorMin_.x : anchorMax_.y - anchorMin_.y;
    (i == 0 ? sizeDelta_.x : sizeDelta_.y) = size - parentSize * anchorSpan;
    Apply();
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    Sync();
    bool horizontal = edge == Edge::Left || edge == Edge::Right;
    bool far = edge == Edge::Right || edge == Edge::Top;
    float anchor = far ? 1.0f : 0.0f;
    float piv = horizontal ? pivot_.x : pivot_.y;
    // Offset from the edge to the pivot. Inset 10, size 100 and pivot 0.25 give 35 from a near
    // edge and -85 from a far one.
    float pos = far ? -inset - size * (1.0f - piv) : inset + size * piv;
    float& aMin = horizontal ? anchorMin_.x : anchorMin_.y;
    float& aMax = horizontal ? anchorMax_.x : anchorMax_.y;
    float& sd = horizontal ? sizeDelta_.x : sizeDelta_.y;
    float& ap = horizontal ? anchoredPosition_.x : anchoredPosition_.y;
    // Exact comparison works because the same inputs give the same floats. hasWritten_ is needed
    // too, as matching fields may not have reached the Transform yet.
    if (aMin == anchor && aMax == anchor && sd == size && ap == pos && hasWritten_) {
        return;  // layout groups set this every frame; nothing to do when nothing moved
    }
    if (horizontal) {
        anchorMin_.x = anchorMax_.x = anchor;
        sizeDelta_.x = size;
        anchoredPosition_.x = pos;
    } else {
        anchorMin_.y = anchorMax_.y = anchor;
        sizeDelta_.y = size;
        anchoredPosition_.y = pos;
    }
    Apply();
}

}  // namespace engine
