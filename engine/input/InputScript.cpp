/*
 * Turns script text into a time-ordered list of events and later feeds them to an InputState.
 * Parsing checks each line on its own and keeps only those that pass, so the player can trust
 * field combinations and order. Playback walks the list with one index, compares event times with
 * the time since Start, and turns places into pixels only when an event falls due, using the
 * screen size and buttons of that moment. The player queues events; the state applies them
 * afterwards.
 */
#include "engine/input/InputScript.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/input/InputState.h"
#include "engine/input/KeyBindings.h"

namespace engine {

namespace {

using Json = nlohmann::json;
using Kind = ScriptEvent::Kind;
using Where = ScriptEvent::Where;

struct KindName {
    std::string_view name;
    Kind kind;
};
// The spelling here is what scripts must use, and matching is case-sensitive. A new kind also
// needs its place in IsTouch or the field lists, and in the player's switch.
constexpr KindName kKinds[] = {
    {"touchDown", Kind::TouchDown}, {"touchMove", Kind::TouchMove},
    {"touchUp", Kind::TouchUp},     {"tap", Kind::Tap},
    {"keyDown", Kind::KeyDown},     {"keyUp", Kind::KeyUp},
    {"tilt", Kind::Tilt},
};

bool IsTouch(Kind k) {
    return k == Kind::TouchDown || k == Kind::TouchMove || k == Kind::TouchUp || k == Kind::Tap;
}

// The field must exist: the const operator[] of the JSON library does not insert a missing key, so
// callers test contains() first. On failure `out` is left as it was.
bool Number(const Json& obj, const char* field, float& out) {
    const Json& v = obj[field];
    if (!v.is_number() || !std::isfinite(v.get<double>())) {
        return false;
    }
    out = v.get<float>();
    return true;
}

/// Reads one line into `e`; returns an error message, or empty when the line is good.
std::string ParseLine(const Json& j, ScriptEvent& e) {
    if (!j.is_object()) {
        return "expected a JSON object";
    }
    if (!j.contains("t") || !j["t"].is_number() || !std::isfinite(j["t"].get<double>()) ||
        j["t"].get<double>() < 0.0) {
        return "'t' must be a number of seconds, at least 0";
    }
    e.time = j["t"].get<double>();
    if (!j.contains("type") || !j["type"].is_string()) {
        return "'type' must be one of touchDown, touchMove, touchUp, tap, keyDown, keyUp, tilt";
    }
    std::string type = j["type"].get<std::string>();
    bool known = false;
    for (const KindName& k : kKinds) {
        if (k.name == type) {
            e.kind = k.kind;
            known = true;
        }
    }
    if (!known) {
        return "unknown type '" + type + "'";
    }

    static constexpr std::string_view kTouchFields[] = {"t", "type", "id", "x",
                                                        "y", "nx",   "ny", "button"};
    static constexpr std::string_view kKeyFields[] = {"t", "type", "key"};
    static constexpr std::string_view kTiltFields[] = {"t", "type", "x", "y", "z"};
    // Picks the field list by the kind found above, so it may only be used once the type is known.
    auto allowed = [&](std::string_view f) {
        auto has = [f](const auto& list) {
            for (std::string_view a : list) {
                if (a == f) {
                    return true;
                }
            }
            return false;
        };
        if (IsTouch(e.kind)) {
            return has(kTouchFields);
        }
        return e.kind == Kind::Tilt ? has(kTiltFields) : has(kKeyFields);
    };
    // Unknown fields are errors rather than ignored, so a misspelt name is reported. A keyDown
    // line with "button" fails here, although a tap may have one.
    for (auto it = j.begin(); it != j.end(); ++it) {
        if (!allowed(it.key())) {
            return "unknown field '" + it.key() + "' for " + type;
        }
    }

    if (IsTouch(e.kind)) {
        if (j.contains("id")) {
            // Ids from KeyBindings::kFirstTouchId upwards are refused. Without "id" the event
            // keeps touch 0, the id the desktop mouse also uses.
            if (!j["id"].is_number_integer() || j["id"].get<long long>() < 0 ||
                j["id"].get<long long>() >= KeyBindings::kFirstTouchId) {
                return "'id' must be a whole number from 0 to " +
                       std::to_string(KeyBindings::kFirstTouchId - 1);
            }
            e.touchId = j["id"].get<int>();
        }
        // Counts the ways a place is given. Each block overwrites `where`, and the x/y and nx/ny
        // blocks share `position`, so the result only holds when exactly one was used; x/y
        // together with button makes 2 and is rejected below.
        int ways = 0;
        if (j.contains("x") || j.contains("y")) {
            ++ways;
            if (!j.contains("x") || !j.contains("y") || !Number(j, "x", e.position.x) ||
                !Number(j, "y", e.position.y)) {
                return "'x' and 'y' must both be numbers (pixels)";
            }
            e.where = Where::Pixels;
        }
        if (j.contains("nx") || j.contains("ny")) {
            ++ways;
            if (!j.contains("nx") || !j.contains("ny") || !Number(j, "nx", e.position.x) ||
                !Number(j, "ny", e.position.y)) {
                return "'nx' and 'ny' must both be numbers (fractions of the screen)";
            }
            e.where = Where::Fraction;
        }
        if (j.contains("button")) {
            ++ways;
            if (!j["button"].is_string() || j["button"].get<std::string>().empty()) {
                return "'button' must be an object name";
            }
            e.button = j["button"].get<std::string>();
            e.where = Where::Button;
        }
        if (ways > 1) {
            return "give one of x/y, nx/ny or button";
        }
        // Only touchUp may leave the place out; `where` then stays None and the touch is lifted
        // where it is.
        if (ways == 0 && e.kind != Kind::TouchUp) {
            return type + " needs x/y, nx/ny or button";
        }
        return {};
    }
    if (e.kind == Kind::Tilt) {
        // Axes left out keep the reading of a device lying face up: a line with only x = 0.5 gives
        // (0.5, 0, -1).
        e.tilt = {0.0f, 0.0f, -1.0f};
        const char* axes[] = {"x", "y", "z"};
        bool any = false;
        for (int a = 0; a < 3; ++a) {
            if (j.contains(axes[a])) {
                any = true;
                if (!Number(j, axes[a], e.tilt[a])) {
                    return std::string("'") + axes[a] + "' must be a number (g)";
                }
            }
        }
        return any ? std::string() : std::string("tilt needs at least one of x, y, z");
    }
    if (!j.contains("key") || !j["key"].is_string()) {
        return "'key' must be a key name";
    }
    auto key = KeyCodeFromName(j["key"].get<std::string>());
    if (!key) {
        return "unknown key '" + j["key"].get<std::string>() + "'";
    }
    e.key = *key;
    return {};
}

}  // namespace

// Cuts the text into lines by hand so that blank and comment lines still count, which keeps
// reported line numbers equal to those in an editor.
InputScript InputScript::Parse(std::string_view text, std::string label) {
    InputScript script;
    script.label_ = std::move(label);
    int lineNo = 0;
    double lastTime = 0.0;
    size_t pos = 0;
    // With <= an empty text or an empty last line is still visited once. The loop really ends at
    // the breaks below, when a line reaches the end of the text, so a last line without a newline
    // is parsed too.
    while (pos <= text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        ++lineNo;
        // The carriage return counts as blank, so empty lines of files with Windows line endings
        // are skipped as well.
        size_t first = line.find_first_not_of(" \t\r");
        if (first == std::string_view::npos || line[first] == '#') {
            if (end == text.size()) {
                break;
            }
            continue;
        }
        // The false turns exceptions off; bad JSON comes back as a discarded value and costs one
        // line, not the whole script.
        Json j = Json::parse(line, nullptr, false);
        ScriptEvent e;
        e.line = lineNo;
        std::string error = j.is_discarded() ? "not valid JSON" : ParseLine(j, e);
        // Equal times are fine and play in file order. Only accepted lines move lastTime: after 1,
        // 3, 2 the third line is dropped, and the next must be at 3 or later. Update depends on
        // this order, since it stops at the first event not yet due.
        if (error.empty() && e.time < lastTime) {
            error = "time goes backwards (" + std::to_string(e.time) + " s after " +
                    std::to_string(lastTime) + " s)";
        }
        if (!error.empty()) {
            Log::Error("Input script {}:{}: {}; line skipped", script.label_, lineNo, error);
            ++script.errors_;
        } else {
            lastTime = e.time;
            script.events_.push_back(std::move(e));
        }
        if (end == text.size()) {
            break;
        }
    }
    return script;
}

std::optional<InputScript> InputScript::Load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Log::Error("Input script: cannot read {}", path);
        return std::nullopt;
    }
    // Reads the whole file at once; the path becomes the label shown in error lines.
    std::stringstream text;
    text << in.rdbuf();
    return Parse(text.str(), path);
}

