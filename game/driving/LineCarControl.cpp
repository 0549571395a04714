#include "game/driving/LineCarControl.h"

float LineCarControl::CurrentSpeed() const {
    return speed * 3.6f;
}
