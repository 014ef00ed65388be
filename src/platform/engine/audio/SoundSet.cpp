#include "platform/engine/audio/SoundSet.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "platform/engine/audio/AudioBackend.h"

namespace lexora {

std::optional<SoundSet> SoundSet::Load(const std::string& mapPath, std::string* error) {
    auto fail = [&](const std::string& why) -> std::optional<SoundSet> {
        if (error) *error = mapPath + ": " + why;
        return std::nullopt;
    };
    std::ifstream in(mapPath);
    if (!in) return fail("cannot be read");
    const nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    if (!doc.is_object()) return fail("is not a JSON object");
    SoundSet set;
    for (const auto& [component, lists] : doc.items()) {
        if (!lists.is_object()) return fail(component + " must hold clip lists");
        for (const auto& [list, entries] : lists.items()) {
            const std::string where = component + "." + list;
            if (!entries.is_array()) return fail(where + " must be a list");
            List l{component, list, {}};
            for (size_t i = 0; i < entries.size(); ++i) {
                const nlohmann::json& e = entries[i];
                if (!e.is_object() || !e.contains("file") || !e["file"].is_string() ||
                    e["file"].get<std::string>().empty())
                    return fail(where + "[" + std::to_string(i) + "] has no file");
                const std::string file = e["file"].get<std::string>();
                const std::string name = std::filesystem::path(file).stem().string();
                l.names.push_back(name);
                const auto same = [&](const Clip& c) { return c.name == name; };
                const auto known = std::find_if(set.clips.begin(), set.clips.end(), same);
                if (known == set.clips.end())
                    set.clips.push_back({name, file});
                else if (known->file != file)
                    return fail(where + "[" + std::to_string(i) + "]: " + file + " and " +
                                known->file + " would both be the clip " + name);
            }
            set.lists.push_back(std::move(l));
        }
    }
    return set;
}

const std::vector<std::string>& SoundSet::ClipNames(std::string_view component,
                                                    std::string_view list) const {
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
