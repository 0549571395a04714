// CameraType: the five camera types the driving screen's camera buttons select.
#pragma once

enum class CameraType {
    Left = 0,
    Right = 1,
    Center = 2,
    Back = 3,
    Forward = 4,
};
