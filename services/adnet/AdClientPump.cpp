#include "services/adnet/AdClientPump.h"

#include "engine/core/World.h"
#include "engine/input/InputManager.h"
#include "engine/platform/Screen.h"
#include "services/adnet/AdOverlay.h"
#include "services/adnet/AdOverlayPainter.h"

namespace adnet {

AdClientPump::AdClientPump(engine::World& world, std::shared_ptr<AdClient> client)
    : world_(world), client_(std::move(client)) {
    world_.AddSystem(this);
    world_.SetService<AdClientPump>(this);
}

AdClientPump::~AdClientPump() {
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
    world_.RemoveSystem(this);
    if (world_.GetService<AdClientPump>() == this) {
        world_.SetService<AdClientPump>(nullptr);
    }
}

void AdClientPump::BeginFrame() {
    client_->Tick(world_.time().realtime);
    PassTaps();
    ConnectRenderer();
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
    for (int i = 0; i < state.touchCount(); ++i) {
        const engine::Touch& touch = state.GetTouch(i);
        if (touch.phase == engine::TouchPhase::Began) {
            // Touches count from the bottom-left, the overlay's rects from the top-left.
            client_->Overlay().Tap(touch.position.x, static_cast<float>(h) - touch.position.y, w,
                                   h);
        }
    }
}

void AdClientPump::DrawOverlay(engine::Draw2D& draw, int screenWidth, int screenHeight) {
    quads_.clear();
    AdOverlayPainter::Paint(client_->Overlay(), screenWidth, screenHeight, quads_);
    AdOverlayPainter::Draw(quads_, draw);
}

}  // namespace adnet
