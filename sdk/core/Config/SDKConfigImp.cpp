#include "sdk/core/Config/SDKConfigImp.h"

// Ad identifiers are public values that ship inside every copy of the game, not secrets.
SDKConfigImp::SDKConfigImp() {
    Url_Privacy("https://lanerunner.io/privacy");
    ServiceLink("https://lanerunner.io/privacy");
    r_Appid("ca-app-pub-4817203956183742~6203918475");
    r_InterstitialAdID1("ca-app-pub-4817203956183742/3095718246");
    r_RewardedAdID1("ca-app-pub-4817203956183742/7461029385");
    r_PackageName("io.lanerunner.game");
}
