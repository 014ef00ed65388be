// Named 32-bit integers that survive the app: one small text file in the data folder.
//
// Every write replaces the whole file atomically (temporary file, flush to disk, rename), so a
// crash or power loss leaves either the old file or the new one, never a mix. A missing or
// unreadable file gives the defaults and one warning; it never stops the game.
//
// Two games may run on one data folder. A write is a read-merge-write through SharedFile: what
// the other game stored since is kept, and this game's own changes are merged in by each key's
// rule (PreferenceRule). A damaged file, or one of a newer format, is kept aside as
// "<file>.damaged" before anything is written over it, and every line of it that still reads as
// a known key with a valid value is kept.
#pragma once

#include <cstdint>
#include <filesystem>
#include <limits>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace lexora {

// What one key may hold, and how a change of it meets another game's change.
struct PreferenceRule {
    enum class Merge {
        Latest,   // a choice: this game's last change wins; a value out of range reads as absent
        Highest,  // a record or a one-way flag: never goes down; out of range is clamped
        Counter,  // a count: this game's increments are added to the stored count; clamped
    };
    std::string key;
    Merge merge = Merge::Latest;
    int32_t min = std::numeric_limits<int32_t>::min();
    int32_t max = std::numeric_limits<int32_t>::max();
};

class PreferenceStore {
  public:
    using ValueMap = std::map<std::string, int32_t, std::less<>>;

    // With no rules every key is known, takes any value and is merged as Latest.
    explicit PreferenceStore(std::filesystem::path file, std::vector<PreferenceRule> rules = {});

    int32_t GetInt(std::string_view key, int32_t defaultValue = 0) const;
    bool HasKey(std::string_view key) const;
    // Stores and writes the file at once. Keys are non-empty, without '=', line breaks or NUL.
    void SetInt(std::string_view key, int32_t value);
    void DeleteKey(std::string_view key);

    const std::filesystem::path& File() const { return file; }
    const ValueMap& Values() const { return values; }

    // The file's text for a set of values, and the reverse (false when the text is damaged).
    static std::string Serialize(const ValueMap& values);
    static bool Parse(std::string_view text, ValueMap& out);
    // What can still be read from a damaged text: every "key=value" line whose key is known and
    // whose value is a valid 32-bit number, under `rules` (the last line of a key wins).
    static ValueMap Salvage(std::string_view text, const std::vector<PreferenceRule>& rules);
    // `values` with each known key's value brought into its range (or dropped).
    static ValueMap Sanitize(ValueMap values, const std::vector<PreferenceRule>& rules);

  private:
    void Load();
    void Write();
    // What is on disk now, read as Load reads it (damaged text salvaged and kept aside).
    ValueMap ReadBack(std::string_view text);
    ValueMap MergeInto(ValueMap onDisk) const;
    const PreferenceRule* RuleFor(std::string_view key) const;

    std::filesystem::path file;
    std::vector<PreferenceRule> rules;
    ValueMap values;
    ValueMap synced;                             // as last read from or written to disk
    std::set<std::string, std::less<>> changed;  // keys set or deleted here since then
    // The damaged text last kept aside, so that it is kept (and said) once.
    std::optional<std::string> keptAside;
};

}  // namespace lexora
