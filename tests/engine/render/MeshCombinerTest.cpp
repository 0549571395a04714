// Merging a model's static parts: the merged mesh draws the same triangles in the same places
// with the same materials, the parts something switches stay separate, and a pooled or copied
// instance is merged once and shares the merged mesh with its kind.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <tuple>
#include <vector>

#include "RenderFixture.h"
#include "engine/core/math/Quaternion.h"
#include "engine/render/Light.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshCombiner.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

namespace lrtest {
namespace {

using engine::GameObject;
using engine::Material;
using engine::Mesh;
using engine::MeshCombiner;
using engine::MeshFilter;
using engine::MeshRenderer;
using engine::Quaternion;
using engine::Transform;
using engine::Vector3;

/// A world-space triangle with the normal of its drawn face, for comparing geometry.
struct WorldTri {
    std::array<float, 9> corners;
    Vector3 facing;
};

/// A 1x1 quad in the XY plane whose two triangles are two sub-meshes.
std::unique_ptr<Mesh> TwoPartQuad() {
    auto m = std::make_unique<Mesh>("quad");
    m->vertices({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}});
    m->normals({{0, 0, -1}, {0, 0, -1}, {0, 0, -1}, {0, 0, -1}});
    m->subMeshCount(2);
    m->SetTriangles({0, 2, 1}, 0);
    m->SetTriangles({0, 3, 2}, 1);
    m->RecalculateBounds();
    return m;
}

GameObject* Part(const char* name, Transform* parent, Mesh* mesh, std::vector<Material*> mats) {
    GameObject* go = GameObject::Create(name);
    go->AddComponent<MeshFilter>()->sharedMesh(mesh);
    go->AddComponent<MeshRenderer>()->sharedMaterials(mats);
    go->transform()->SetParent(parent, false);
    return go;
}

float Det3(const engine::Matrix4x4& m) {
    return glm::determinant(glm::mat3(m.m));
}

/// The triangles `go` draws with material `mat`, in world space.
std::vector<WorldTri> TrianglesOf(const GameObject& go, const Material* mat) {
    std::vector<WorldTri> out;
    const Mesh* mesh = go.GetComponent<MeshFilter>()->sharedMesh();
    const auto* r = go.GetComponent<MeshRenderer>();
    const engine::Matrix4x4& w = go.transform()->localToWorldMatrix();
    const float side = Det3(w) < 0 ? -1.0f : 1.0f;
    for (int s = 0; s < std::min(mesh->subMeshCount(), r->sharedMaterialCount()); ++s) {
        if (r->GetSharedMaterial(s) != mat) {
            continue;
        }
        const auto& t = mesh->GetTriangles(s);
        for (size_t i = 0; i + 2 < t.size(); i += 3) {
            Vector3 p[3];
            WorldTri tri{};
            for (int k = 0; k < 3; ++k) {
                p[k] = w.MultiplyPoint3x4(mesh->vertices()[t[i + k]]);
            }
            tri.facing = Vector3::Cross(p[1] - p[0], p[2] - p[0]).normalized() * side;
            // Corners in a fixed order: the facing says which way round they are drawn.
            std::sort(p, p + 3, [](Vector3 a, Vector3 b) {
                return std::tie(a.x, a.y, a.z) < std::tie(b.x, b.y, b.z);
            });
            for (int k = 0; k < 3; ++k) {
                tri.corners[k * 3] = p[k].x;
                tri.corners[k * 3 + 1] = p[k].y;
                tri.corners[k * 3 + 2] = p[k].z;
            }
            out.push_back(tri);
        }
    }
    return out;
}

/// Same triangles, corners in the same order and faces the same way (order of triangles free).
void ExpectSameTriangles(std::vector<WorldTri> a, std::vector<WorldTri> b) {
    ASSERT_EQ(a.size(), b.size());
    for (const WorldTri& x : a) {
        auto hit = std::find_if(b.begin(), b.end(), [&](const WorldTri& y) {
            for (size_t k = 0; k < 9; ++k) {
                if (std::fabs(x.corners[k] - y.corners[k]) > 1e-4f) {
                    return false;
                }
            }
            return (x.facing - y.facing).magnitude() < 1e-3f;
        });
        ASSERT_NE(hit, b.end()) << "a triangle moved, lost its material or turned over";
        b.erase(hit);
    }
}

std::vector<GameObject*> CombinedUnder(const GameObject& root) {
    std::vector<GameObject*> out;
    for (Transform* c : root.transform()->children()) {
        if (c->gameObject()->name() == MeshCombiner::kCombinedName) {
            out.push_back(c->gameObject());
        }
    }
    return out;
}

/// Attaches a part below the child "Body" when its object wakes, as a model is laid over a
/// prefab at run time, so the parts exist only once the root's first component has woken.
class PartAttacher final : public engine::Behaviour {
public:
    Mesh* mesh = nullptr;
    Material* material = nullptr;
    void Awake() override {
        Transform* body = transform()->Find("Body");
        Part("Dial", body, mesh, {material})->transform()->localPosition({0, 1, 0});
        Part("Needle", body, mesh, {material});
    }
};

class MeshCombinerTest : public RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        quad_ = TwoPartQuad();
        red_ = MakeMaterial(engine::Color::red());
        blue_ = MakeMaterial(engine::Color::blue());
    }
    /// A car-like model: a body of two materials at an angle, a mirrored part below it, a
    /// part on another layer, a brake light that starts dark, a named exclusion, a scripted
    /// part and a renderer switched off.
    GameObject* Model(GameObject* root) {
        root->transform()->position({1, 2, 3});
        root->transform()->rotation(Quaternion::Euler(0, 30, 0));
        root->transform()->localScale({2, 2, 2});
        body_ = Part("Body", root->transform(), quad_.get(), {red_, blue_});
        body_->transform()->localPosition({0.5f, 0, 1});
        body_->transform()->localRotation(Quaternion::Euler(20, 0, 10));
        mirrored_ = Part("Trim", body_->transform(), quad_.get(), {red_});
        mirrored_->transform()->localScale({-1, 1, 1});
        other_ = Part("Decal", root->transform(), quad_.get(), {blue_});
        other_->layer(5);
        light_ = Part("lightRed", root->transform(), quad_.get(), {red_});
        light_->SetActive(false);
        wheel_ = Part("Wheel", root->transform(), quad_.get(), {red_});
        scripted_ = Part("Lamp", root->transform(), quad_.get(), {blue_});
        scripted_->AddComponent<engine::Light>();
        off_ = Part("Off", root->transform(), quad_.get(), {red_});
        off_->GetComponent<MeshRenderer>()->enabled(false);
        return root;
    }

    std::unique_ptr<Mesh> quad_;
    Material* red_ = nullptr;
    Material* blue_ = nullptr;
    GameObject* body_ = nullptr;
    GameObject* mirrored_ = nullptr;
    GameObject* other_ = nullptr;
    GameObject* light_ = nullptr;
    GameObject* wheel_ = nullptr;
    GameObject* scripted_ = nullptr;
    GameObject* off_ = nullptr;
};

