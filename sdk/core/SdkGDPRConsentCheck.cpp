// The EEA check of SdkGDPRConsentDialog: one request per process to the consent-configuration
// endpoint, answered on the main thread; its time-out and size cap come from the settings.
#include <algorithm>
#include <memory>

#include "engine/core/Log.h"
#include "engine/platform/WebRequest.h"
#include "sdk/core/Config/ConsentSettings.h"
#include "sdk/core/SdkGDPRConsentDialog.h"

namespace {

using BriskSDK::Config::ConsentSettings;

// What the one running check needs: the request, everyone waiting for it and a counter that tells
// a current request from a dropped one.
struct PendingCheck {
    std::shared_ptr<engine::WebRequest> request;
    std::vector<SdkGDPRConsentDialog::Answer> waiters;
    int generation = 0;  ///< bumped by ResetCheck, so that a dropped request settles nothing
};

// Created on first use and shared by the whole process, so dialogs and callers all join the same
// check.
PendingCheck& Pending() {
    static PendingCheck pending;
    return pending;
}

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

}  // namespace

std::optional<bool> SdkGDPRConsentDialog::m_isGDPRApplicable;

std::string SdkGDPRConsentDialog::EU_QUERY_URL() {
    return ConsentSettings::Current().ResolvedQueryUrl();
}

// Searches the text for the key instead of parsing the document, and returns false only for an
// explicit "false". If "  false}" follows the key, the two blanks are dropped and the result is
// false; "true", a cut-off answer or a missing key give true, so the consent rules apply in doubt.
bool SdkGDPRConsentDialog::ParseGDPRApplicable(std::string_view text) {
    const std::size_t at = text.find(kEEAKey);
    if (at == std::string_view::npos) {
        return true;
    }
    std::string_view rest = text.substr(at + kEEAKey.size());
    // Only blanks are skipped, so any separator in front of the value has to be part of kEEAKey.
    while (!rest.empty() && IsSpace(rest.front())) {
        rest.remove_prefix(1);
    }
    return !rest.starts_with("false");
}

// Answers at once when the result is known, otherwise queues the caller. The answer may therefore
// run before this method returns. An empty answer is accepted and simply starts the check ahead of
// time.
void SdkGDPRConsentDialog::IsGDPRApplicable(Answer answer) {
    if (m_isGDPRApplicable) {
        if (answer) {
            answer(*m_isGDPRApplicable);
        }
        return;
    }
    PendingCheck& pending = Pending();
    pending.waiters.push_back(std::move(answer));
    if (pending.request) {
        return;  // one request answers every caller
    }
    const std::string url = EU_QUERY_URL();
    if (url.empty()) {
        engine::Log::Error(
            "AD: Download EU_QUERY_URL failed: no consent-configuration endpoint "
            "is configured");
        // The caller is already queued, so Settle answers it like any other. The result is kept,
        // and later calls do not look for an endpoint again until ResetCheck.
        Settle(true);
        return;
    }
    const ConsentSettings& settings = ConsentSettings::Current();
    auto request = engine::WebRequest::Get(url);
    request->timeout(settings.timeout);
    // Connecting may not take longer than the whole request: with a time-out of 3 seconds and a
    // larger default, the connect limit becomes 3 seconds as well.
    request->connectTimeout(std::min(settings.timeout, engine::WebRequest::kDefaultConnectTimeout));
    request->maxBodyBytes(ConsentSettings::kMaxAnswerBytes);
    const int generation = pending.generation;
    request->onCompleted([generation](engine::WebRequest& done) {
        if (generation != Pending().generation) {
            return;
        }
        if (done.result() != engine::WebResult::Success) {
            engine::Log::Error("AD: Download EU_QUERY_URL failed: {}", done.error());
            Settle(true);
            return;
        }
        engine::Log::Info("AD: Download EU_QUERY_URL: {}", done.text());
        Settle(ParseGDPRApplicable(done.text()));
    });
    // Stored before sending, so that a completion during Send finds the request in place and its
    // reset in Settle is not overwritten afterwards.
    pending.request = request;
    request->Send();
}

// The result is stored first, so a waiter that asks again gets it directly. The list is moved to a
// local before the loop, because a waiter may call back into this class and change the shared one.
void SdkGDPRConsentDialog::Settle(bool answer) {
    m_isGDPRApplicable = answer;
    PendingCheck& pending = Pending();
    std::vector<Answer> waiters = std::move(pending.waiters);
    pending.waiters.clear();
    pending.request.reset();
    for (Answer& waiter : waiters) {
        if (waiter) {
            waiter(answer);
        }
    }
}

void SdkGDPRConsentDialog::ResetCheck() {
    m_isGDPRApplicable.reset();
    PendingCheck& pending = Pending();
    if (pending.request) {
        pending.request->Abort();
    }
    pending.request.reset();
    pending.waiters.clear();
    // A request started under generation 0 compares its 0 with the new 1 when it completes late,
    // and returns without storing or answering anything. The waiters cleared above get no answer.
    ++pending.generation;
}
