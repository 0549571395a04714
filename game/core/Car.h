// Car: one car of the garage: locked or bought, four upgrade levels, body colour, and its
// statistics at the current levels. Changes are written through to the preference store.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/math/Color.h"

/// Class of a car; recorded, not used by any rule.
enum class CarLevel : int { A = 0, B = 1, S = 2 };

class Car {
public:
    /// Key prefix of the flag that, when true, means the car is still locked.
    static constexpr std::string_view STR_CARACTIVE = "C.active";
    static constexpr std::string_view INT_SPEEDLEVEL = "INT_SPEEDLEVEL";
    static constexpr std::string_view INT_BRAKELEVEL = "INT_BRAKELEVEL";
    static constexpr std::string_view INT_FUELLEVEL = "INT_FUELLEVEL";
    static constexpr std::string_view INT_ACCLEVEL = "INT_ACCLEVEL";
    static constexpr int kMaxLevel = 3;

    /// Loads car `id` (0-8) from the store: lock, upgrade levels (clamped to 0-3), colour.
    explicit Car(int id);

    CarLevel carLevel = CarLevel::A;
    int id = 0;
    bool locked = true;
    int fuelLevel = 0;
    int speedLevel = 0;
    int brakeLevel = 0;
    int accLevel = 0;
    float maxSteerAngle = 25.0f;
    engine::Color color;
    /// "CarOK" + id: the resource name of the car's model and the key prefix of its colour.
    std::string name;
    int price = 0;

    bool Locked() const { return locked; }
    /// Stores the lock and saves the store.
    void Locked(bool value);
    int SpeedLevel() const { return speedLevel; }
    int BrakeLevel() const { return brakeLevel; }
    int FuelLevel() const { return fuelLevel; }
    int AccLevel() const { return accLevel; }
    /// Store the level (clamped to 0-3); it reaches disk with the next save.
    void SpeedLevel(int value);
    void BrakeLevel(int value);
    void FuelLevel(int value);
    void AccLevel(int value);

    /// Top speed in km/h at the current speed level.
    float MaxSpeed() const;
    /// Deceleration while braking, m/s², at the current brake level.
    float Brake() const;
    /// Boost reserve in seconds at the current boost level.
    float Fuel() const;
    /// Acceleration, m/s², at the current acceleration level.
    float Acc() const;

private:
    int ReadLevel(std::string_view prefix) const;
    void StoreLevel(std::string_view prefix, int& field, int value);
};
