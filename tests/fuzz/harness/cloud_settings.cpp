// The cloud client's settings (StreamingAssets/services.json).
#include "services/cloud/CloudSettings.h"
#include "tests/fuzz/FuzzSupport.h"

// Whatever the parse returns is discarded; an input passes as long as the call comes back
// normally.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Quiet();
    cloud::CloudSettings::Parse(fuzz::Text(data, size), "fuzz.json");
    return 0;
}
