/*
 * Turns a JSON document into key bindings and, frame by frame, turns held keys into touches and a
 * sideways tilt. Load parses the text and hands it to Parse, which passes usable entries to Add.
 * Update reads key state from InputState and queues touches back into it, so a press takes effect
 * when that queue is next applied. The binding, its pressed flag and its cycling position sit at
 * the same index in three lists, and that index also sets the touch id.
 */
#include "engine/input/KeyBindings.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/core/math/Mathf.h"
#include "engine/input/InputState.h"

namespace engine {

namespace {

using Json = nlohmann::json;

/// Reads a list of key names; unknown names are logged and left out.
std::vector<KeyCode> ReadKeys(const Json& j, std::string_view label, std::string_view where) {
    std::vector<KeyCode> keys;
    // An empty result makes Parse drop a binding, while for a tilt side it just means that no key
    // tilts that way.
    if (!j.is_array()) {
        Log::Error("Key bindings {}: {} must be a list of key names", label, where);
        return keys;
    }
    for (const Json& k : j) {
        if (!k.is_string()) {
            Log::Error("Key bindings {}: {} holds a non-text key", label, where);
            continue;
        }
        if (auto code = KeyCodeFromName(k.get<std::string>())) {
            keys.push_back(*code);
        } else {
            Log::Error("Key bindings {}: {} names an unknown key '{}'", label, where,
                       k.get<std::string>());
        }
    }
    return keys;
}

// Zero passes despite the name. A missing or rejected field leaves `out` untouched, so the
// TiltKeys default stays in force; only a rejected one returns false.
bool ReadPositive(const Json& obj, const char* field, float& out, std::string_view label) {
    // Must come before the lookup: operator[] on a const JSON object requires the key to exist.
    if (!obj.contains(field)) {
        return true;
    }
    const Json& v = obj[field];
    if (!v.is_number() || !std::isfinite(v.get<double>()) || v.get<double>() < 0.0) {
        Log::Error("Key bindings {}: tilt.{} must be a number of at least 0", label, field);
        return false;
    }
    out = v.get<float>();
    return true;
}

}  // namespace

KeyBindings KeyBindings::Parse(const Json& doc, std::string_view label) {
    KeyBindings out;
    if (!doc.is_object()) {
        Log::Error("Key bindings {}: expected an object with 'bindings' and 'tilt'", label);
        return out;
    }
    if (doc.contains("bindings")) {
        const Json& list = doc["bindings"];
        if (!list.is_array()) {
            Log::Error("Key bindings {}: 'bindings' must be a list", label);
        } else {
            for (size_t i = 0; i < list.size(); ++i) {
                const Json& b = list[i];
                // Counts entries in the file, not in bindings_. If entry 0 is skipped, entry 1 is
                // still logged as "binding 1" but is stored at index 0 and uses touch id 1000.
                std::string where = "binding " + std::to_string(i);
                if (!b.is_object() || !b.contains("keys") || !b.contains("buttons")) {
                    Log::Error("Key bindings {}: {} needs 'keys' and 'buttons'", label, where);
                    continue;
                }
                KeyBinding kb;
                kb.keys = ReadKeys(b["keys"], label, where);
                if (b["buttons"].is_array()) {
                    for (const Json& n : b["buttons"]) {
                        if (n.is_string() && !n.get<std::string>().empty()) {
                            kb.buttons.push_back(n.get<std::string>());
                        }
                    }
                }
                // A cycle value of the wrong type is logged, yet the binding is kept with cycle
                // off.
                if (b.contains("cycle")) {
                    if (b["cycle"].is_boolean()) {
                        kb.cycle = b["cycle"].get<bool>();
                    } else {
                        Log::Error("Key bindings {}: {}.cycle must be true or false", label, where);
                    }
                }
                // Checked after the lists are filtered, so one bad key among good ones does not
                // cost the whole binding. It also ensures that Update's modulo by the button count
                // never sees zero for a parsed binding.
                if (kb.keys.empty() || kb.buttons.empty()) {
                    Log::Error("Key bindings {}: {} has no usable keys or buttons", label, where);
                    continue;
                }
                out.Add(std::move(kb));
            }
        }
    }
    if (doc.contains("tilt")) {
        const Json& t = doc["tilt"];
        if (!t.is_object()) {
            Log::Error("Key bindings {}: 'tilt' must be an object", label);
        } else {
            if (t.contains("left")) {
                out.tilt_.left = ReadKeys(t["left"], label, "tilt.left");
            }
            if (t.contains("right")) {
                out.tilt_.right = ReadKeys(t["right"], label, "tilt.right");
            }
            ReadPositive(t, "max", out.tilt_.maxTilt, label);
            ReadPositive(t, "speed", out.tilt_.speed, label);
        }
    }
    return out;
}

KeyBindings KeyBindings::Load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Log::Error("Key bindings: cannot read {}; the keyboard presses no on-screen buttons", path);
        return {};
    }
    std::stringstream text;
    text << in.rdbuf();
    // With exceptions switched off, malformed text yields a discarded value, which is tested next,
    // instead of a throw.
    Json doc = Json::parse(text.str(), nullptr, false);
    if (doc.is_discarded()) {
        Log::Error("Key bindings: {} is not valid JSON; the keyboard presses no on-screen buttons",
                   path);
        return {};
    }
    return Parse(doc, path);
}

