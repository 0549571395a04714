#include "sdk/ads/AdMgr.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "services/adnet/AdClient.h"
#include "services/adnet/AdClientPump.h"

namespace BriskSDK::Ad {

engine::Ref<AdMgr> AdMgr::m_AdMgr;

AdMgr::AdMgr() = default;
AdMgr::~AdMgr() = default;

AdMgr* AdMgr::Create(engine::World& world, std::shared_ptr<adnet::AdClient> client) {
    if (AdMgr* mgr = m_AdMgr.get()) {
        return mgr;
    }
    engine::GameObject* go = world.CreateGameObject(kObjectName, world.ActiveSceneHandle());
    AdMgr* mgr = go->AddComponent<AdMgr>();
    engine::Object::DontDestroyOnLoad(go);
    mgr->PumpClient(world, client ? std::move(client) : adnet::AdClient::Instance());
    return mgr;
}

AdMgr* AdMgr::Instance() {
    return m_AdMgr.get();
}

std::shared_ptr<adnet::AdClient> AdMgr::Client() {
    return adnet::AdClient::Instance();
}

void AdMgr::Awake() {
    if (!m_AdMgr) {
        m_AdMgr = this;
    }
}

void AdMgr::OnDestroy() {
    m_ClientPump.reset();
    if (m_AdMgr.get() == this) {
        m_AdMgr = nullptr;
    }
}

void AdMgr::PumpClient(engine::World& world, std::shared_ptr<adnet::AdClient> client) {
    auto* existing = world.GetService<adnet::AdClientPump>();
    if (existing != nullptr && &existing->client() == client.get()) {
        return;  // the world already feeds this client
    }
    m_ClientPump = std::make_unique<adnet::AdClientPump>(world, std::move(client));
}

}  // namespace BriskSDK::Ad
