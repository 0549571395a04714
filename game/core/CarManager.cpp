/*
 * Builds the garage list and moves the current-car pointer around it as a ring. That pointer
 * refers to a car owned by the list, so calling Init again invalidates car pointers held
 * elsewhere.
 */
#include "game/core/CarManager.h"

CarManager* CarManager::Instance = nullptr;

CarManager::CarManager() {
    Instance = this;
    Init();
}

CarManager::~CarManager() {
    // A newer manager may have taken over Instance; destroying the older one must not clear it.
    if (Instance == this) {
        Instance = nullptr;
    }
}

void CarManager::Init() {
    struct Entry {
        int id;
        CarLevel level;
    };
    constexpr Entry kGarage[] = {
        {0, CarLevel::A}, {1, CarLevel::B}, {2, CarLevel::S}, {3, CarLevel::S}};
    cars.clear();
    for (const Entry& e : kGarage) {
        auto car = std::make_unique<Car>(e.id);
        car->carLevel = e.level;
        car->maxSteerAngle = 25.0f;
        if (e.id == 0) {
            // Also writes the unlocked flag to the store, on every Init.
            car->Locked(false);
        }
        cars.push_back(std::move(car));
    }
    // Clearing the list destroyed the car this pointed to, so it must be set again here.
    currentCar = cars.front().get();
    currentColor = currentCar->color;
}

Car* CarManager::GetNextCar() {
    return Step(+1);
}

Car* CarManager::GetPreCar() {
    return Step(-1);
}

Car* CarManager::Step(int delta) {
    if (cars.empty()) {
        return nullptr;
    }
    const int n = static_cast<int>(cars.size());
    int index = -1;
    for (int i = 0; i < n; ++i) {
        if (cars[static_cast<size_t>(i)].get() == currentCar) {
            index = i;
        }
    }
    // The remainder of a negative number is negative in C++, hence the added n: with 4 cars,
    // stepping back from 0 gives -1, then 3. If the current car is not in the list, either
    // direction selects the first.
    index = index < 0 ? 0 : ((index + delta) % n + n) % n;
    currentCar = cars[static_cast<size_t>(index)].get();
    return currentCar;
}
