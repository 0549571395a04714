/*
 * Connects the "btn" buttons under the view's root to HandButton and switches that root on and
 * off.
 */
#include "game/ui/ObjMonoBase.h"

#include "engine/ui/Button.h"

engine::GameObject* ObjMonoBase::Root() const {
    engine::GameObject* root = ViewObject.get();
    return root ? root : gameObject();
}

void ObjMonoBase::InitButton() {
    engine::Ref<ObjMonoBase> self(this);
    for (engine::Button* button : Root()->GetComponentsInChildren<engine::Button>(true)) {
        if (!button->gameObject()->name().starts_with("btn")) {
            continue;
        }
        engine::Ref<engine::GameObject> go(button->gameObject());
        // Both references are checked at the click, because a listener may outlive the view or the
        // object. Earlier listeners are not removed, so a second InitButton would add another one
        // to each button.
        button->onClick().AddListener([self, go] {
            if (self && go) {
                self->HandButton(go.get());
            }
        });
    }
}

void ObjMonoBase::ShowObj() {
    if (engine::GameObject* root = Root(); !root->activeSelf()) {
        root->SetActive(true);
    }
}

void ObjMonoBase::HideObj() {
    if (engine::GameObject* root = Root(); root->activeSelf()) {
        root->SetActive(false);
    }
}
