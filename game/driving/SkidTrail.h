// SkidTrail: on a skid-mark template. A skid's mark is carried along with its sliding tyre; this
// leaves the trace behind it on the ground as a chain of flat strips, one per `stripLength` of
// travel. Past `maxStrips` the oldest strip is moved to the front, so a long slide costs no more
// objects; the strips go when the mark goes.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/math/Vector3.h"

class SkidTrail : public engine::Behaviour {
public:
    /// A flat strip one metre long along its z axis, kept switched off (scene: a child).
    engine::Ref<engine::GameObject> strip;
    /// Travel per strip and the strip's width, m.
    float stripLength = 0.3f;
    float width = 0.2f;
    int maxStrips = 48;

    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

    /// Strips laid so far (at most `maxStrips`).
    std::size_t StripCount() const { return strips_.size(); }

private:
    void Lay(engine::Vector3 from, engine::Vector3 to);
    engine::GameObject* NextStrip();

    std::vector<engine::Ref<engine::GameObject>> strips_;
    std::size_t oldest_ = 0;
    engine::Vector3 last_;
};