// Replaces a script that is still playing and resets the counts. Touches or keys the old script
// left down are not released here.
void InputScriptPlayer::Start(InputScript script, double now) {
    script_ = std::move(script);
    next_ = 0;
    start_ = now;
    playing_ = true;
    played_ = 0;
    failed_ = 0;
}

// Keeps the index and counts, but finished() turns false because it also asks for playing_. Only
// Start sets playing again.
void InputScriptPlayer::Stop() {
    playing_ = false;
}

// Gives the place in screen pixels, or false when there is none to use. Fractions are scaled by
// the current size: (0.5, 0.25) on 800 x 600 becomes (400, 150).
bool InputScriptPlayer::Resolve(const ScriptEvent& e, const ButtonLocator& locate, int w, int h,
                                Vector2& out) {
    switch (e.where) {
        case Where::Pixels:
            out = e.position;
            return true;
        case Where::Fraction:
            out = {e.position.x * static_cast<float>(w), e.position.y * static_cast<float>(h)};
            return true;
        case Where::Button:
            // Without an installed locator the button counts as not found, instead of an empty
            // function being called.
            if (locate && locate(e.button, out)) {
                return true;
            }
            Log::Error("Input script {}:{}: no visible button '{}'; event skipped", script_.label(),
                       e.line, e.button);
            return false;
        case Where::None:
            return false;
    }
    return false;
}

