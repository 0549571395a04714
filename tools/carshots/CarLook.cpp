/*
 * Turns a car prefab into a car standing in a world, in two steps joined by CarLook. The first
 * reads names and resource paths out of the prefab's JSON and needs no world; the second resolves
 * those paths through the world's resources and dresses the instantiated model. Both report
 * failure through an empty or null result plus `error`, and leave `error` untouched on success.
 */
#include "tools/carshots/CarLook.h"

#include <nlohmann/json.hpp>

#include <fstream>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Model.h"

namespace carshots {

std::optional<CarLook> ReadCarLook(const std::filesystem::path& prefabFile, std::string& error) {
    std::ifstream in(prefabFile);
    if (!in) {
        error = prefabFile.string() + ": cannot be read";
        return std::nullopt;
    }
    // The `false` turns exceptions off, so broken JSON comes back as a discarded value. contains()
    // is false for anything but an object, so a file holding a bare array is refused here too.
    const nlohmann::json prefab = nlohmann::json::parse(in, nullptr, false);
    if (prefab.is_discarded() || !prefab.contains("components")) {
        error = prefabFile.string() + ": not a prefab";
        return std::nullopt;
    }
    for (const nlohmann::json& c : prefab["components"]) {
        // The first ModelGraft that has a model decides the look; later ones are not read. A
        // component without a type reads as "" and is skipped.
        if (c.value("type", "") != "ModelGraft" || !c.contains("model")) {
            continue;
        }
        CarLook look;
        look.model = c["model"].get<std::string>();
        for (const nlohmann::json& m : c.value("materials", nlohmann::json::array())) {
            // An entry lacking its name or asset path is dropped without an error, and the model
            // then keeps its own material there.
            if (m.contains("name") && m.contains("material") && m["material"].contains("asset")) {
                look.swaps.emplace_back(m["name"].get<std::string>(),
                                        m["material"]["asset"].get<std::string>());
            }
        }
        return look;
    }
    error = prefabFile.string() + ": no ModelGraft names a model";
    return std::nullopt;
}

engine::GameObject* PlaceCar(engine::World& world, const CarLook& look, std::string& error) {
    auto* model = world.resources().Load<engine::Model>(look.model);
    // A non-null result is not enough: a placeholder would be pictured in the car's stead, and
    // without a root there is nothing to instantiate.
    if (!model || model->isPlaceholder() || !model->root()) {
        error = "model " + look.model + " does not load";
        return nullptr;
    }
    // All replacement materials are loaded before Instantiate, so a missing one leaves no
    // half-dressed car in the world.
    std::vector<std::pair<std::string, engine::Material*>> swaps;
    for (const auto& [name, path] : look.swaps) {
        auto* m = world.resources().Load<engine::Material>(path);
        if (!m) {
            error = "material " + path + " does not load";
            return nullptr;
        }
        swaps.emplace_back(name, m);
    }
    engine::GameObject* car = world.Instantiate(*model->root());
    for (engine::MeshRenderer* r : car->GetComponentsInChildren<engine::MeshRenderer>(true)) {
        // `mats` is a copy: the swaps reach the renderer only through the setter call after the
        // loop. Slots that are null or match no name go back unchanged.
        std::vector<engine::Material*> mats = r->sharedMaterials();
        for (engine::Material*& m : mats) {
            for (const auto& [name, swapped] : swaps) {
                if (m && m->name() == name) {
                    m = swapped;
                }
            }
        }
        r->sharedMaterials(mats);
    }
    return car;
}

}  // namespace carshots
