/*
 * Writes what the SDK hands over to the log; a remote "Key" without a value is logged as empty
 * text.
 */
#include "sdk/core/SDKImp.h"

#include "engine/core/Log.h"
#include "sdk/core/RemoteConfig/FireBaseRemoteConfig.h"

void SDKImp::FetchRemoteConfigSuccess(
    BriskSDK::RemoteConfig::FireBaseRemoteConfig& fireBaseRemoteConfig) {
    engine::Log::Info("FetchRemoteConfig Key: {}", fireBaseRemoteConfig.GetValue("Key", {}));
}

void SDKImp::InitPurchaseSuccessCallback(const std::string& productId) {
    engine::Log::Info("InitPurchaseSuccessCallback : {}", productId);
}
