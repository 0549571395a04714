// Synth: the few building blocks the game's sounds are made from: band-limited oscillators,
// filters, envelopes, seeded noise and a mono 16-bit WAV writer, all at 22.05 kHz.
#pragma once

#include <cstddef>
#include <cstdint>
#include <numbers>
#include <string>
#include <vector>

namespace soundgen {

inline constexpr int kRate = 22050;
inline constexpr double kTau = 2.0 * std::numbers::pi;
/// Harmonics above this are left out so nothing folds back below the Nyquist limit.
inline constexpr double kBandLimit = 9000.0;

using Signal = std::vector<float>;

size_t Samples(double seconds);
inline double TimeOf(size_t i) {
    return static_cast<double>(i) / kRate;
}

/// Frequency of a MIDI note number (69 = A4 = 440 Hz).
double NoteHz(double midi);

/// Deterministic noise, so every run writes the same files.
class Rng {
public:
    explicit Rng(std::uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 1) {}
    /// Uniform in [0, 1).
    double Unit();
    /// Uniform in [-1, 1).
    double Signed() { return Unit() * 2.0 - 1.0; }

private:
    std::uint64_t state_;
};

/// Band-limited waveforms from their harmonics up to `maxHz`; `phase` counts cycles.
double Saw(double phase, double hz, double brightness = 1.0, double maxHz = kBandLimit);
double Square(double phase, double hz, double brightness = 1.0, double maxHz = kBandLimit);

/// RBJ biquad filters.
class Biquad {
public:
    static Biquad LowPass(double hz, double q = 0.707);
    static Biquad HighPass(double hz, double q = 0.707);
    static Biquad BandPass(double hz, double q);
    /// Changes the corner while running (sweeps), keeping the state.
    void SetLowPass(double hz, double q = 0.707);
    void SetBandPass(double hz, double q);
    double Run(double x);

private:
    void Set(double b0, double b1, double b2, double a0, double a1, double a2);
    double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    double z1_ = 0, z2_ = 0;
};

/// exp(-t / tau): the decay of struck and plucked things.
double Decay(double t, double tau);
/// Linear attack, hold, linear release inside [0, length].
double Gate(double t, double attack, double release, double length);

/// Adds `src` × gain into `dst` from sample `at`, growing `dst` when needed.
void MixInto(Signal& dst, const Signal& src, size_t at, double gain = 1.0);
/// Short fades so a one-shot starts and ends on silence.
void FadeEdges(Signal& s, double fadeIn, double fadeOut);
/// Scales so the largest sample is `peak`.
void Normalize(Signal& s, double peak);
/// Gentle saturation for warmth (tanh with unity gain near zero).
void Saturate(Signal& s, double drive);
/// Removes any DC offset.
void RemoveDc(Signal& s);
/// Folds whatever rings past `loopLength` back onto the start, so the loop is seamless.
void WrapTail(Signal& s, size_t loopLength);
/// Filtered noise that loops without a seam: the filter runs twice around the buffer.
Signal LoopedNoise(size_t length, Rng& rng, Biquad filter);

/// Writes mono 16-bit PCM at kRate; false when the file cannot be written.
bool WriteWav(const std::string& path, const Signal& s);

}  // namespace soundgen
