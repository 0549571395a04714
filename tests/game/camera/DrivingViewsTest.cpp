// The shipped driving scene's views: the five camera buttons of the head-up display and the C
// key switch between the driver's seat, bonnet, chase, high chase and orbit views, one camera
// drawing at a time with its button marked; and the mirror setting switches the car's mirrors,
// so that with it off no reflection is drawn.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/input/KeyCode.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "game/camera/CameraManager.h"
#include "game/camera/CameraViews.h"
#include "game/camera/MirrorReflection.h"
#include "game/core/SetManager.h"
#include "game/ui/GameViewPresenter.h"
#include "tests/game/camera/CameraFixture.h"

namespace {

using engine::Camera;
using engine::GameObject;

class DrivingViews : public cameratest::CameraFixture {
protected:
    /// The cameras that draw (reflection cameras are drawn on demand and never count).
    static std::vector<Camera*> Drawing() {
        std::vector<Camera*> out;
        for (Camera* c : engine::FindObjectsOfType<Camera>()) {
            if (c->isActiveAndEnabled()) {
                out.push_back(c);
            }
        }
        return out;
    }
    /// The path of a camera's object from its root.
    static std::string PathOf(const Camera* cam) {
        std::string path = cam->gameObject()->name();
        for (engine::Transform* t = cam->transform()->parent(); t; t = t->parent()) {
            path = t->gameObject()->name() + "/" + path;
        }
        return path;
    }
    /// Which of the five markers of the display are shown.
    static std::vector<std::string> Marked() {
        std::vector<std::string> out;
        GameView* view = GameViewPresenter::Instance->GetView();
        for (const char* type : {"Left", "Right", "Center", "Back", "Forward"}) {
            engine::Image* img = view->GetImage(std::string("imgNextCam") + type);
            if (img && img->gameObject()->activeSelf()) {
                out.emplace_back(type);
            }
        }
        return out;
    }
};

TEST_F(DrivingViews, EachCameraButtonShowsItsViewAndMarksIt) {
    Load("Highway");
    ASSERT_NE(CameraManager::cameraManager.get(), nullptr);
    // The run starts in the driver's seat, marked on the display.
    ASSERT_EQ(Drawing().size(), 1u);
    EXPECT_EQ(PathOf(Drawing()[0]), "CarOK0(Clone)/Camera/DriverEye");
    EXPECT_EQ(Marked(), std::vector<std::string>{"Center"});

    struct Case {
        const char* button;
        CameraType type;
        const char* camera;
    };
    const Case cases[] = {
        {"btnNextCamForward", CameraType::Forward, "CameraRig/CamBonnet"},
        {"btnNextCamBack", CameraType::Back, "CameraRig/CamChase"},
        {"btnNextCamRight", CameraType::Right, "CameraRig/CamHighChase/Camera"},
        {"btnNextCamLeft", CameraType::Left, "CameraRig/CamOrbit"},
        {"btnNextCamCenter", CameraType::Center, "CarOK0(Clone)/Camera/DriverEye"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        ASSERT_TRUE(Tap(c.button));
        Frames(30);  // half a second of driving with the view
        EXPECT_EQ(CameraManager::cameraManager->CameraID, c.type);
        const std::vector<Camera*> drawing = Drawing();
        ASSERT_EQ(drawing.size(), 1u);
        EXPECT_EQ(PathOf(drawing[0]), c.camera);
        const std::string type = std::string(c.button).substr(std::string("btnNextCam").size());
        EXPECT_EQ(Marked(), std::vector<std::string>{type});
    }
    // The holders follow the car down the road.
    GameObject* car = GameObject::FindWithTag("Player");
    const float carZ = car->transform()->position().z;
    EXPECT_GT(carZ, 20.0f);
    for (const char* view : {"CameraRig/CamBonnet", "CameraRig/CamChase", "CameraRig/CamHighChase",
                             "CameraRig/CamOrbit"}) {
        EXPECT_NEAR(GameObject::Find(view)->transform()->position().z, carZ, 16.0f) << view;
    }
    EXPECT_EQ(log_.Count("CameraViews"), 0);
}

TEST_F(DrivingViews, TheCKeyStepsThroughTheViews) {
    Load("Highway");
    std::set<std::string> shown;
    for (int i = 0; i < 5; ++i) {
        Key(engine::KeyCode::C);
        Frames(2);
        const std::vector<Camera*> drawing = Drawing();
        ASSERT_EQ(drawing.size(), 1u);
        EXPECT_EQ(drawing[0],
                  CameraManager::cameraManager->Cams[CameraManager::cameraManager->CameraID].get());
        shown.insert(PathOf(drawing[0]));
    }
    EXPECT_EQ(shown.size(), 5u) << "five presses, five views";
}

TEST_F(DrivingViews, TheMirrorSettingSwitchesTheCarsMirrors) {
    if (!InstallRenderer(320, 180)) {
        GTEST_SKIP() << "no OpenGL context";
    }
    Load("Highway");
    GameObject* car = GameObject::FindWithTag("Player");
    std::vector<MirrorReflection*> mirrors = car->GetComponentsInChildren<MirrorReflection>();
    ASSERT_EQ(mirrors.size(), 3u) << "the interior mirror and the two door mirrors";

    DrawCountingReflections();
    const int reflections = DrawCountingReflections();
    EXPECT_GE(reflections, 2) << "the driver sees the interior and the left door mirror";
    EXPECT_EQ(renderer_->stats().cameras, 1) << "drawn early, before the frame's own drawing";
    EXPECT_EQ(MirrorReflection::s_InsideRendering, false);

    SetManager* settings = SetManager::Instance;
    settings->UseMirrors(false);
    settings->SetUseMirrors(settings->UseMirrors());
    EXPECT_EQ(DrawCountingReflections(), 0) << "no reflection pass";
    for (MirrorReflection* m : mirrors) {
        EXPECT_FALSE(m->enabled());
        EXPECT_EQ(m->m_ReflectionTexture, nullptr) << "its texture let go";
        EXPECT_TRUE(m->m_ReflectionCameras.empty());
    }

    settings->UseMirrors(true);
    settings->SetUseMirrors(settings->UseMirrors());
    DrawCountingReflections();
    EXPECT_EQ(DrawCountingReflections(), reflections);
}

}  // namespace
