// PanelPresenter<T>: the shared part of a screen presenter: published as T::Instance when it
// wakes, and showing or hiding its screen by switching the object that carries it.
#pragma once

#include "engine/core/GameObject.h"
#include "game/core/SingleMono.h"

template <typename T>
class PanelPresenter : public SingleMono<T> {
public:
    void ShowPanel() { this->gameObject()->SetActive(true); }
    void HidePanel() { this->gameObject()->SetActive(false); }
    bool PanelShown() const { return this->gameObject()->activeSelf(); }
};
