// SDKImp: this game's side of the SDK's callbacks: it only logs the remote value of "Key" once
// the remote configuration has arrived.
#pragma once

#include <string>

#include "sdk/core/ISDK.h"

class SDKImp final : public BriskSDK::ISDK {
public:
    void FetchRemoteConfigSuccess(
        BriskSDK::RemoteConfig::FireBaseRemoteConfig& fireBaseRemoteConfig) override;
    void IAPInitSuccess() override {}
    void InitPurchaseSuccessCallback(const std::string& productId) override;
};
