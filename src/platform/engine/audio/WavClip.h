// A WAV file read whole: its format chunk and the bytes of its sample data. The game's clips are
// mono 16-bit PCM; the reader takes any RIFF/WAVE layout and leaves judging the format to callers.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace lexora {

struct WavClip {
    int format = 0;  // 1 is PCM
    int channels = 0;
    int sampleRate = 0;
    int blockAlign = 0;  // bytes per frame, all channels
    int bitsPerSample = 0;
    std::vector<unsigned char> data;

    // Null for an unreadable file, one that is not RIFF/WAVE, or one with no format chunk before
    // its data chunk. A data chunk cut short by the end of the file keeps what is there.
    static std::optional<WavClip> Read(const std::string& path);

    // Whole frames over the sample rate; -1 when the format gives no length.
    double Seconds() const;
    // 16-bit samples as -1..1, channel-interleaved; empty for any other sample size.
    std::vector<float> Samples16() const;
};

}  // namespace lexora
