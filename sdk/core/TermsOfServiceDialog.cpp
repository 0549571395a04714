/*
 * Builds the terms dialog from the resource for the screen's orientation, fills its two links and
 * wires its button to Close. Close records the acceptance in the preferences and then runs the
 * caller's action. That action is static, so it is shared by all dialogs and replaced by each
 * Show.
 */
#include "sdk/core/TermsOfServiceDialog.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/Resources.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/Screen.h"

TermsOfServiceDialog::Action TermsOfServiceDialog::m_CloseAction;

bool TermsOfServiceDialog::IsTermsOfServiceAccepted() {
    // The default 0 makes a player who has not answered count as not accepted.
    return engine::PlayerPrefs::GetInt(IsTermsOfServiceAcceptedStr, 0) == 1;
}

void TermsOfServiceDialog::IsTermsOfServiceAccepted(bool accepted) {
    engine::PlayerPrefs::SetInt(IsTermsOfServiceAcceptedStr, accepted ? 1 : 0);
    engine::PlayerPrefs::Save();
}

TermsOfServiceDialog* TermsOfServiceDialog::Show(std::string_view url1, std::string_view url2,
                                                 Action closeAction) {
    m_CloseAction = std::move(closeAction);
    // A square screen counts as landscape: 1000 by 1000 takes the Width resource.
    const bool portrait = engine::Screen::width() < engine::Screen::height();
    const char* path = portrait ? m_PrefabPathHight : m_PrefabPathWidth;
    auto* prefab = engine::Resources::Load<engine::GameObject>(path);
    if (prefab == nullptr || prefab->GetComponent<TermsOfServiceDialog>() == nullptr) {
        engine::Log::Error("AD: terms dialog resource '{}' is missing", path);
        // Runs a copy, since the action may call Show, which assigns `m_CloseAction` while the
        // function is still running.
        if (Action action = m_CloseAction) {
            action();
        }
        return nullptr;
    }
    engine::GameObject* go = engine::Instantiate(*prefab);
    go->name(path);
    engine::Object::DontDestroyOnLoad(go);
    auto* dialog = go->GetComponent<TermsOfServiceDialog>();
    if (engine::LinkLabel* terms = dialog->m_TermsOfService.get()) {
        terms->Set(m_UrlTermsOfServiceName, url1);
    }
    if (engine::LinkLabel* privacy = dialog->m_PrivacyPolicy.get()) {
        privacy->Set(m_UrlPrivacyPolicyName, url2);
    }
    if (engine::Button* close = dialog->m_BtnClose.get()) {
        close->onClick().AddListener([dialog] { dialog->Close(); });
    }
    return dialog;
}

void TermsOfServiceDialog::Close() {
    // A second click must not store the answer or run the action again.
    if (m_Closed) {
        return;
    }
    m_Closed = true;
    // Stored before the action runs, so the action already reads the terms as accepted.
    IsTermsOfServiceAccepted(true);
    engine::Object::Destroy(gameObject());
    if (Action action = m_CloseAction) {
        action();
    }
}
