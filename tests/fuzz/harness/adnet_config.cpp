// The ad network's configuration (StreamingAssets/adnetwork.json).
#include "services/adnet/AdNetworkConfig.h"
#include "tests/fuzz/FuzzSupport.h"

// The parser gets a view of the raw input, not null-terminated, and its result is dropped.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Quiet();
    adnet::AdNetworkConfig::Parse(fuzz::Text(data, size), "fuzz.json");
    return 0;
}
