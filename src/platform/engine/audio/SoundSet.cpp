/*
 * Reads the sound map into lists of clip names, indexed by sound number, and one list of distinct
 * clips, which can then be loaded into a backend. Load parses the JSON, has the archive fill a
 * nested map from it, and derives each clip's name from its file, refusing two files that would
 * share a name. Any failure gives up the whole set, so callers never see a partly read one.
 */
#include "platform/engine/audio/SoundSet.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>

#include "platform/engine/audio/AudioBackend.h"
#include "platform/engine/core/Printable.h"
#include "platform/engine/io/JsonArchive.h"

namespace lexora {

namespace {

// One sound number of a clip list. Entries may also say when the sound plays; that is for the
// reader of the file and is not read.
struct ClipEntry {
    std::string file;
    void Fields(Archive& ar) {
        Field(ar, "file", file);
        // Skipping an entry without a file would shift the sound numbers after it, so it is
        // refused.
        if (file.empty()) ar.Refuse("file", "the name of a clip file");
    }
};

}  // namespace

std::optional<SoundSet> SoundSet::Load(const std::string& mapPath, std::string* error) {
    auto fail = [&](const std::string& why) -> std::optional<SoundSet> {
        if (error) *error = mapPath + ": " + why;
        return std::nullopt;
    };
    std::ifstream in(mapPath);
    if (!in) return fail("cannot be read");
    // With exceptions off, a syntax error gives a discarded value. That is not an object either,
    // so the next check catches both.
    const json doc = json::parse(in, nullptr, false);
    if (!doc.is_object()) return fail("is not a JSON object");
    // Component, then clip list, then the clips by sound number.
    std::map<std::string, std::map<std::string, std::vector<ClipEntry>>> components;
    // Entries may hold keys that ClipEntry does not read, such as "when", so unknown fields must
    // not fail the load.
    JsonArchive ar(doc, mapPath, {.refuseUnknownFields = false});
    Field(ar, {}, components);
    if (!ar.error.empty()) {
        if (error) *error = ar.error;
        return std::nullopt;
    }
    SoundSet set;
    for (const auto& [component, lists] : components) {
        for (const auto& [list, entries] : lists) {
            List l{component, list, {}};
            for (size_t i = 0; i < entries.size(); ++i) {
                const std::string& file = entries[i].file;
                // Drops any folder and the last extension: "fx/ui_tap.wav" becomes "ui_tap".
                const std::string name = std::filesystem::path(file).stem().string();
                // Added even when the clip is already known, so that the position in the list
                // stays the sound number.
                l.names.push_back(name);
                const auto same = [&](const Clip& c) { return c.name == name; };
                const auto known = std::find_if(set.clips.begin(), set.clips.end(), same);
                // The same file may serve many sound numbers and is kept once. "a/tap.wav" and
                // "b/tap.wav" would both be "tap", and one would replace the other in the backend,
                // so that is an error.
                if (known == set.clips.end())
                    set.clips.push_back({name, file});
                else if (known->file != file)
                    return fail(Printable(component) + "." + Printable(list) + "[" +
                                std::to_string(i) + "].file: " + Printable(file) + " and " +
                                Printable(known->file) + " would both be the clip " +
                                Printable(name));
            }
            set.lists.push_back(std::move(l));
        }
    }
    return set;
}

const std::vector<std::string>& SoundSet::ClipNames(std::string_view component,
                                                    std::string_view list) const {
    // Static, so the returned reference stays valid after the call.
    static const std::vector<std::string> none;
    for (const List& l : lists)
        if (l.component == component && l.list == list) return l.names;
    return none;
}

int SoundSet::LoadInto(AudioBackend& audio, const std::string& folder) const {
    int loaded = 0;
    for (const Clip& c : clips)
        if (audio.LoadClip(c.name, (std::filesystem::path(folder) / c.file).string())) ++loaded;
    return loaded;
}

}  // namespace lexora
