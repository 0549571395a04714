// Key-binding documents (assets/Input/KeyBindings.json), parsed as KeyBindings::Load does.
#include <nlohmann/json.hpp>

#include "engine/input/KeyBindings.h"
#include "tests/fuzz/FuzzSupport.h"

// Syntax errors give a discarded value instead of an exception, so the bindings parser sees
// well-formed JSON, though of any shape or type.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Quiet();
    const nlohmann::json doc = nlohmann::json::parse(fuzz::Text(data, size), nullptr, false);
    if (!doc.is_discarded()) {
        engine::KeyBindings::Parse(doc, "fuzz.json");
    }
    return 0;
}
