/*
 * Generates and shapes mono sample buffers and writes them as WAV files. Sounds are made sample by
 * sample: an oscillator takes a phase in cycles, or Rng gives noise, a Biquad filters it and Decay
 * or Gate scales it. Whole-buffer steps such as MixInto, Saturate and Normalize then work in
 * place. Rng and Biquad carry state from one call to the next, so samples must be produced in time
 * order. Times are in seconds and become sample counts through Samples.
 */
#include "tools/soundgen/Synth.h"

#include <algorithm>
#include <cmath>
#include <fstream>

namespace soundgen {

size_t Samples(double seconds) {
    // Rounds to nearest, since a product just under a whole number would lose a sample if
    // truncated. Samples(0.25) is 5512.5, rounded to 5513. Negative times are not allowed: the
    // result is unsigned.
    return static_cast<size_t>(std::llround(seconds * kRate));
}

double NoteHz(double midi) {
    // Twelve steps double the frequency: 81 gives 880 Hz and 57 gives 220 Hz.
    return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0);
}

double Rng::Unit() {
    // xorshift64*
    state_ ^= state_ >> 12;
    // A state of 0 would stay 0 through these shifts; the + 1 in the constructor keeps seed 0 away
    // from it.
    state_ ^= state_ << 25;
    state_ ^= state_ >> 27;
    std::uint64_t v = state_ * 0x2545F4914F6CDD1Dull;
    // The top 53 bits over 2^53 fit a double exactly, so the result stays below 1.
    return static_cast<double>(v >> 11) / 9007199254740992.0;
}

namespace {

// Sum of sin(k·x)·weight(k) for harmonics k up to `maxHz`; `brightness` < 1 rolls the upper
// harmonics off faster for softer tones. sin(k·x) comes from the Chebyshev recurrence.
template <typename Weight>
double Harmonics(double phase, double hz, double brightness, double maxHz, Weight weight) {
    double x = kTau * (phase - std::floor(phase));
    // For 82.4 Hz and a limit of 2500 Hz this gives 30 harmonics. The fundamental is kept even
    // when hz is above the limit, and the floor of 1 Hz prevents a division by zero.
    int count = std::max(1, static_cast<int>(std::min(maxHz, kBandLimit) / std::max(hz, 1.0)));
    // Brightness 0.8 gives a tilt of -0.25, which halves harmonic 16; brightness 1 gives 0 and
    // skips the pow. Brightness must not be 0.
    double tilt = 1.0 - 1.0 / brightness;
    double twoCos = 2.0 * std::cos(x);
    double prev = 0.0;         // sin(0·x)
    double cur = std::sin(x);  // sin(1·x)
    double sum = 0.0;
    for (int k = 1; k <= count; ++k) {
        double w = weight(k);
        if (w != 0.0) {
            sum += cur * w * (tilt == 0.0 ? 1.0 : std::pow(static_cast<double>(k), tilt));
        }
        // sin((k+1)x) = 2cos(x)·sin(kx) - sin((k-1)x). This step also runs for harmonics of weight
        // 0, because the next one needs both predecessors.
        double next = twoCos * cur - prev;
        prev = cur;
        cur = next;
    }
    return sum;
}

}  // namespace

double Saw(double phase, double hz, double brightness, double maxHz) {
    return 0.55 * Harmonics(phase, hz, brightness, maxHz, [](int k) { return 1.0 / k; });
}

double Square(double phase, double hz, double brightness, double maxHz) {
    return 0.7 *
           Harmonics(phase, hz, brightness, maxHz, [](int k) { return k % 2 ? 1.0 / k : 0.0; });
}

// ---- filters ----------------------------------------------------------------------------------

void Biquad::Set(double b0, double b1, double b2, double a0, double a1, double a2) {
    // Dividing by a0 here spares Run a division per sample. The state z1_ and z2_ is left alone,
    // so a sweep does not click from a reset.
    b0_ = b0 / a0;
    b1_ = b1 / a0;
    b2_ = b2 / a0;
    a1_ = a1 / a0;
    a2_ = a2 / a0;
}

void Biquad::SetLowPass(double hz, double q) {
    // The clamp to 10..9922.5 Hz keeps w below pi, so with a positive q alpha is positive and the
    // filter stable.
    double w = kTau * std::clamp(hz, 10.0, kRate * 0.45) / kRate;
    double alpha = std::sin(w) / (2.0 * q);
    double c = std::cos(w);
    Set((1 - c) / 2, 1 - c, (1 - c) / 2, 1 + alpha, -2 * c, 1 - alpha);
}

void Biquad::SetBandPass(double hz, double q) {
    double w = kTau * std::clamp(hz, 10.0, kRate * 0.45) / kRate;
    double alpha = std::sin(w) / (2.0 * q);
    double c = std::cos(w);
    Set(alpha, 0, -alpha, 1 + alpha, -2 * c, 1 - alpha);
}

Biquad Biquad::LowPass(double hz, double q) {
    Biquad b;
    b.SetLowPass(hz, q);
    return b;
}

Biquad Biquad::HighPass(double hz, double q) {
    Biquad b;
    double w = kTau * std::clamp(hz, 10.0, kRate * 0.45) / kRate;
    double alpha = std::sin(w) / (2.0 * q);
    double c = std::cos(w);
    b.Set((1 + c) / 2, -(1 + c), (1 + c) / 2, 1 + alpha, -2 * c, 1 - alpha);
    return b;
}

