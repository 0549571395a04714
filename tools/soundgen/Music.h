// Music: the garage's background loop "music_muscle": eight bars of driving rock in E minor at
// 150 BPM (drums, bass, power chords, an arpeggio, then a lead hook), seamless when looped.
#pragma once

#include "tools/soundgen/Synth.h"

namespace soundgen {

Signal MusicLoop();

}  // namespace soundgen
