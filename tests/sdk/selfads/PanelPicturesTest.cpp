// Every panel drawn offscreen in landscape and portrait, checked for being drawn at all (the
// game's picture shows where its button is) and kept as pictures for review: set
// LR_SELFADS_SHOTS to a folder to keep them. Skips where no GL context exists.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>

#include "engine/core/Objects.h"
#include "engine/platform/Window.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Canvas.h"
#include "sdk/selfads/FullSelfAdsPanel.h"
#include "tests/sdk/selfads/SelfAdsTestSupport.h"

namespace selfadstest {
namespace {

using BriskSDK::SelfAds::SdkSelfAds;

// Creates the window on the first call only. `tried` tells a failed attempt from none at all, so a
// failure is not repeated and its reason is handed to each caller. The window is released from its
// owner and stays until the process ends.
engine::Window* SharedWindow(std::string& error) {
    static engine::Window* window = nullptr;
    static std::string why;
    static bool tried = false;
    if (!tried) {
        tried = true;
        engine::WindowOptions o;
        o.offscreen = true;
        o.width = 64;
        o.height = 64;
        window = engine::Window::Create(o, why).release();
    }
    error = why;
    return window;
}

// `open` shows the panels of one picture. `screen` is the test's own canvas, for those that need a
// parent; the others ignore it.
struct Shot {
    const char* name;
    std::function<void(SelfAdsMgr&, engine::Transform* screen)> open;
};

class PanelPicturesTest : public SelfAdsFixture {
protected:
    // Draws one shot at one size with a renderer of its own. The screen size is set first, so that
    // everything created afterwards is laid out for it.
    void Take(const Shot& shot, int w, int h) {
        engine::Screen::SetSize(w, h);
        auto renderer = engine::InstallRenderer(world(), {nullptr, w, h});
        ASSERT_TRUE(renderer);
        engine::GameObject* screen = engine::GameObject::Create("Screen");
        screen->AddComponent<engine::Canvas>();
        shot.open(Mgr(), screen->transform());
        Frames(3);
        // The pixels form one row after another, so the middle of 1280 x 720 is at 360 x 1280 +
        // 640 = 461440.
        std::vector<engine::Color32> pixels = renderer->ReadFramePixels();
        // Something other than the clear colour covers the middle of the screen.
        const engine::Color32 centre = pixels[static_cast<std::size_t>((h / 2) * w + w / 2)];
        // The channels are added as ints; one that is not zero is enough to pass.
        EXPECT_GT(int(centre.r) + centre.g + centre.b, 0) << shot.name;
        // The size is part of the file name, as in full-1280x720.png, so the two orientations do
        // not overwrite each other.
        if (const char* dir = std::getenv("LR_SELFADS_SHOTS")) {
            std::filesystem::create_directories(dir);
            const std::string file = std::string(dir) + "/" + shot.name + "-" + std::to_string(w) +
                                     "x" + std::to_string(h) + ".png";
            EXPECT_TRUE(renderer->Screenshot(file)) << file;
        }
        // The canvas goes while its renderer still exists, and the renderer goes before the next
        // Take installs another. Panels that are not below this canvas remain open.
        engine::Object::DestroyImmediate(screen);
        renderer.reset();
    }
};

TEST_F(PanelPicturesTest, EveryPanelDrawsInBothOrientations) {
    std::string error;
    if (!SharedWindow(error)) {
        GTEST_SKIP() << "No OpenGL context: " << error;
    }
    const Shot shots[] = {
        {"full", [](SelfAdsMgr& m, engine::Transform*) { m.ShowFullSelfAds(nullptr, 10); }},
        {"reward",
         [](SelfAdsMgr& m, engine::Transform*) {
             m.ShowRewardSelfAds(
                 nullptr, [] {}, 10);
         }},
        {"center", [](SelfAdsMgr& m, engine::Transform*) { m.ShowFullCenterSelfAds(nullptr, 10); }},
        {"more", [](SelfAdsMgr& m, engine::Transform*) { m.ShowMoreSelfAd(true, 10); }},
        {"banners",
         [](SelfAdsMgr& m, engine::Transform* screen) {
             // Three ads share this picture. The one asked for at CENTER stands where Take reads
             // its pixel.
             m.ShowBannerSelfAdCanvas(nullptr, SdkSelfAds::BannerPosition::BOTTOM,
                                      SdkSelfAds::BannerSize::Banner, 10);
             m.ShowSelfAdBanner(nullptr, screen, SdkSelfAds::BannerPosition::CENTER,
                                SdkSelfAds::BannerSize::MediumRectangle, engine::Vector3::one(),
                                10);
             m.ShowSelfAdIcon(BriskSDK::SelfAds::AnchorPresets::TopLeft, {90, -90}, screen,
                              engine::Vector3::one(), 10);
         }},
    };
    // Cleanup follows only after both sizes, so the portrait run calls `open` again on the same
    // manager while the panels of the landscape run may still be showing.
    for (const Shot& shot : shots) {
        Take(shot, 1280, 720);
        Take(shot, 720, 1280);
        // Close what the shot opened before the next one.
        for (auto* p : engine::FindObjectsOfType<BriskSDK::SelfAds::FullSelfAdsPanel>(true)) {
            p->Hide();
        }
        for (engine::Canvas* c : engine::FindObjectsOfType<engine::Canvas>(true)) {
            // Only canvases at the top level are switched off, which hides everything below them.
            // They are deactivated, not destroyed, so the objects still exist for the next shot.
            if (c->gameObject()->transform()->parent() == nullptr &&
                c->gameObject()->name() != "Screen") {
                c->gameObject()->SetActive(false);
            }
        }
    }
}

}  // namespace
}  // namespace selfadstest
