/*
 * Assembles the physics scene for level-mode tests from bare engine objects: a ground slab and a
 * drivable car. MakeParkingCar hangs the wheels, the two markers and the hitch on the car through
 * the local helpers Child and Marker, and switches the car on only when everything is attached.
 * Both public functions return plain pointers to objects that live in the scene.
 */
#include "tests/game/driving/LevelCarKit.h"

#include "engine/core/Transform.h"
#include "engine/physics/PrimitiveColliders.h"
#include "engine/physics/Rigidbody.h"

namespace drivingtest {

engine::GameObject* MakeGround(engine::Vector3 size, const char* tag) {
    engine::GameObject* g = engine::GameObject::Create("Ground");
    g->tag(tag);
    // The box is centred on its object, so sinking it by half its height puts the top at y = 0: a
    // height of 1 gives a centre at -0.5.
    g->transform()->position({0, -0.5f * size.y, 0});
    g->AddComponent<engine::BoxCollider>()->size(size);
    return g;
}

namespace {
engine::GameObject* Child(engine::GameObject* parent, const char* name, engine::Vector3 at) {
    engine::GameObject* c = engine::GameObject::Create(name);
    c->transform()->SetParent(parent->transform());
    c->transform()->localPosition(at);
    return c;
}

void Marker(engine::GameObject* car, const char* tag, float z) {
    engine::GameObject* m = Child(car, tag, {0, 0.2f, z});
    m->tag(tag);
    auto* box = m->AddComponent<engine::BoxCollider>();
    box->size({0.3f, 0.3f, 0.3f});
    box->isTrigger(true);
}
}  // namespace

ParkingCar* MakeParkingCar(engine::Vector3 pos) {
    engine::GameObject* car = engine::GameObject::Create("ParkingCar");
    car->tag("Player");
    // Inactive during assembly, so that ParkingCar does not start up on a car without wheels.
    car->SetActive(false);
    car->transform()->position(pos);
    car->AddComponent<engine::BoxCollider>()->size({1.8f, 0.6f, 4.0f});
    auto* body = car->AddComponent<engine::Rigidbody>();
    body->mass(1200.0f);
    auto* control = car->AddComponent<ParkingCar>();
    // The loops fix the order in wheelColliders: front left, front right, back left, back right.
    for (float z : {1.3f, -1.3f}) {
        for (float x : {-0.8f, 0.8f}) {
            engine::GameObject* w = Child(car, "Wheel", {x, -0.1f, z});
            control->wheelColliders.emplace_back(w->AddComponent<engine::WheelCollider>());
        }
    }
    Marker(car, "Front", 1.9f);
    Marker(car, "Back", -1.9f);
    // The body box ends at z = -2.0 and the hitch box spans -2.05 to -2.35, so the hitch lies just
    // clear of the body.
    engine::GameObject* hitch = Child(car, "Connect_Trigger", {0, 0.2f, -2.2f});
    auto* hitchBox = hitch->AddComponent<engine::BoxCollider>();
    hitchBox->size({0.3f, 0.3f, 0.3f});
    hitchBox->isTrigger(true);
    car->SetActive(true);
    return control;
}

}  // namespace drivingtest
