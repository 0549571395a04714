/*
 * ShowOnly switches the other assigned objects off at each step, so a step whose own object is
 * missing still takes its second, with nothing shown.
 */
#include "game/levels/UIGameStart.h"

void UIGameStart::Start() {
    StartCoroutine(CountDown());
}

void UIGameStart::ShowOnly(engine::GameObject* shown) {
    for (engine::GameObject* g : {g1.get(), g2.get(), g3.get()}) {
        if (g) {
            g->SetActive(g == shown);
        }
    }
}

engine::Routine UIGameStart::CountDown() {
    ShowOnly(g1.get());
    co_await engine::WaitForSeconds{1.0f};
    ShowOnly(g2.get());
    co_await engine::WaitForSeconds{1.0f};
    ShowOnly(g3.get());
    co_await engine::WaitForSeconds{1.0f};
    gameObject()->SetActive(false);
}
