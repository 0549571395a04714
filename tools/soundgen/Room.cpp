#include "tools/soundgen/Effects.h"

#include <cmath>

namespace soundgen {

Signal Room() {
    // 8 s room tone of a closed showroom: soft air (low-passed noise), the mains hum of the
    // studio lights and a faint ventilation hiss that breathes twice per loop. The hum's
    // partials and the breathing have whole numbers of cycles in the loop, and the noise
    // loops by construction, so it repeats without a seam.
    const double length = 8.0;
    Signal s(Samples(length));
    Rng rng(11);
    Signal air = LoopedNoise(s.size(), rng, Biquad::LowPass(380.0, 0.6));
    Signal vent = LoopedNoise(s.size(), rng, Biquad::BandPass(2400.0, 0.8));
    Normalize(air, 1.0);
    Normalize(vent, 1.0);
    const double hum[][2] = {{50.0, 0.5}, {100.0, 0.3}, {150.0, 0.16}, {200.0, 0.06}};
    for (size_t i = 0; i < s.size(); ++i) {
        const double t = TimeOf(i);
        double h = 0.0;
        for (const auto& partial : hum) {
            h += partial[1] * std::sin(kTau * partial[0] * t);
        }
        const double breath = 0.75 + 0.25 * std::sin(kTau * (2.0 / length) * t);
        s[i] = static_cast<float>(0.6 * air[i] + 0.12 * h + 0.1 * breath * vent[i]);
    }
    RemoveDc(s);
    Normalize(s, 0.35);
    return s;
}

}  // namespace soundgen
