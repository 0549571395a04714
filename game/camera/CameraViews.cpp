/*
 * Waits for the player's car, then fills CameraManager's Cams map by type, points the views'
 * holders at the car and hooks up the HUD buttons. After that Show does the switching: Select
 * calls it on a button press, and LateUpdate calls it when CameraID was changed elsewhere.
 * CameraID holds the selection and shown_ the type last passed to Show, so a difference between
 * them means a switch is due. Show can't switch anything until Bind has run, which bound_ records.
 */
#include "game/camera/CameraViews.h"

#include <string_view>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "game/camera/CamFollow.h"
#include "game/camera/CameraContiner.h"
#include "game/camera/CameraMove.h"
#include "game/camera/CameraRotate.h"
#include "game/camera/GraphicsPrefs.h"
#include "game/ui/GameViewPresenter.h"

namespace {

struct CameraButton {
    std::string_view name;
    CameraType type;
};

constexpr CameraButton kButtons[] = {
    {"btnNextCamLeft", CameraType::Left},       {"btnNextCamRight", CameraType::Right},
    {"btnNextCamCenter", CameraType::Center},   {"btnNextCamBack", CameraType::Back},
    {"btnNextCamForward", CameraType::Forward},
};

engine::Camera* CameraOf(engine::GameObject& go) {
    return go.GetComponentInChildren<engine::Camera>(true);
}

/// Points whatever holder the view has at the car (or the anchor on it).
void Aim(engine::GameObject& view, engine::Transform& car, engine::Transform& anchor) {
    // Each holder is optional and looked up separately, so a view may carry several or none;
    // CameraContiner takes the car itself, the others the anchor.
    if (auto* follow = view.GetComponent<CamFollow>()) {
        follow->target = &anchor;
    }
    if (auto* orbit = view.GetComponent<CameraRotate>()) {
        orbit->targetObject = &anchor;
    }
    if (auto* touch = view.GetComponent<CameraMove>()) {
        touch->target = &anchor;
    }
    if (auto* holder = view.GetComponent<CameraContiner>()) {
        holder->car = &car;
    }
}

}  // namespace

CameraManager* CameraViews::Manager() {
    if (!manager) {
        manager = CameraManager::cameraManager.get();
    }
    return manager.get();
}

void CameraViews::Start() {
    StartCoroutine(FindCar(), "FindCar");
}

engine::Routine CameraViews::FindCar() {
    // The car is put on the road when the scene starts; a missing car is waited for.
    engine::GameObject* car = nullptr;
    // The lambda fills car by reference, which stays valid because the local lives in the
    // coroutine's frame across suspensions.
    co_await engine::WaitUntil{[&car] {
        car = engine::GameObject::FindWithTag("Player");
        return car != nullptr;
    }};
    Bind(*car);
    ListenToButtons();
    CameraManager* m = Manager();
    Show(m ? m->CameraID : shown_);
}

void CameraViews::Bind(engine::GameObject& car) {
    CameraManager* m = Manager();
    for (const CameraView& v : views) {
        engine::Camera* cam = nullptr;
        if (!v.carCamera.empty()) {
            engine::Transform* t = car.transform()->Find(v.carCamera);
            cam = t ? t->gameObject()->GetComponent<engine::Camera>() : nullptr;
        } else if (engine::GameObject* go = v.view.get()) {
            cam = CameraOf(*go);
            engine::Transform* anchor =
                v.anchor.empty() ? car.transform() : car.transform()->Find(v.anchor);
            if (anchor) {
                Aim(*go, *car.transform(), *anchor);
            } else {
                // The holder's target stays as it was, but a camera found above is still
                // registered below.
                engine::Log::Warning("CameraViews: the car '{}' has no '{}' for the view '{}'",
                                     car.name(), v.anchor, go->name());
            }
        }
        if (!cam) {
            engine::Log::Warning("CameraViews: no camera for the view of type {}",
                                 static_cast<int>(v.type));
            continue;
        }
        if (m) {
            // The type is the key, so a later view of the same type replaces an earlier one.
            m->Cams[v.type] = cam;
        }
    }
    bound_ = true;
}

void CameraViews::ListenToButtons() {
    GameViewPresenter* hud = GameViewPresenter::Instance.get();
    GameView* view = hud ? hud->GetView() : nullptr;
    if (!view) {
        return;
    }
    // The listeners hold a Ref rather than a bare this, and check it on each press in case the
    // component is gone by then.
    engine::Ref<CameraViews> self(this);
    for (const CameraButton& b : kButtons) {
        if (engine::Button* button = view->GetButton(b.name)) {
            const CameraType type = b.type;
            button->onClick().AddListener([self, type] {
                if (CameraViews* views = self.get()) {
                    views->Select(type);
                }
            });
        }
    }
}

void CameraViews::Select(CameraType type) {
    if (CameraManager* m = Manager()) {
        // CameraID is set before Show sets shown_, so the two agree and LateUpdate doesn't show
        // the same view a second time.
        m->CameraID = type;
    }
    Show(type);
}

void CameraViews::LateUpdate() {
    CameraManager* m = Manager();
    if (bound_ && m && m->CameraID != shown_) {
        Show(m->CameraID);  // NextCam moved the selection
    }
}

void CameraViews::Show(CameraType type) {
    // Recorded before the early returns: if the type has no camera, LateUpdate still finds shown_
    // equal to CameraID and doesn't retry every frame.
    shown_ = type;
    if (!bound_) {
        return;
    }
    CameraManager* m = Manager();
    if (!m) {
        return;
    }
    auto wanted = m->Cams.find(type);
    if (wanted == m->Cams.end() || !wanted->second) {
        return;  // no view of that type here: the one shown stays
    }
    for (auto& [t, cam] : m->Cams) {
        if (engine::Camera* c = cam.get()) {
            c->enabled(t == type);
        }
    }
    current_ = wanted->second;
    // The effects are components on the camera's own object, so the stored choices are applied
    // again at each switch.
    graphics::ApplyEffects(*current_->gameObject());
    if (GameViewPresenter* hud = GameViewPresenter::Instance.get()) {
        if (GameView* view = hud->GetView()) {
            view->SetCamState(type);
        }
    }
}
