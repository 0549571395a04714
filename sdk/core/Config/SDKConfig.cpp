/*
 * Owns the shared configuration; Reset destroys the previous object, so references obtained from
 * Instance before it must not be used afterwards.
 */
#include "sdk/core/Config/SDKConfig.h"

#include "sdk/core/Config/SDKConfigImp.h"

namespace BriskSDK::Config {

std::unique_ptr<SDKConfig> SDKConfig::instance;

SDKConfig& SDKConfig::Instance() {
    if (!instance) {
        instance = std::make_unique<SDKConfigImp>();
    }
    return *instance;
}

void SDKConfig::Reset() {
    instance = std::make_unique<SDKConfigImp>();
}

}  // namespace BriskSDK::Config
