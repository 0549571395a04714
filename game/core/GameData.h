// GameData: the fixed car tables: default body colours, prices, and the four statistics of each
// car at upgrade levels 0-3 (top speed in km/h, brake and acceleration in m/s², boost reserve in
// seconds). Entries are indexed by car id 0-8.
#pragma once

#include <array>

#include "engine/core/math/Color.h"

// Holds the balance of the garage as compile-time constants and reads it through one clamped
// lookup. Each statistic has one array per car with an entry per upgrade level, and a table
// gathers those arrays in car order, so the position in the table is the car id. A caller picks a
// table and passes it to Stat with an id and a level. Colours and prices are separate arrays that
// follow the same car order.
struct GameData {
    using Levels = std::array<float, 4>;
    using Table = std::array<Levels, 9>;

    // Stat clamps against this count, while the tables, colours and prices spell out 9 themselves.
    // Adding a car means changing all of them together, because an array made longer without a new
    // initializer is filled with zeros.
    static constexpr int kCars = 9;
    // Must equal the length of Levels. A larger value would let Stat read past the end of a car's
    // array.
    static constexpr int kLevels = 4;

    static constexpr engine::Color car0Cloro{1.0f, 0.0f, 0.0f, 1.0f};
    static constexpr engine::Color car0Clor1{1.0f, 0.851f, 0.0f, 1.0f};
    static constexpr engine::Color car0Clor2{1.0f, 1.0f, 1.0f, 1.0f};
    static constexpr engine::Color car0Clor3{0.933f, 0.9333f, 0.9333f, 1.0f};
    static constexpr engine::Color car0Clor4{1.0f, 0.0f, 0.0f, 1.0f};
    static constexpr engine::Color car0Clor5{1.0f, 0.851f, 0.0f, 1.0f};
    static constexpr engine::Color car0Clor6{1.0f, 1.0f, 1.0f, 1.0f};
    static constexpr engine::Color car0Clor7{0.153f, 0.3843f, 0.9411f, 1.0f};
    static constexpr engine::Color car0Clor8{0.153f, 0.3843f, 0.9411f, 1.0f};
    // The position is the car id, so reordering the names here repaints the cars.
    static constexpr std::array<engine::Color, 9> carColors = {car0Cloro, car0Clor1, car0Clor2,
                                                               car0Clor3, car0Clor4, car0Clor5,
                                                               car0Clor6, car0Clor7, car0Clor8};

    // Top speed rises with the level within each car and with the car id at each level, from 120
    // for car 0 at level 0 to 250 for car 8 at level 3.
    static constexpr Levels car0MaxSpeed{120, 130, 145, 170};
    static constexpr Levels car1MaxSpeed{130, 141, 160, 180};
    static constexpr Levels car2MaxSpeed{135, 158, 170, 190};
    static constexpr Levels car3MaxSpeed{140, 165, 180, 205};
    static constexpr Levels car4MaxSpeed{145, 170, 185, 215};
    static constexpr Levels car5MaxSpeed{148, 175, 190, 225};
    static constexpr Levels car6MaxSpeed{152, 185, 200, 235};
    static constexpr Levels car7MaxSpeed{157, 195, 210, 245};
    static constexpr Levels car8MaxSpeed{160, 200, 215, 250};

    // Brake, fuel and acceleration do not keep rising with the id: cars 4 to 7 repeat the values
    // of cars 0 to 3, and car 8 repeats car 7. Among the statistics, speed alone separates such
    // pairs.
    static constexpr Levels car0Brake{5, 8, 10, 12};
    static constexpr Levels car1Brake{6, 9, 12, 14};
    static constexpr Levels car2Brake{8, 10, 13, 15};
    static constexpr Levels car3Brake{8.5f, 10.5f, 13.5f, 15.5f};
    static constexpr Levels car4Brake{5, 8, 10, 12};
    static constexpr Levels car5Brake{6, 9, 12, 14};
    static constexpr Levels car6Brake{8, 10, 13, 15};
    static constexpr Levels car7Brake{8.5f, 10.5f, 13.5f, 15.5f};
    static constexpr Levels car8Brake{8.5f, 10.5f, 13.5f, 15.5f};