Biquad Biquad::BandPass(double hz, double q) {
    Biquad b;
    b.SetBandPass(hz, q);
    return b;
}

double Biquad::Run(double x) {
    // Transposed direct form II.
    double y = b0_ * x + z1_;
    // Uses z2_ from the previous sample, so it must come before the update of z2_.
    z1_ = b1_ * x - a1_ * y + z2_;
    z2_ = b2_ * x - a2_ * y;
    return y;
}

// ---- envelopes and buffers ---------------------------------------------------------------------

double Decay(double t, double tau) {
    // Zero before the start lets a caller delay an envelope by passing t minus an offset.
    return t < 0.0 ? 0.0 : std::exp(-t / tau);
}

double Gate(double t, double attack, double release, double length) {
    if (t < 0.0 || t > length) {
        return 0.0;
    }
    double up = attack > 0.0 ? std::min(1.0, t / attack) : 1.0;
    double down = release > 0.0 ? std::min(1.0, (length - t) / release) : 1.0;
    // When attack and release overlap, the lower ramp wins and the peak stays under 1: 0.08 s each
    // in 0.1 s tops out at 0.625.
    return std::min(up, down);
}

void MixInto(Signal& dst, const Signal& src, size_t at, double gain) {
    // Growing leaves a tail past the old end for WrapTail. src must not be dst itself, as the
    // resize would also move the loop's bound.
    if (dst.size() < at + src.size()) {
        dst.resize(at + src.size(), 0.0f);
    }
    for (size_t i = 0; i < src.size(); ++i) {
        dst[at + i] += static_cast<float>(src[i] * gain);
    }
}

void FadeEdges(Signal& s, double fadeIn, double fadeOut) {
    // Fades are capped at the buffer's size; a zero fade skips its loop, so nothing is divided by
    // zero.
    size_t in = std::min(Samples(fadeIn), s.size());
    size_t out = std::min(Samples(fadeOut), s.size());
    for (size_t i = 0; i < in; ++i) {
        s[i] *= static_cast<float>(std::sin(0.5 * std::numbers::pi * i / in));
    }
    for (size_t i = 0; i < out; ++i) {
        s[s.size() - 1 - i] *= static_cast<float>(std::sin(0.5 * std::numbers::pi * i / out));
    }
}

void Normalize(Signal& s, double peak) {
    float top = 0.0f;
    for (float v : s) {
        top = std::max(top, std::fabs(v));
    }
    // Silent or empty signals stay as they are. Quiet ones are scaled up as well as loud ones
    // down.
    if (top > 0.0f) {
        float k = static_cast<float>(peak / top);
        for (float& v : s) {
            v *= k;
        }
    }
}

void Saturate(Signal& s, double drive) {
    for (float& v : s) {
        // The output stays within 1 / drive: drive 2.5 limits it to 0.4, and an input of 1 becomes
        // about 0.39.
        v = static_cast<float>(std::tanh(v * drive) / drive);
    }
}

void RemoveDc(Signal& s) {
    if (s.empty()) {
        return;
    }
    double mean = 0.0;
    for (float v : s) {
        mean += v;
    }
    mean /= static_cast<double>(s.size());
    for (float& v : s) {
        v -= static_cast<float>(mean);
    }
}

void WrapTail(Signal& s, size_t loopLength) {
    for (size_t i = loopLength; i < s.size(); ++i) {
        // The modulo lets a tail longer than the loop wrap more than once. loopLength must not be
        // 0 here.
        s[i % loopLength] += s[i];
    }
    s.resize(loopLength);
}

Signal LoopedNoise(size_t length, Rng& rng, Biquad filter) {
    Signal white(length);
    for (float& v : white) {
        v = static_cast<float>(rng.Signed());
    }
    Signal out(length);
    // The first lap only settles the filter on the loop's own end, so the seam is smooth.
    for (int lap = 0; lap < 2; ++lap) {
        for (size_t i = 0; i < length; ++i) {
            // Both laps read the same white noise; a new draw for the second would break the join.
            // The filter is a copy, so the caller's state is untouched.
            out[i] = static_cast<float>(filter.Run(white[i]));
        }
    }
    return out;
}

bool WriteWav(const std::string& path, const Signal& s) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) {
        return false;
    }
    auto put = [&out](std::uint32_t v, int bytes) {
        // Lowest byte first, as WAV requires, whatever the host's byte order.
        for (int i = 0; i < bytes; ++i) {
            out.put(static_cast<char>((v >> (8 * i)) & 0xFF));
        }
    };
    auto dataBytes = static_cast<std::uint32_t>(s.size() * 2);
    out.write("RIFF", 4);
    put(36 + dataBytes, 4);
    out.write("WAVEfmt ", 8);
    put(16, 4);
    put(1, 2);  // PCM
    put(1, 2);  // mono
    put(kRate, 4);
    put(kRate * 2, 4);
    put(2, 2);
    put(16, 2);
    out.write("data", 4);
    put(dataBytes, 4);
    for (float v : s) {
        // Without the clamp, samples beyond full scale would not fit 16 bits. 1.0 becomes 32767
        // and -1.0 becomes -32767.
        double clamped = std::clamp(static_cast<double>(v), -1.0, 1.0);
        auto sample = static_cast<std::int16_t>(std::lround(clamped * 32767.0));
        put(static_cast<std::uint16_t>(sample), 2);
    }
    return static_cast<bool>(out);
}

}  // namespace soundgen
