// AdMgr: the advertising facade component, one per process, kept across scene loads. It hosts
// the timed routines of the ad subsystem (every unit's request time-out) and connects the
// advertising network client to this world's frame clock. The application makes it once at
// start-up (Create); asking for it never makes one.
#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class World;
}

namespace adnet {
class AdClient;
class AdClientPump;
}  // namespace adnet

namespace BriskSDK::Ad {

class AdMgr : public engine::Behaviour {
public:
    static constexpr const char* kObjectName = "AdMgr";

    /// Makes the facade in `world`: an "AdMgr" object kept across scene loads that feeds
    /// `client` this world's clock (unless the world already feeds it). A facade that exists
    /// already is returned as it is.
    static AdMgr* Create(engine::World& world, std::shared_ptr<adnet::AdClient> client);

    /// The facade, or null before Create (or once its world has ended).
    static AdMgr* Instance();

    /// The advertising network client the units load from: the process's client (the one the
    /// application gave Create, unless a test has installed another since).
    static std::shared_ptr<adnet::AdClient> Client();

    AdMgr();
    ~AdMgr() override;

    void Awake() override;
    void OnDestroy() override;

private:
    /// Feeds `client` this world's real-time clock, unless the world already has a pump for it.
    void PumpClient(engine::World& world, std::shared_ptr<adnet::AdClient> client);

    static engine::Ref<AdMgr> m_AdMgr;
    std::unique_ptr<adnet::AdClientPump> m_ClientPump;
};

}  // namespace BriskSDK::Ad
