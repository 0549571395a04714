// The back key (Escape) in the shipped garage scene: one step back from whatever is up, from the
// SDK's panel over everything down to the menu, where it asks whether to quit.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "game/core/GameData.h"
#include "game/driving/LineCarControl.h"
#include "game/ui/BackKey.h"
#include "game/ui/CarsViewPresenter.h"
#include "game/ui/LevelViewPresenter.h"
#include "game/ui/LoadingView.h"
#include "game/ui/MenuViewPresenter.h"
#include "game/ui/SetViewPresenter.h"
#include "game/ui/ShareViewPresenter.h"
#include "tests/game/ui/GarageFixture.h"

namespace {

class Back : public garagetest::GarageFixture {
protected:
    static bool Up(ViewMonoBase* view) { return view && view->PanelShown(); }
    static ViewMonoBase* Menu() { return MenuViewPresenter::Instance->GetView(); }
    static ViewMonoBase* Garage() { return CarsViewPresenter::Instance->GetView(); }
    static ViewMonoBase* Settings() { return SetViewPresenter::Instance->GetView(); }
    static ViewMonoBase* Levels() { return LevelViewPresenter::Instance->GetView(); }
    static ViewMonoBase* Quit() { return ShareViewPresenter::Instance->GetView(); }
};

TEST_F(Back, EscapeStepsBackFromEveryGarageScreen) {
    OpenGarage();
    struct Step {
        const char* from;
        std::function<void()> open;
        std::function<bool()> after;  // where one Escape leads
    };
    const std::vector<Step> steps = {
        {"more-games panel", [this] { ASSERT_TRUE(Tap("btnMore")); },
         [] {
             engine::GameObject* close = engine::GameObject::Find("BtnClose");
             return !(close && close->activeInHierarchy()) && Up(Menu());
         }},
        {"menu", [] {}, [] { return Up(Quit()) && Up(Menu()); }},
        {"quit dialog", [] {}, [] { return !Up(Quit()) && Up(Menu()); }},
        {"garage", [this] { ToGarage(); }, [] { return Up(Menu()) && !Up(Garage()); }},
        {"settings window",
         [this] {
             ToGarage();
             ASSERT_TRUE(Tap("btnSet"));
         },
         [] { return !Up(Settings()) && Up(Garage()); }},
        {"colour window",
         [this] {
             ASSERT_TRUE(Tap("btnColor"));
             ASSERT_TRUE(Tap("btnColor9"));
         },
         [] {
             // Closed as its close button closes it: the preview is dropped.
             auto* paint = CarsViewPresenter::Instance->lineCarControl->bodyMaterial.get();
             return !Up(Settings()) && Up(Garage()) &&
                    paint->GetColor("_DiffuseColor") == GameData::carColors[0];
         }},
        {"level select", [this] { ASSERT_TRUE(Tap("btnMissions")); },
         [] { return !Up(Levels()) && Up(Garage()); }},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.from);
        s.open();
        Key(engine::KeyCode::Escape);
        EXPECT_TRUE(s.after());
    }

    // On the way to the driving scene nothing steps back.
    ASSERT_TRUE(Tap("btnPlay"));
    EXPECT_TRUE(BackKey::GoBack());
    EXPECT_TRUE(Up(Garage()));
    EXPECT_TRUE(LoadingView::Instance->LoadingViewObj->activeSelf());
}

}  // namespace
