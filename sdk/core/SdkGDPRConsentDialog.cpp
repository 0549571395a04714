/*
 * Shows the consent dialog and turns its switch into a stored preference and one answer to the
 * caller. Show picks the resource for the screen's shape, makes a copy and passes it to Open,
 * which fills in the links and hooks up the button. Close reads the switch, saves it, removes the
 * dialog and answers last. When the resource is missing, Show answers false itself and leaves the
 * stored preference untouched.
 */
#include "sdk/core/SdkGDPRConsentDialog.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/Screen.h"

// A device without a stored choice counts as on, through the default of 1; a stored number other
// than 1 counts as off.
bool SdkGDPRConsentDialog::m_IsAdsPersonalization() {
    return engine::PlayerPrefs::GetInt(AdsPersonalizationKey, 1) == 1;
}

void SdkGDPRConsentDialog::m_IsAdsPersonalization(bool on) {
    engine::PlayerPrefs::SetInt(AdsPersonalizationKey, on ? 1 : 0);
}

SdkGDPRConsentDialog* SdkGDPRConsentDialog::Show(std::vector<std::string> urls, Answer action) {
    // A square screen is not portrait and gets the wide layout.
    const bool portrait = engine::Screen::width() < engine::Screen::height();
    const char* path = portrait ? m_PrefabPathHight : m_PrefabPathWidth;
    auto* prefab = engine::Resources::Load<engine::GameObject>(path);
    SdkGDPRConsentDialog* dialog =
        prefab != nullptr ? prefab->GetComponent<SdkGDPRConsentDialog>() : nullptr;
    if (dialog == nullptr) {
        // Nobody can answer a dialog that is not there: without consent the ads that follow
        // are not personalised, and the caller is not left waiting.
        engine::Log::Error("AD: consent dialog resource '{}' is missing; personalised ads are off",
                           path);
        if (action) {
            action(false);
        }
        return nullptr;
    }
    engine::GameObject* go = engine::Instantiate(*prefab);
    go->name(path);
    engine::Object::DontDestroyOnLoad(go);  // the facade waits for it across scene loads
    // Fetched again from the copy: the pointer so far referred to the component of the shared
    // resource, which must not be opened or changed.
    dialog = go->GetComponent<SdkGDPRConsentDialog>();
    dialog->Open(urls, std::move(action));
    return dialog;
}

void SdkGDPRConsentDialog::Open(const std::vector<std::string>& urls, Answer action) {
    m_Action = std::move(action);
    if (engine::Toggle* toggle = m_SlidingToggle.get()) {
        toggle->isOn(m_IsAdsPersonalization());
    }
    engine::LinkLabel* templ = m_PrivacyPolicyPrefab.get();
    engine::RectTransform* list = m_PrivacyPolicies.get();
    // The links need both the template and the list; without either the dialog still opens, just
    // without them.
    if (templ != nullptr && list != nullptr) {
        for (const std::string& url : urls) {
            engine::GameObject* copy =
                engine::Instantiate(*templ->gameObject(), list->transform(), false);
            copy->transform()->localScale(engine::Vector3::one());
            copy->name("PrivacyPolicy");
            // Switched on explicitly, so the copies show even if the template is kept inactive in
            // the resource.
            copy->SetActive(true);
            copy->GetComponent<engine::LinkLabel>()->Set(url, url);
        }
    }
    if (engine::Button* close = m_BtnClose.get()) {
        close->onClick().AddListener([this] { Close(); });
    }
}

void SdkGDPRConsentDialog::Close() {
    if (m_Closed) {
        return;  // two taps in one frame close it once
    }
    m_Closed = true;
    const engine::Toggle* toggle = m_SlidingToggle.get();
    // Without a switch the player had nothing to change, so the stored choice is confirmed and
    // reported.
    const bool on = toggle != nullptr ? toggle->isOn() : m_IsAdsPersonalization();
    m_IsAdsPersonalization(on);
    engine::Object::Destroy(gameObject());
    // The callback is moved to a local before it runs, so it no longer depends on this object's
    // field. The preference has been written by then, and a caller that reads it inside the
    // callback sees the new choice.
    if (Answer action = std::move(m_Action)) {
        m_Action = nullptr;
        action(on);
    }
}
