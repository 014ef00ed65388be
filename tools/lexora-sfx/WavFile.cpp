/*
 * Converts between float samples and 16-bit PCM WAV files. Writing assembles the 44-byte header
 * and the data in memory and saves them in one go; reading leaves the parsing to WavClip and
 * accepts only 16-bit PCM. Read passes on the file's own channel count, so a caller that needs
 * mono must check it.
 */
#include "WavFile.h"

#include "platform/engine/audio/WavClip.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>

namespace lexora::sfx {
namespace {

// Lowest byte first, as WAV requires: 44100 in four bytes is 44 AC 00 00 in hex.
void PutLe(std::string& out, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

}  // namespace

bool WavFile::WriteMono16(const std::string& path, const std::vector<float>& samples,
                          int sampleRate) {
    const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
    std::string out;
    out.reserve(44 + dataBytes);
    out += "RIFF";
    // The RIFF size leaves out its own eight-byte chunk header, hence 36 rather than 44.
    PutLe(out, 36 + dataBytes, 4);
    out += "WAVEfmt ";
    PutLe(out, 16, 4);
    PutLe(out, 1, 2);  // PCM
    PutLe(out, 1, 2);  // mono
    PutLe(out, static_cast<uint32_t>(sampleRate), 4);
    PutLe(out, static_cast<uint32_t>(sampleRate) * 2, 4);
    PutLe(out, 2, 2);
    PutLe(out, 16, 2);
    out += "data";
    PutLe(out, dataBytes, 4);
    for (float s : samples) {
        const long q = std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f);
        // Going through int16_t keeps the two's-complement bits, so -1 is stored as FF FF.
        PutLe(out, static_cast<uint32_t>(static_cast<int16_t>(q)), 2);
    }
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(out.data(), static_cast<std::streamsize>(out.size()));
    // Flushing first brings out errors in buffered data; a failed open also ends up false here.
    return static_cast<bool>(file.flush());
}

std::optional<WavFile> WavFile::Read(const std::string& path) {
    const std::optional<WavClip> clip = WavClip::Read(path);
    if (!clip || clip->format != 1 || clip->bitsPerSample != 16) return std::nullopt;
    WavFile wav;
    wav.sampleRate = clip->sampleRate;
    wav.channels = clip->channels;
    wav.bitsPerSample = clip->bitsPerSample;
    wav.samples = clip->Samples16();
    return wav;
}

}  // namespace lexora::sfx
