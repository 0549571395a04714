// AdMgr: the advertising facade component, one per process, kept across scene loads. It hosts
// the timed routines of the ad subsystem (every unit's request time-out) and connects the
// advertising network client to this world's frame clock.
#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace adnet {
class AdClient;
class AdClientPump;
}  // namespace adnet

namespace BriskSDK::Ad {

class AdMgr : public engine::Behaviour {
public:
    static constexpr const char* kObjectName = "AdMgr";

    /// The facade: the one known, else an AdMgr of the loaded scenes, else a new "AdMgr" object
    /// kept across scene loads. Main thread only; null without a world.
    static AdMgr* Instance();

    /// The advertising network client the units load from: the process's client, with its
    /// clock fed by this world (through the facade, which is made when needed).
    static std::shared_ptr<adnet::AdClient> Client();

    AdMgr();
    ~AdMgr() override;

    void Awake() override;
    void OnDestroy() override;

private:
    /// Feeds the client this world's real-time clock, unless the world already has a pump.
    void EnsureClientPump();

    static engine::Ref<AdMgr> m_AdMgr;
    std::unique_ptr<adnet::AdClientPump> m_ClientPump;
};

}  // namespace BriskSDK::Ad
