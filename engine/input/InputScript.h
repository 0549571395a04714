// InputScript: a recorded session of timed input — touches at a position or on a named button,
// keys and device tilt — as JSON lines, one event per line, e.g.
//   {"t": 1.5, "type": "tap", "button": "btnPlay"}
// The format, every type and field with an example, is described in README.md ("Input scripts").
// A bad line is logged with its line number and skipped.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math/Vector2.h"
#include "engine/core/math/Vector3.h"
#include "engine/input/ButtonLocator.h"
#include "engine/input/KeyCode.h"

namespace engine {

class InputState;

struct ScriptEvent {
    enum class Kind : unsigned char { TouchDown, TouchMove, TouchUp, Tap, KeyDown, KeyUp, Tilt };
    enum class Where : unsigned char { None, Pixels, Fraction, Button };

    double time = 0.0;
    Kind kind = Kind::TouchDown;
    int touchId = 0;
    Where where = Where::None;
    Vector2 position;    ///< pixels or fractions, by `where`
    std::string button;  ///< for Where::Button
    KeyCode key = KeyCode::None;
    Vector3 tilt;
    int line = 0;  ///< line of the script it came from
};

class InputScript {
public:
    /// Parses script text; `label` (the file name) prefixes every error line.
    static InputScript Parse(std::string_view text, std::string label);
    /// Reads and parses a file; nothing (and a log line) when it cannot be read.
    static std::optional<InputScript> Load(const std::string& path);

    const std::string& label() const { return label_; }
    const std::vector<ScriptEvent>& events() const { return events_; }
    /// Lines that were reported and skipped.
    int errorCount() const { return errors_; }

private:
    std::string label_;
    std::vector<ScriptEvent> events_;
    int errors_ = 0;
};

/// Plays a script into an input state on the world's real-time clock.
class InputScriptPlayer {
public:
    void Start(InputScript script, double now);
    void Stop();
    /// Queues every event due by `now`. Named buttons are found with `locate` at that moment;
    /// one that is not visible is logged with the line number and the event skipped.
    void Update(double now, InputState& state, const ButtonLocator& locate, int screenWidth,
                int screenHeight);

    bool playing() const { return playing_; }
    bool finished() const { return playing_ && next_ >= script_.events().size(); }
    /// Events queued so far, and events skipped at play time.
    int played() const { return played_; }
    int failed() const { return failed_; }
    const InputScript& script() const { return script_; }

private:
    bool Resolve(const ScriptEvent& e, const ButtonLocator& locate, int w, int h, Vector2& out);

    InputScript script_;
    size_t next_ = 0;
    double start_ = 0.0;
    bool playing_ = false;
    int played_ = 0;
    int failed_ = 0;
};

}  // namespace engine