TEST_F(MeshCombinerTest, MergedMeshKeepsWorldPlacesAndMaterialSlotsPerLayer) {
    GameObject* root = Model(GameObject::Create("Car"));
    std::vector<WorldTri> before[2];
    for (int i = 0; i < 2; ++i) {
        for (GameObject* p : {body_, mirrored_}) {
            auto t = TrianglesOf(*p, i == 0 ? red_ : blue_);
            before[i].insert(before[i].end(), t.begin(), t.end());
        }
    }
    // As from a scene file: the exclusion is read before the object wakes.
    root->SetActive(false);
    auto* combiner = root->AddComponent<MeshCombiner>();
    combiner->exclude = {"Wheel"};
    root->SetActive(true);
    ASSERT_TRUE(combiner->combined());

    std::vector<GameObject*> merged = CombinedUnder(*root);
    ASSERT_EQ(merged.size(), 2u) << "one merged object per layer";
    GameObject* main = merged[0]->layer() == 0 ? merged[0] : merged[1];
    GameObject* decal = merged[0]->layer() == 5 ? merged[0] : merged[1];
    const auto* r = main->GetComponent<MeshRenderer>();
    ASSERT_EQ(r->sharedMaterials(), (std::vector<Material*>{red_, blue_}));
    EXPECT_EQ(main->GetComponent<MeshFilter>()->sharedMesh()->subMeshCount(), 2);
    ExpectSameTriangles(TrianglesOf(*main, red_), before[0]);
    ExpectSameTriangles(TrianglesOf(*main, blue_), before[1]);
    ExpectSameTriangles(TrianglesOf(*decal, blue_), TrianglesOf(*other_, blue_));

    // The merged mesh's box holds every merged corner, for culling.
    const engine::Bounds b = r->bounds();
    for (const WorldTri& t : before[0]) {
        for (int k = 0; k < 3; ++k) {
            Vector3 p{t.corners[k * 3], t.corners[k * 3 + 1], t.corners[k * 3 + 2]};
            EXPECT_TRUE(b.Contains(p + (b.center - p) * 1e-4f)) << p.x << "," << p.y;
        }
    }
    for (GameObject* p : {body_, mirrored_, other_}) {
        EXPECT_FALSE(p->GetComponent<MeshRenderer>()->enabled()) << p->name();
    }
}

