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
    bool Save(const DisplayValues& values) const;

    static std::string Serialize(const DisplayValues& values);
    // False when the text is not a display file; `out` is then untouched.
    static bool Parse(const std::string& text, DisplayValues& out, std::string* why);

    const std::filesystem::path& Path() const { return file; }

  private:
    std::filesystem::path file;
};

}  // namespace lexora
