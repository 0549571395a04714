// The stored remote values (remoteconfig.json), as a starting client reads them.
#include "services/cloud/RemoteConfigClient.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Quiet();
    cloud::CloudSettings settings;
    settings.dataDir = fuzz::FreshDir();
    fuzz::WriteFile(settings.dataDir / "remoteconfig.json", fuzz::Text(data, size));
    cloud::RemoteConfigClient client(settings);
    (void)client.GetValue("Key");
    (void)client.Info();
    return 0;
}
