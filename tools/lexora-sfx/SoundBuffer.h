// A mono sound being built: notes and noise are mixed in at given times, then the whole is scaled
// to a peak and faded at both ends. Everything is deterministic (the noise is seeded), so a build
// writes the same files every time.
#pragma once

#include <cstdint>
#include <vector>

namespace lexora::sfx {

constexpr int kSampleRate = 44100;

enum class Wave {
    Sine,
    Triangle,
    SoftSquare,  // the first odd harmonics only: reedy, never harsh
    Bell,        // a sine with inharmonic partials that die away faster
    Pluck        // harmonics whose upper partials die away first
};

struct Note {
    double start = 0;    // seconds into the clip
    double length = 0;   // seconds, release included
    double freq = 440;   // Hz at the start
    double freqEnd = 0;  // Hz at the end (exponential glide); 0 keeps `freq`
    Wave wave = Wave::Sine;
    double gain = 1;
    double attack = 0.005;  // seconds of raised-cosine rise
    double decay = 0;       // exponential time constant in seconds; 0 holds the level
    double release = 0.02;  // seconds of raised-cosine fall at the end
    double vibratoHz = 0;
    double vibratoDepth = 0;  // fraction of the frequency
};

struct Noise {
    double start = 0;
    double length = 0;
    double gain = 1;
    double cutoff = 2000;  // Hz of a one-pole low-pass at the start
    double cutoffEnd = 0;  // Hz at the end; 0 keeps `cutoff`
    double attack = 0.005;
    double decay = 0;
    double release = 0.02;
};

class SoundBuffer {
  public:
    explicit SoundBuffer(double seconds);

    void Add(const Note& note);
    void Add(const Noise& noise);
    // Scales so the largest sample is `peak` (0..1 of full scale), then fades the first
    // `fadeIn` and last `fadeOut` seconds, so the clip starts and ends at silence.
    void Finish(double peak, double fadeIn = 0.002, double fadeOut = 0.008);

    const std::vector<float>& Samples() const { return samples; }
    double Seconds() const { return static_cast<double>(samples.size()) / kSampleRate; }

  private:
    std::vector<float> samples;
    uint32_t noiseState = 0x2545F491u;
};

// Note number to frequency: 69 is A4 = 440 Hz.
double Midi(int note);

}  // namespace lexora::sfx
