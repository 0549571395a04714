// Fixture scenes drawn offscreen and checked pixel by pixel.
#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "engine/core/GameObject.h"
#include "engine/render/GL.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderTexture.h"

namespace lrtest {
namespace {

using engine::Color;
using engine::Color32;
using engine::Vector3;

const Color32 kRed{255, 0, 0, 255};
const Color32 kGreen{0, 255, 0, 255};
const Color32 kBlue{0, 0, 255, 255};
const Color32 kBlack{0, 0, 0, 255};

class PixelTest : public RenderFixture {};

// A point light at `at` of colour `c`.
engine::Light* MakeLamp(Vector3 at, Color c, float intensity, float range) {
    auto* go = engine::GameObject::Create("Lamp");
    go->transform()->position(at);
    auto* l = go->AddComponent<engine::Light>();
    l->color(c);
    l->intensity(intensity);
    l->range(range);
    return l;
}

TEST_F(PixelTest, RedCubeInFrontOfTheCamera) {
    MakeCamera();
    MakeShape("Cube", Color::red(), {0, 0, 5});
    Draw();
    Keep("red-cube");
    EXPECT_TRUE(Near(Centre(), kRed)) << Describe(Centre());
    EXPECT_TRUE(Near(Pixel(2, 2), kBlack)) << Describe(Pixel(2, 2));
    EXPECT_GT(renderer().stats().drawCalls, 0);
}

TEST_F(PixelTest, ObjectsBehindTheCameraAndBackFacesAreNotDrawn) {
    MakeCamera();
    MakeShape("Cube", Color::red(), {0, 0, -5});
    // A camera inside a cube sees only its back faces, which are culled.
    MakeShape("Cube", Color::green(), {0, 0, 0}, 3.0f);
    Draw();
    EXPECT_TRUE(Near(Centre(), kBlack)) << Describe(Centre());
}

TEST_F(PixelTest, LeftIsLeftAndUpIsUp) {
    // Left-handed frame: +X is to the right of a camera looking along +Z, +Y is up.
    MakeCamera();
    MakeShape("Cube", Color::red(), {1.5f, 0, 5});
    MakeShape("Cube", Color::blue(), {0, 1.5f, 5});
    Draw();
    EXPECT_TRUE(Near(Pixel(kWidth / 2 + 30, kHeight / 2), kRed));
    EXPECT_TRUE(Near(Pixel(kWidth / 2, kHeight / 2 + 30), kBlue));
}

TEST_F(PixelTest, CullingMaskExcludesALayer) {
    auto* cam = MakeCamera();
    auto* hidden = MakeShape("Cube", Color::red(), {0, 0, 5});
    hidden->layer(4);
    MakeShape("Cube", Color::green(), {0, 0, 8}, 3.0f);
    cam->cullingMask(~(1 << 4));
    Draw();
    EXPECT_TRUE(Near(Centre(), kGreen)) << Describe(Centre());
    cam->cullingMask(-1);
    Draw();
    EXPECT_TRUE(Near(Centre(), kRed)) << Describe(Centre());
}

TEST_F(PixelTest, RenderTextureShownOnAQuad) {
    engine::RenderTexture rt(64, 64, 16);
    // A camera far off to the side films a green cube into the texture.
    auto* filmer = MakeCamera({100, 0, 0});
    filmer->targetTexture(&rt);
    filmer->backgroundColor(Color::blue());
    MakeShape("Cube", Color::green(), {100, 0, 3});
    MakeCamera();
    auto* screen = MakeShape("Quad", Color::white(), {0, 0, 3}, 3.0f);
    screen->GetComponent<engine::MeshRenderer>()->sharedMaterial()->mainTexture(&rt);
    Draw();
    Keep("render-texture-quad");
    EXPECT_TRUE(Near(Centre(), kGreen)) << Describe(Centre());
    // The edge of the quad shows the filming camera's background.
    EXPECT_TRUE(Near(Pixel(kWidth / 2 - 50, kHeight / 2), kBlue))
        << Describe(Pixel(kWidth / 2 - 50, kHeight / 2));
    EXPECT_TRUE(Near(Pixel(1, 1), kBlack));
}

TEST_F(PixelTest, CamerasDrawInDepthOrderIntoTheirViewports) {
    auto* back = MakeCamera();
    back->depth(5);
    back->backgroundColor(Color::blue());
    back->rect({0.5f, 0, 0.5f, 1});
    auto* front = MakeCamera();
    front->depth(-1);
    front->backgroundColor(Color::red());
    Draw();
    EXPECT_TRUE(Near(Pixel(10, 60), kRed));
    EXPECT_TRUE(Near(Pixel(150, 60), kBlue));
}

TEST_F(PixelTest, LitSurfaceFacingTheSunIsBrighterThanOneFacingAway) {
    MakeCamera();
    auto* sun = engine::GameObject::Create("Sun");
    auto* light = sun->AddComponent<engine::Light>();
    light->type(engine::LightType::Directional);
    // The light travels along its forward axis: +Z shines onto the face the camera sees.
    sun->transform()->forward(Vector3{0, 0, 1});
    MakeShape("Cube", Color::white(), {0, 0, 5}, 1.0f, "Lanerunner/Lit");
    Draw();
    Color32 facing = Centre();
    sun->transform()->forward(Vector3{0, 0, -1});
    Draw();
    Color32 away = Centre();
    EXPECT_GT(facing.r, away.r + 100) << Describe(facing) << " vs " << Describe(away);
    EXPECT_GT(away.r, 20);  // ambient light only
}

TEST_F(PixelTest, TheLowestQualityLightsPerVertexWithoutHighlights) {
    MakeCamera();
    auto* sun = engine::GameObject::Create("Sun");
    auto* light = sun->AddComponent<engine::Light>();
    light->type(engine::LightType::Directional);
    light->intensity(0.6f);
    sun->transform()->forward(Vector3{0, 0, 1});
    auto* cube = MakeShape("Cube", Color::red(), {0, 0, 5}, 1.0f, "Lanerunner/Lit");
    auto* m = cube->GetComponent<engine::MeshRenderer>()->sharedMaterial();
    m->SetColor("_SpecColor", Color::white());
    m->SetFloat("_Shininess", 1.0f);
    Draw();
    Color32 good = Centre();
    engine::QualitySettings::SetQualityLevel(0);
    Draw();
    Color32 fastest = Centre();
    EXPECT_GT(good.g, fastest.g + 80) << "the highlight: " << Describe(good);
    EXPECT_GT(fastest.r, 100) << "still lit red: " << Describe(fastest);
    EXPECT_LT(fastest.g, 20) << Describe(fastest);
    engine::QualitySettings::SetQualityLevel(3);
    Draw();
    EXPECT_TRUE(Near(Centre(), good)) << Describe(Centre());
}

TEST_F(PixelTest, PointLightsFollowThePixelLightCount) {
    MakeCamera();
    MakeLamp({0, 0, 3}, Color::green(), 2.0f, 5.0f);
    MakeShape("Cube", Color::white(), {0, 0, 5}, 1.0f, "Lanerunner/Lit");
    Draw();
    Color32 lit = Centre();
    engine::QualitySettings::pixelLightCount(0);
    Draw();
    Color32 unlit = Centre();
    EXPECT_GT(lit.g, unlit.g + 80) << Describe(lit) << " vs " << Describe(unlit);
}

TEST_F(PixelTest, EachObjectIsLitByTheLampsThatReachItUpToThePixelLightCount) {
    // One light per object: each cube takes its own lamp, though both lamps are as near the
    // camera; a third, weaker lamp by the left cube loses to the stronger one there.
    engine::QualitySettings::pixelLightCount(1);
    MakeCamera();
    MakeLamp({-1.5f, 0, 3}, Color::green(), 2.0f, 2.5f);
    MakeLamp({-1.5f, 0.5f, 3}, Color::blue(), 0.5f, 2.5f);
    MakeLamp({1.5f, 0, 3}, Color::red(), 2.0f, 2.5f);
    MakeShape("Cube", Color::white(), {-1.5f, 0, 5}, 1.0f, "Lanerunner/Lit");
    MakeShape("Cube", Color::white(), {1.5f, 0, 5}, 1.0f, "Lanerunner/Lit");
    Draw();
    Keep("lamps-per-object");
    Color32 left = Pixel(kWidth / 2 - 30, kHeight / 2);
    Color32 right = Pixel(kWidth / 2 + 30, kHeight / 2);
    EXPECT_GT(left.g, left.r + 60) << Describe(left);
    EXPECT_GT(left.g, left.b + 60) << Describe(left);
    EXPECT_GT(right.r, right.g + 60) << Describe(right);
    engine::QualitySettings::pixelLightCount(2);
    Draw();
    left = Pixel(kWidth / 2 - 30, kHeight / 2);
    EXPECT_GT(left.b, 40) << "both lamps by the left cube light it: " << Describe(left);
}

TEST_F(PixelTest, AClonedRendererKeepsItsOwnMaterialCopyWhenTheOriginalGoes) {
    MakeCamera();
    auto* original = MakeShape("Cube", Color::red(), {0, 0, 5});
    auto* own = original->GetComponent<engine::MeshRenderer>()->material();
    own->color(Color::green());
    engine::GameObject* clone = world().Instantiate(*original);
    engine::Object::DestroyImmediate(original);
    auto* r = clone->GetComponent<engine::MeshRenderer>();
    ASSERT_TRUE(r->sharedMaterial());
    EXPECT_EQ(r->sharedMaterial()->color(), Color::green());
    Draw();
    EXPECT_TRUE(Near(Centre(), kGreen)) << Describe(Centre());
    // The clone can still take a copy of its own.
    r->material()->color(Color::blue());
    Draw();
    EXPECT_TRUE(Near(Centre(), kBlue)) << Describe(Centre());
}

TEST_F(PixelTest, TheSkyboxShadesFromGroundThroughHorizonToSky) {
    MakeCamera()->clearFlags(engine::CameraClearFlags::Skybox);
    Draw();
    Keep("skybox");
    Color32 top = Pixel(kWidth / 2, kHeight - 2);
    Color32 horizon = Centre();
    Color32 bottom = Pixel(kWidth / 2, 1);
    EXPECT_GT(top.b, top.r + 60) << Describe(top);                     // blue overhead
    EXPECT_GT(horizon.r, top.r + 40) << Describe(horizon);             // pale at the horizon
    EXPECT_LT(std::abs(bottom.r - bottom.b), 20) << Describe(bottom);  // grey below
    EXPECT_LT(bottom.r, horizon.r - 40) << Describe(bottom);
}

TEST_F(PixelTest, LinearFogFadesObjectsToTheFogColourWithDistance) {
    MakeCamera();
    auto& fog = engine::RenderSettings::Current();
    fog.fog = true;
    fog.fogMode = engine::FogMode::Linear;
    fog.fogColor = Color::red();
    fog.fogStartDistance = 10;
    fog.fogEndDistance = 30;
    auto* cube = MakeShape("Cube", Color::white(), {0, 0, 5});
    auto faceAt = [&](float distance, float size) {
        cube->transform()->position({0, 0, distance + size / 2});
        cube->transform()->localScale(Vector3::one() * size);
        Draw();
        return Centre();
    };
    EXPECT_TRUE(Near(faceAt(5, 1), Color32{255, 255, 255, 255})) << Describe(Centre());
    // 18 units: 60 % of the way back from the fog's end to its start keeps 60 % of the colour.
    EXPECT_TRUE(Near(faceAt(18, 4), Color32{255, 153, 153, 255})) << Describe(Centre());
    EXPECT_TRUE(Near(faceAt(29, 8), Color32{255, 13, 13, 255})) << Describe(Centre());
    // Wholly past the fog's end only the fog's colour would show: it is not drawn at all.
    EXPECT_TRUE(Near(faceAt(31, 8), Color32{0, 0, 0, 255})) << Describe(Centre());
    EXPECT_EQ(renderer().stats().objects, 0);
    fog.fog = false;
    Draw();
    EXPECT_TRUE(Near(Centre(), Color32{255, 255, 255, 255})) << Describe(Centre());
}

TEST_F(PixelTest, ALampLightsOnlyTheLayersOfItsCullingMask) {
    MakeCamera();
    engine::Light* light = MakeLamp({0, 0, 3}, Color::green(), 2.0f, 6.0f);
    light->cullingMask(1 << 0);
    MakeShape("Cube", Color::white(), {-1.5f, 0, 5}, 1.0f, "Lanerunner/Lit");
    MakeShape("Cube", Color::white(), {1.5f, 0, 5}, 1.0f, "Lanerunner/Lit")->layer(8);
    Draw();
    Color32 meant = Pixel(kWidth / 2 - 30, kHeight / 2);
    Color32 other = Pixel(kWidth / 2 + 30, kHeight / 2);
    EXPECT_GT(meant.g, other.g + 80) << Describe(meant) << " vs " << Describe(other);
    light->cullingMask(-1);
    Draw();
    EXPECT_TRUE(Near(Pixel(kWidth / 2 + 30, kHeight / 2), meant))
        << Describe(Pixel(kWidth / 2 + 30, kHeight / 2));
}

TEST_F(PixelTest, OpaqueObjectsAtMixedDistancesStillDrawAsOneBatchPerMaterial) {
    // Near-to-far order must not split a material's instances: two materials whose cubes
    // alternate in depth draw in two calls, and the nearest cube covers those behind it.
    MakeCamera();
    engine::Material* red = MakeMaterial(Color::red());
    engine::Material* blue = MakeMaterial(Color::blue());
    for (int i = 0; i < 8; ++i) {
        auto* go = MakeShape("Cube", Color::white(), {0, 0, 3.0f + 2.0f * i}, 0.5f);
        go->GetComponent<engine::MeshRenderer>()->sharedMaterial(i % 2 ? blue : red);
    }
    Draw();
    EXPECT_EQ(renderer().stats().drawCalls, 2);
    EXPECT_EQ(renderer().stats().objects, 8);
    EXPECT_TRUE(Near(Centre(), kRed)) << Describe(Centre());
}

}  // namespace
}  // namespace lrtest
