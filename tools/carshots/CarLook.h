// CarLook: how a car prefab dresses itself, read from the prefab file: the model its ModelGraft
// lays over it and the materials it swaps in by name (the paint). The picture tool uses it to
// show a car exactly as the garage and the road show it, without the car's driving parts.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace carshots {

struct CarLook {
    std::string model;  ///< resource path of the model, e.g. "Models/CarOK0"
    /// (model material name, resource path of the material used in its place)
    std::vector<std::pair<std::string, std::string>> swaps;
};

/// The look of the prefab at `prefabFile`; empty (with `error` set) when the file cannot be read
/// or names no model.
std::optional<CarLook> ReadCarLook(const std::filesystem::path& prefabFile, std::string& error);

/// Places a copy of the look's model in the world with its materials swapped; null (with
/// `error` set) when the model or a material does not load.
engine::GameObject* PlaceCar(engine::World& world, const CarLook& look, std::string& error);

}  // namespace carshots
