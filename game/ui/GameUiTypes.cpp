/*
 * Installs a single set of screens; it is static because its address is handed over and must stay
 * valid after the call.
 */
#include "game/ui/GameUiTypes.h"

#include "game/ui/PresenterRunScreens.h"

void RegisterGameUiTypes() {
    static PresenterRunScreens screens;
    RunScreens::Install(&screens);
}
