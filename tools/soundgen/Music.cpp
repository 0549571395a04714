/*
 * Renders single drum hits and notes as short signals and adds them into one mix buffer on an
 * eighth-note grid to make a background loop. Each instrument shapes an oscillator or noise with a
 * decay or gate, and the pitched ones return a buffer longer than the asked length so the note can
 * die away. MusicLoop places them bar by bar, lays the hook over the second half, folds the
 * overhang back onto the start and sets the level. One seeded generator feeds snares and hats, so
 * the order of those calls is part of the result.
 */
#include "tools/soundgen/Music.h"

#include <array>
#include <cmath>

namespace soundgen {
namespace {

// 60 / 150 gives 0.4 s per beat, so an eighth is 0.2 s (4410 samples), a bar 1.6 s and the eight
// bars 12.8 s (282240 samples).
constexpr double kBeat = 60.0 / 150.0;
constexpr double kEighth = kBeat / 2.0;
constexpr int kBars = 8;
constexpr double kBar = 4.0 * kBeat;

Signal Kick() {
    Signal s(Samples(0.35));
    double phase = 0.0;
    for (size_t i = 0; i < s.size(); ++i) {
        double t = TimeOf(i);
        // The pitch drops from 120 Hz towards 45 Hz, so the phase is summed step by step; sin(kTau
        // * f(t) * t) would give a wrong pitch while f changes. At 25 ms the pitch is about 45 +
        // 75 * 0.37 = 73 Hz.
        phase += (45.0 + 75.0 * Decay(t, 0.025)) / kRate;
        double click = 0.3 * std::sin(kTau * 1500.0 * t) * Decay(t, 0.002);
        s[i] = static_cast<float>(std::sin(kTau * phase) * Decay(t, 0.22) + click);
    }
    FadeEdges(s, 0.0005, 0.05);
    return s;
}

// Takes the generator by reference and draws one value per sample, so successive hits differ and
// an added call changes the noise of those after it.
Signal Snare(Rng& rng) {
    Signal s(Samples(0.25));
    Biquad band = Biquad::BandPass(1800.0, 0.8);
    for (size_t i = 0; i < s.size(); ++i) {
        double t = TimeOf(i);
        double body = 0.5 * std::sin(kTau * 185.0 * t) * Decay(t, 0.05);
        s[i] = static_cast<float>(body + 1.6 * band.Run(rng.Signed()) * Decay(t, 0.09));
    }
    FadeEdges(s, 0.0005, 0.05);
    return s;
}

Signal Hat(Rng& rng, double tau) {
    Signal s(Samples(0.08));
    Biquad hp = Biquad::HighPass(7000.0);
    for (size_t i = 0; i < s.size(); ++i) {
        s[i] = static_cast<float>(hp.Run(rng.Signed()) * Decay(TimeOf(i), tau));
    }
    FadeEdges(s, 0.0005, 0.02);
    return s;
}

Signal Bass(double hz, double length) {
    Signal s(Samples(length + 0.05));
    Biquad lp = Biquad::LowPass(900.0, 0.9);
    for (size_t i = 0; i < s.size(); ++i) {
        double t = TimeOf(i);
        double pluck = 0.55 + 0.45 * Decay(t, 0.08);
        // The gate closes at the end of the buffer. A length of 0.18 s gives 0.23 s of signal,
        // with the release running from 0.19 s, so the note overlaps the next eighth by 0.03 s.
        double v = Saw(hz * t, hz, 0.8, 2500.0) * pluck * Gate(t, 0.004, 0.04, length + 0.05);
        s[i] = static_cast<float>(lp.Run(v));
    }
    return s;
}

Signal PowerChord(double rootMidi, double length) {
    Signal s(Samples(length + 0.06));
    // Root, fifth and octave: 7 and 12 semitones up, without a third.
    const std::array<double, 3> notes = {rootMidi, rootMidi + 7.0, rootMidi + 12.0};
    for (size_t i = 0; i < s.size(); ++i) {
        double t = TimeOf(i);
        double v = 0.0;
        for (double m : notes) {
            double hz = NoteHz(m);
            v += Saw(hz * t, hz, 0.9, 3000.0);
        }
        s[i] = static_cast<float>(v * Gate(t, 0.005, 0.05, length + 0.06));
    }
    // Saturating the summed notes adds new high harmonics, so the low-pass has to come after it to
    // soften them.
    Saturate(s, 2.5);
    Biquad lp = Biquad::LowPass(2500.0, 0.8);
    for (float& v : s) {
        v = static_cast<float>(lp.Run(v));
    }
    return s;
}

Signal Pluck(double hz, double length) {
    Signal s(Samples(length + 0.2));
    for (size_t i = 0; i < s.size(); ++i) {
        double t = TimeOf(i);
        s[i] = static_cast<float>(Square(hz * t, hz, 0.5, 4000.0) * Decay(t, 0.15) *
                                  std::min(1.0, t / 0.003));
    }
    // The 3 ms ramp above already starts the note at zero, hence no fade-in. The fade-out is
    // needed because at 0.4 s the decay is still near 0.07.
    FadeEdges(s, 0.0, 0.05);
    return s;
}

Signal Lead(double hz, double length) {
    Signal s(Samples(length + 0.08));
    Biquad lp = Biquad::LowPass(3000.0, 0.7);
    double phase = 0.0;
    for (size_t i = 0; i < s.size(); ++i) {
        double t = TimeOf(i);
        // The vibrato grows to 0.5 % either way over the first 0.25 s, so short notes stay almost
        // straight. The phase is summed because the pitch moves; Square still gets the plain hz,
        // which keeps the number of harmonics constant through the note.
        double vibrato = 1.0 + 0.005 * std::min(1.0, t / 0.25) * std::sin(kTau * 5.5 * t);
        phase += hz * vibrato / kRate;
        double v = Square(phase, hz, 0.7, 5000.0) * Gate(t, 0.01, 0.06, length + 0.08);
        s[i] = static_cast<float>(lp.Run(v));
    }
    return s;
}

// Bars and eighths count from 0. The last hook note, bar 7 eighth 7, starts at 11.2 + 1.4 = 12.6 s
// and rings past 12.8 s, which WrapTail takes care of.
struct Note {
    int bar;
    double midi;
    int eighth;   ///< start within the bar
    int eighths;  ///< length
};

// The hook of the second half, on E minor pentatonic, resolving into the loop's start.
constexpr std::array<Note, 17> kHook = {{{4, 71, 0, 2},
                                         {4, 69, 2, 1},
                                         {4, 67, 3, 1},
                                         {4, 64, 4, 3},
                                         {5, 67, 0, 1},
                                         {5, 69, 1, 1},
                                         {5, 71, 2, 2},
                                         {5, 74, 4, 2},
                                         {5, 71, 6, 2},
                                         {6, 76, 0, 3},
                                         {6, 74, 3, 1},
                                         {6, 74, 4, 2},
                                         {6, 69, 6, 2},
                                         {7, 71, 0, 3},
                                         {7, 69, 3, 1},
                                         {7, 66, 4, 3},
                                         {7, 63, 7, 1}}};

}  // namespace

Signal MusicLoop() {
    // Em Em C D | Em Em C B: roots in the bass octave and the chord tones of each bar.
    const std::array<double, kBars> roots = {40, 40, 36, 38, 40, 40, 36, 35};
    const std::array<std::array<double, 3>, kBars> triads = {{{64, 67, 71},
                                                              {64, 67, 71},
                                                              {60, 64, 67},
                                                              {62, 66, 69},
                                                              {64, 67, 71},
                                                              {64, 67, 71},
                                                              {60, 64, 67},
                                                              {59, 63, 66}}};
    const size_t loopLength = Samples(kBars * kBar);
    Signal mix(loopLength, 0.0f);
    Rng rng(7);
    // The kick has no noise, so one rendering serves all bars; snares and hats are rendered anew
    // for each hit.
    const Signal kick = Kick();
    // Positions are computed from the start of the loop, so rounding cannot add up from note to
    // note. The eighth is a double to allow the sixteenths of the fill, such as 6.5.
    auto at = [](int bar, double eighth) { return Samples(bar * kBar + eighth * kEighth); };

    for (int bar = 0; bar < kBars; ++bar) {
        bool lastBar = bar == kBars - 1;
        // Drums: kick on 1, 3 and the and of 3; snare on 2 and 4; eighth hats; a fill to close.
        for (int e : {0, 4, 5}) {
            MixInto(mix, kick, at(bar, e), 0.55);
        }
        for (int e : {2, 6}) {
            MixInto(mix, Snare(rng), at(bar, e), 0.35);
        }
        if (lastBar) {
            for (double e : {5.0, 6.5, 7.0, 7.5}) {
                MixInto(mix, Snare(rng), at(bar, e), 0.25);
            }
        }
        for (int e = 0; e < 8; ++e) {
            MixInto(mix, Hat(rng, e % 2 ? 0.012 : 0.025), at(bar, e), e % 2 ? 0.07 : 0.11);
        }
        // Bass: driving eighths with an octave jump.
        for (int e = 0; e < 8; ++e) {
            // Eighths 3 and 7 jump an octave up.
            double midi = roots[static_cast<size_t>(bar)] + (e == 3 || e == 7 ? 12.0 : 0.0);
            MixInto(mix, Bass(NoteHz(midi), kEighth * 0.9), at(bar, e), 0.38);
        }
        // Power chords one octave above the bass.
        const double chordRoot = roots[static_cast<size_t>(bar)] + 12.0;
        // Pairs of start and length in eighths that fill the bar end to end: 0+3, 3+1, 4+2, 6+1,
        // 7+1. A change to one has to keep the sum at 8.
        for (auto [e, len] : {std::pair{0, 3.0}, {3, 1.0}, {4, 2.0}, {6, 1.0}, {7, 1.0}}) {
            MixInto(mix, PowerChord(chordRoot, len * kEighth * 0.92), at(bar, e), 0.16);
        }
        // First half: an arpeggio of the chord; second half: the hook.
        if (bar < kBars / 2) {
            const auto& tri = triads[static_cast<size_t>(bar)];
            // Bar 0 plays 64 67 71 67 76 71 67 71.
            const std::array<double, 8> pattern = {tri[0],      tri[1], tri[2], tri[1],
                                                   tri[0] + 12, tri[2], tri[1], tri[2]};
            for (int e = 0; e < 8; ++e) {
                MixInto(mix, Pluck(NoteHz(pattern[static_cast<size_t>(e)]), kEighth), at(bar, e),
                        0.10);
            }
        }
    }
    for (const Note& n : kHook) {
        MixInto(mix, Lead(NoteHz(n.midi), n.eighths * kEighth * 0.95), at(n.bar, n.eighth), 0.17);
    }
    // Order matters: the tail is folded first so that the mean and the saturation see the final
    // sums, and Normalize comes last because the earlier steps change the peak. The latest
    // overhang is the fill's snare at 12.7 s, which ends at 12.95 s.
    WrapTail(mix, loopLength);
    RemoveDc(mix);
    Saturate(mix, 1.2);
    Normalize(mix, 0.85);
    return mix;
}

}  // namespace soundgen