void InputScriptPlayer::Update(double now, InputState& state, const ButtonLocator& locate,
                               int screenWidth, int screenHeight) {
    if (!playing_) {
        return;
    }
    const auto& events = script_.events();
    // Plays all that is due, so a long frame catches up in one call. The tiny margin keeps
    // rounding in the subtraction from delaying an event by a frame.
    while (next_ < events.size() && events[next_].time <= now - start_ + 1e-9) {
        // The index moves on before the event is handled, so one that cannot be resolved is not
        // tried again next frame.
        const ScriptEvent& e = events[next_++];
        Vector2 at;
        bool ok = true;
        switch (e.kind) {
            case Kind::TouchDown:
            case Kind::TouchMove:
            case Kind::Tap:
                ok = Resolve(e, locate, screenWidth, screenHeight, at);
                if (ok && e.kind == Kind::TouchMove) {
                    state.QueueTouchMove(e.touchId, at);
                } else if (ok) {
                    state.QueueTouchDown(e.touchId, at);
                    if (e.kind == Kind::Tap) {
                        state.QueueTouchUp(e.touchId, at);  // lands a frame after the down
                    }
                }
                break;
            case Kind::TouchUp:
                // A touch is always let go, where it is when the place cannot be found.
                if (e.where != Where::None &&
                    (ok = Resolve(e, locate, screenWidth, screenHeight, at))) {
                    state.QueueTouchUp(e.touchId, at);
                } else {
                    // Also reached when the button was not found: the touch is lifted, yet the
                    // event counts as failed because `ok` is false.
                    state.QueueTouchUp(e.touchId);
                }
                break;
            case Kind::KeyDown:
            case Kind::KeyUp:
                state.QueueKey(e.key, e.kind == Kind::KeyDown);
                break;
            case Kind::Tilt:
                state.QueueAcceleration(e.tilt);
                break;
        }
        ok ? ++played_ : ++failed_;
    }
}

}  // namespace engine
