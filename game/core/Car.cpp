/*
 * Keeps a car's fields and its stored values in step. The constructor reads everything under keys
 * built from the id, and the setters write both field and store. The statistics are not cached:
 * each getter looks up its table by id and current level, so an upgrade shows at once.
 */
#include "game/core/Car.h"

#include "engine/core/Log.h"
#include "game/core/GameData.h"
#include "game/core/GamePrefs.h"

namespace {

bool InRange(int level) {
    return level >= 0 && level <= Car::kMaxLevel;
}

int ClampLevel(int level) {
    return level < 0 ? 0 : (level > Car::kMaxLevel ? Car::kMaxLevel : level);
}

}  // namespace

Car::Car(int carId) {
    id = carId;
    name = GamePrefs::Key("CarOK", id);
    // A car with no stored flag counts as locked.
    locked = GamePrefs::GetBool(GamePrefs::Key(STR_CARACTIVE, id), true);
    speedLevel = ReadLevel(INT_SPEEDLEVEL);
    brakeLevel = ReadLevel(INT_BRAKELEVEL);
    fuelLevel = ReadLevel(INT_FUELLEVEL);
    accLevel = ReadLevel(INT_ACCLEVEL);
    // An id outside the tables, such as -1, borrows row 0 for colour and price, which keeps the
    // indexing in bounds; the id itself and the keys built from it stay as given.
    const int row = id < 0 || id >= GameData::kCars ? 0 : id;
    // Uses name as its key, so name must be set before this.
    color = GamePrefs::GetColor(name, GameData::carColors[static_cast<size_t>(row)]);
    price = GameData::price[static_cast<size_t>(row)];
}

int Car::ReadLevel(std::string_view prefix) const {
    const std::string key = GamePrefs::Key(prefix, id);
    const int stored = GamePrefs::GetInt(key, 0);
    if (!InRange(stored)) {
        // Only a hand-edited or damaged store gets here; the tables have four levels.
        engine::Log::Warning("Car: '{}' holds upgrade level {}, outside 0-{}; using {}", key,
                             stored, kMaxLevel, ClampLevel(stored));
    }
    // Only the value in memory is corrected; the store keeps the bad number until the level is
    // next set.
    return ClampLevel(stored);
}

void Car::StoreLevel(std::string_view prefix, int& field, int value) {
    if (!InRange(value)) {
        engine::Log::Error("Car: upgrade level {} for car {} is outside 0-{}; clamped", value, id,
                           kMaxLevel);
    }
    // Field and store get the same clamped value: 5 becomes 3 and -1 becomes 0.
    field = ClampLevel(value);
    GamePrefs::SetInt(GamePrefs::Key(prefix, id), field);
}

void Car::Locked(bool value) {
    locked = value;
    GamePrefs::SetBool(GamePrefs::Key(STR_CARACTIVE, id), value);
    // Saved at once, unlike upgrade levels, so a purchase does not wait for a later save.
    GamePrefs::Flush();
}

void Car::SpeedLevel(int value) {
    StoreLevel(INT_SPEEDLEVEL, speedLevel, value);
}

void Car::BrakeLevel(int value) {
    StoreLevel(INT_BRAKELEVEL, brakeLevel, value);
}

void Car::FuelLevel(int value) {
    StoreLevel(INT_FUELLEVEL, fuelLevel, value);
}

void Car::AccLevel(int value) {
    StoreLevel(INT_ACCLEVEL, accLevel, value);
}

float Car::MaxSpeed() const {
    return GameData::Stat(GameData::carSpeed, id, speedLevel);
}

float Car::Brake() const {
    return GameData::Stat(GameData::carBrake, id, brakeLevel);
}

float Car::Fuel() const {
    return GameData::Stat(GameData::carFuel, id, fuelLevel);
}

float Car::Acc() const {
    return GameData::Stat(GameData::carAcc, id, accLevel);
}
