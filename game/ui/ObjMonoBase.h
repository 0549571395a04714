// ObjMonoBase: the single-object variant of a view, for a scene object that is not a panel (the
// garage's car): its "btn" buttons report clicks to HandButton, and it shows and hides its
// object. ObjMono<Mediator> adds the presenter.
#pragma once

#include <functional>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/ui/ViewArg.h"

class ObjMonoBase : public engine::Behaviour {
public:
    using ViewDelegate = std::function<void(std::string_view v, const ViewArg& o)>;

    ObjMonoBase() = default;
    /// A copy keeps the scene's object and no presenter.
    ObjMonoBase(const ObjMonoBase& other) : Behaviour(other), ViewObject(other.ViewObject) {}

    ViewDelegate OnSendMessage;
    /// The object shown and hidden (scene); this object without one.
    engine::Ref<engine::GameObject> ViewObject;

    virtual void InitObj() {}
    virtual void InitButton();
    /// True when there is nobody to tell (no presenter registered).
    virtual bool HandButton(engine::GameObject* btn) {
        (void)btn;
        return !OnSendMessage;
    }
    virtual void ShowObj();
    virtual void HideObj();

protected:
    void Bind() {
        InitObj();
        InitButton();
    }
    engine::GameObject* Root() const;
};

template <typename Mediator>
class ObjMono : public ObjMonoBase {
public:
    void Awake() override {
        if (!GetComponent<Mediator>()) {
            gameObject()->template AddComponent<Mediator>();
        }
        Bind();
    }
};
