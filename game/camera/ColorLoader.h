// ColorLoader: the part of a car model that holds the paint the colour picker changes; when it
// starts it paints that material with the colour stored for its car ("CarColor" + carNumber),
// if one was chosen.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/math/Color.h"
#include "engine/render/Material.h"

class ColorLoader : public engine::Behaviour {
public:
    engine::Ref<engine::Material> material;
    /// The colours an index can name (the picker's).
    std::vector<engine::Color> Colors;
    int carNumber = 0;

    void Start() override;

    /// Paints the material: its "_DiffuseColor" when the shader has one (the paint over a
    /// white base the garage recolours), else its main colour.
    void Paint(engine::Color c);
};
