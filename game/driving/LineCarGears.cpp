// The gearbox and the cockpit needles of LineCarControl: a smoothed gear factor inside bands of
// a fifth of top speed, the revs made from it, the shifts, and the speed and rev needles.
#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/math/Mathf.h"
#include "game/driving/LineCarControl.h"

using engine::Mathf;

namespace {

// The band of each gear is this share of top speed (not 1 / NoOfGears, though equal today).
constexpr float kGearBand = 0.2f;
constexpr float kRevNeedleTop = -70.0f;
constexpr float kRevNeedleFirstGear = 131.0f;

/// The unclamped blend (1 - value)·from + value·to.
float ULerp(float from, float to, float value) {
    return (1.0f - value) * from + value * to;
}

/// Bends a 0..1 factor towards 1: 1 - (1 - factor)².
float CurveFactor(float factor) {
    return 1.0f - (1.0f - factor) * (1.0f - factor);
}

/// Fraction of top speed; a car without a top speed reads as standing still.
float SpeedFraction(float speed, float maxSpeed) {
    if (maxSpeed == 0.0f) {
        return 0.0f;
    }
    return std::fabs(speed * 3.6f / maxSpeed);
}

}  // namespace

void LineCarControl::CalculateGearFactor() {
    const float r = SpeedFraction(speed, MaxSpeed);
    const float g = static_cast<float>(m_GearNum);
    const float bandTarget = Mathf::InverseLerp(g * kGearBand, (g + 1.0f) * kGearBand, r);
    m_GearFactor = Mathf::Lerp(m_GearFactor, bandTarget, 5.0f * engine::Time::deltaTime());
}

void LineCarControl::CalculateRevs() {
    CalculateGearFactor();
    const float g = static_cast<float>(m_GearNum) / static_cast<float>(NoOfGears);
    const float low = CurveFactor(g);
    Revs = ULerp(low, 1.0f, m_GearFactor);
}

void LineCarControl::GearChanging() {
    const float r = SpeedFraction(speed, MaxSpeed);
    const float step = 1.0f / static_cast<float>(NoOfGears);
    const int g0 = m_GearNum;
    if (g0 > 0 && r < step * static_cast<float>(g0)) {
        m_GearNum = g0 - 1;
    }
    // At most one shift per step: the way up is judged against the gear on entry.
    if (m_GearNum == g0 && r > step * static_cast<float>(g0 + 1) && m_GearNum < NoOfGears - 1) {
        m_GearNum = g0 + 1;
    }
}

void LineCarControl::SetPointerAngle() {
    if (engine::Transform* needle = speedPointer.get()) {
        const engine::Vector3 e = needle->localEulerAngles();
        const float fraction = MaxSpeed == 0.0f ? 0.0f : speed * 3.6f / MaxSpeed;
        needle->localEulerAngles({e.x, e.y, speedPointerAngleZ - fraction * 180.0f});
    }
    const float starts[] = {gear1AngleZ, gear2AngleZ, gear3AngleZ, gear4AngleZ, gear5AngleZ};
    if (m_GearNum == 0) {
        gearPoniterAngleZ = Mathf::Lerp(kRevNeedleFirstGear, kRevNeedleTop, 1.0f - m_GearFactor);
    } else if (m_GearNum >= 1 && m_GearNum <= 5) {
        gearPoniterAngleZ = Mathf::Lerp(starts[m_GearNum - 1], kRevNeedleTop, m_GearFactor);
    } else {
        return;  // no such gear: the needle keeps its last angle
    }
    if (engine::Transform* needle = gearPointer.get()) {
        needle->localEulerAngles({0.0f, 0.0f, gearPoniterAngleZ});
    }
}
