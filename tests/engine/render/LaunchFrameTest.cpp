// The launch frame: the background colour everywhere but the picture, the picture where a
// canvas that expands to fit would place it, and the colour alone when the picture is missing
// or is not an image.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "RenderFixture.h"
#include "engine/core/Log.h"
#include "engine/render/GlUtil.h"
#include "engine/render/LaunchFrame.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"
#include "tests/support/TempDir.h"

namespace lrtest {
namespace {

using engine::Color;
using engine::Color32;
using engine::LaunchFrame;
using engine::LaunchLook;
using engine::Rect;

// Draws the launch frame into an offscreen target, reads the pixels back and compares them with
// the background and the picture's colour. Look supplies the same settings to both drawing tests,
// varying only the picture's path. The first test takes the picture's place from PictureRect
// itself, so it shows that drawing and placement agree; the numbers of the placement are pinned by
// the last test, which draws nothing.
const Color kBackground{0.2f, 0.4f, 0.6f, 1.0f};
// kBackground in bytes: 0.2, 0.4 and 0.6 times 255 give 51, 102 and 153. Change both together.
const Color32 kBackground32{51, 102, 153, 255};
const Color32 kGreen{0, 255, 0, 255};

LaunchLook Look(const std::string& picture) {
    LaunchLook look;
    look.background = kBackground;
    look.picturePath = picture;
    look.pictureSize = {64, 32};
    look.pictureOffset = {0, 10};
    // Equal to the frame size, so the scale is 1 and the picture covers x 48 to 112 and y 54 to
    // 86: centred, then moved up by 10.
    look.referenceResolution = {160, 120};  // the fixture's frame
    return look;
}

class LaunchFrameTest : public RenderFixture {
protected:
    /// Draws the launch frame into a target of the fixture's size and reads it back.
    std::vector<Color32> DrawLaunch(LaunchFrame& frame) {
        engine::RenderTexture target(kWidth, kHeight, 24);
        target.Create();
        // Draw is given a size but no target, so the target has to be bound first and stay bound
        // until the pixels are read.
        glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer());
        frame.Draw(world(), kWidth, kHeight);
        std::vector<Color32> px(static_cast<size_t>(kWidth * kHeight));
        glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        return px;
    }
    // Drops the fraction and does no range check, so points must lie inside the frame. Row 0 is
    // the bottom one, as glReadPixels delivers it.
    static Color32 At(const std::vector<Color32>& px, float x, float y) {
        return px[static_cast<size_t>(static_cast<int>(y) * kWidth + static_cast<int>(x))];
    }
    TempDir tmp_{"lanerunner-launch"};
};

TEST_F(LaunchFrameTest, ThePictureSitsOnTheBackgroundWhereTheCanvasPlacesIt) {
    const std::string picture = (tmp_ / "logo.png").string();
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // before the launch frame reads it.
    std::ofstream(picture, std::ios::binary)
        << engine::Texture2D::Solid(8, Color::green(), "g")->EncodeToPNG();
    LaunchFrame frame(Look(picture));
    const std::vector<Color32> px = DrawLaunch(frame);
    EXPECT_TRUE(frame.pictureShown());
    const Rect r = LaunchFrame::PictureRect(Look(picture), kWidth, kHeight);
    EXPECT_TRUE(Near(At(px, r.center().x, r.center().y), kGreen))
        << Describe(At(px, r.center().x, r.center().y));
    // Two opposite corners, then points two pixels left of the picture and two above it, which
    // would catch a picture drawn too large or shifted that way.
    for (auto [x, y] : {std::pair{1.0f, 1.0f},
                        {kWidth - 2.0f, kHeight - 2.0f},
                        {r.x - 2.0f, r.center().y},
                        {r.center().x, r.yMax() + 2.0f}}) {
        EXPECT_TRUE(Near(At(px, x, y), kBackground32))
            << x << "," << y << " " << Describe(At(px, x, y));
    }
}

TEST_F(LaunchFrameTest, WithoutAUsablePictureTheColourAloneShows) {
    const std::string notAnImage = (tmp_ / "logo.png").string();
    std::ofstream(notAnImage) << "not a picture";
    for (const std::string& picture : {(tmp_ / "missing.png").string(), notAnImage}) {
        // Made anew for each picture, so a message from the first case cannot satisfy the second.
        engine::LogCapture log;
        LaunchFrame frame(Look(picture));
        const std::vector<Color32> px = DrawLaunch(frame);
        EXPECT_FALSE(frame.pictureShown()) << picture;
        EXPECT_TRUE(log.Contains("Launch frame: cannot use the picture " + picture)) << picture;
        // With the 10 pixel offset this is the middle of where the picture would have been.
        EXPECT_TRUE(Near(At(px, kWidth / 2.0f, kHeight / 2.0f + 10), kBackground32)) << picture;
    }
}

TEST(LaunchFramePlacement, ScalesAsACanvasThatExpandsToFit) {
    LaunchLook look;
    look.pictureSize = {640, 160};
    look.pictureOffset = {0, 70};
    look.referenceResolution = {1280, 720};
    struct Case {
        int width, height;
        Rect expected;
    };
    // The scale is the smaller of width / 1280 and height / 720, and it applies to size and offset
    // alike. For 640x360 it is 0.5: the picture is 320x80, x is (640 - 320) / 2 = 160 and y is
    // (360 - 80) / 2 + 35 = 175.
    for (const Case& c : {
             Case{1280, 720, {320, 350, 640, 160}},   // the reference size itself
             Case{640, 360, {160, 175, 320, 80}},     // half of it
             Case{2560, 720, {960, 350, 640, 160}},   // wider: the height decides
             Case{1280, 1440, {320, 710, 640, 160}},  // taller: the width decides
         }) {
        const Rect r = LaunchFrame::PictureRect(look, c.width, c.height);
        EXPECT_FLOAT_EQ(r.x, c.expected.x) << c.width << "x" << c.height;
        EXPECT_FLOAT_EQ(r.y, c.expected.y) << c.width << "x" << c.height;
        EXPECT_FLOAT_EQ(r.width, c.expected.width) << c.width << "x" << c.height;
        EXPECT_FLOAT_EQ(r.height, c.expected.height) << c.width << "x" << c.height;
    }
}

}  // namespace
}  // namespace lrtest
