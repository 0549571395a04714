/*
 * Measures how far the object has moved since the last strip and lays another once the travel
 * reaches `stripLength`. LateUpdate decides, Lay stretches a strip between the two points, and
 * NextStrip supplies a new or recycled object.
 */
#include "game/driving/SkidTrail.h"

#include "engine/core/Objects.h"
#include "engine/core/Transform.h"
#include "engine/core/math/Quaternion.h"

void SkidTrail::Start() {
    last_ = transform()->position();
}

void SkidTrail::LateUpdate() {
    const engine::Vector3 here = transform()->position();
    engine::Vector3 step = here - last_;
    step.y = 0.0f;
    // `last_` stays put until a strip is laid, so short movements add up over frames. A length of
    // zero or less turns the trail off.
    if (stripLength <= 0.0f || step.magnitude() < stripLength) {
        return;
    }
    Lay(last_, here);
    last_ = here;
}

void SkidTrail::Lay(engine::Vector3 from, engine::Vector3 to) {
    engine::GameObject* piece = NextStrip();
    if (!piece) {
        return;
    }
    engine::Vector3 along = to - from;
    along.y = 0.0f;
    engine::Transform* t = piece->transform();
    t->position((from + to) * 0.5f);
    t->rotation(engine::Quaternion::LookRotation(along));
    // A strip overlaps its neighbours a little so that a bend shows no gaps.
    const float thickness = strip ? strip->transform()->localScale().y : 1.0f;
    // The template is one metre long, so the z scale is the length in metres: 0.3 of travel at
    // width 0.2 gives 0.4.
    t->localScale({width, thickness, along.magnitude() + width * 0.5f});
    piece->SetActive(true);
}

engine::GameObject* SkidTrail::NextStrip() {
    const engine::GameObject* model = strip.get();
    if (!model) {
        return nullptr;
    }
    // Once full, the list serves as a ring, with `oldest_` as its next slot. A limit of zero or
    // less means no limit.
    if (maxStrips > 0 && strips_.size() >= static_cast<std::size_t>(maxStrips)) {
        engine::GameObject* reused = strips_[oldest_].get();
        oldest_ = (oldest_ + 1) % strips_.size();
        return reused;
    }
    engine::GameObject* piece = engine::Instantiate(*model);
    piece->name("SkidStrip");
    strips_.emplace_back(piece);
    return piece;
}

void SkidTrail::OnDestroy() {
    for (const auto& piece : strips_) {
        if (engine::GameObject* go = piece.get()) {
            engine::Object::Destroy(go);
        }
    }
    strips_.clear();
}
