// Models parsed ahead: the files a scene needs (through the prefabs it names and the resources
// its component types load by name, never outside the folder), each handed over once, a damaged
// file handed over with its reason, and files nobody prefetched left to the caller.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/render/Model.h"
#include "engine/render/ModelPrefetch.h"
#include "tests/support/TempDir.h"

namespace lrtest {
namespace {

using engine::ModelPrefetch;

void Write(const std::filesystem::path& p, const std::string& text) {
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p) << text;
}

const char* kEmptyModel = R"({"asset": {"version": "2.0"}})";

TEST(ModelPrefetch, FindsTheModelsOfASceneThroughItsPrefabsAndTheResourcesItsTypesLoad) {
    TempDir tmp("lanerunner-prefetch");
    const auto res = tmp / "Resources";
    for (const char* model : {"Models/A.gltf", "Models/B.glb", "Models/C.gltf", "Models/D.gltf"}) {
        Write(res / model, kEmptyModel);
    }
    Write(tmp / "Model.gltf", kEmptyModel);  // beside the folder, not in it
    Write(res / "P.prefab", R"({"name": "P", "children": [{"prefab": "Models/B"},
                                {"components": [{"type": "X", "m": {"asset": "Models/A"}}]}]})");
    Write(res / "Q.prefab", R"({"name": "Q", "list": [{"Prefab": {"asset": "Models/C"}}]})");
    Write(res / "R.prefab", R"({"name": "R", "list": [{"Prefab": {"asset": "Models/D"}}]})");
    Write(res / "Loop.prefab", R"({"children": [{"prefab": "Loop"}, {"prefab": "P"}]})");
    Write(tmp / "Scene.json", R"({"objects": [{"prefab": "P"}, {"prefab": "Models/A"},
        {"prefab": "Loop"}, {"name": "../Model"}, {"name": "/etc/passwd"},
        {"name": "Main", "components": [{"type": "Spawner"}]}]})");
    // Spawner is in the scene and loads Q; nothing of type Absent is, so R is not needed.
    std::vector<std::string> found =
        ModelPrefetch::ModelsOf((tmp / "Scene.json").string(), res.string(),
                                {{"Spawner", "Q"}, {"Spawner", "../Model"}, {"Absent", "R"}});
    std::sort(found.begin(), found.end());
    const std::vector<std::string> expected{(res / "Models/A.gltf").string(),
                                            (res / "Models/B.glb").string(),
                                            (res / "Models/C.gltf").string()};
    EXPECT_EQ(found, expected);
}

TEST(ModelPrefetch, HandsEachParsedDocumentOverOnce) {
    TempDir tmp("lanerunner-prefetch");
    const std::string good = (tmp / "Good.gltf").string();
    const std::string broken = (tmp / "Broken.gltf").string();
    const std::string missing = (tmp / "Missing.gltf").string();
    Write(good, kEmptyModel);
    Write(broken, "{ not a model");
    ModelPrefetch::Start({good, broken, missing, good});
    struct Case {
        std::string path;
        bool usable;
    };
    for (const Case& c : {Case{broken, false}, Case{good, true}, Case{missing, false}}) {
        auto parsed = ModelPrefetch::Take(c.path);
        ASSERT_TRUE(parsed) << c.path;
        EXPECT_EQ(parsed->error.empty(), c.usable) << c.path << ": " << parsed->error;
        EXPECT_FALSE(ModelPrefetch::Take(c.path)) << "taken twice: " << c.path;
    }
    EXPECT_FALSE(ModelPrefetch::Take((tmp / "Other.gltf").string()));
    // A spelling of the same file with a detour finds it too.
    ModelPrefetch::Start({good});
    EXPECT_TRUE(ModelPrefetch::Take((tmp / "." / "Good.gltf").string()));
    EXPECT_EQ(ModelPrefetch::pending(), 0u);
    ModelPrefetch::Stop();
}

