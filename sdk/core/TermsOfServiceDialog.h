// TermsOfServiceDialog: the terms-of-service dialog: a link to the terms, one to the privacy
// policy and a close button; closing it counts as acceptance, stored and saved at once under
// "IsTermsOfServiceAccepted".
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/LinkLabel.h"

namespace BriskSDK {
void RegisterSdkCoreTypes();
}

class TermsOfServiceDialog final : public engine::Behaviour {
public:
    using Action = std::function<void()>;

    static constexpr const char* m_PrefabPathWidth = "GDPRDialogCanvasWidth";
    static constexpr const char* m_PrefabPathHight = "GDPRDialogCanvasHight";
    static constexpr const char* IsTermsOfServiceAcceptedStr = "IsTermsOfServiceAccepted";
    static constexpr const char* m_UrlTermsOfServiceName = "Terms of Service";
    static constexpr const char* m_UrlPrivacyPolicyName = "Privacy Policy";

    /// Opens the dialog of the screen's orientation: `url1` is the terms link, `url2` the
    /// privacy link; `closeAction` runs when it is closed (the action of the last Show, from
    /// whichever dialog is closed). Null when the resource is missing: the action then runs at
    /// once and nothing is stored.
    static TermsOfServiceDialog* Show(std::string_view url1, std::string_view url2,
                                      Action closeAction);

    static bool IsTermsOfServiceAccepted();
    /// Stores the value and saves the preferences at once.
    static void IsTermsOfServiceAccepted(bool accepted);

    /// The close button.
    void Close();

    engine::LinkLabel* termsOfService() const { return m_TermsOfService.get(); }
    engine::LinkLabel* privacyPolicy() const { return m_PrivacyPolicy.get(); }
    engine::Button* btnClose() const { return m_BtnClose.get(); }

private:
    friend void BriskSDK::RegisterSdkCoreTypes();

    static Action m_CloseAction;

    engine::Ref<engine::LinkLabel> m_TermsOfService;
    engine::Ref<engine::LinkLabel> m_PrivacyPolicy;
    engine::Ref<engine::Button> m_BtnClose;
    bool m_Closed = false;
};
