// The keys of a keyboard, named as SDL names them ("Tab", "Return", "Space", "Left", "F11",
// "A"), so the window, the automation session and the game speak of a key the same way. Letters
// and digits are their upper-case ASCII codes; the rest have names of their own.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace lexora {

enum class Key : std::int32_t {
    Unknown = 0,
    Backspace = 8,
    Tab = 9,
    Return = 13,
    Escape = 27,
    Space = 32,
    Num0 = '0',
    Num9 = '9',
    A = 'A',
    H = 'H',
    P = 'P',
    Z = 'Z',
    Left = 256,
    Right,
    Up,
    Down,
    Home,
    End,
    PageUp,
    PageDown,
    Insert,
    Delete,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    Back,  // Android's back button ("AC Back")
};

// Modifier keys held with a key.
struct KeyMods {
    bool shift = false;
    bool ctrl = false;
    bool alt = false;
    bool operator==(const KeyMods&) const = default;
};

// A key going down (again, while held, when `repeat`) or coming up.
struct KeyEvent {
    Key key = Key::Unknown;
    KeyMods mods;
    bool down = true;
    bool repeat = false;
};

// The key an SDL key name stands for, ignoring case ("space", "Keypad Enter" is Return);
// Unknown for a name of no key we use.
Key KeyFromName(std::string_view name);
// The SDL name of a key ("Return", "Left", "H"); "" for Unknown.
std::string KeyName(Key key);

// "shift+Tab", "ctrl+alt+F11", "Left": the key and the modifiers before it; nothing when a part
// names no key or no modifier.
struct KeyChord {
    Key key = Key::Unknown;
    KeyMods mods;
};
std::optional<KeyChord> ParseKeyChord(std::string_view text);

}  // namespace lexora
