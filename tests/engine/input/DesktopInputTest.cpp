// Desktop adapter: the mouse is touch 0 in screen pixels with the origin at the bottom left.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include "engine/input/DesktopInput.h"
#include "engine/input/InputState.h"
#include "engine/platform/Screen.h"

namespace {

using namespace engine;

// SDL_Event is a union, so the member that matches the type has to be filled: motion for moves,
// button for presses and releases.
SDL_Event Mouse(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x;
        e.motion.y = y;
    } else {
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
    }
    return e;
}

TEST(DesktopInput, LeftMouseButtonIsTouchZeroAndKeysAreKeys) {
    // The height is needed to flip y: SDL counts from the top, so 50 becomes 600 - 50 = 550.
    Screen::SetSize(800, 600);
    InputState state;
    DesktopInput desktop(state);
    desktop.ProcessEvent(Mouse(SDL_MOUSEBUTTONDOWN, 100, 50));
    // Events are queued by ProcessEvent and show up in the state when the next frame begins.
    state.BeginFrame(1.0f / 60.0f);
    ASSERT_EQ(state.touchCount(), 1);
    EXPECT_EQ(state.GetTouch(0).fingerId, 0);
    EXPECT_EQ(state.GetTouch(0).position, (Vector2{100, 550}));
    EXPECT_TRUE(state.GetMouseButtonDown(0));

    desktop.ProcessEvent(Mouse(SDL_MOUSEMOTION, 130, 50));
    desktop.ProcessEvent(Mouse(SDL_MOUSEBUTTONUP, 130, 60));
    state.BeginFrame(1.0f / 60.0f);
    // Move and release arrive in one frame; the touch reports the release, at its position: 600 -
    // 60 = 540.
    EXPECT_EQ(state.GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(state.GetTouch(0).position, (Vector2{130, 540}));
    EXPECT_EQ(state.mousePosition(), (Vector2{130, 540}));

    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    // Only the scancode is filled in, so the key is found by its physical place and not by the
    // layout's symbol.
    key.key.keysym.scancode = SDL_SCANCODE_LEFT;
    desktop.ProcessEvent(key);
    state.BeginFrame(1.0f / 60.0f);
    EXPECT_TRUE(state.GetKey(KeyCode::LeftArrow));
    EXPECT_EQ(DesktopInput::FromScancode(SDL_SCANCODE_W), KeyCode::W);
    EXPECT_EQ(DesktopInput::FromScancode(SDL_SCANCODE_0), KeyCode::Alpha0);
    // The screen size is static and outlives this test, so the default is put back for the tests
    // that follow.
    Screen::SetSize(Screen::kDefaultWidth, Screen::kDefaultHeight);
}

}  // namespace
