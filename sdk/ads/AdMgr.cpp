#include "sdk/ads/AdMgr.h"

#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/core/World.h"
#include "services/adnet/AdClient.h"
#include "services/adnet/AdClientPump.h"

namespace BriskSDK::Ad {

engine::Ref<AdMgr> AdMgr::m_AdMgr;

AdMgr::AdMgr() = default;
AdMgr::~AdMgr() = default;

AdMgr* AdMgr::Instance() {
    if (AdMgr* mgr = m_AdMgr.get()) {
        return mgr;
    }
    if (!engine::World::HasCurrent()) {
        return nullptr;
    }
    AdMgr* found = engine::FindObjectOfType<AdMgr>(true);
    if (found == nullptr) {
        engine::World& world = engine::World::Current();
        engine::GameObject* go = world.CreateGameObject(kObjectName, world.ActiveSceneHandle());
        found = go->AddComponent<AdMgr>();
        engine::Object::DontDestroyOnLoad(go);
    }
    m_AdMgr = found;
    found->EnsureClientPump();
    return found;
}

std::shared_ptr<adnet::AdClient> AdMgr::Client() {
    if (AdMgr* mgr = Instance()) {
        mgr->EnsureClientPump();
    }
    return adnet::AdClient::Instance();
}

void AdMgr::Awake() {
    if (!m_AdMgr) {
        m_AdMgr = this;
    }
    EnsureClientPump();
}

void AdMgr::OnDestroy() {
    m_ClientPump.reset();
    if (m_AdMgr.get() == this) {
        m_AdMgr = nullptr;
    }
}

void AdMgr::EnsureClientPump() {
    if (!gameObject()) {
        return;
    }
    std::shared_ptr<adnet::AdClient> client = adnet::AdClient::Instance();
    if (m_ClientPump && &m_ClientPump->client() == client.get()) {
        return;
    }
    engine::World& world = engine::World::Current();
    auto* existing = world.GetService<adnet::AdClientPump>();
    if (existing != nullptr && existing != m_ClientPump.get() &&
        &existing->client() == client.get()) {
        return;  // the world already feeds this client
    }
    // A client installed since (tests, an app's own) replaces the one fed so far.
    m_ClientPump.reset();
    m_ClientPump = std::make_unique<adnet::AdClientPump>(world, std::move(client));
}

}  // namespace BriskSDK::Ad
