// PrimitiveColliders: box, sphere and capsule volumes, scaled by their transforms.
#pragma once

#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider final : public Collider {
public:
    Vector3 size() const { return size_; }
    void size(Vector3 s);
    ShapeDesc BuildShape(Vector3 scale) override;

private:
    friend void RegisterPhysicsTypes();
    Vector3 size_ = Vector3::one();
};

class SphereCollider final : public Collider {
public:
    float radius() const { return radius_; }
    void radius(float r);
    /// The sphere keeps its shape: the largest scale axis scales the radius.
    ShapeDesc BuildShape(Vector3 scale) override;

private:
    friend void RegisterPhysicsTypes();
    float radius_ = 0.5f;
};

class CapsuleCollider final : public Collider {
public:
    float radius() const { return radius_; }
    void radius(float r);
    /// End to end, caps included; never less than twice the radius.
    float height() const { return height_; }
    void height(float h);
    /// The long axis: 0 = X, 1 = Y, 2 = Z.
    int direction() const { return direction_; }
    void direction(int axis);
    ShapeDesc BuildShape(Vector3 scale) override;

private:
    friend void RegisterPhysicsTypes();
    float radius_ = 0.5f;
    float height_ = 2.0f;
    int direction_ = 1;
};

}  // namespace engine
