// ColorPicker: a row of colour swatches for the car on show: choosing one stores its index for
// the current car ("CarColor" + the stored "CarID") and paints the colour loader's material on
// the car tagged "Player". Swatch i of `swatches` chooses colour i.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/math/Color.h"
#include "engine/ui/Button.h"

class ColorPicker : public engine::Behaviour {
public:
    std::vector<engine::Color> Colors;
    std::vector<engine::Ref<engine::Button>> swatches;

    void Start() override;
    void SetColor(int id);
};
