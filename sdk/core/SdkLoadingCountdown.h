// SdkLoadingCountdown: the behaviour of the SDK's "Loading..." overlay without its widgets:
// the real-time count-down, the time-out tip, tap-to-close after run-out and the time-out
// action that runs exactly once. The overlay component steps it every frame and shows its
// text and spinner angle.
#pragma once

#include <functional>
#include <string>

namespace BriskSDK {

class SdkLoadingCountdown {
public:
    using Action = std::function<void()>;

    static constexpr const char* kLoadingText = "Loading...";
    /// Seconds after the tip appears before the overlay times out by itself.
    static constexpr float kGraceSeconds = 2.0f;
    /// Spinner speed: clockwise, half a turn per second.
    static constexpr float kSpinDegreesPerSecond = -180.0f;

    /// Starts afresh: "Loading..." for `timeIndex` seconds, then `timeOutTips`.
    void Show(std::string timeOutTips, float timeIndex, Action timeOutAction);
    /// Hides the overlay; a pending action stays stored (the next Show replaces it).
    void Hide();
    /// A tap on the overlay: after the count-down ran out it hides and runs the action; before
    /// that it does nothing. True when it acted.
    bool ClickHide();
    /// One frame of unscaled (real) time while shown.
    void Step(float unscaledDeltaTime);

    bool shown() const { return shown_; }
    bool IsTimeOut() const { return m_IsTimeOut; }
    float timeIndex() const { return timeIndex_; }
    const std::string& text() const { return text_; }
    /// The spinner's angle about the view axis, in degrees.
    float spinnerAngle() const { return spinnerAngle_; }

private:
    void RunAction();

    bool shown_ = false;
    float timeIndex_ = 0.0f;
    std::string text_;
    float spinnerAngle_ = 0.0f;
    bool m_IsTimeOut = false;
    std::string m_TimeOutTips;
    Action m_TimeOutAction;
};

}  // namespace BriskSDK