    // GameMgr::GameUpdate subtracts the frame time from this reserve while the boost is held, so
    // 2.5 lasts about two and a half seconds of engine time.
    static constexpr Levels car0Fuel{2.5f, 4, 6, 8};
    static constexpr Levels car1Fuel{3, 5, 7, 9};
    static constexpr Levels car2Fuel{4, 6, 8, 9.5f};
    static constexpr Levels car3Fuel{4.5f, 6.5f, 8.5f, 10};
    static constexpr Levels car4Fuel{2.5f, 4, 6, 8};
    static constexpr Levels car5Fuel{3, 5, 7, 9};
    static constexpr Levels car6Fuel{4, 6, 8, 9.5f};
    static constexpr Levels car7Fuel{4.5f, 6.5f, 8.5f, 10};
    static constexpr Levels car8Fuel{4.5f, 6.5f, 8.5f, 10};

    static constexpr Levels car0Acc{3, 4, 5, 6};
    static constexpr Levels car1Acc{3.5f, 4.5f, 5.5f, 6.5f};
    static constexpr Levels car2Acc{4, 5, 6, 7};
    static constexpr Levels car3Acc{4.5f, 5.5f, 6.5f, 7.5f};
    static constexpr Levels car4Acc{3, 4, 5, 6};
    static constexpr Levels car5Acc{3.5f, 4.5f, 5.5f, 6.5f};
    static constexpr Levels car6Acc{4, 5, 6, 7};
    static constexpr Levels car7Acc{4.5f, 5.5f, 6.5f, 7.5f};
    static constexpr Levels car8Acc{4.5f, 5.5f, 6.5f, 7.5f};

    /// Lookup by car id: entry i is car i's array of the statistic.
    static constexpr Table carSpeed = {car0MaxSpeed, car1MaxSpeed, car2MaxSpeed,
                                       car3MaxSpeed, car4MaxSpeed, car5MaxSpeed,
                                       car6MaxSpeed, car7MaxSpeed, car8MaxSpeed};
    // The table copies the arrays in the order written. A swapped pair would still compile and
    // would give two cars each other's values.
    static constexpr Table carBrake = {car0Brake, car1Brake, car2Brake, car3Brake, car4Brake,
                                       car5Brake, car6Brake, car7Brake, car8Brake};
    static constexpr Table carFuel = {car0Fuel, car1Fuel, car2Fuel, car3Fuel, car4Fuel,
                                      car5Fuel, car6Fuel, car7Fuel, car8Fuel};
    static constexpr Table carAcc = {car0Acc, car1Acc, car2Acc, car3Acc, car4Acc,
                                     car5Acc, car6Acc, car7Acc, car8Acc};

    // Indexed by car id like the tables, but read without Stat's clamping, so a caller has to keep
    // the id within 0 to 8.
    static constexpr std::array<int, 9> price = {20000, 15000, 20000, 20000, 20000,
                                                 20000, 20000, 30000, 50000};

    /// An entry of `table` with id and level clamped into the table: never an out-of-range read.
    static constexpr float Stat(const Table& table, int id, int level) {
        // Stat(carSpeed, 2, 1) gives 158. An id of 12 becomes 8 and a level of -1 becomes 0, so
        // Stat(carSpeed, 12, -1) gives 160, the last car's first level.
        id = id < 0 ? 0 : (id >= kCars ? kCars - 1 : id);
        level = level < 0 ? 0 : (level >= kLevels ? kLevels - 1 : level);
        // The casts come after the clamping; a negative int converted to size_t would turn into a
        // huge index.
        return table[static_cast<size_t>(id)][static_cast<size_t>(level)];
    }
};
