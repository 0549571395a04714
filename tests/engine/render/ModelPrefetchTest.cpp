// Models parsed ahead: the files a scene needs (through the prefabs it names and the resources
// its code loads by name, never outside the folder), each handed over once, a damaged file
// handed over with its reason, and files nobody prefetched left to the caller.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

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

TEST(ModelPrefetch, FindsTheModelsOfASceneThroughItsPrefabsAndNamedResources) {
    TempDir tmp("lanerunner-prefetch");
    const auto res = tmp / "Resources";
    for (const char* model : {"Models/A.gltf", "Models/B.glb", "Models/C.gltf", "Models/D.gltf"}) {
        Write(res / model, kEmptyModel);
    }
    Write(tmp / "Model.gltf", kEmptyModel);  // beside the folder, not in it
    Write(res / "P.prefab", R"({"name": "P", "children": [{"prefab": "Models/B"},
                                {"components": [{"type": "X", "m": {"asset": "Models/A"}}]}]})");
    Write(res / "Q.prefab", R"({"name": "Q", "list": [{"Prefab": {"asset": "Models/C"}}]})");
    Write(res / "Loop.prefab", R"({"children": [{"prefab": "Loop"}, {"prefab": "P"}]})");
    Write(tmp / "Scene.json", R"({"objects": [{"prefab": "P"}, {"prefab": "Models/A"},
        {"prefab": "Loop"}, {"name": "../Model"}, {"name": "/etc/passwd"}, {"name": "Main"}]})");
    std::vector<std::string> found =
        ModelPrefetch::ModelsOf((tmp / "Scene.json").string(), res.string(), {"Q", "../Model"});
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
    Write(res / "Models/A.gltf", kEmptyModel);
    Write(tmp / "Scene.json", R"({"objects": [{"prefab": "Models/A"}]})");
    ModelPrefetch::StartScene((tmp / "Scene.json").string(), res.string());
    // Taken at once: the take waits for the thread to read the scene, then for the parse.
    auto parsed = ModelPrefetch::Take((res / "Models/A.gltf").string());
    ASSERT_TRUE(parsed);
    EXPECT_TRUE(parsed->error.empty()) << parsed->error;
    ModelPrefetch::Stop();
}

}  // namespace
}  // namespace lrtest