TEST_F(MeshCombinerTest, PartsLeftAloneStaySeparateAndSwitchable) {
    GameObject* root = Model(GameObject::Create("Car"));
    root->SetActive(false);
    root->AddComponent<MeshCombiner>()->exclude = {"Wheel"};
    root->SetActive(true);

    for (GameObject* p : {light_, wheel_, scripted_}) {
        EXPECT_TRUE(p->GetComponent<MeshRenderer>()->enabled()) << p->name();
    }
    EXPECT_FALSE(off_->GetComponent<MeshRenderer>()->enabled()) << "switched off stays off";
    // None of their triangles went into a merged mesh.
    size_t mergedTris = 0;
    for (GameObject* m : CombinedUnder(*root)) {
        mergedTris += m->GetComponent<MeshFilter>()->sharedMesh()->triangles().size() / 3;
    }
    EXPECT_EQ(mergedTris, 2u + 1u + 1u) << "body (two materials), trim and decal (one each)";

    // The brake light still lights and goes dark when it is switched.
    MakeCamera({1.5f, 2.5f, -8});
    root->transform()->rotation(Quaternion::identity());
    root->transform()->localScale({1, 1, 1});
    for (GameObject* p : {body_, other_, wheel_, scripted_}) {
        p->SetActive(false);
    }
    for (GameObject* m : CombinedUnder(*root)) {
        m->SetActive(false);
    }
    light_->transform()->localPosition({0, 0, 0});
    light_->transform()->localScale({3, 3, 3});
    light_->SetActive(true);
    Draw();
    EXPECT_TRUE(Near(Centre(), engine::Color32{255, 0, 0, 255})) << Describe(Centre());
    light_->SetActive(false);
    Draw();
    EXPECT_TRUE(Near(Centre(), engine::Color32{0, 0, 0, 255})) << Describe(Centre());
}

TEST_F(MeshCombinerTest, InstancesAreMergedOnceAndShareTheMergedMesh) {
    GameObject* prefab = world().CreateGameObject("Car", GameObject::kAssetScene);
    Model(prefab);
    prefab->AddComponent<MeshCombiner>();
    EXPECT_TRUE(CombinedUnder(*prefab).empty()) << "an asset never wakes";

    GameObject* a = world().Instantiate(*prefab);
    GameObject* b = world().Instantiate(*prefab, Vector3{40, 0, 0}, Quaternion::identity());
    // Put away and taken out again, as a pool does; then copied while merged.
    for (int i = 0; i < 3; ++i) {
        a->SetActive(false);
        a->SetActive(true);
    }
    GameObject* c = world().Instantiate(*a);
    const auto meshOf = [](GameObject* g) {
        std::vector<Mesh*> out;
        for (GameObject* m : CombinedUnder(*g)) {
            out.push_back(m->GetComponent<MeshFilter>()->sharedMesh());
        }
        return out;
    };
    for (GameObject* g : {a, b, c}) {
        ASSERT_EQ(CombinedUnder(*g).size(), 2u) << "merged exactly once";
        EXPECT_EQ(meshOf(g), meshOf(a)) << "same parts, same merged mesh";
    }

    // Shared meshes draw as one instanced batch per material: two cars cost what one does.
    for (GameObject* g : {c, b}) {
        g->SetActive(false);
    }
    for (GameObject* g : {a, b}) {
        g->transform()->Find("Lamp")->gameObject()->SetActive(false);  // lights split batches
    }
    MakeCamera({20, 3, -40});
    Draw();
    const int one = renderer().stats().drawCalls;
    b->SetActive(true);
    Draw();
    EXPECT_EQ(renderer().stats().drawCalls, one);
    EXPECT_GT(renderer().stats().objects, 0);
}

TEST_F(MeshCombinerTest, CombinerBelowTheRootMergesPartsAttachedWhenTheRootWokeAndFollowsIt) {
    GameObject* root = GameObject::Create("Car");
    root->SetActive(false);
    auto* attacher = root->AddComponent<PartAttacher>();
    attacher->mesh = quad_.get();
    attacher->material = red_;
    GameObject* body = Part("Body", root->transform(), quad_.get(), {blue_});
    body->AddComponent<MeshCombiner>()->exclude = {"Needle"};
    root->SetActive(true);

    std::vector<GameObject*> merged = CombinedUnder(*body);
    ASSERT_EQ(merged.size(), 1u) << "the attached dial is merged below the swaying body";
    GameObject* dial = body->transform()->Find("Dial")->gameObject();
    EXPECT_FALSE(dial->GetComponent<MeshRenderer>()->enabled());
    EXPECT_TRUE(
        body->transform()->Find("Needle")->gameObject()->GetComponent<MeshRenderer>()->enabled());
    const auto* own = body->GetComponent<MeshRenderer>();
    EXPECT_TRUE(own->enabled()) << "the body's own paint stays its own renderer";
    EXPECT_EQ(own->sharedMaterials(), (std::vector<Material*>{blue_}));

    // Swaying the body carries the merged dial with it.
    body->transform()->localRotation(Quaternion::Euler(5, 10, 2));
    ExpectSameTriangles(TrianglesOf(*merged[0], red_), TrianglesOf(*dial, red_));
}

}  // namespace
}  // namespace lrtest
