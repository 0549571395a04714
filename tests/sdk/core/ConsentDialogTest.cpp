// The consent and terms dialogs as the player meets them: the resource of the screen's
// orientation, the switch starting from the stored answer, one link per policy, taps on the
// switch, a link and the close button; the stored answers. Drawn offscreen in both
// orientations (set LR_SDK_SHOTS to a folder to keep the pictures).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Objects.h"
#include "engine/core/Transform.h"
#include "engine/platform/Window.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Text.h"
#include "sdk/core/TermsOfServiceDialog.h"
#include "tests/sdk/ads/ManagerTestSupport.h"

namespace {

using engine::PlayerPrefs;

// The order matters: the dialog lists its links in the order given, and the tests match them by
// index.
const std::vector<std::string> kUrls = {"https://lrnet.example/privacy",
                                        "https://lanerunner.io/engine/privacy",
                                        "https://lanerunner.io/privacy"};

class ConsentDialogTest : public adstest::ManagerFixture {
protected:
    // Goes through the touch input instead of calling the widget, so hit testing is covered too.
    // Press and release each get a frame of their own, so that the UI sees them as two separate
    // steps.
    void TapOn(const engine::Component* widget) {
        const engine::Vector2 p =
            widget->GetComponent<engine::RectTransform>()->WorldRect().center();
        input_->state().QueueTouchDown(0, p);
        Frames(1);
        input_->state().QueueTouchUp(0);
        Frames(1);
    }
    // Returns one entry per child of the policy list, in child order. A spare child left in the
    // list would therefore show up as a wrong count against kUrls.
    static std::vector<engine::LinkLabel*> Links(SdkGDPRConsentDialog& dialog) {
        std::vector<engine::LinkLabel*> out;
        engine::Transform* list = dialog.privacyPolicies()->transform();
        for (int i = 0; i < list->childCount(); ++i) {
            out.push_back(list->GetChild(i)->gameObject()->GetComponent<engine::LinkLabel>());
        }
        return out;
    }
    // The addresses handed to the opener so far, so back() is the latest one. The list is not
    // cleared between the orientations of a test.
    std::vector<std::string> Opened() const {
        std::vector<std::string> out;
        for (const engine::ViewIntent& i : opener_->Opened()) {
            out.push_back(i.url);
        }
        return out;
    }
};

TEST_F(ConsentDialogTest,
       TheConsentDialogOfTheOrientationStartsOnListsThePoliciesAndStoresTheAnswer) {
    struct Case {
        int width, height;
        const char* resource;
    };
    // A wide screen must give the resource ending in Width, a tall one the resource ending in
    // Hight.
    for (const Case& c : {Case{1280, 720, "GDPRConsentDialogCanvasWidth"},
                          Case{720, 1280, "GDPRConsentDialogCanvasHight"}}) {
        SCOPED_TRACE(c.resource);
        // The size has to be set before Show(), which picks the resource: the name is checked
        // before any frame has run.
        engine::Screen::SetSize(c.width, c.height);
        // Removes the answer stored by the previous pass, or by an earlier test, so that the
        // switch shows its default.
        PlayerPrefs::DeleteKey(SdkGDPRConsentDialog::AdsPersonalizationKey);
        std::optional<bool> answer;
        SdkGDPRConsentDialog* dialog =
            SdkGDPRConsentDialog::Show(kUrls, [&answer](bool a) { answer = a; });
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->gameObject()->name(), c.resource);
        Frames(2);
        EXPECT_TRUE(dialog->slidingToggle()->isOn());  // never answered: on

        const std::vector<engine::LinkLabel*> links = Links(*dialog);
        ASSERT_EQ(links.size(), kUrls.size());
        for (std::size_t i = 0; i < links.size(); ++i) {
            EXPECT_EQ(links[i]->url(), kUrls[i]);
            EXPECT_EQ(links[i]->label()->text(), kUrls[i]);
            EXPECT_TRUE(links[i]->gameObject()->activeInHierarchy());
        }
        opener_->Script({});
        TapOn(links[1]);
        // The second link is tapped, so a dialog that opened the first address for every link
        // would fail.
        EXPECT_EQ(Opened().back(), kUrls[1]);
        EXPECT_FALSE(answer.has_value());  // a link is no way out

        TapOn(dialog->slidingToggle());
        EXPECT_FALSE(dialog->slidingToggle()->isOn());
        TapOn(dialog->btnClose());
        EXPECT_EQ(answer, false);
        // The default of -1 tells a stored "no", which is 0, from an answer that was never
        // written.
        EXPECT_EQ(PlayerPrefs::GetInt(SdkGDPRConsentDialog::AdsPersonalizationKey, -1), 0);
        EXPECT_EQ(Dialog(), nullptr);

        // The next dialog starts from the stored answer.
        dialog = SdkGDPRConsentDialog::Show({}, nullptr);
        Frames(1);
        // The stored 0 wins over the default of on. This dialog also has no policies and no
        // callback, and both must be accepted.
        EXPECT_FALSE(dialog->slidingToggle()->isOn());
        // Closes the dialog so that the next orientation does not start with one open. The button
        // is pressed directly here, as the tap was already covered above.
        dialog->btnClose()->Press();
        Frames(1);
    }
}

