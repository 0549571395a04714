#include "services/adnet/AdClientPump.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/input/InputManager.h"
#include "engine/platform/Screen.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiSystem.h"
#include "services/adnet/AdOverlay.h"
#include "services/adnet/AdOverlayPainter.h"

namespace adnet {

AdClientPump::AdClientPump(engine::World& world, std::shared_ptr<AdClient> client)
    : world_(world), client_(std::move(client)) {
    world_.AddSystem(this);
    world_.SetService<AdClientPump>(this);
    ConnectUi();
}

AdClientPump::~AdClientPump() {
    WorldEnding();
}

void AdClientPump::WorldEnding() {
    if (worldEnded_) {
        return;
    }
    worldEnded_ = true;
    // Only a renderer that is still the world's is still alive.
    if (renderer_ != nullptr && world_.GetService<engine::Renderer>() == renderer_) {
        renderer_->RemoveOverlay(this);
    }
    if (auto* input = world_.GetService<engine::InputManager>()) {
        // Give the input back the locator it had before ours wrapped it.
        if (const auto* ours = input->buttonLocator().target<CloseButtonLocator>();
            ours != nullptr && ours->overlay == &client_->Overlay()) {
            input->SetButtonLocator(ours->inner);
        }
    }
    if (auto* ui = world_.GetService<engine::UiSystem>()) {
        engine::EventSystem& events = ui->eventSystem();
        if (const auto* ours = events.pointerBlocker().target<UiBlocker>();
            ours != nullptr && ours->pump == this) {
            events.SetPointerBlocker(nullptr);
        }
    }
    world_.RemoveSystem(this);
    if (world_.GetService<AdClientPump>() == this) {
        world_.SetService<AdClientPump>(nullptr);
    }
}

void AdClientPump::BeginFrame() {
    client_->Tick(world_.time().realtime);
    ConnectUi();
    PassTaps();
    ConnectRenderer();
}

void AdClientPump::ConnectUi() {
    // A real ad is a view above the game's: what lands on it never reaches the game's UI.
    if (auto* ui = world_.GetService<engine::UiSystem>()) {
        engine::EventSystem& events = ui->eventSystem();
        const auto* ours = events.pointerBlocker().target<UiBlocker>();
        if (ours == nullptr || ours->pump != this) {
            events.SetPointerBlocker(UiBlocker{this});
        }
    }
}

bool AdClientPump::Swallows(int fingerId, engine::Vector2 screenPoint) const {
    if (std::find(swallowed_.begin(), swallowed_.end(), fingerId) != swallowed_.end()) {
        return true;
    }
    int w = engine::Screen::width();
    int h = engine::Screen::height();
    return client_->Overlay().Covers(screenPoint.x, static_cast<float>(h) - screenPoint.y, w, h);
}

void AdClientPump::ConnectRenderer() {
    renderer_ = world_.GetService<engine::Renderer>();
    if (renderer_ != nullptr) {
        // Ads cover everything, the game's own interface included: stay the last pass.
        renderer_->RemoveOverlay(this);
        renderer_->AddOverlay(this);
    }
}

void AdClientPump::PassTaps() {
    auto* input = world_.GetService<engine::InputManager>();
    if (input == nullptr) {
        return;
    }
    // Scripts and key bindings reach the ad's close button by the name "btnCloseAd"; the UI may
    // install its own locator later, so ours wraps whatever is current.
    const auto* ours = input->buttonLocator().target<CloseButtonLocator>();
    if (ours == nullptr || ours->overlay != &client_->Overlay()) {
        input->SetButtonLocator(CloseButtonLocator{&client_->Overlay(), input->buttonLocator()});
    }
    input->EnsureFrame();
    const engine::InputState& state = input->state();
    int w = engine::Screen::width();
    int h = engine::Screen::height();
    AdOverlay& overlay = client_->Overlay();
    nextSwallowed_.clear();
    for (int i = 0; i < state.touchCount(); ++i) {
        const engine::Touch& touch = state.GetTouch(i);
        // Touches count from the bottom-left, the overlay's rects from the top-left.
        float x = touch.position.x;
        float y = static_cast<float>(h) - touch.position.y;
        if (touch.phase == engine::TouchPhase::Began) {
            // Judged before the tap: a tap that closes the ad was still made on it, and the UI
            // may hear this frame's touches after us.
            if (overlay.Covers(x, y, w, h)) {
                nextSwallowed_.push_back(touch.fingerId);
            }
            overlay.Tap(x, y, w, h);
        } else if (std::find(swallowed_.begin(), swallowed_.end(), touch.fingerId) !=
                   swallowed_.end()) {
            nextSwallowed_.push_back(touch.fingerId);  // kept until the touch is gone
        }
    }
    swallowed_.swap(nextSwallowed_);
}

void AdClientPump::DrawOverlay(engine::Draw2D& draw, int screenWidth, int screenHeight) {
    quads_.clear();
    AdOverlayPainter::Paint(client_->Overlay(), screenWidth, screenHeight, quads_);
    AdOverlayPainter::Draw(quads_, draw);
}

}  // namespace adnet