// Grows all three lists together; Update indexes pressed_ and nextButton_ by the binding's
// position without a bounds check.
void KeyBindings::Add(KeyBinding binding) {
    bindings_.push_back(std::move(binding));
    pressed_.push_back(false);
    nextButton_.push_back(0);
}

bool KeyBindings::IsPressed(size_t binding) const {
    return binding < pressed_.size() && pressed_[binding];
}

void KeyBindings::Update(InputState& state, const ButtonLocator& locate, float deltaTime) {
    for (size_t i = 0; i < bindings_.size(); ++i) {
        const KeyBinding& b = bindings_[i];
        bool held = false;
        bool wentDown = false;
        for (KeyCode k : b.keys) {
            held = held || state.GetKey(k);
            wentDown = wentDown || state.GetKeyDown(k);
        }
        int touchId = kFirstTouchId + static_cast<int>(i);
        // Only a fresh key press starts a touch. If no button is found now, holding the key does
        // not try again. A second key of the same binding going down while it is pressed changes
        // nothing.
        if (wentDown && !pressed_[i] && locate) {
            Vector2 at;
            size_t n = b.buttons.size();
            // The stored position may equal n, and the modulo wraps it. With three buttons and
            // button 2 used last, it holds 3, so the search starts at 0; if 0 cannot be located,
            // button 1 is pressed and 2 is stored.
            size_t start = b.cycle ? nextButton_[i] % n : 0;
            for (size_t step = 0; step < n; ++step) {
                size_t which = (start + step) % n;
                if (locate(b.buttons[which], at)) {
                    state.QueueTouchDown(touchId, at);
                    pressed_[i] = true;
                    nextButton_[i] = which + 1;
                    break;
                }
            }
        } else if (pressed_[i] && !held && !wentDown) {
            // A key tapped within one frame was pressed above; it is let go here, a frame later.
            state.QueueTouchUp(touchId);
            // Cleared so that the next key press can start a new touch under the same id.
            pressed_[i] = false;
        }
    }

    // Each side counts once however many of its keys are held, and both sides together cancel out
    // to 0.
    float target = 0.0f;
    for (KeyCode k : tilt_.right) {
        if (state.GetKey(k)) {
            target += tilt_.maxTilt;
            break;
        }
    }
    for (KeyCode k : tilt_.left) {
        if (state.GetKey(k)) {
            target -= tilt_.maxTilt;
            break;
        }
    }
    // Limits the change per frame: at the default speed of 0.6 and a 1/60 s frame the step is
    // 0.01, so reaching 0.15 from level takes about 15 frames.
    tiltNow_ = Mathf::MoveTowards(tiltNow_, target, tilt_.speed * deltaTime);
    state.tiltOffset(tiltNow_);
}

// A key still held afterwards does not press its button again until a key of that binding goes
// down anew, because Update waits for a fresh press.
void KeyBindings::ReleaseAll(InputState& state) {
    for (size_t i = 0; i < pressed_.size(); ++i) {
        if (pressed_[i]) {
            state.QueueTouchUp(kFirstTouchId + static_cast<int>(i));
            pressed_[i] = false;
        }
    }
}

}  // namespace engine
