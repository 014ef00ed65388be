// Mono 16-bit PCM WAV files: what the game's clips are stored as.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace lexora::sfx {

struct WavFile {
    int sampleRate = 0;
    int channels = 0;
    int bitsPerSample = 0;
    std::vector<float> samples;  // -1..1, channel-interleaved

    // Rounds each sample to 16 bits (clamped to full scale). False when the file cannot be written.
    static bool WriteMono16(const std::string& path, const std::vector<float>& samples,
                            int sampleRate);
    // Only 16-bit PCM; nullopt for anything else or an unreadable file.
    static std::optional<WavFile> Read(const std::string& path);
};

}  // namespace lexora::sfx
