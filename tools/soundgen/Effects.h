// Effects: recipes for the game's short sounds and its seamless loops (engine, skid, room tone).
#pragma once

#include "tools/soundgen/Synth.h"

namespace soundgen {

Signal Click();    ///< interface button tick
Signal Horn();     ///< two-tone car horn
Signal Boost();    ///< turbo whoosh while the boost is held
Signal Contact();  ///< short scrape of a touch or a wall
Signal Crash();    ///< collision: thump, crunch, metal, debris
Signal Coin();     ///< two-note score ding
Signal Engine();   ///< seamless engine loop, rich in harmonics so pitch reads as revs
Signal Skid();     ///< seamless tyre screech loop
Signal Alarm();    ///< warning beeps of a counted collision
Signal Lost();     ///< falling "time is up" jingle
Signal Room();     ///< seamless room tone of the garage's showroom

}  // namespace soundgen
