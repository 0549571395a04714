/*
 * Registers the garage and pause screens with the engine's reflection, so that scenes can create
 * these types, fill their fields and send them messages by name. Views expose mostly fields, which
 * scenes set, and presenters expose messages alone. RegisterGarageTypes runs the two helpers and
 * then adds the remaining components. The quoted names are what scene data refers to, so a C++
 * member can be renamed freely but its string cannot.
 */
#include "game/ui/GarageTypes.h"

#include "engine/core/Reflect.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/BackKey.h"
#include "game/ui/CarObj.h"
#include "game/ui/CarsViewPresenter.h"
#include "game/ui/GarageAmbience.h"
#include "game/ui/LevelViewPresenter.h"
#include "game/ui/MenuViewPresenter.h"
#include "game/ui/PauseViewPresenter.h"
#include "game/ui/SetViewPresenter.h"
#include "game/ui/UILevel.h"

namespace {

/// A view type with its panel root; the screen's own fields follow.
template <typename View>
engine::TypeBuilder<View> RegisterView(const char* name) {
    // The builder is typed on the concrete view, so callers can chain that view's own members onto
    // what is returned.
    auto builder = engine::Register<View>(name);
    // The field is reached through ViewMonoBase, so a type registered by this helper has to derive
    // from it.
    builder.Field("ViewObject", &ViewMonoBase::ViewObject);
    return builder;
}

void RegisterViews() {
    RegisterView<MenuView>("MenuView").Field("otherGamePackage", &MenuView::otherGamePackage);
    RegisterView<CarsView>("CarsView")
        .Field("CarPos", &CarsView::CarPos)
        .Field("objLock", &CarsView::objLock);
    RegisterView<SetView>("SetView").Field("selectedMarker", &SetView::selectedMarker);
    RegisterView<LevelView>("LevelView").Field("LevelParent", &LevelView::LevelParent);
    // Unlike the other views here, this one takes a message itself: ShowQuit goes to the view and
    // not to its presenter.
    RegisterView<PauseView>("PauseView")
        .Field("imgButton", &PauseView::imgButton)
        .Field("imgTilt", &PauseView::imgTilt)
        .Field("imgWheel", &PauseView::imgWheel)
        .Field("sprOnOff", &PauseView::sprOnOff)
        .Field("Main", &PauseView::Main)
        .Message("ShowQuit", &PauseView::ShowQuit);
}

/// Presenters come with their views; scenes may open their screens by message.
void RegisterPresenters() {
    // No fields are given for the presenters, so a scene has nothing to set on them.
    engine::Register<MenuViewPresenter>("MenuViewPresenter")
        .Message("ShowPanel", &MenuViewPresenter::ShowPanel);
    // Besides opening and closing, a scene can ask this presenter to move on to level select.
    engine::Register<CarsViewPresenter>("CarsViewPresenter")
        .Message("ShowPanel", &CarsViewPresenter::ShowPanel)
        .Message("HidePanel", &CarsViewPresenter::HidePanel)
        .Message("ShowLevelSelect", &CarsViewPresenter::ShowLevelSelect);
    // There is no ShowPanel message here: a scene opens this screen through one of two named
    // entries.
    engine::Register<SetViewPresenter>("SetViewPresenter")
        .Message("ShowSeting", &SetViewPresenter::ShowSeting)
        .Message("ShowColor", &SetViewPresenter::ShowColor);
    engine::Register<LevelViewPresenter>("LevelViewPresenter")
        .Message("ShowPanel", &LevelViewPresenter::ShowPanel);
    engine::Register<PauseViewPresenter>("PauseViewPresenter")
        .Message("ShowPanel", &PauseViewPresenter::ShowPanel)
        .Message("ResumeGame", &PauseViewPresenter::ResumeGame);
}

}  // namespace

void RegisterGarageTypes() {
    RegisterViews();
    RegisterPresenters();
    // The tile's parts are wired in the scene, so a new part needs its own line here before a
    // scene can set it.
    engine::Register<UILevel>("UILevel")
        .Field("btnBg", &UILevel::btnBg)
        .Field("imgLock", &UILevel::imgLock)
        .Field("imgStars", &UILevel::imgStars)
        .Field("txtLevel", &UILevel::txtLevel)
        .Field("txtName", &UILevel::txtName);
    // Its ViewObject comes from ObjMonoBase, not ViewMonoBase, so it is registered directly and
    // not through RegisterView.
    engine::Register<CarObj>("CarObj").Field("ViewObject", &ObjMonoBase::ViewObject);
    // Registered by name alone, as it has neither scene fields nor messages; the same goes for
    // BackKey.
    engine::Register<CarObjPresenter>("CarObjPresenter");
    engine::Register<BackKey>("BackKey");
    // The component's source field is left out because Start creates the source and fills the
    // field itself.
    engine::Register<GarageAmbience>("GarageAmbience")
        .Field("clip", &GarageAmbience::clip)
        .Field("volume", &GarageAmbience::volume);
}