TEST(ModelPrefetch, AScenesModelsAreKnownBeforeTheFirstTake) {
    TempDir tmp("lanerunner-prefetch");
    const auto res = tmp / "Resources";
    std::string objects;
    for (int i = 0; i < 8; ++i) {
        Write(res / ("Models/M" + std::to_string(i) + ".gltf"), kEmptyModel);
        objects +=
            std::string(i ? ", " : "") + R"({"prefab": "Models/M)" + std::to_string(i) + R"("})";
    }
    Write(tmp / "Scene.json", R"({"objects": [)" + objects + "]}");
    ModelPrefetch::StartScene((tmp / "Scene.json").string(), res.string());
    // Taken at once and last first: each take waits for the threads to read the scene, then
    // for that document's parse, whichever thread has it.
    for (int i = 7; i >= 0; --i) {
        auto parsed =
            ModelPrefetch::Take((res / ("Models/M" + std::to_string(i) + ".gltf")).string());
        ASSERT_TRUE(parsed) << i;
        EXPECT_TRUE(parsed->error.empty()) << parsed->error;
    }
    EXPECT_EQ(ModelPrefetch::pending(), 0u);
    ModelPrefetch::Stop();
}

// What the threads make ahead is the meshes in the engine's frame, ready to be moved into
// Mesh objects: X mirrored, faces rewound, UVs from the bottom; a mesh that cannot be read is
// named for the import's log line.
TEST(ModelPrefetch, ReadsMeshesIntoTheEnginesFrameAhead) {
    TempDir tmp("lanerunner-prefetch");
    // Three corners, then the indices 0, 1, 5 (one past the corners) for the damaged mesh.
    const float corners[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    const std::uint16_t indices[4] = {0, 1, 5, 0};
    std::ofstream bin(tmp / "tri.bin", std::ios::binary);
    bin.write(reinterpret_cast<const char*>(corners), sizeof corners);
    bin.write(reinterpret_cast<const char*>(indices), sizeof indices);
    bin.close();
    const std::string buffers = R"("buffers": [{"uri": "tri.bin", "byteLength": 44}],
        "bufferViews": [{"buffer": 0, "byteLength": 36},
                        {"buffer": 0, "byteOffset": 36, "byteLength": 6}],
        "accessors": [{"bufferView": 0, "componentType": 5126, "count": 3, "type": "VEC3",
                       "min": [0, 0, 0], "max": [1, 1, 1]},
                      {"bufferView": 1, "componentType": 5123, "count": 3, "type": "SCALAR"}])";
    Write(tmp / "tri.gltf", R"({"asset": {"version": "2.0"}, )" + buffers +
                                R"(, "meshes": [{"name": "t", "primitives":
                                    [{"attributes": {"POSITION": 0}}]}]})");
    Write(tmp / "bad.gltf", R"({"asset": {"version": "2.0"}, )" + buffers +
                                R"(, "meshes": [{"name": "b", "primitives":
                                    [{"attributes": {"POSITION": 0}, "indices": 1}]}]})");
    auto tri = engine::Model::ReadDocument((tmp / "tri.gltf").string());
    ASSERT_TRUE(tri->error.empty() && tri->meshError.empty()) << tri->error << tri->meshError;
    ASSERT_EQ(tri->meshes.size(), 1u);
    const engine::MeshData& m = tri->meshes[0];
    EXPECT_EQ(m.name, "t");
    ASSERT_EQ(m.positions.size(), 3u);
    EXPECT_EQ(m.positions[0], engine::Vector3(-1, 0, 0));
    EXPECT_EQ(m.positions[1], engine::Vector3(0, 1, 0));
    ASSERT_EQ(m.subMeshes.size(), 1u);
    EXPECT_EQ(m.subMeshes[0], (std::vector<std::uint32_t>{0, 2, 1}));
    EXPECT_EQ(m.uvs[0], engine::Vector2(0, 1));
    EXPECT_FALSE(m.anyNormals);
    auto bad = engine::Model::ReadDocument((tmp / "bad.gltf").string());
    EXPECT_TRUE(bad->error.empty()) << bad->error;
    EXPECT_EQ(bad->meshError, "mesh 'b' has a bad index");
}

}  // namespace
}  // namespace lrtest
