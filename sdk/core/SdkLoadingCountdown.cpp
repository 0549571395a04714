/*
 * Keeps the overlay's state as plain values. Show arms it, Step advances it while shown, and
 * either Step or a tap ends it through Hide and RunAction.
 */
#include "sdk/core/SdkLoadingCountdown.h"

#include <cmath>

namespace BriskSDK {

void SdkLoadingCountdown::Show(std::string timeOutTips, float timeIndex, Action timeOutAction) {
    m_TimeOutAction = std::move(timeOutAction);
    text_ = kLoadingText;
    m_TimeOutTips = std::move(timeOutTips);
    m_IsTimeOut = false;
    timeIndex_ = timeIndex;
    shown_ = true;
}

void SdkLoadingCountdown::Hide() {
    shown_ = false;
}

void SdkLoadingCountdown::RunAction() {
    // Cleared before the call, so that an action that shows the overlay again keeps its own.
    Action action = std::move(m_TimeOutAction);
    m_TimeOutAction = nullptr;
    if (action) {
        action();
    }
}

bool SdkLoadingCountdown::ClickHide() {
    // At exactly zero a tap already counts, though the tip waits for a value below zero. A tap
    // leaves `m_IsTimeOut` false.
    if (!shown_ || timeIndex_ > 0.0f) {
        return false;
    }
    Hide();
    RunAction();
    return true;
}

void SdkLoadingCountdown::Step(float unscaledDeltaTime) {
    if (!shown_) {
        return;
    }
    // fmod keeps the sign: -350 and a 0.1 s frame give -368, stored as -8.
    spinnerAngle_ = std::fmod(spinnerAngle_ + kSpinDegreesPerSecond * unscaledDeltaTime, 360.0f);
    timeIndex_ -= unscaledDeltaTime;
    if (timeIndex_ < 0.0f) {
        text_ = m_TimeOutTips;
    }
    // With `timeIndex` 3, this is reached just after 5 seconds.
    if (timeIndex_ < -kGraceSeconds) {
        m_IsTimeOut = true;
        // Hidden before the action runs, so an action that calls Show is not hidden again.
        Hide();
        RunAction();
    }
}

}  // namespace BriskSDK