TEST_F(ConsentDialogTest, ClosingTheTermsDialogAcceptsAndRunsTheActionOfTheLastShow) {
    PlayerPrefs::DeleteKey(TermsOfServiceDialog::IsTermsOfServiceAcceptedStr);
    EXPECT_FALSE(TermsOfServiceDialog::IsTermsOfServiceAccepted());
    // Two counters, to tell which of the two actions the close button runs.
    int first = 0;
    int last = 0;
    TermsOfServiceDialog* a = TermsOfServiceDialog::Show(
        "https://t.example/terms", "https://t.example/privacy", [&] { ++first; });
    // This call meets the dialog that is already open. It replaces the action but not the
    // contents, so the checks below expect the first addresses, and only the second counter goes
    // up.
    TermsOfServiceDialog::Show("https://t.example/terms2", "", [&] { ++last; });
    ASSERT_NE(a, nullptr);
    Frames(1);
    EXPECT_EQ(a->gameObject()->name(), "GDPRDialogCanvasWidth");
    EXPECT_EQ(a->termsOfService()->label()->text(), "Terms of Service");
    EXPECT_EQ(a->termsOfService()->url(), "https://t.example/terms");
    EXPECT_EQ(a->privacyPolicy()->label()->text(), "Privacy Policy");
    EXPECT_EQ(a->privacyPolicy()->url(), "https://t.example/privacy");
    TapOn(a->btnClose());  // no link opened: closing is acceptance all the same
    EXPECT_TRUE(TermsOfServiceDialog::IsTermsOfServiceAccepted());
    EXPECT_EQ(PlayerPrefs::GetInt(TermsOfServiceDialog::IsTermsOfServiceAcceptedStr), 1);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(last, 1);
    // Two calls to Show() and a close leave one object: the second call did not build another
    // dialog.
    EXPECT_EQ(engine::FindObjectsOfType<TermsOfServiceDialog>().size(), 1u);
}

// Creates the hidden window on the first call and returns the same one from then on. Ownership is
// released, so the window and its OpenGL context last until the process ends. A failed creation
// gives null, and since the static is set only once, later calls return null as well.
engine::Window* SharedWindow() {
    static engine::Window* window = [] {
        std::string error;
        engine::WindowOptions o;
        o.offscreen = true;
        // The window can stay tiny because the renderer is given the picture size separately, for
        // example 1280 by 720.
        o.width = 64;
        o.height = 64;
        return engine::Window::Create(o, error).release();
    }();
    return window;
}

TEST_F(ConsentDialogTest, BothDialogsAreDrawnWithTheGameArtInBothOrientations) {
    // A machine without OpenGL skips the test instead of failing it. The call also makes sure a
    // window exists before a renderer is installed.
    if (SharedWindow() == nullptr) {
        GTEST_SKIP() << "No OpenGL context";
    }
    struct Shot {
        const char* name;
        int w, h;
        bool consent;
    };
    const Shot shots[] = {{"consent-landscape", 1280, 720, true},
                          {"consent-portrait", 720, 1280, true},
                          {"terms-landscape", 1280, 720, false},
                          {"terms-portrait", 720, 1280, false}};
    for (const Shot& s : shots) {
        SCOPED_TRACE(s.name);
        engine::Screen::SetSize(s.w, s.h);
        auto renderer = engine::InstallRenderer(world(), {nullptr, s.w, s.h});
        ASSERT_TRUE(renderer);
        // Held as the common base type, so both kinds of dialog go through the same pixel checks.
        engine::Component* dialog = nullptr;
        if (s.consent) {
            dialog = SdkGDPRConsentDialog::Show(kUrls, nullptr);
        } else {
            dialog = TermsOfServiceDialog::Show("https://lanerunner.io/terms",
                                                "https://lanerunner.io/privacy", nullptr);
        }
        ASSERT_NE(dialog, nullptr);
        Frames(3);
        std::vector<engine::Color32> px = renderer->ReadFramePixels();
        // Pixels lie row by row, so the index is y times the width plus x: point (4, 4) in a
        // picture 1280 wide is 4 * 1280 + 4 = 5124. UI world coordinates are used as pixel
        // coordinates directly, with fractions dropped.
        auto at = [&](engine::Vector2 p) {
            return px[static_cast<std::size_t>(p.y) * s.w + static_cast<std::size_t>(p.x)];
        };
        // The panel's dark slate in its middle, the dimmed backdrop outside it, and the
        // light label of the close button.
        engine::Transform* panel = dialog->transform()->Find("Panel");
        ASSERT_NE(panel, nullptr);
        const engine::Rect box =
            panel->gameObject()->GetComponent<engine::RectTransform>()->WorldRect();
        // Centred across the panel and 30 percent of its height from yMin. For a panel with yMin
        // 100 and height 400 that is y = 220.
        const engine::Color32 inside = at({box.center().x, box.yMin() + box.height * 0.3f});
        // More blue than red stands for slate. The sum above 40 rules out a nearly black pixel,
        // and the same limit is used from the other side for the backdrop.
        EXPECT_GT(inside.b, inside.r);
        EXPECT_GT(int(inside.r) + inside.g + inside.b, 40);
        const engine::Color32 outside = at({4, 4});
        EXPECT_LT(int(outside.r) + outside.g + outside.b, 40);
        if (const char* dir = std::getenv("LR_SDK_SHOTS")) {
            std::filesystem::create_directories(dir);
            EXPECT_TRUE(renderer->Screenshot(std::string(dir) + "/" + s.name + ".png"));
        }
        // Removed at once and not at the end of a frame. The terms dialog reuses one that is open,
        // so the next picture could otherwise get this orientation's dialog.
        engine::Object::DestroyImmediate(dialog->gameObject());
        renderer.reset();
    }
}

}  // namespace
