// Named 32-bit integers that survive the app: one small text file in the data folder.
//
// Every write replaces the whole file atomically (temporary file, flush to disk, rename), so a
// crash or power loss leaves either the old file or the new one, never a mix. A missing, truncated
// or garbled file gives the defaults and one warning; it never stops the game.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>

namespace lexora {

class PreferenceStore {
  public:
    explicit PreferenceStore(std::filesystem::path file);

    int32_t GetInt(std::string_view key, int32_t defaultValue = 0) const;
    bool HasKey(std::string_view key) const;
    // Stores and writes the file at once. Keys are non-empty, without '=', line breaks or NUL.
    void SetInt(std::string_view key, int32_t value);
    void DeleteKey(std::string_view key);

    const std::filesystem::path& File() const { return file; }
    const std::map<std::string, int32_t, std::less<>>& Values() const { return values; }

    // The file's text for a set of values, and the reverse (false when the text is damaged).
    static std::string Serialize(const std::map<std::string, int32_t, std::less<>>& values);
    static bool Parse(std::string_view text, std::map<std::string, int32_t, std::less<>>& out);

  private:
    void Load();
    void Write() const;

    std::filesystem::path file;
    std::map<std::string, int32_t, std::less<>> values;
};

}  // namespace lexora
