// The self-promotion catalogue (XML, packaged or fetched from the remote configuration).
#include "sdk/selfads/SelfAdsXml.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Quiet();
    const std::string_view xml = fuzz::Text(data, size);
    BriskSDK::SelfAds::SelfAdsXml::ReadVersion(xml);
    int games = 0;
    BriskSDK::SelfAds::SelfAdsXml::ParseGames(xml,
                                              [&games](BriskSDK::SelfAds::SelfAd) { ++games; });
    return 0;
}
