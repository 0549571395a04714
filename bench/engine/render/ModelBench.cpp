// The shipped models as a scene loads them: every .gltf under assets/Resources/Models read,
// parsed and turned into meshes, materials and an object tree, into a fresh world. Arg 0: the
// files as shipped (the buffer in the .bin beside each .gltf, 0), or the same documents with
// the buffer embedded as a base64 data URI (1), the layout the models had before, for
// comparison. Counters: ms for all the models, their count and the bytes parsed.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/FileIO.h"
#include "engine/core/World.h"
#include "engine/render/Model.h"
#include "engine/render/RenderTypes.h"

namespace {

namespace fs = std::filesystem;

struct ModelFile {
    std::string path;
    std::string bytes;  ///< what is handed to the parser
};

std::string Base64(const std::string& in) {
    static const char* k = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    out.reserve((in.size() + 2) / 3 * 4);
    for (size_t i = 0; i < in.size(); i += 3) {
        unsigned v = static_cast<unsigned char>(in[i]) << 16;
        v |= i + 1 < in.size() ? static_cast<unsigned char>(in[i + 1]) << 8 : 0u;
        v |= i + 2 < in.size() ? static_cast<unsigned char>(in[i + 2]) : 0u;
        out += k[(v >> 18) & 63];
        out += k[(v >> 12) & 63];
        out += i + 1 < in.size() ? k[(v >> 6) & 63] : '=';
        out += i + 2 < in.size() ? k[v & 63] : '=';
    }
    return out;
}

// The shipped document with its .bin turned into a data URI.
std::optional<std::string> Embedded(const fs::path& gltf, const std::string& text) {
    nlohmann::ordered_json doc = nlohmann::ordered_json::parse(text, nullptr, false);
    if (doc.is_discarded()) {
        return std::nullopt;
    }
    for (auto& buffer : doc["buffers"]) {
        auto bin = engine::files::ReadBounded(gltf.parent_path() / buffer["uri"].get<std::string>(),
                                              engine::files::kMaxResourceBytes);
        if (!bin) {
            return std::nullopt;
        }
        buffer["uri"] = "data:application/octet-stream;base64," + Base64(*bin);
    }
    return doc.dump(1) + "\n";
}

std::vector<ModelFile> ShippedModels(bool embedded) {
    std::vector<ModelFile> files;
    const fs::path dir = fs::path(LR_SOURCE_DIR) / "assets/Resources/Models";
    for (const auto& entry : fs::directory_iterator(dir)) {
        if (entry.path().extension() != ".gltf") {
            continue;
        }
        auto text = engine::files::ReadBounded(entry.path(), engine::files::kMaxResourceBytes);
        if (text && embedded) {
            text = Embedded(entry.path(), *text);
        }
        if (text) {
            files.push_back({entry.path().string(), std::move(*text)});
        }
    }
    std::sort(files.begin(), files.end(),
              [](const ModelFile& a, const ModelFile& b) { return a.path < b.path; });
    return files;
}

void BM_LoadShippedModels(benchmark::State& state) {
    engine::RegisterRenderTypes();
    const bool embedded = state.range(0) == 1;
    const std::vector<ModelFile> files = ShippedModels(embedded);
    if (files.empty()) {
        state.SkipWithError("no models found");
        return;
    }
    size_t bytes = 0;
    for (const ModelFile& f : files) {
        bytes += f.bytes.size();
        if (!embedded) {
            bytes += fs::file_size(fs::path(f.path).replace_extension(".bin"));
        }
    }
    size_t placeholders = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto world = std::make_unique<engine::World>(engine::WorldOptions{});
        std::vector<std::unique_ptr<engine::Model>> models;
        state.ResumeTiming();
        for (const ModelFile& f : files) {
            // The shipped layout reads its .bin here, as the game does.
            models.push_back(engine::Model::Parse(*world, f.bytes, f.path, f.path));
            placeholders += models.back()->isPlaceholder() ? 1 : 0;
        }
        state.PauseTiming();
        models.clear();
        world.reset();
        state.ResumeTiming();
    }
    if (placeholders > 0) {
        state.SkipWithError("a model did not load");
    }
    state.counters["models"] = static_cast<double>(files.size());
    state.counters["MB"] = static_cast<double>(bytes) / 1e6;
    state.SetLabel(embedded ? "base64 embedded" : "external .bin");
}
BENCHMARK(BM_LoadShippedModels)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
