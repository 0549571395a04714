// SdlForward: SDL's event and sensor types, declared as SDL declares them, so that headers which
// only pass them along need no SDL headers; the files that read SDL events include SDL itself.
#pragma once

union SDL_Event;
struct _SDL_Sensor;
typedef struct _SDL_Sensor SDL_Sensor;  // NOLINT(modernize-use-using): SDL's own declaration
