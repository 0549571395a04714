// Light: a directional, point or spot light with colour, intensity and range.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/math/Color.h"

namespace engine {

enum class LightType { Spot, Directional, Point };

class Light final : public Behaviour {
public:
    void OnEnable() override;
    void OnDisable() override;

    LightType type() const { return type_; }
    void type(LightType t) { type_ = t; }
    Color color() const { return color_; }
    void color(Color c) { color_ = c; }
    float intensity() const { return intensity_; }
    void intensity(float i) { intensity_ = i < 0.0f ? 0.0f : i; }
    /// Distance at which point and spot lights fade to nothing.
    float range() const { return range_; }
    void range(float r) { range_ = r < 0.001f ? 0.001f : r; }
    /// Full cone angle of a spot light in degrees.
    float spotAngle() const { return spotAngle_; }
    void spotAngle(float a) { spotAngle_ = a < 1.0f ? 1.0f : (a > 179.0f ? 179.0f : a); }
    /// Layers this light lights (bit per layer): a point or spot light reaches only objects on
    /// those layers. The directional light is one per camera pass and lights every layer.
    int cullingMask() const { return cullingMask_; }
    void cullingMask(int m) { cullingMask_ = m; }

private:
    friend void RegisterRenderTypes();
    LightType type_ = LightType::Point;
    Color color_ = Color::white();
    float intensity_ = 1.0f;
    float range_ = 10.0f;
    float spotAngle_ = 30.0f;
    int cullingMask_ = -1;
};

}  // namespace engine
