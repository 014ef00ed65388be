/*
 * Reads a RIFF/WAVE file into memory and walks its chunks up to the first data chunk, keeping the
 * format fields found before it. Seconds and Samples16 then work from those fields and the raw
 * bytes. Numbers are put together byte by byte in ReadLe, so the machine's own byte order does not
 * matter.
 */
#include "platform/engine/audio/WavClip.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>

namespace lexora {
namespace {

uint32_t ReadLe(const std::vector<unsigned char>& b, size_t at, int bytes) {
    uint32_t v = 0;
    // Starts at the highest byte: the bytes 34 12 give 0x12, then 0x1234. The caller must make
    // sure that the range lies inside the buffer.
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | b[at + static_cast<size_t>(i)];
    return v;
}

bool IdAt(const std::vector<unsigned char>& b, size_t at, const char (&id)[5]) {
    return std::equal(id, id + 4, b.begin() + static_cast<long>(at));
}

}  // namespace

std::optional<WavClip> WavClip::Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    const std::vector<unsigned char> b((std::istreambuf_iterator<char>(in)),
                                       std::istreambuf_iterator<char>());
    if (b.size() < 12 || !IdAt(b, 0, "RIFF") || !IdAt(b, 8, "WAVE")) return std::nullopt;
    WavClip clip;
    bool haveFormat = false;
    // The first chunk follows the 12-byte file header. The condition guarantees a whole chunk
    // header of id and size, so body never exceeds b.size().
    for (size_t at = 12; at + 8 <= b.size();) {
        const uint32_t size = ReadLe(b, at + 4, 4);
        const size_t body = at + 8;
        if (IdAt(b, at, "fmt ") && size >= 16 && body + 16 <= b.size()) {
            clip.format = static_cast<int>(ReadLe(b, body, 2));
            clip.channels = static_cast<int>(ReadLe(b, body + 2, 2));
            clip.sampleRate = static_cast<int>(ReadLe(b, body + 4, 4));
            clip.blockAlign = static_cast<int>(ReadLe(b, body + 12, 2));
            clip.bitsPerSample = static_cast<int>(ReadLe(b, body + 14, 2));
            haveFormat = true;
        } else if (IdAt(b, at, "data")) {
            if (!haveFormat) return std::nullopt;
            const size_t bytes = std::min<size_t>(size, b.size() - body);
            clip.data.assign(b.begin() + static_cast<long>(body),
                             b.begin() + static_cast<long>(body + bytes));
            return clip;
        }
        // A chunk at 12 with size 5 has its body at 20 and the next chunk at 26, after one padding
        // byte.
        at = body + size + (size & 1);  // chunks are padded to an even length
    }
    return std::nullopt;
}

double WavClip::Seconds() const {
    if (blockAlign <= 0 || sampleRate <= 0) return -1;
    // The integer division drops an incomplete last frame: 7 bytes at 2 per frame count as 3
    // frames.
    return static_cast<double>(data.size() / static_cast<size_t>(blockAlign)) / sampleRate;
}

std::vector<float> WavClip::Samples16() const {
    std::vector<float> out;
    if (bitsPerSample != 16) return out;
    out.reserve(data.size() / 2);
    // An odd last byte is left out. The cast to int16_t restores the sign: the bytes 00 80 give
    // -32768 and so -1, while the highest sample, 32767, stays just below 1.
    for (size_t i = 0; i + 1 < data.size(); i += 2)
        out.push_back(static_cast<int16_t>(ReadLe(data, i, 2)) / 32768.0f);
    return out;
}

}  // namespace lexora
