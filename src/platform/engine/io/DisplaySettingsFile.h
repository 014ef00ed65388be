// The display settings' own file in the data folder (display.json), beside the preferences, so
// the game's eight preference keys stay the eight:
//
//   {"textSize": "large", "theme": "dark", "reducedMotion": true, "fullscreen": false,
//    "window": {"x": 80, "y": 60, "width": 540, "height": 960}}
//
// Read with a size cap; a file that is missing gives the defaults quietly, one that is damaged
// (not JSON, a wrong type, a name we do not know) gives the defaults and one warning. Written
// whole and atomically, from this one place.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "platform/engine/ui/DisplaySettings.h"

namespace lexora {

class DisplaySettingsFile {
  public:
    static constexpr const char* kFileName = "display.json";
    // A few lines; anything near this is not our file.
    static constexpr size_t kMaxFileBytes = 16 * 1024;

    explicit DisplaySettingsFile(std::filesystem::path file) : file(std::move(file)) {}

    DisplayValues Load() const;
    // Writes what this game changed since `base` (what it last read or wrote) over what is on
    // disk now, under the data files' lock, so another game's change to another setting stays;
    // without a base, every setting is this game's. A damaged file on disk is kept aside first.
    // The values now on disk, or none when the write failed (with a warning).
    std::optional<DisplayValues> Save(const DisplayValues& values,
                                      const std::optional<DisplayValues>& base = {}) const;

    static std::string Serialize(const DisplayValues& values);
    // False when the text is not a display file; `out` is then untouched.
    static bool Parse(const std::string& text, DisplayValues& out, std::string* why);

    const std::filesystem::path& Path() const { return file; }

  private:
    std::filesystem::path file;
};

}  // namespace lexora
