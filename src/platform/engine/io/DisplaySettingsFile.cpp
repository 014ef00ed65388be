/*
 * Turns the display settings into JSON and back, and merges them with what another running game
 * may have saved. Parse is the one gate for text from disk: Load falls back to defaults when it
 * refuses, and Save uses it on the current file before merging into it. Serialize writes the form
 * that Parse accepts.
 */
#include "platform/engine/io/DisplaySettingsFile.h"

#include <nlohmann/json.hpp>

#include "platform/engine/core/Log.h"
#include "platform/engine/io/AtomicFile.h"
#include "platform/engine/io/SharedFile.h"

namespace lexora {
namespace {

using nlohmann::json;

// Shared by every setting stored as a name. True means absent or valid, false means present but
// wrong, and only a valid name changes out.
template <NamedEnum E>
bool ReadName(const json& j, const char* key, E& out, std::string* why) {
    const auto it = j.find(key);
    if (it == j.end()) return true;  // an older file without it keeps the default
    if (!it->is_string()) {
        *why = std::string(key) + ": not a name";
        return false;
    }
    const auto value = EnumFromName<E>(it->get<std::string>());
    if (!value) {
        *why = std::string(key) + ": no such value \"" + it->get<std::string>() + "\"";
        return false;
    }
    out = *value;
    return true;
}

bool ReadFlag(const json& j, const char* key, bool& out, std::string* why) {
    const auto it = j.find(key);
    if (it == j.end()) return true;
    if (!it->is_boolean()) {
        *why = std::string(key) + ": not true or false";
        return false;
    }
    out = it->get<bool>();
    return true;
}

}  // namespace

std::string DisplaySettingsFile::Serialize(const DisplayValues& v) {
    json j = {{"textSize", NameOf(v.textSize)},
              {"theme", NameOf(v.theme)},
              {"reducedMotion", v.reducedMotion},
              {"fullscreen", v.fullscreen}};
    // Left out when there is no placement, which Parse reads back as none.
    if (v.window)
        j["window"] = {{"x", v.window->x},
                       {"y", v.window->y},
                       {"width", v.window->width},
                       {"height", v.window->height}};
    return j.dump(1) + "\n";
}

bool DisplaySettingsFile::Parse(const std::string& text, DisplayValues& out, std::string* why) {
    std::string reason;
    // The last argument turns exceptions off; bad text comes back as a discarded value.
    const json j = json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        if (why) *why = "not a JSON object";
        return false;
    }
    DisplayValues v;
    // The chain stops at the first fault, so reason describes that one.
    bool ok = ReadName(j, "textSize", v.textSize, &reason) &&
              ReadName(j, "theme", v.theme, &reason) &&
              ReadFlag(j, "reducedMotion", v.reducedMotion, &reason) &&
              ReadFlag(j, "fullscreen", v.fullscreen, &reason);
    if (ok && j.contains("window")) {
        const json& w = j["window"];
        // Takes whole numbers from least to 100000. It reads a long long and checks the range
        // before narrowing, so 5000000000 is refused and not cut down to some other int. A width
        // of 0 is refused, an x of -80 is fine, as a window may start left of the main screen.
        auto number = [&](const char* key, int& to, int least) {
            if (!w.is_object() || !w.contains(key) || !w[key].is_number_integer()) return false;
            const auto n = w[key].get<long long>();
            if (n < least || n > 100000) return false;
            to = static_cast<int>(n);
            return true;
        };
        // Filled apart from v, so the window is taken with all four numbers or not at all.
        WindowPlacement p;
        if (number("x", p.x, -100000) && number("y", p.y, -100000) && number("width", p.width, 1) &&
            number("height", p.height, 1))
            v.window = p;
        else
            ok = false, reason = "window: not a place and size";
    }
    if (!ok) {
        if (why) *why = reason;
        return false;
    }
    // The only write to out, reached once every field has passed.
    out = v;
    return true;
}

DisplayValues DisplaySettingsFile::Load() const {
    const FileRead read = ReadRegularFile(file, kMaxFileBytes);
    DisplayValues values;
    if (read.status == FileRead::Status::Missing) return values;
    // Holds the read's own error, such as too large; Parse replaces it when the text is at fault.
    std::string why = read.error;
    if (read.Ok() && Parse(read.text, values, &why)) return values;
    Log::Warning("[DisplaySettings] " + file.string() + " is damaged (" + why +
                 "); using the default display settings");
    return DisplayValues{};
}

std::optional<DisplayValues> DisplaySettingsFile::Save(
    const DisplayValues& values, const std::optional<DisplayValues>& base) const {
    // The whole of this game's values, which stand when there is no base or no readable file to
    // merge with. The callback below may replace them.
    DisplayValues written = values;
    const SharedFile shared(file, kMaxFileBytes);
    std::string error;
    const bool ok = shared.Update(
        [&](const FileRead& onDisk) -> std::optional<std::string> {
            DisplayValues disk;
            std::string why;
            if (onDisk.Ok() && !Parse(onDisk.text, disk, &why)) {
                std::string keepError;
                // Copied away before the update overwrites the damaged text.
                SharedFile::KeepAside(file, onDisk.text, &keepError);
                disk = DisplayValues{};
            } else if (!onDisk.Ok()) {
                disk = DisplayValues{};
            }
            // Three-way merge. Say base has reducedMotion and fullscreen false, this game turned
            // on reducedMotion, and the disk has fullscreen true: written starts as the disk's,
            // takes only reducedMotion from here, and ends with both true.
            if (base && onDisk.Ok()) {
                // Ours where this game changed it, the disk's everywhere else.
                written = disk;
                if (values.textSize != base->textSize) written.textSize = values.textSize;
                if (values.theme != base->theme) written.theme = values.theme;
                if (values.reducedMotion != base->reducedMotion)
                    written.reducedMotion = values.reducedMotion;
                if (values.fullscreen != base->fullscreen) written.fullscreen = values.fullscreen;
                // Compares optionals, so a placement that was added or dropped counts as a change
                // too.
                if (values.window != base->window) written.window = values.window;
            }
            return Serialize(written);
        },
        &error);
    if (ok) return written;
    Log::Warning("[DisplaySettings] Cannot save " + file.string() + ": " + error);
    return std::nullopt;
}

}  // namespace lexora
