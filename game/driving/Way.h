// Way: a lane of the four-lane road, left to right; an index into the road's lane positions.
#pragma once

enum class Way : int {
    One = 0,
    Two = 1,
    Three = 2,
    Foure = 3,
};
