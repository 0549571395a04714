#include "engine/core/Log.h"

int main() {
    engine::Log::Info("Lanerunner");
    return 0;
}
