// The twenty traffic models: eight body types in the traffic paints, each with a little
// seeded variation in size so no two look stamped from one mould.
#include <array>

#include "tools/modelgen/BodyTypes.h"
#include "tools/modelgen/Catalogue.h"

namespace modelgen {
namespace {

// TypeName, Dims and Build each switch on this, so a new type needs a case in all three. Without
// one it gets an empty label, default dimensions or a default recipe.
enum class Type { Hatch, Saloon, Estate, Suv, Van, Pickup, Lorry, Bus };

struct TrafficCar {
    Type type;
    const char* paint;
    const char* cargoPaint;  ///< lorries: the box's paint
};

// A row's index is the model's identity: it gives both the name, "CarAI" plus the index, and the
// random seed. Inserting or reordering rows therefore renames and resizes the models after them.
// The size must match the row count, as a missing row would have a null paint pointer.
const std::array<TrafficCar, 20> kTraffic = {{
    {Type::Hatch, "Red", ""},     {Type::Saloon, "Silver", ""}, {Type::Van, "White", ""},
    {Type::Hatch, "Blue", ""},    {Type::Saloon, "Black", ""},  {Type::Pickup, "Green", ""},
    {Type::Estate, "Beige", ""},  {Type::Suv, "DarkBlue", ""},  {Type::Lorry, "Blue", "White"},
    {Type::Hatch, "Yellow", ""},  {Type::Saloon, "White", ""},  {Type::Van, "Orange", ""},
    {Type::Bus, "Yellow", ""},    {Type::Suv, "Silver", ""},    {Type::Pickup, "Red", ""},
    {Type::Estate, "Green", ""},  {Type::Hatch, "Grey", ""},    {Type::Lorry, "Red", "Silver"},
    {Type::Saloon, "Maroon", ""}, {Type::Bus, "White", ""},
}};

const char* TypeName(Type t) {
    switch (t) {
        case Type::Hatch:
            return "hatchback";
        case Type::Saloon:
            return "saloon";
        case Type::Estate:
            return "estate";
        case Type::Suv:
            return "SUV";
        case Type::Van:
            return "van";
        case Type::Pickup:
            return "pick-up";
        case Type::Lorry:
            return "lorry";
        case Type::Bus:
            return "bus";
    }
    return "";
}

// Base sizes before variation. The values are positional, so they must follow the field order of
// BodyDims.
BodyDims Dims(Type t) {
    switch (t) {
        case Type::Hatch:
            return {4.0f, 1.74f, 0.22f, 0.98f, 1.47f, 0.3f, 0.19f, 0.8f, 0.7f};
        case Type::Saloon:
            return {4.6f, 1.8f, 0.22f, 0.96f, 1.44f, 0.32f, 0.2f, 0.92f, 0.98f};
        case Type::Estate:
            return {4.7f, 1.8f, 0.22f, 0.97f, 1.48f, 0.32f, 0.2f, 0.92f, 1.05f};
        case Type::Suv:
            return {4.6f, 1.88f, 0.36f, 1.1f, 1.72f, 0.37f, 0.235f, 0.92f, 0.95f};
        case Type::Van:
            return {4.95f, 1.96f, 0.3f, 1.08f, 2.04f, 0.33f, 0.21f, 0.9f, 0.85f};
        case Type::Pickup:
            return {5.3f, 1.92f, 0.36f, 1.15f, 1.85f, 0.38f, 0.24f, 0.95f, 1.15f};
        case Type::Lorry:
            return {7.8f, 2.34f, 0.6f, 1.55f, 2.72f, 0.5f, 0.3f, 0.8f, 1.7f};
        case Type::Bus:
            return {11.2f, 2.5f, 0.35f, 1.28f, 3.05f, 0.5f, 0.3f, 2.4f, 3.0f};
    }
    return {};
}

// Expects dimensions that are already varied. Only the lorry is handed `extras`; for the other
// types it stays as the caller made it.
CarRecipe Build(const TrafficCar& car, BodyDims d, TrafficExtras* extras) {
    switch (car.type) {
        case Type::Hatch:
            return HatchRecipe(d);
        case Type::Saloon:
            return SaloonRecipe(d);
        case Type::Estate:
            return EstateRecipe(d);
        case Type::Suv:
            return SuvRecipe(d);
        case Type::Van:
            return VanRecipe(d);
        case Type::Pickup:
            return PickupRecipe(d);
        case Type::Lorry:
            return LorryRecipe(d, std::string("Paint_") + car.cargoPaint, extras);
        case Type::Bus:
            return BusRecipe(d);
    }
    return {};
}

}  // namespace

// Traffic model i's recipe: its type's body with a few per cent of seeded variation, so repeats
// of a type differ.
CarRecipe TrafficRecipe(size_t i, TrafficExtras* extras) {
    // The index is not checked, so it must be below kTraffic.size().
    const TrafficCar car = kTraffic[i];
    // Seeding from the index gives the same recipe on each call, which keeps a car and its "Far"
    // model the same size. The draws run length, roof, width, spokes; a new draw among them
    // changes those after it.
    Rng rng(1000 + i);
    BodyDims d = Dims(car.type);
    float k = rng.Range(0.97f, 1.03f);
    d.length *= k;
    // Only the part above the belt is scaled, so the belt line stays put. A saloon has 1.44 - 0.96
    // = 0.48 there; a factor of 1.03 makes it 0.4944 and the roof 1.4544.
    d.roof = d.belt + (d.roof - d.belt) * rng.Range(0.97f, 1.03f);
    d.width *= rng.Range(0.985f, 1.015f);
    CarRecipe s = Build(car, d, extras);
    // Build returns a whole new recipe, so these settings have to follow it.
    s.name = "CarAI" + std::to_string(i);
    s.paint = std::string("Paint_") + car.paint;
    s.wheel.segments = 14;
    s.wheel.plainInside = true;
    // Unit stays below 1, so the cast yields 0, 1 or 2 and the wheel gets 4 to 6 spokes. A draw of
    // 0.5 gives 1.5, cut to 1, hence 5.
    s.wheel.spokes = 4 + static_cast<int>(rng.Unit() * 3);
    return s;
}

std::vector<ModelEntry> TrafficCars() {
    std::vector<ModelEntry> out;
    for (size_t i = 0; i < kTraffic.size(); ++i) {
        std::string name = "CarAI" + std::to_string(i);
        std::string kind = TypeName(kTraffic[i].type);
        // Nothing is built until the entry is called, after this loop has ended, so the index is
        // captured by value.
        out.push_back({name, kind, [i](Palette&, std::string*) {
                           TrafficExtras extras;
                           CarRecipe s = TrafficRecipe(i, &extras);
                           return TrafficCarNodes(s, extras);
                       }});
        out.push_back({name + "Far", kind + " far", [i](Palette&, std::string*) {
                           TrafficExtras extras;
                           CarRecipe s = TrafficRecipe(i, &extras);
                           return TrafficFarNodes(s, extras);
                       }});
    }
    return out;
}

}  // namespace modelgen
