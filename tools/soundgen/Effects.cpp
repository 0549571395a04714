/*
 * Synthesises the game's sounds as sample buffers, each function working alone from fixed
 * constants and, where it uses noise, a fixed seed. The usual path is to size a buffer in seconds,
 * fill it sample by sample with oscillators and filtered noise under an envelope, then shape and
 * level the result. Normalize comes last so that its figure sets the final level. The engine and
 * skid loops skip FadeEdges, because a fade would leave a dip at the seam; they rely on whole
 * cycle counts and looped noise instead.
 */
#include "tools/soundgen/Effects.h"

#include <array>
#include <cmath>

namespace soundgen {

Signal Click() {
    Signal s(Samples(0.04));
    Rng rng(1);
    Biquad hp = Biquad::HighPass(1500.0);
    for (size_t i = 0; i < s.size(); ++i) {
        double t = TimeOf(i);
        // The higher tone and the noise tick have shorter decays than the main tone, so the
        // brightness goes first and the 2100 Hz note is left to ring.
        double tone = 0.8 * std::sin(kTau * 2100.0 * t) * Decay(t, 0.006) +
                      0.3 * std::sin(kTau * 3400.0 * t) * Decay(t, 0.003);
        double tick = 0.5 * hp.Run(rng.Signed()) * Decay(t, 0.0015);
        s[i] = static_cast<float>(tone + tick);
    }
    FadeEdges(s, 0.0005, 0.01);
    Normalize(s, 0.6);
    return s;
}

Signal Horn() {
    const double length = 0.75;
    Signal s(Samples(length));
    Biquad tone = Biquad::LowPass(2800.0, 0.9);
    double low = 0.0;
    double high = 0.0;
    for (size_t i = 0; i < s.size(); ++i) {
        double t = TimeOf(i);
        double vibrato = 1.0 + 0.004 * std::sin(kTau * 5.5 * t);
        // Phase is summed in cycles, one frequency step per sample, so the vibrato bends the pitch
        // without jumps. The 0.4 per cent depth moves 415 Hz by about 1.7 Hz either way.
        low += 415.0 * vibrato / kRate;
        high += 523.0 * vibrato / kRate;
        double v = Saw(low, 415.0, 0.8, 3500.0) + 0.85 * Saw(high, 523.0, 0.8, 3500.0);
        s[i] = static_cast<float>(Gate(t, 0.02, 0.09, length) * tone.Run(v));
    }
    Saturate(s, 2.0);
    RemoveDc(s);
    FadeEdges(s, 0.005, 0.03);
    Normalize(s, 0.7);
    return s;
}

Signal Boost() {
    const double length = 1.6;
    Signal s(Samples(length));
    Rng rng(2);
    Biquad band;
    double whine = 0.0;
    for (size_t i = 0; i < s.size(); ++i) {
        double t = TimeOf(i);
        // The band centre climbs by equal ratios in equal times: 350 Hz at the start, about 986 Hz
        // at 0.45 s and 2780 Hz from 0.9 s on, where min holds it.
        band.SetBandPass(350.0 * std::pow(10.0, 0.9 * std::min(1.0, t / 0.9)), 1.2);
        double noise = band.Run(rng.Signed());
        double whineHz = 700.0 + 1800.0 * (1.0 - std::exp(-t / 0.5));
        whine += whineHz / kRate;
        double w = std::sin(kTau * whine) + 0.3 * std::sin(2.0 * kTau * whine);
        // Rises over 0.12 s, holds until 0.88 s, then decays with time counted from that point.
        // The whine has its own slower 0.3 s rise, so the noise leads.
        double env = std::min(1.0, t / 0.12) * (t < 0.88 ? 1.0 : Decay(t - 0.88, 0.28));
        s[i] = static_cast<float>(env * (0.8 * noise + 0.12 * w * std::min(1.0, t / 0.3)));
    }
    RemoveDc(s);
    FadeEdges(s, 0.005, 0.08);
    Normalize(s, 0.7);
    return s;
}

Signal Contact() {
    const double length = 0.45;
    Signal s(Samples(length));
    Rng rng(3);
    Biquad band;
    Biquad grain = Biquad::LowPass(60.0);
    for (size_t i = 0; i < s.size(); ++i) {
        double t = TimeOf(i);
        // The centre slides from 2600 Hz to 0.35 of that, 910 Hz, at the end. The second noise
        // source, filtered down to slow movement, roughens the loudness.
        band.SetBandPass(2600.0 * std::pow(0.35, t / length), 1.8);
        double scrape = band.Run(rng.Signed()) * (0.6 + 4.0 * grain.Run(rng.Signed()));
        // Because the falling frequency multiplies t, the pitch heard drops twice as fast as the
        // bracket: 90 - 80 * t / length, or about 81 Hz at 0.05 s.
        double thud = 0.5 * std::sin(kTau * (90.0 - 40.0 * t / length) * t) * Decay(t, 0.05);
        double env = Gate(t, 0.01, 0.2, length) * (0.5 + 0.5 * Decay(t, 0.08));
        s[i] = static_cast<float>(env * scrape + thud);
    }
    RemoveDc(s);
    FadeEdges(s, 0.003, 0.05);
    Normalize(s, 0.7);
    return s;
}

Signal Crash() {
    const double length = 1.5;
    Signal s(Samples(length));
    Rng rng(4);
    Biquad crunch;
    double thud = 0.0;
    struct Partial {
        double hz;
        double tau;
    };
    const std::array<Partial, 5> metal = {
        {{523.0, 0.9}, {1187.0, 0.7}, {1631.0, 0.5}, {2213.0, 0.45}, {2897.0, 0.3}}};
    for (size_t i = 0; i < s.size(); ++i) {
        double t = TimeOf(i);
        thud += (40.0 + 80.0 * Decay(t, 0.03)) / kRate;
        double v = 0.9 * std::sin(kTau * thud) * Decay(t, 0.18);
        crunch.SetLowPass(800.0 + 6000.0 * Decay(t, 0.08));
        v += 0.8 * crunch.Run(rng.Signed()) * Decay(t, 0.3);
        for (const Partial& p : metal) {
            // The comparison counts as 0 or 1 and mutes the partial until its start. The next line
            // adds a second, softer ring at 0.18 s, 1.13 times higher: 523 Hz becomes about 591
            // Hz.
            v += 0.12 * std::sin(kTau * p.hz * t) * Decay(t - 0.01, p.tau) * (t > 0.01);
            v += 0.07 * std::sin(kTau * p.hz * 1.13 * t) * Decay(t - 0.18, p.tau) * (t > 0.18);
        }
        s[i] = static_cast<float>(v);
    }
    // Debris settling: short bright ticks, fewer and softer as time goes on.
    for (int k = 0; k < 7; ++k) {
        double at = 0.15 + 0.85 * rng.Unit();
        double hz = 1800.0 + 2500.0 * rng.Unit();
        Signal tick(Samples(0.03));
        Biquad hp = Biquad::HighPass(2000.0);
        for (size_t i = 0; i < tick.size(); ++i) {
            double t = TimeOf(i);
            tick[i] = static_cast<float>((hp.Run(rng.Signed()) + 0.5 * std::sin(kTau * hz * t)) *
                                         Decay(t, 0.006));
        }
        // Later ticks are quieter: one at 0.15 s is mixed at 0.235, one at 1.0 s at 0.15.
        MixInto(s, tick, Samples(at), 0.25 * (1.0 - 0.6 * at / length));
    }
    // Fixes the length at 1.5 s again after the mixing, so the closing fade ends where the sound
    // does.
    s.resize(Samples(length));
    Saturate(s, 1.5);
    RemoveDc(s);
    FadeEdges(s, 0.002, 0.15);
    Normalize(s, 0.85);
    return s;
}

Signal Coin() {
    const double length = 0.6;
    Signal s(Samples(length));
    auto bell = [](double hz, double t, double tau) {
        // The second note is called with t - 0.08, which is negative until it is due; this keeps
        // it silent until then.
        if (t < 0.0) {
            return 0.0;
        }
        return (std::sin(kTau * hz * t) + 0.3 * std::sin(2.0 * kTau * hz * t) +
                0.08 * std::sin(2.76 * kTau * hz * t)) *
               Decay(t, tau) * std::min(1.0, t / 0.002);
    };
    for (size_t i = 0; i < s.size(); ++i) {
        double t = TimeOf(i);
        // The first note is damped quickly from 0.08 s, just as the second begins, so the two
        // barely overlap.
        double first = bell(NoteHz(83), t, 0.05) * (t < 0.08 ? 1.0 : Decay(t - 0.08, 0.01));
        s[i] = static_cast<float>(0.8 * first + bell(NoteHz(88), t - 0.08, 0.22));
    }
    FadeEdges(s, 0.001, 0.1);
    Normalize(s, 0.6);
    return s;
}

Signal Engine() {
    // 2 s loop of partials on a 37.5 Hz grid (a quarter of the 150 Hz firing rate): every one
    // has a whole number of cycles in the loop, so it repeats without a seam. The firing
    // harmonics are strong; the ones between them give the uneven four-stroke burble.
    const double length = 2.0;
    const double grid = 37.5;
    const double firing = 4.0 * grid;
    Signal s(Samples(length));
    Rng rng(5);
    struct Partial {
        double hz;
        double amp;
        double phase;
    };
    std::vector<Partial> partials;
    for (int m = 1; grid * m <= 4500.0; ++m) {
        double f = grid * m;
        // Two broad resonances lift the partials around them, to about 2.5 times near 500 Hz and
        // 1.8 times near 1600 Hz.
        double formant = 1.0 + 1.5 * std::exp(-std::pow((f - 500.0) / 250.0, 2)) +
                         0.8 * std::exp(-std::pow((f - 1600.0) / 500.0, 2));
        double rolloff = 1.0 / (1.0 + std::pow(f / 3000.0, 2));
        // Every fourth partial is a firing harmonic: m = 4 gives 1 and m = 8 about 0.62, while m =
        // 5 in between gives only about 0.05.
        double amp = m % 4 == 0 ? std::pow(m / 4.0, -0.7) : 0.12 / std::sqrt(m);
        // The phase is in cycles, like hz * t. Random values stop the partials from all starting
        // in step and piling into one spike.
        partials.push_back({f, amp * formant * rolloff, rng.Unit()});
    }
    for (size_t i = 0; i < s.size(); ++i) {
        double t = TimeOf(i);
        double v = 0.0;
        for (const Partial& p : partials) {
            v += p.amp * std::sin(kTau * (p.hz * t + p.phase));
        }
        s[i] = static_cast<float>(v);
    }
    // Both layers are brought to the same peak first, so 0.18 below is a true ratio between hiss
    // and tone.
    Normalize(s, 1.0);
    Signal hiss = LoopedNoise(s.size(), rng, Biquad::BandPass(900.0, 0.7));
    Normalize(hiss, 1.0);
    for (size_t i = 0; i < s.size(); ++i) {
        // The hiss puffs once per firing, 300 whole times in the loop. Squaring narrows the puff:
        // halfway down, 0.5 becomes 0.25.
        double pulse = 0.5 + 0.5 * std::cos(kTau * firing * TimeOf(i));
        s[i] += static_cast<float>(0.18 * hiss[i] * pulse * pulse);
    }
    RemoveDc(s);
    Normalize(s, 0.7);
    return s;
}

Signal Skid() {
    // 1.5 s loop: squeal partials with whole cycle counts, a 4 Hz wobble (6 cycles) and a
    // 40/3 Hz chatter (20 cycles), over band noise that loops by itself.
    const double length = 1.5;
    const double wobbleHz = 4.0;
    const double chatterHz = 40.0 / 3.0;
    Signal s(Samples(length));
    Rng rng(6);
    struct Partial {
        double hz;
        double amp;
    };
    // A frequency must be a multiple of 2/3 Hz to fit whole cycles into 1.5 s; 1370 Hz makes 2055.
    const std::array<Partial, 3> squeal = {{{1100.0, 0.5}, {2200.0, 0.18}, {1370.0, 0.28}}};
    const double depth = 0.02;
    Signal noise = LoopedNoise(s.size(), rng, Biquad::BandPass(1800.0, 1.5));
    Normalize(noise, 1.0);
    for (size_t i = 0; i < s.size(); ++i) {
        double t = TimeOf(i);
        // This is the integral of a 4 Hz sine, so as a time offset it swings the pitch itself by 2
        // per cent: 1100 Hz moves between 1078 and 1122. It returns to zero every 0.25 s, which
        // keeps the seam closed.
        double wobble = (1.0 - std::cos(kTau * wobbleHz * t)) / (kTau * wobbleHz);
        double v = 0.0;
        for (const Partial& p : squeal) {
            v += p.amp * std::sin(kTau * p.hz * (t + depth * wobble));
        }
        double chatter = 0.75 + 0.25 * std::sin(kTau * chatterHz * t);
        s[i] = static_cast<float>(chatter * v + 0.35 * noise[i]);
    }
    RemoveDc(s);
    Normalize(s, 0.5);
    return s;
}

Signal Alarm() {
    const double beep = 0.16;
    const double gap = 0.06;
    const std::array<double, 4> tones = {988.0, 784.0, 988.0, 784.0};
    Signal s;
    for (size_t k = 0; k < tones.size(); ++k) {
        Signal b(Samples(beep));
        for (size_t i = 0; i < b.size(); ++i) {
            double t = TimeOf(i);
            b[i] = static_cast<float>(Square(tones[k] * t, tones[k], 0.6, 4000.0) *
                                      Gate(t, 0.005, 0.015, beep));
        }
        // The buffer starts empty and grows with each beep. They begin 0.22 s apart, the last
        // ending at 0.82 s, before 0.05 s of silence is added.
        MixInto(s, b, Samples(static_cast<double>(k) * (beep + gap)));
    }
    s.resize(s.size() + Samples(0.05), 0.0f);
    FadeEdges(s, 0.002, 0.02);
    Normalize(s, 0.55);
    return s;
}

Signal Lost() {
    struct Note {
        double midi;
        double start;
        double length;
    };
    // Notes start 0.34 s apart and last 0.32 s, leaving short gaps. Only the last starts after 1.0
    // s, which is how the loop recognises it, so retiming must respect that limit.
    const std::array<Note, 4> notes = {
        {{67, 0.0, 0.32}, {66, 0.34, 0.32}, {65, 0.68, 0.32}, {64, 1.02, 1.1}}};
    Signal dry;
    for (const Note& n : notes) {
        Signal tone(Samples(n.length));
        Biquad wah;
        double phase = 0.0;
        double hz0 = NoteHz(n.midi);
        for (size_t i = 0; i < tone.size(); ++i) {
            double t = TimeOf(i);
            // The last note droops and wavers, the way a sad trombone ends.
            bool last = n.start > 1.0;
            double vibrato = last ? 0.012 * std::min(1.0, t / 0.4) * std::sin(kTau * 5.0 * t) : 0;
            // The droop is 3 per cent a second, so the last note ends near 0.967 of its pitch.
            double hz = hz0 * (1.0 + vibrato) * (last ? 1.0 - 0.03 * t : 1.0);
            phase += hz / kRate;
            double gate = Gate(t, 0.03, last ? 0.4 : 0.08, n.length);
            // The cutoff follows the gate between 500 and 2100 Hz, so each note opens and closes
            // in tone as well as loudness.
            wah.SetLowPass(500.0 + 1600.0 * gate, 1.1);
            tone[i] = static_cast<float>(gate * wah.Run(Saw(phase, hz, 0.7, 3500.0)));
        }
        MixInto(dry, tone, Samples(n.start));
    }
    // A little room: two soft echoes.
    Signal wet = dry;
    // Both echoes are taken from the dry signal, so the second does not repeat the first.
    MixInto(wet, dry, Samples(0.11), 0.22);
    MixInto(wet, dry, Samples(0.23), 0.1);
    RemoveDc(wet);
    FadeEdges(wet, 0.005, 0.25);
    Normalize(wet, 0.7);
    return wet;
}

}  // namespace soundgen
