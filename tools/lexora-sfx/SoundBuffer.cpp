/*
 * Builds a sound by adding enveloped tones and filtered noise into one float buffer. Each Add
 * works sample by sample: it finds the current frequency or cutoff, computes a raw value, shapes
 * it with the shared envelope and sums it onto what is there. Sums may pass full scale while
 * mixing; Finish brings them to the wanted peak, so it belongs after the last Add. Noise calls
 * share one generator state, so their order affects the result.
 */
#include "SoundBuffer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace lexora::sfx {
namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;
// Partials above this are left out: no aliasing, nothing shrill.
constexpr double kHighestPartial = 15000;

double RaisedCosine(double x) {  // 0 at x = 0, 1 at x = 1
    return 0.5 - 0.5 * std::cos(std::numbers::pi * std::clamp(x, 0.0, 1.0));
}

// The factors multiply: decay runs from t = 0, not from the end of the attack, and the release
// covers the last `release` seconds. A zero attack, decay or release drops its factor and avoids
// dividing by zero.
double Envelope(double t, double length, double attack, double decay, double release) {
    double level = attack > 0 ? RaisedCosine(t / attack) : 1;
    if (decay > 0) level *= std::exp(-t / decay);
    if (release > 0) level *= RaisedCosine((length - t) / release);
    return level;
}

// `freq` is the current frequency, so partials can drop out during an upward glide. At 3000 Hz the
// fifth would be exactly 15000 and is left out.
double Partial(double phase, double ratio, double freq) {
    return ratio * freq < kHighestPartial ? std::sin(phase * ratio) : 0;
}

double WaveValue(Wave wave, double phase, double t, double freq) {
    switch (wave) {
        case Wave::Sine:
            return std::sin(phase);
        case Wave::Triangle:
            // asin folds the sine into straight ramps between -pi/2 and pi/2; 2/pi scales them to
            // -1..1.
            return 2 / std::numbers::pi * std::asin(std::sin(phase));
        case Wave::SoftSquare: {
            double v = 0;
            for (int k = 1; k <= 7; k += 2) v += Partial(phase, k, freq) / k;
            return 0.85 * v;
        }
        case Wave::Bell:
            return 0.6 * std::sin(phase) + 0.3 * std::exp(-t / 0.12) * Partial(phase, 2.76, freq) +
                   0.15 * std::exp(-t / 0.05) * Partial(phase, 5.40, freq);
        case Wave::Pluck: {
            double v = 0;
            // Partial k fades with time constant 0.12 / k: 0.12 s for the first, 0.02 s for the
            // sixth.
            for (int k = 1; k <= 6; ++k) v += std::exp(-t * k / 0.12) * Partial(phase, k, freq) / k;
            return 0.7 * v;
        }
    }
    return 0;
}

}  // namespace

double Midi(int note) {
    return 440.0 * std::pow(2.0, (note - 69) / 12.0);
}

SoundBuffer::SoundBuffer(double seconds)
    : samples(static_cast<size_t>(std::lround(seconds * kSampleRate)), 0.0f) {}

void SoundBuffer::Add(const Note& n) {
    const long first = std::lround(n.start * kSampleRate);
    const long count = std::lround(n.length * kSampleRate);
    // End-to-start ratio, raised to the elapsed fraction below: 440 to 880 Hz passes 622 Hz
    // halfway.
    const double glide = n.freqEnd > 0 ? n.freqEnd / n.freq : 1;
    double phase = 0;
    for (long i = 0; i < count; ++i) {
        const long at = first + i;
        if (at < 0 || at >= static_cast<long>(samples.size())) continue;
        const double t = static_cast<double>(i) / kSampleRate;
        double f = n.freq * std::pow(glide, t / n.length);
        if (n.vibratoDepth > 0) f *= 1 + n.vibratoDepth * std::sin(kTwoPi * n.vibratoHz * t);
        const double v = WaveValue(n.wave, phase, t, f) *
                         Envelope(t, n.length, n.attack, n.decay, n.release) * n.gain;
        samples[static_cast<size_t>(at)] += static_cast<float>(v);
        // Summing small steps keeps the wave continuous while glide or vibrato changes `f`;
        // computing the phase as frequency times time would make it jump.
        phase += kTwoPi * f / kSampleRate;
    }
}

void SoundBuffer::Add(const Noise& n) {
    const long first = std::lround(n.start * kSampleRate);
    const long count = std::lround(n.length * kSampleRate);
    const double sweep = n.cutoffEnd > 0 ? n.cutoffEnd / n.cutoff : 1;
    double low = 0;
    for (long i = 0; i < count; ++i) {
        // xorshift32: cheap, seeded, the same every build
        noiseState ^= noiseState << 13;
        noiseState ^= noiseState >> 17;
        noiseState ^= noiseState << 5;
        // Maps the 32-bit state to -1 up to just under 1.
        const double white = static_cast<double>(noiseState) / 2147483648.0 - 1.0;
        const double t = static_cast<double>(i) / kSampleRate;
        const double cutoff = n.cutoff * std::pow(sweep, t / n.length);
        // One-pole low-pass: `low` moves a fraction of the way to the new value, about 0.25 at
        // 2000 Hz. It runs before the range check, so samples outside the buffer still advance
        // filter and generator.
        low += (1 - std::exp(-kTwoPi * cutoff / kSampleRate)) * (white - low);
        const long at = first + i;
        if (at < 0 || at >= static_cast<long>(samples.size())) continue;
        samples[static_cast<size_t>(at)] +=
            static_cast<float>(low * Envelope(t, n.length, n.attack, n.decay, n.release) * n.gain);
    }
}

void SoundBuffer::Finish(double peak, double fadeIn, double fadeOut) {
    float loudest = 0;
    for (float s : samples) loudest = std::max(loudest, std::abs(s));
    // A silent buffer stays silent instead of being divided by zero.
    if (loudest > 0) {
        const float scale = static_cast<float>(peak) / loudest;
        for (float& s : samples) s *= scale;
    }
    const size_t n = samples.size();
    const double inCount = fadeIn * kSampleRate, outCount = fadeOut * kSampleRate;
    for (size_t i = 0; i < n; ++i) {
        const double fromStart = static_cast<double>(i), fromEnd = static_cast<double>(n - 1 - i);
        double g = 1;
        // The gain is 0 at the outermost sample. A zero fade never enters the branch, so there is
        // no division by zero; in a very short clip both fades multiply.
        if (fromStart < inCount) g *= RaisedCosine(fromStart / inCount);
        if (fromEnd < outCount) g *= RaisedCosine(fromEnd / outCount);
        samples[i] = static_cast<float>(samples[i] * g);
    }
}

}  // namespace lexora::sfx
