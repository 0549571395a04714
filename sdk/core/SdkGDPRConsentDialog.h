// SdkGDPRConsentDialog: the consent check and dialog for players who may be in the European
// Economic Area. The check asks the consent-configuration endpoint (a setting, see
// ConsentSettings) once per process, without holding up the frame loop, and counts every doubt
// — no answer, an error, a slow or unreadable reply — as "possibly in the EEA". The dialog holds
// a sliding switch for personalised ads, one link per privacy policy and a close button; its
// answer is stored under "IsAdsPersonalization" and handed to the caller.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/LinkLabel.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"

namespace BriskSDK {
void RegisterSdkCoreTypes();
}

class SdkGDPRConsentDialog final : public engine::Behaviour {
public:
    using Answer = std::function<void(bool)>;

    static constexpr const char* m_PrefabPathWidth = "GDPRConsentDialogCanvasWidth";
    static constexpr const char* m_PrefabPathHight = "GDPRConsentDialogCanvasHight";
    static constexpr const char* AdsPersonalizationKey = "IsAdsPersonalization";
    /// The key the endpoint's answer carries, with its closing quote and colon.
    static constexpr std::string_view kEEAKey = "is_request_in_eea_or_unknown\":";

    /// The EEA check: `answer` hears true when the player may be in the EEA or cannot be
    /// placed, false only on the endpoint's explicit "false". Answered at once from the cache;
    /// else once the endpoint has answered, failed or timed out (on the main thread, in a later
    /// frame). Checks asked while one is under way share it.
    static void IsGDPRApplicable(Answer answer);
    /// The cached answer; empty until the first check has ended.
    static std::optional<bool> CachedGDPRApplicable() { return m_isGDPRApplicable; }
    /// The endpoint's address (from the consent settings); empty when none is configured.
    static std::string EU_QUERY_URL();
    /// What an answer text means: false only when the key is followed by "false".
    static bool ParseGDPRApplicable(std::string_view text);
    /// Forgets the cached answer and drops a check under way (tests).
    static void ResetCheck();

    /// Opens the dialog of the screen's orientation with one link per entry of `urls`;
    /// `action` hears the switch's value when the dialog is closed. Null (and `action` hears
    /// false: no consent is assumed) when the resource is missing.
    static SdkGDPRConsentDialog* Show(std::vector<std::string> urls, Answer action);

    /// The stored answer: "IsAdsPersonalization" (default 1) is 1.
    static bool m_IsAdsPersonalization();
    static void m_IsAdsPersonalization(bool on);

    /// The close button: stores the switch, tells the caller, closes the dialog.
    void Close();

    engine::Toggle* slidingToggle() const { return m_SlidingToggle.get(); }
    engine::RectTransform* privacyPolicies() const { return m_PrivacyPolicies.get(); }
    engine::Button* btnClose() const { return m_BtnClose.get(); }

private:
    friend void BriskSDK::RegisterSdkCoreTypes();

    void Open(const std::vector<std::string>& urls, Answer action);
    static void Settle(bool answer);

    static std::optional<bool> m_isGDPRApplicable;

    engine::Ref<engine::RectTransform> m_PrivacyPolicies;
    engine::Ref<engine::LinkLabel> m_PrivacyPolicyPrefab;
    engine::Ref<engine::Toggle> m_SlidingToggle;
    engine::Ref<engine::Button> m_BtnClose;
    Answer m_Action;
    bool m_Closed = false;
};
