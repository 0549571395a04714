#include "sdk/core/RegisterSdkCoreTypes.h"

#include "engine/core/Reflect.h"
#include "engine/ui/UiTypes.h"
#include "sdk/core/SdkLoading.h"
#include "sdk/core/Tools/MainThreadDispatcher.h"

namespace BriskSDK {

void RegisterSdkCoreTypes() {
    // The loading overlay's resource is made of UI widgets.
    engine::RegisterUiTypes();
    engine::Register<Tools::MainThreadDispatcher>("MainThreadDispatcher");
    engine::Register<SdkLoading>("SdkLoading").Message("ClickHide", &SdkLoading::ClickHide);
}

}  // namespace BriskSDK
