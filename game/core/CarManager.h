// CarManager: the process-wide list of the garage's cars (cars 0-3), the current car (shown in
// the garage and driven) and the colour being previewed.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/math/Color.h"
#include "game/core/Car.h"

class CarManager {
public:
    static CarManager* Instance;

    /// Publishes itself as Instance, then builds the cars (Init).
    CarManager();
    ~CarManager();
    CarManager(const CarManager&) = delete;
    CarManager& operator=(const CarManager&) = delete;

    /// Owned cars in garage order; their addresses stay put.
    std::vector<std::unique_ptr<Car>> cars;
    Car* currentCar = nullptr;
    engine::Color currentColor;

    /// Builds cars 0-3 (car 0 is always unlocked) and makes car 0 current.
    void Init();
    /// Makes the next car current (wrapping to the first) and returns it; null without cars.
    Car* GetNextCar();
    /// Makes the previous car current (wrapping to the last) and returns it; null without cars.
    Car* GetPreCar();

private:
    Car* Step(int delta);
};
