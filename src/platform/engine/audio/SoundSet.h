// The game's clip set. assets/sounds.json names, for each sound-playing component and each of its
// clip lists, the file of every sound number:
//   { "EffectSound": { "ClipSystem": [ {"file": "ui_tap.wav", "when": "..."}, ... ] } }
// A clip is called after its file without the extension ("ui_tap"), which is the name scenes
// and backends use. The files themselves are written at build time into the build's sounds/
// folder.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lexora {

class AudioBackend;

class SoundSet {
  public:
    // Nullopt, with `error` naming the file and what is wrong, for a missing or malformed map.
    static std::optional<SoundSet> Load(const std::string& mapPath, std::string* error);

    // The clip names of one list by sound number; empty for a list the map does not have.
    const std::vector<std::string>& ClipNames(std::string_view component,
                                              std::string_view list) const;
    // Every clip once, with its file name.
    struct Clip {
        std::string name;
        std::string file;
    };
    const std::vector<Clip>& Clips() const { return clips; }

    // Loads every clip from `folder` into `audio`; how many loaded (each failure is logged by
    // the backend).
    int LoadInto(AudioBackend& audio, const std::string& folder) const;

  private:
    struct List {
        std::string component, list;
        std::vector<std::string> names;
    };
    std::vector<List> lists;
    std::vector<Clip> clips;
};

}  // namespace lexora
