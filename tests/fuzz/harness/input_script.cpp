// Recorded input scripts (--input FILE).
#include "engine/input/InputScript.h"
#include "tests/fuzz/FuzzSupport.h"

// Parses the script straight from memory under a made-up name, so no scratch file is needed.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Quiet();
    engine::InputScript::Parse(fuzz::Text(data, size), "fuzz.input");
    return 0;
}
