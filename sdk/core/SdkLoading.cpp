/*
 * Joins the count-down's logic to the overlay's widgets in the scene. The static calls work on one
 * shared `Instance`, which the first Show makes from the resource, or as a bare object when there
 * is none. Show, Hide, a tap and each frame's Update change the count-down first and then call
 * Apply, which copies its text, angle and visibility to the scene. The widgets hold no state of
 * their own that is read back.
 */
#include "sdk/core/SdkLoading.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"

namespace BriskSDK {

engine::Ref<SdkLoading> SdkLoading::Instance;

SdkLoading* SdkLoading::Create() {
    auto* prefab = engine::Resources::Load<engine::GameObject>(kResource);
    engine::GameObject* go = nullptr;
    if (prefab != nullptr) {
        go = engine::Instantiate(*prefab);
        go->name(kResource);
    } else {
        // Without its widgets the overlay still counts down and times out, so a flow that
        // waits for the time-out action goes on.
        engine::Log::Error("SdkLoading: resource '{}' is missing; the overlay has nothing to show",
                           kResource);
        go = engine::GameObject::Create(kResource);
    }
    // The resource may carry the component already; adding it just when absent keeps two from
    // counting down on one object.
    auto* loading = go->GetComponent<SdkLoading>();
    if (loading == nullptr) {
        loading = go->AddComponent<SdkLoading>();
    }
    loading->FindWidgets();
    engine::Object::DontDestroyOnLoad(go);
    return loading;
}

void SdkLoading::Show(std::string timeOutTips, float timeIndex, Action timeOutAction) {
    SdkLoading* loading = Instance.get();
    // `Instance` reads as null again once its overlay is gone, so a later Show makes a new one.
    if (loading == nullptr) {
        if (!engine::World::HasCurrent()) {
            engine::Log::Error("SdkLoading: Show without a running world");
            return;
        }
        loading = Create();
        Instance = loading;
    }
    loading->countdown_.Show(std::move(timeOutTips), timeIndex, std::move(timeOutAction));
    loading->Apply();
}

void SdkLoading::Hide() {
    if (SdkLoading* loading = Instance.get()) {
        loading->countdown_.Hide();
        loading->Apply();
    }
}

bool SdkLoading::IsTimeOut() {
    SdkLoading* loading = Instance.get();
    return loading != nullptr && loading->countdown_.IsTimeOut();
}

void SdkLoading::ClickHide() {
    if (countdown_.ClickHide()) {
        Apply();
    }
}

void SdkLoading::Start() {
    // Create has looked the widgets up already; this repeats the search if the spinner was not
    // found then.
    if (!loadAni_) {
        FindWidgets();
    }
}

void SdkLoading::Update() {
    // Step may run the time-out action, so Apply comes after it and shows whatever state that
    // action left.
    countdown_.Step(engine::Time::unscaledDeltaTime());
    Apply();
}

void SdkLoading::FindWidgets() {
    engine::Transform* root = transform();
    loadAni_ = root->Find(kSpinnerPath);
    // Each widget may be null on its own; Apply skips the one that is absent.
    engine::Transform* text = root->Find(kTextPath);
    txtLoading_ = text != nullptr ? text->gameObject()->GetComponent<engine::Text>() : nullptr;
}

void SdkLoading::Apply() {
    if (engine::Text* text = txtLoading_.get()) {
        text->text(countdown_.text());
    }
    if (engine::Transform* spinner = loadAni_.get()) {
        spinner->localEulerAngles({0.0f, 0.0f, countdown_.spinnerAngle()});
    }
    // An action run by the count-down may have shown the overlay again: the count-down's
    // state, not the order of the calls, decides.
    if (gameObject()->activeSelf() != countdown_.shown()) {
        gameObject()->SetActive(countdown_.shown());
    }
}

}  // namespace BriskSDK
