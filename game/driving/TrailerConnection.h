// TrailerConnection: the hitch volume of a trailer. When the car's hitch collider (named
// `connectionName`) enters, the trailer is joined to the car, the course ahead opens, and the
// trailer's rear lights and indicators take over from the car's; the hitch is used once.
#pragma once

#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/physics/ContactHandlers.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Light.h"

class TrailerConnection : public engine::Behaviour, public engine::ITriggerHandler {
public:
    /// The object holding the trailer's joint (the trailer body) (scene).
    engine::Ref<engine::GameObject> cJoint;
    std::string connectionName = "Connect_Trigger";
    engine::Ref<engine::AudioSource> connectionSound;
    engine::Ref<engine::Rigidbody> player;
    /// The trailer's lights, two each (scene).
    std::vector<engine::Ref<engine::Light>> brakeLights;
    std::vector<engine::Ref<engine::Light>> reverseLights;
    std::vector<engine::Ref<engine::Light>> flashLights;

    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    void HandOverLights(engine::GameObject& car);
};
