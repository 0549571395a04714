// modelgen: writes the game's models as glTF 2.0 files, each with its buffer in a .bin beside it.
//   modelgen OUTPUT_DIR [NAME ...]   (names: only those models)
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "tools/modelgen/Catalogue.h"

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: modelgen OUTPUT_DIR [NAME ...]\n");
        return 2;
    }
    std::filesystem::path dir = argv[1];
    // Empty when only the directory is given, which the loop below takes as "write every model".
    std::vector<std::string> only(argv + 2, argv + argc);
    std::error_code ec;
    // An existing directory is not an error here, so repeated runs can share one.
    std::filesystem::create_directories(dir, ec);
    if (ec) {
        std::fprintf(stderr, "modelgen: cannot create %s: %s\n", dir.c_str(), ec.message().c_str());
        return 1;
    }
    std::vector<modelgen::ModelEntry> all = modelgen::PlayerCars();
    // The list needs one common pointer type, so each group function must have the same signature.
    // Its order is the order of writing.
    for (auto* group : {&modelgen::TrafficCars, &modelgen::RoadProps, &modelgen::GarageProps}) {
        auto more = group();
        all.insert(all.end(), more.begin(), more.end());
    }
    int written = 0;
    for (const auto& entry : all) {
        // Names must match in full: "CarAI3" does not also select "CarAI3Far".
        if (!only.empty() && std::find(only.begin(), only.end(), entry.name) == only.end()) {
            continue;
        }
        // A fresh palette and notes for each model keep one model's entries out of the next.
        modelgen::Palette palette;
        std::string notes;
        std::vector<modelgen::Node> roots = entry.build(palette, &notes);
        std::filesystem::path file = dir / (entry.name + ".gltf");
        modelgen::WriteStats stats;
        // The first failed write ends the run; models already written stay on disk.
        if (!modelgen::WriteGltf(file.string(), roots, palette, &stats)) {
            return 1;
        }
        std::printf("%-18s %-13s %6zu vertices %6zu triangles %5zu KiB\n", entry.name.c_str(),
                    entry.kind.c_str(), stats.vertices, stats.triangles, stats.bytes / 1024);
        if (!notes.empty()) {
            std::printf("    %s\n", notes.c_str());
        }
        ++written;
    }
    if (written == 0) {
        std::fprintf(stderr, "modelgen: no model matched\n");
        return 1;
    }
    return 0;
}
