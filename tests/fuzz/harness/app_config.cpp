// The SDK's packaged configuration (StreamingAssets/appConfig.json).
#include "sdk/core/Config/AppConfig.h"
#include "tests/fuzz/FuzzSupport.h"

// Parses the input in one call and ignores the outcome, so rejected text passes like accepted
// text.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Quiet();
    BriskSDK::Config::AppConfig::Parse(fuzz::Text(data, size));
    return 0;
}
