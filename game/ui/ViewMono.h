// ViewMono<Mediator>: the view of a screen whose presenter type is Mediator. When it wakes it adds
// its presenter to its own object (which publishes itself as Mediator::Instance) and binds its
// controls; the presenter registers for the view's events when it starts.
#pragma once

#include "game/ui/ViewMonoBase.h"

template <typename Mediator>
class ViewMono : public ViewMonoBase {
public:
    void Awake() override {
        if (!GetComponent<Mediator>()) {
            gameObject()->template AddComponent<Mediator>();
        }
        Bind();
    }
};
