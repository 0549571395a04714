// Filled image geometry: how much of the rectangle each fill covers, with matching texture
// coordinates, and preserve-aspect placement.
#include <gtest/gtest.h>

#include "engine/ui/ImageGeometry.h"

namespace {

using namespace engine;

// The square is 100 by 100 and centred on the origin: its whole area is 10000, and the sign of a
// coordinate tells which half a vertex lies in. Texture coordinates keep their defaults, which the
// quadrant test below relies on running from 0 to 1 across the rectangle.
ImageGeometryInput Filled(FillMethod m, int origin, float amount, bool clockwise = true) {
    ImageGeometryInput in;
    in.rect = {-50, -50, 100, 100};
    in.type = ImageType::Filled;
    in.fillMethod = m;
    in.fillOrigin = origin;
    in.fillAmount = amount;
    in.fillClockwise = clockwise;
    return in;
}

TEST(ImageGeometry, FillsCoverTheirShareOfTheRectangle) {
    struct Case {
        FillMethod method;
        int origin;
        float amount;
        bool clockwise;
    };
    // On a square, every fill covers exactly its amount at these points (radial ones at
    // multiples of 45 degrees).
    const Case cases[] = {
        {FillMethod::Horizontal, FillOrigin::Left, 0.4f, true},
        {FillMethod::Horizontal, FillOrigin::Right, 0.4f, true},
        {FillMethod::Vertical, FillOrigin::Bottom, 0.75f, true},
        {FillMethod::Radial360, FillOrigin::Top360, 0.125f, true},
        {FillMethod::Radial360, FillOrigin::Top360, 0.25f, true},
        {FillMethod::Radial360, FillOrigin::Bottom360, 0.5f, false},
        {FillMethod::Radial360, FillOrigin::Left360, 0.75f, true},
        {FillMethod::Radial360, FillOrigin::Right360, 0.875f, true},
        {FillMethod::Radial180, FillOrigin::Bottom180, 0.5f, true},
        {FillMethod::Radial90, FillOrigin::BottomLeft, 0.5f, false},
    };
    // Radial shares are angles, and equal angles cut equal areas only in steps of 45 degrees. An
    // eighth turn is a triangle of 50 x 50 / 2 = 1250, just 0.125 of 10000; a turn of 18 degrees
    // (0.05) would cover about 406, not 500.
    for (const Case& c : cases) {
        UiMesh mesh;
        BuildImageGeometry(Filled(c.method, c.origin, c.amount, c.clockwise), mesh);
        EXPECT_NEAR(mesh.Area(), 10000.0f * c.amount, 1.0f)
            << static_cast<int>(c.method) << " origin " << c.origin << " amount " << c.amount;
    }
    // The two ends of the range: an amount of 0 leaves no quads at all, and a full circle is one
    // plain quad instead of radial pieces.
    UiMesh none;
    BuildImageGeometry(Filled(FillMethod::Radial360, 0, 0.0f), none);
    EXPECT_EQ(none.quadCount(), 0u);
    UiMesh full;
    BuildImageGeometry(Filled(FillMethod::Radial360, 0, 1.0f), full);
    EXPECT_EQ(full.quadCount(), 1u);
}

TEST(ImageGeometry, HorizontalFillCutsTheSpriteWithIt) {
    ImageGeometryInput in = Filled(FillMethod::Horizontal, FillOrigin::Left, 0.4f);
    in.uv = {0.5f, 0.0f, 0.5f, 1.0f};  // the sprite is the right half of its texture
    UiMesh mesh;
    BuildImageGeometry(in, mesh);
    // Stops the test here on a wrong count, since the vertices are indexed below.
    ASSERT_EQ(mesh.quadCount(), 1u);
    const auto& v = mesh.vertices();
    EXPECT_FLOAT_EQ(v[2].position.x, -10.0f);  // top-right corner: 40 % across
    // The cut is at 0.4 of the sprite's own range, not of the whole texture: 0.5 + 0.4 x 0.5 =
    // 0.7.
    EXPECT_FLOAT_EQ(v[2].uv.x, 0.7f);
    EXPECT_FLOAT_EQ(v[0].uv.x, 0.5f);
}

TEST(ImageGeometry, ClockwiseQuarterFromTheTopIsTheTopRightQuadrant) {
    UiMesh mesh;
    BuildImageGeometry(Filled(FillMethod::Radial360, FillOrigin::Top360, 0.25f), mesh);
    for (const UiVertex& v : mesh.vertices()) {
        // The centre is at 0, so the quadrant is where both coordinates are not negative; the
        // small tolerance allows for rounding at the cut edges.
        EXPECT_GE(v.position.x, -1e-4f);
        EXPECT_GE(v.position.y, -1e-4f);
        // A cut vertex shows the texel it would show in the full image (x = 0 gives 0.5), so the
        // picture is cropped, not squeezed.
        EXPECT_NEAR(v.uv.x, (v.position.x + 50) / 100, 1e-5f);
    }
    // Counter-clockwise it is the top-left one.
    UiMesh ccw;
    BuildImageGeometry(Filled(FillMethod::Radial360, FillOrigin::Top360, 0.25f, false), ccw);
    for (const UiVertex& v : ccw.vertices()) {
        EXPECT_LE(v.position.x, 1e-4f);
        EXPECT_GE(v.position.y, -1e-4f);
    }
}

TEST(ImageGeometry, PreservedAspectSitsByThePivot) {
    // The scale is the smaller of 200 / 50 and 100 / 50, so the image is 100 x 100; the pivot then
    // shares out the spare width of 100, here 0.5 x 100 = 50.
    EXPECT_EQ(PreserveAspect({0, 0, 200, 100}, {50, 50}, {0.5f, 0.5f}), Rect(50, 0, 100, 100));
    EXPECT_EQ(PreserveAspect({0, 0, 200, 100}, {50, 50}, {0.0f, 0.5f}), Rect(0, 0, 100, 100));
    EXPECT_EQ(PreserveAspect({0, 0, 100, 200}, {100, 50}, {0.5f, 1.0f}), Rect(0, 150, 100, 50));
    // A sprite of no size has no aspect to keep, so the rectangle comes back unchanged.
    EXPECT_EQ(PreserveAspect({0, 0, 100, 100}, {0, 0}, {0.5f, 0.5f}), Rect(0, 0, 100, 100));
}

}  // namespace

