// lexora-sfx: synthesises the game's sound clips as WAV files (mono, 16-bit, 44.1 kHz).
//
//   lexora-sfx --map assets/sounds.json --out DIR [--report]
//
// Every file the map names is written into DIR; a map naming a clip the tool cannot make, or a
// clip the map leaves out, is an error (exit 1) and nothing is written. --report prints each
// clip's length and peak.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "ClipBook.h"
#include "WavFile.h"
#include "platform/engine/audio/SoundSet.h"

namespace {

using lexora::sfx::ClipBook;
using lexora::sfx::ClipRecipe;

int Usage(int status) {
    std::fprintf(status ? stderr : stdout,
                 "usage: lexora-sfx --map SOUNDS.json --out DIR [--report]\n"
                 "  --map FILE  the sound map: component, clip list, file name per number\n"
                 "  --out DIR   where the WAV files go (created if missing)\n"
                 "  --report    print each clip's length and peak\n"
                 "  --help      this text\n");
    return status;
}

// The clip files of the map, each once, read as the game reads the map; false (with the
// loader's message) for a malformed map.
bool ReadMap(const std::string& path, std::vector<std::string>& files) {
    std::string error;
    const auto set = lexora::SoundSet::Load(path, &error);
    if (!set) {
        std::fprintf(stderr, "lexora-sfx: %s\n", error.c_str());
        return false;
    }
    for (const lexora::SoundSet::Clip& clip : set->Clips()) files.push_back(clip.file);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    std::string mapPath, outDir;
    bool report = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help") return Usage(0);
        if (arg == "--report") {
            report = true;
        } else if ((arg == "--map" || arg == "--out") && i + 1 < argc) {
            (arg == "--map" ? mapPath : outDir) = argv[++i];
        } else {
            std::fprintf(stderr, "lexora-sfx: unknown argument %s\n", arg.c_str());
            return Usage(1);
        }
    }
    if (mapPath.empty() || outDir.empty()) return Usage(1);

    std::vector<std::string> files;
    if (!ReadMap(mapPath, files)) return 1;
    bool ok = true;
    for (const std::string& f : files)
        if (!ClipBook::Find(f)) {
            std::fprintf(stderr, "lexora-sfx: %s names %s, which this tool does not make\n",
                         mapPath.c_str(), f.c_str());
            ok = false;
        }
    const std::set<std::string> mapped(files.begin(), files.end());
    for (const ClipRecipe& r : ClipBook::All())
        if (!mapped.count(r.file)) {
            std::fprintf(stderr, "lexora-sfx: %s leaves out %s\n", mapPath.c_str(), r.file.c_str());
            ok = false;
        }
    if (!ok) return 1;

    std::error_code ec;
    std::filesystem::create_directories(outDir, ec);
    std::set<std::string> written;
    for (const std::string& f : files) {
        if (!written.insert(f).second) continue;
        const ClipRecipe& r = *ClipBook::Find(f);
        const lexora::sfx::SoundBuffer sound = r.render();
        const std::string path = (std::filesystem::path(outDir) / f).string();
        if (!lexora::sfx::WavFile::WriteMono16(path, sound.Samples(), lexora::sfx::kSampleRate)) {
            std::fprintf(stderr, "lexora-sfx: cannot write %s\n", path.c_str());
            return 1;
        }
        if (report) {
            float peak = 0;
            for (float s : sound.Samples()) peak = std::max(peak, std::abs(s));
            std::printf("%-26s %-16s %6.3f s  peak %6.2f dBFS\n", f.c_str(), r.description.c_str(),
                        sound.Seconds(), 20 * std::log10(peak));
        }
    }
    return 0;
}
