/*
 * Stores only the local pose and derives world values from the parent chain. Setters for world
 * values convert to local ones and end in a local setter, which calls MarkDirty;
 * localToWorldMatrix then rebuilds the cached matrix on the next read. The cache relies on one
 * rule: below a dirty transform everything is dirty, which holds because computing a child's
 * matrix cleans its parents first. A parent pointer and the parent's child list must change
 * together, and SetParent is the entry point that also keeps the pose and notifies the GameObject.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <atomic>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {
namespace {

// One counter serves all transforms, so a new stamp exceeds every earlier one, whichever object it
// came from.
std::uint64_t NextStamp() {
    static std::atomic<std::uint64_t> stamp{0};
    return ++stamp;
}

}  // namespace

// Copies the local pose only: the copy starts with no parent or children and with a dirty cache.
Transform::Transform(const Transform& other)
    : Component(other),
      localPosition_(other.localPosition_),
      localRotation_(other.localRotation_),
      localScale_(other.localScale_) {}

Transform::~Transform() = default;

void Transform::MarkDirty() {
    // Stamped even when already dirty, so changeStamp still reports a second move made before the
    // matrix is read.
    localStamp_ = NextStamp();
    if (worldDirty_) {
        // Descendants of a dirty transform are dirty already.
        return;
    }
    worldDirty_ = true;
    for (Transform* c : children_) {
        c->MarkDirty();
    }
}

// Takes the newest stamp in the chain: own 5 under a parent at 9 gives 9.
std::uint64_t Transform::changeStamp() const {
    std::uint64_t s = localStamp_;
    for (const Transform* p = parent_; p; p = p->parent_) {
        s = std::max(s, p->localStamp_);
    }
    return s;
}

void Transform::localPosition(Vector3 p) {
    if (!p.IsFinite()) {
        Log::Warning("Transform '{}': ignored a non-finite position", name());
        return;
    }
    localPosition_ = p;
    MarkDirty();
}

void Transform::localRotation(Quaternion q) {
    localRotation_ = q.normalized();
    MarkDirty();
}

void Transform::localScale(Vector3 s) {
    localScale_ = s;
    MarkDirty();
}

const Matrix4x4& Transform::localToWorldMatrix() const {
    if (worldDirty_) {
        Matrix4x4 local = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
        // Recurses upward only as far as the nearest ancestor with a valid cache.
        world_ = parent_ ? parent_->localToWorldMatrix() * local : local;
        worldDirty_ = false;
    }
    return world_;
}

Vector3 Transform::position() const {
    if (!parent_) {
        return localPosition_;
    }
    return Vector3(glm::vec3(localToWorldMatrix().m[3]));
}

void Transform::position(Vector3 p) {
    // Under an unrotated parent at x = 10 with scale 2, world x = 14 is stored as local x = 2.
    localPosition(parent_ ? parent_->InverseTransformPoint(p) : p);
}

Quaternion Transform::rotation() const {
    Quaternion q = localRotation_;
    for (const Transform* t = parent_; t; t = t->parent_) {
        // Ancestors multiply on the left, so the outermost rotation is applied last.
        q = t->localRotation_ * q;
    }
    return q;
}

void Transform::rotation(Quaternion q) {
    localRotation(parent_ ? Quaternion::Inverse(parent_->rotation()) * q : q);
}

void Transform::SetPositionAndRotation(Vector3 p, Quaternion q) {
    position(p);
    rotation(q);
}

// Multiplies axis by axis and ignores rotations between levels.
Vector3 Transform::lossyScale() const {
    Vector3 s = localScale_;
    for (const Transform* t = parent_; t; t = t->parent_) {
        s = Vector3::Scale(s, t->localScale_);
    }
    return s;
}

Vector3 Transform::InverseTransformPoint(Vector3 p) const {
    return localToWorldMatrix().inverse().MultiplyPoint3x4(p);
}

Vector3 Transform::InverseTransformVector(Vector3 v) const {
    return localToWorldMatrix().inverse().MultiplyVector(v);
}

void Transform::Translate(Vector3 v, Space space) {
    if (space == Space::World) {
        position(position() + v);
    } else {
        // Uses rotation but not scale, so v is a distance in world units even on a scaled object.
        position(position() + TransformDirection(v));
    }
}

void Transform::Translate(Vector3 v, const Transform& relativeTo) {
    position(position() + relativeTo.TransformDirection(v));
}

void Transform::Rotate(Vector3 euler, Space space) {
    Quaternion r = Quaternion::Euler(euler);
    if (space == Space::Self) {
        // Multiplying on the right turns about the object's own axes; the world branch multiplies
        // on the left.
        localRotation(localRotation_ * r);
    } else {
        rotation(r * rotation());
    }
}

void Transform::Rotate(Vector3 axis, float degrees, Space space) {
    if (space == Space::Self) {
        localRotation(localRotation_ * Quaternion::AngleAxis(degrees, axis));
    } else {
        rotation(Quaternion::AngleAxis(degrees, axis) * rotation());
    }
}

void Transform::RotateAround(Vector3 point, Vector3 axis, float degrees) {
    Quaternion q = Quaternion::AngleAxis(degrees, axis);
    // Swings the offset from the point: x = 3 turned 180 degrees about a vertical axis at x = 1
    // lands at x = -1.
    position(point + q * (position() - point));
    rotation(q * rotation());
}

void Transform::LookAt(Vector3 worldPosition, Vector3 worldUp) {
    Vector3 d = worldPosition - position();
    // A target at practically the same position gives no direction, so the rotation is kept.
    if (d.sqrMagnitude() > 1e-12f) {
        rotation(Quaternion::LookRotation(d, worldUp));
    }
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) {
        t = t->parent_;
    }
    return t;
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) {
        Log::Error("Transform '{}': child index {} out of range", name(), index);
        return nullptr;
    }
    return children_[static_cast<size_t>(index)];
}

int Transform::GetSiblingIndex() const {
    if (!parent_) {
        return World::Current().RootIndex(gameObject());
    }
    auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
    return static_cast<int>(it - parent_->children_.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) {
        return;
    }
    auto& sib = parent_->children_;
    sib.erase(std::find(sib.begin(), sib.end(), this));
    // The index counts the list without this child: in [A, B, C], moving A to 1 gives [B, A, C],
    // and 9 is clamped to 2.
    index = std::clamp(index, 0, static_cast<int>(sib.size()));
    sib.insert(sib.begin() + index, this);
}

void Transform::SetAsLastSibling() {
    if (parent_) {
        SetSiblingIndex(parent_->childCount());
    }
}

// A transform counts as its own child here, which also lets SetParent refuse itself as parent.
bool Transform::IsChildOf(const Transform& other) const {
    for (const Transform* t = this; t; t = t->parent_) {
        if (t == &other) {
            return true;
        }
    }
    return false;
}

// An empty path returns this transform. The first child with a matching name is followed without
// backtracking, so a later sibling of the same name is not searched.
Transform* Transform::Find(std::string_view path) const {
    const Transform* t = this;
    while (!path.empty() && t) {
        size_t slash = path.find('/');
        std::string_view head = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        const Transform* next = nullptr;
        for (const Transform* c : t->children_) {
            if (c->gameObject()->name() == head) {
                next = c;
                break;
            }
        }
        t = next;
    }
    return const_cast<Transform*>(t);
}

void Transform::DetachChildren() {
    // Ends because each SetParent removes the child from children_.
    while (!children_.empty()) {
        children_.back()->SetParent(nullptr, true);
    }
}

void Transform::DetachFromParent() {
    if (parent_) {
        auto& sib = parent_->children_;
        sib.erase(std::find(sib.begin(), sib.end(), this));
        parent_ = nullptr;
    }
}

// Links only: the caller must detach first and mark dirty afterwards. An index of -1 or past the
// end appends.
void Transform::AttachTo(Transform* p, int index) {
    parent_ = p;
    if (p) {
        auto& sib = p->children_;
        if (index < 0 || index > static_cast<int>(sib.size())) {
            sib.push_back(this);
        } else {
            sib.insert(sib.begin() + index, this);
        }
    }
}

void Transform::SetParent(Transform* p, bool worldPositionStays) {
    if (p == parent_) {
        return;
    }
    // A cycle would make every walk up the parent chain endless.
    if (p && p->IsChildOf(*this)) {
        Log::Error("Transform '{}': cannot become a child of its own descendant '{}'", name(),
                   p->name());
        return;
    }
    Vector3 wp;
    Quaternion wr;
    Vector3 ws;
    // Must be read before relinking, while the old parent still defines the world pose.
    if (worldPositionStays) {
        wp = position();
        wr = rotation();
        ws = lossyScale();
    }
    bool wasRoot = parent_ == nullptr;
    DetachFromParent();
    AttachTo(p, -1);
    worldDirty_ = false;  // force MarkDirty to walk the subtree
    MarkDirty();
    if (worldPositionStays) {
        Vector3 ps = p ? p->lossyScale() : Vector3::one();
        // World scale 6 under a parent scale of 2 gives 3; under 0 it stays 6 instead of dividing
        // by zero.
        auto safeDiv = [](float a, float b) { return b != 0.0f ? a / b : a; };
        localScale_ = {safeDiv(ws.x, ps.x), safeDiv(ws.y, ps.y), safeDiv(ws.z, ps.z)};
        rotation(wr);
        position(wp);
    }
    // Comes last, so the GameObject sees the final parent and pose.
    if (GameObject* go = gameObject()) {
        go->ParentChanged(wasRoot);
    }
}

}  // namespace engine
