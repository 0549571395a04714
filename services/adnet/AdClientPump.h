// AdClientPump: plugs the ad client into a world. At the start of every frame it publishes the
// world's real-time clock to the client (so due events fire before the frame's updates) and
// passes taps to the overlay; it draws the overlay above everything else the renderer draws,
// and keeps the UI beneath from hearing the touches the ads swallow.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/render/Renderer.h"
#include "services/adnet/AdClient.h"
#include "services/adnet/AdOverlayPainter.h"

namespace engine {
class World;
}

namespace adnet {

class AdClientPump final : public engine::EngineSystem, public engine::IOverlayPass {
public:
    /// Registers itself with `world` (and as its service); unregisters when destroyed.
    AdClientPump(engine::World& world, std::shared_ptr<AdClient> client);
    ~AdClientPump() override;
    AdClientPump(const AdClientPump&) = delete;
    AdClientPump& operator=(const AdClientPump&) = delete;

    void BeginFrame() override;
    void WorldEnding() override;
    void DrawOverlay(engine::Draw2D& draw, int screenWidth, int screenHeight) override;

    AdClient& client() { return *client_; }

    /// Whether the ads swallow a touch (screen pixels, origin bottom-left): one that began on
    /// a full-screen ad or a banner strip, for its whole life, or any touch over them now.
    bool Swallows(int fingerId, engine::Vector2 screenPoint) const;

    /// The UI's pointer blocker that asks Swallows (recognised by its type).
    struct UiBlocker {
        const AdClientPump* pump = nullptr;
        bool operator()(int fingerId, engine::Vector2 screenPoint) const {
            return pump->Swallows(fingerId, screenPoint);
        }
    };

private:
    void ConnectRenderer();
    void ConnectUi();
    void PassTaps();

    engine::World& world_;
    bool worldEnded_ = false;
    std::shared_ptr<AdClient> client_;
    engine::Renderer* renderer_ = nullptr;
    std::vector<OverlayQuad> quads_;  ///< reused every frame
    std::vector<int> swallowed_;      ///< fingers whose touch began on the ads
    std::vector<int> nextSwallowed_;  ///< reused every frame
};

}  // namespace adnet
