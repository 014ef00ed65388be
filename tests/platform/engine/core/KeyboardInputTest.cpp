/*
 * Follows the keyboard from text to action. KeyFromName and KeyName translate between names and
 * keys, and ParseKeyChord adds modifiers in front. The engine's keyboard input then offers each
 * press and release to its handlers, highest priority first, until one returns true. It also works
 * with the pointer input: an Escape nobody takes becomes the back key there, and a pointer press
 * ends keyboard use.
 */
#include "platform/engine/core/KeyboardInput.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/core/Engine.h"

namespace lexora {
namespace {

TEST(KeyTest, NamesReadAsSdlWritesThemIgnoringCase) {
    // Several names may read as one key, so the way back gives the canonical name and not the text
    // that was read: "Keypad Enter" gives Key::Return, which is written "Return".
    struct Case {
        const char* name;
        Key key;
        const char* canonical;
    };
    for (const Case& c : std::vector<Case>{{"Tab", Key::Tab, "Tab"},
                                           {"return", Key::Return, "Return"},
                                           {"Keypad Enter", Key::Return, "Return"},
                                           {"space", Key::Space, "Space"},
                                           {"Left", Key::Left, "Left"},
                                           {"PAGEDOWN", Key::PageDown, "PageDown"},
                                           {"F11", Key::F11, "F11"},
                                           {"h", Key::H, "H"},
                                           {"7", static_cast<Key>('7'), "7"},
                                           {"Escape", Key::Escape, "Escape"}}) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(KeyFromName(c.name), c.key);
        EXPECT_EQ(KeyName(c.key), c.canonical);
    }
    // The whole name has to match, so "Tabs" is not Tab with a tail, and a modifier on its own is
    // no key.
    for (const char* unknown : {"", "Tabs", "F13", "Ü", "Left Shift", "shift"})
        EXPECT_EQ(KeyFromName(unknown), Key::Unknown) << unknown;
}

TEST(KeyTest, ChordsTakeModifiersBeforeTheKey) {
    const auto tab = ParseKeyChord("shift+Tab");
    ASSERT_TRUE(tab);
    EXPECT_EQ(tab->key, Key::Tab);
    // The first flag is shift; the other two are ctrl and alt, as the next chord shows.
    EXPECT_EQ(tab->mods, (KeyMods{true, false, false}));
    const auto f = ParseKeyChord("Ctrl+alt+F11");
    ASSERT_TRUE(f);
    EXPECT_EQ(f->mods, (KeyMods{false, true, true}));
    EXPECT_EQ(ParseKeyChord("Left")->mods, KeyMods{});
    // The last part must be a key and each part before it a known modifier: "shift+" has no key,
    // "super" is no modifier and "Tab+shift" has the two the wrong way round.
    for (const char* bad : {"", "+", "shift+", "super+Tab", "shift+Nope", "Tab+shift"})
        EXPECT_FALSE(ParseKeyChord(bad)) << bad;
}

TEST(KeyboardInputTest, HandlersHearByPriorityAndTheFirstTakerEndsTheWalk) {
    Engine engine;
    std::vector<std::string> heard;
    // Added first but heard last, so priority decides and not the order of adding. The token has
    // to be kept, since dropping it removes the handler.
    auto low = engine.Keys().AddHandler(0, [&](const KeyEvent& e) {
        heard.push_back("low " + KeyName(e.key) + (e.down ? " down" : " up"));
        return true;
    });
    auto high = engine.Keys().AddHandler(10, [&](const KeyEvent& e) {
        heard.push_back("high " + KeyName(e.key));
        return e.key == Key::Tab;  // takes Tab only
    });
    engine.Keys().Press(Key::Tab);
    engine.Keys().Press(Key::H);
    // The key counts as down even though a handler took its press.
    EXPECT_TRUE(engine.Keys().IsDown(Key::Tab));
    engine.Keys().Release(Key::H);
    EXPECT_FALSE(engine.Keys().IsDown(Key::H));
    EXPECT_EQ(heard,
              (std::vector<std::string>{"high Tab", "high H", "low H down", "high H", "low H up"}));
    heard.clear();
    high.Reset();
    engine.Keys().Press(Key::Tab);
    EXPECT_EQ(heard, std::vector<std::string>{"low Tab down"});
}

TEST(KeyboardInputTest, EscapeNobodyTakesIsTheBackKeyWhenItComesUp) {
    Engine engine;
    engine.Keys().Press(Key::Escape);
    EXPECT_FALSE(engine.Input().BackKeyReleasedThisFrame());
    engine.Keys().Release(Key::Escape);
    EXPECT_TRUE(engine.Input().BackKeyReleasedThisFrame());
    engine.Tick(1.0f / 60);
    EXPECT_FALSE(engine.Input().BackKeyReleasedThisFrame());

    // Taken on the way down: its release is no back key, and a release alone is none either.
    bool take = true;
    // The lambda reads take by reference, so the test can switch it off later without dropping the
    // handler.
    auto h = engine.Keys().AddHandler(
        0, [&](const KeyEvent& e) { return take && e.key == Key::Escape && e.down; });
    engine.Keys().Press(Key::Escape);
    engine.Keys().Release(Key::Escape);
    EXPECT_FALSE(engine.Input().BackKeyReleasedThisFrame());
    take = false;
    // The pair before this is complete, so this release has no press of its own and must not count
    // as the back key.
    engine.Keys().Release(Key::Escape);
    EXPECT_FALSE(engine.Input().BackKeyReleasedThisFrame());
    engine.Keys().Press(Key::Escape);
    engine.Keys().Release(Key::Escape);
    EXPECT_TRUE(engine.Input().BackKeyReleasedThisFrame());
}

TEST(KeyboardInputTest, APointerPressEndsKeyboardUse) {
    Engine engine;
    EXPECT_FALSE(engine.Keys().KeyboardInUse());
    engine.Keys().Press(Key::Tab);
    EXPECT_TRUE(engine.Keys().KeyboardInUse());
    // The scene is empty and the press hits nothing, yet it still ends keyboard use.
    engine.Input().Press({10, 10});
    EXPECT_FALSE(engine.Keys().KeyboardInUse());
}

}  // namespace
}  // namespace lexora
