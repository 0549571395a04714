// ScreenTypes: registers the screens' scene components (views, the loading overlay, the small
// interface components) with their scene-set fields and the messages scenes may send them.
// Part of RegisterGameTypes.
#pragma once

void RegisterScreenTypes();
