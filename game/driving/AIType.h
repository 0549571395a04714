// AIType: how a traffic car drives: it keeps its lane, or it also changes lanes now and then.
#pragma once

enum class AIType : int {
    Vertical = 0,
    Chanage = 1,
};
