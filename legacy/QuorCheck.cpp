/*
 * Tests both settings one after the other and only logs, so one start can report two errors.
 */
#include "legacy/QuorCheck.h"

#include "engine/core/Log.h"
#include "legacy/bridge/GameInterface.h"
#include "legacy/bridge/GameR.h"

void QuorCheck::Start() {
    if (GameR::packageName == "test") {
        engine::Log::Error("Package Name Not Set");
    }
    if (!GameInterface::gameInterface) {
        engine::Log::Error("GameInterface Not Set");
    }
}