namespace {

using namespace engine;

ImageGeometryInput SlicedInput(Rect rect) {
    ImageGeometryInput in;
    in.rect = rect;
    in.type = ImageType::Sliced;
    in.spriteSize = {100, 50};
    // Must agree with the sprite size and the fractions below: 20 / 100 and 10 / 50 are both 0.2.
    in.border = {20, 10, 20, 10};            // units
    in.borderUv = {0.2f, 0.2f, 0.2f, 0.2f};  // of the sprite
    return in;
}

TEST(ImageGeometry, SlicedKeepsItsCornersAndStretchesTheMiddle) {
    UiMesh mesh;
    BuildImageGeometry(SlicedInput({0, 0, 300, 80}), mesh);
    ASSERT_EQ(mesh.quadCount(), 9u);
    const auto& v = mesh.vertices();
    // The first quad is the bottom-left corner: 20 x 10 units showing the sprite's corner.
    EXPECT_FLOAT_EQ(v[2].position.x, 20.0f);
    EXPECT_FLOAT_EQ(v[2].position.y, 10.0f);
    EXPECT_FLOAT_EQ(v[2].uv.x, 0.2f);
    EXPECT_FLOAT_EQ(v[2].uv.y, 0.2f);
    // The last is the top-right corner, ending at the rectangle's corner and the sprite's.
    EXPECT_FLOAT_EQ(v[32].position.x, 280.0f);
    EXPECT_FLOAT_EQ(v[34].position.x, 300.0f);
    EXPECT_FLOAT_EQ(v[34].uv.x, 1.0f);
    EXPECT_FLOAT_EQ(mesh.Area(), 300.0f * 80.0f) << "the nine parts cover the rectangle once";
}

TEST(ImageGeometry, SlicedEdgesShrinkTogetherInASmallRectangleAndNoBorderIsSimple) {
    UiMesh mesh;
    BuildImageGeometry(SlicedInput({0, 0, 20, 80}), mesh);  // narrower than both side edges
    // The side edges want 20 + 20 = 40 units but have 20, so both are halved to 10. The height
    // still fits its edges, which leaves two columns of three rows.
    EXPECT_EQ(mesh.quadCount(), 6u) << "no middle column is left";
    EXPECT_FLOAT_EQ(mesh.Area(), 20.0f * 80.0f);
    EXPECT_FLOAT_EQ(mesh.vertices()[2].position.x, 10.0f) << "each side keeps half";

    ImageGeometryInput plain = SlicedInput({0, 0, 300, 80});
    plain.border = {};
    // Empties the mesh of the first build, so that the count below comes from the second alone.
    mesh.Clear();
    BuildImageGeometry(plain, mesh);
    EXPECT_EQ(mesh.quadCount(), 1u);
}

}  // namespace
