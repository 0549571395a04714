// QueueSystem: runs the actions other threads posted to the main thread, at the start of each
// frame (before input and UI events are handled).
#pragma once

#include "engine/core/EngineSystem.h"
#include "engine/platform/MainThread.h"

namespace app {

class QueueSystem final : public engine::EngineSystem {
public:
    void BeginFrame() override { engine::MainThread::RunPending(); }
};

}  // namespace app
