// Replies of the remote-configuration server, as a fetch parses its body.
#include "services/cloud/RemoteConfigClient.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Quiet();
    cloud::RemoteConfigClient::ParseDocument(fuzz::Text(data, size));
    return 0;
}
