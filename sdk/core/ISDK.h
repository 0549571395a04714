// ISDK: how the SDK talks back to the game: the remote configuration has been fetched and
// activated (so the game can read its own keys), and two purchase callbacks the SDK keeps for
// games with in-app purchases but never calls.
#pragma once

#include <string>

namespace BriskSDK {

namespace RemoteConfig {
class FireBaseRemoteConfig;
}

class ISDK {
public:
    virtual ~ISDK() = default;

    virtual void FetchRemoteConfigSuccess(
        RemoteConfig::FireBaseRemoteConfig& fireBaseRemoteConfig) = 0;
    /// Reserved: never called by the SDK.
    virtual void IAPInitSuccess() = 0;
    /// Reserved: never called by the SDK.
    virtual void InitPurchaseSuccessCallback(const std::string& productId) = 0;
};

}  // namespace BriskSDK
