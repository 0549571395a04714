#include "sdk/core/RegisterSdkCoreTypes.h"

#include "engine/core/Reflect.h"
#include "sdk/core/Tools/MainThreadDispatcher.h"

namespace BriskSDK {

void RegisterSdkCoreTypes() {
    engine::Register<Tools::MainThreadDispatcher>("MainThreadDispatcher");
}

}  // namespace BriskSDK
