/*
 * Turns key names into Key values and back, and parses chords such as "ctrl+alt+F11". Letters and
 * digits bypass the table, since their Key value is their upper-case ASCII code; the other keys go
 * through a linear search of kNamed, which both directions share. ParseKeyChord strips modifiers
 * off the front and hands what is left to KeyFromName. Names that match nothing give Key::Unknown,
 * an empty string or nullopt.
 */
#include "platform/engine/core/Key.h"

#include <array>
#include <cctype>
#include <utility>

namespace lexora {
namespace {

struct Named {
    Key key;
    std::string_view name;
};

// The first entry of a key is its name; later ones are what else SDL calls it.
constexpr std::array kNamed{
    Named{Key::Backspace, "Backspace"},
    Named{Key::Tab, "Tab"},
    Named{Key::Return, "Return"},
    Named{Key::Return, "Keypad Enter"},
    Named{Key::Return, "Return2"},
    Named{Key::Escape, "Escape"},
    Named{Key::Space, "Space"},
    Named{Key::Left, "Left"},
    Named{Key::Right, "Right"},
    Named{Key::Up, "Up"},
    Named{Key::Down, "Down"},
    Named{Key::Home, "Home"},
    Named{Key::End, "End"},
    Named{Key::PageUp, "PageUp"},
    Named{Key::PageDown, "PageDown"},
    Named{Key::Insert, "Insert"},
    Named{Key::Delete, "Delete"},
    Named{Key::F1, "F1"},
    Named{Key::F2, "F2"},
    Named{Key::F3, "F3"},
    Named{Key::F4, "F4"},
    Named{Key::F5, "F5"},
    Named{Key::F6, "F6"},
    Named{Key::F7, "F7"},
    Named{Key::F8, "F8"},
    Named{Key::F9, "F9"},
    Named{Key::F10, "F10"},
    Named{Key::F11, "F11"},
    Named{Key::F12, "F12"},
    Named{Key::Back, "AC Back"},
};

// Compares byte by byte. The casts to unsigned char are needed because tolower is undefined for
// negative values, which a plain char above 0x7F can be.
bool SameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

}  // namespace

Key KeyFromName(std::string_view name) {
    if (name.size() == 1) {
        const auto c =
            static_cast<unsigned char>(std::toupper(static_cast<unsigned char>(name[0])));
        // The enum names just a few letters and digits, but its fixed underlying type lets it hold
        // the rest: "b" becomes 'B', so 66.
        if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return static_cast<Key>(c);
        if (c == ' ') return Key::Space;
    }
    for (const Named& n : kNamed)
        if (SameIgnoringCase(n.name, name)) return n.key;
    return Key::Unknown;
}

std::string KeyName(Key key) {
    const auto code = static_cast<std::int32_t>(key);
    if ((code >= 'A' && code <= 'Z') || (code >= '0' && code <= '9'))
        return std::string(1, static_cast<char>(code));
    // Stops at the first match, so Key::Return gives "Return" and not "Keypad Enter". The order of
    // the table matters here.
    for (const Named& n : kNamed)
        if (n.key == key) return std::string(n.name);
    return {};
}

std::optional<KeyChord> ParseKeyChord(std::string_view text) {
    KeyChord chord;
    // A lone "+" is no chord; "shift++" neither: the key is what follows the last '+'.
    while (true) {
        const size_t plus = text.find('+');
        // A '+' at the very end is left in the text, so it fails as a key name below. "shift+Tab"
        // takes "shift" off and leaves "Tab"; "+A" has an empty modifier and is refused.
        if (plus == std::string_view::npos || plus + 1 == text.size()) break;
        const std::string_view mod = text.substr(0, plus);
        if (SameIgnoringCase(mod, "shift"))
            chord.mods.shift = true;
        else if (SameIgnoringCase(mod, "ctrl") || SameIgnoringCase(mod, "control"))
            chord.mods.ctrl = true;
        else if (SameIgnoringCase(mod, "alt"))
            chord.mods.alt = true;
        else
            return std::nullopt;
        text.remove_prefix(plus + 1);
    }
    chord.key = KeyFromName(text);
    if (chord.key == Key::Unknown) return std::nullopt;
    return chord;
}

}  // namespace lexora
