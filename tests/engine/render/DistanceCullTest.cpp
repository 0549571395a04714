// Culling by distance: how deep the fog hides a surface, and what a camera pass leaves out.
#include <gtest/gtest.h>

#include <cmath>

#include "RenderFixture.h"
#include "engine/render/CameraPassCulling.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"

namespace lrtest {
namespace {

using engine::Color;
using engine::FogMode;
using engine::Vector3;

TEST(FogCullDistance, IsWhereTheFogLeavesNothingOfTheSurface) {
    struct Case {
        bool on;
        FogMode mode;
        float density;
        float end;
        float expected;
    };
    const Case cases[] = {
        {false, FogMode::Linear, 0.01f, 250, 0},
        {true, FogMode::Linear, 0.01f, 250, 250},
        {true, FogMode::Exponential, 0.02f, 250, std::log(512.0f) / 0.02f},
        {true, FogMode::ExponentialSquared, 0.02f, 250, std::sqrt(std::log(512.0f)) / 0.02f},
        {true, FogMode::Exponential, 0.0f, 250, 0},
    };
    for (const Case& c : cases) {
        engine::RenderSettingsData s;
        s.fog = c.on;
        s.fogMode = c.mode;
        s.fogDensity = c.density;
        s.fogEndDistance = c.end;
        EXPECT_NEAR(engine::FogCullDistance(s), c.expected, 0.01f) << static_cast<int>(c.mode);
        if (c.on && c.mode != FogMode::Linear && c.density > 0) {
            // At that depth the surface keeps under half an 8-bit step of its colour.
            const float e = c.density * c.expected;
            const float kept = c.mode == FogMode::Exponential ? std::exp(-e) : std::exp(-e * e);
            EXPECT_LE(kept * 255.0f, 0.5f);
        }
    }
}

TEST(BeyondDistance, MeasuresToTheNearestPointOfTheBox) {
    const engine::Bounds box({0, 0, 100}, {20, 2, 20});  // spans z 90..110
    EXPECT_FALSE(engine::BeyondDistance(box, {0, 0, 0}, 91));
    EXPECT_TRUE(engine::BeyondDistance(box, {0, 0, 0}, 89));
    EXPECT_FALSE(engine::BeyondDistance(box, {0, 0, 0}, 0));    // no distance: never
    EXPECT_FALSE(engine::BeyondDistance(box, {0, 0, 100}, 1));  // the eye inside
}

class DistanceCullTest : public RenderFixture {};

TEST_F(DistanceCullTest, ObjectsWhollyPastTheFogAreLeftOutOfEveryPass) {
    engine::Camera* cam = MakeCamera();
    auto& fog = engine::RenderSettings::Current();
    fog.fog = true;
    fog.fogMode = FogMode::Linear;
    fog.fogStartDistance = 10;
    fog.fogEndDistance = 40;
    // A long strip from the camera into the far distance, a post inside the fog, a post past it.
    auto* strip = MakeShape("Cube", Color::green(), {0, -1, 100});
    strip->transform()->localScale({4, 0.1f, 200});
    auto* inside = MakeShape("Cube", Color::white(), {2, 0, 39});
    auto* past = MakeShape("Cube", Color::white(), {-2, 0, 42});
    Draw();
    EXPECT_EQ(renderer().stats().objects, 2);
    EXPECT_TRUE(strip->GetComponent<engine::MeshRenderer>()->isVisible());
    EXPECT_TRUE(inside->GetComponent<engine::MeshRenderer>()->isVisible());
    EXPECT_FALSE(past->GetComponent<engine::MeshRenderer>()->isVisible());
    fog.fog = false;
    Draw();
    EXPECT_EQ(renderer().stats().objects, 3);
    // Without fog the camera's own cull distance applies; with both, the nearer one.
    cam->cullDistance(20);
    Draw();
    EXPECT_EQ(renderer().stats().objects, 1);
    fog.fog = true;
    cam->cullDistance(41);
    Draw();
    EXPECT_EQ(renderer().stats().objects, 2);
}

}  // namespace
}  // namespace lrtest
