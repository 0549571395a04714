// GameUiTypes: sets up the screen layer once at start-up: installs the presenters as the run
// flow's screens. The app and the tests call it once.
#pragma once

void RegisterGameUiTypes();
