// InputType: where the driving input comes from: the keyboard branch or the phone's controls.
#pragma once

enum class InputType : int {
    Keyboard = 0,
    Mobile = 1,
};
