/*
 * Enters the SDK's behaviours in the engine's reflection under fixed text names, along with the
 * fields and messages that resources may refer to. Each name is tied here to a type or member
 * pointer, so renaming a C++ member leaves the text, and the resources that use it, unchanged.
 */
#include "sdk/core/RegisterSdkCoreTypes.h"

#include "engine/core/Reflect.h"
#include "engine/ui/UiTypes.h"
#include "sdk/core/SDKMgr.h"
#include "sdk/core/SdkGDPRConsentDialog.h"
#include "sdk/core/SdkLoading.h"
#include "sdk/core/TermsOfServiceDialog.h"
#include "sdk/core/Tools/MainThreadDispatcher.h"

namespace BriskSDK {

void RegisterSdkCoreTypes() {
    // The loading overlay's resource is made of UI widgets.
    engine::RegisterUiTypes();
    engine::Register<Tools::MainThreadDispatcher>("MainThreadDispatcher");
    engine::Register<SdkLoading>("SdkLoading").Message("ClickHide", &SdkLoading::ClickHide);
    engine::Register<SDKMgr>("SDKMgr");
    // The consent and terms dialogs: their widgets are set in their resources.
    engine::Register<SdkGDPRConsentDialog>("SdkGDPRConsentDialog")
        .Field("m_PrivacyPolicies", &SdkGDPRConsentDialog::m_PrivacyPolicies)
        .Field("m_PrivacyPolicyPrefab", &SdkGDPRConsentDialog::m_PrivacyPolicyPrefab)
        .Field("m_SlidingToggle", &SdkGDPRConsentDialog::m_SlidingToggle)
        .Field("m_BtnClose", &SdkGDPRConsentDialog::m_BtnClose);
    // The dialog's three widget references. A widget field added to the class can be set from the
    // resource once it has its own entry here.
    engine::Register<TermsOfServiceDialog>("TermsOfServiceDialog")
        .Field("m_TermsOfService", &TermsOfServiceDialog::m_TermsOfService)
        .Field("m_PrivacyPolicy", &TermsOfServiceDialog::m_PrivacyPolicy)
        .Field("m_BtnClose", &TermsOfServiceDialog::m_BtnClose);
}

}  // namespace BriskSDK
