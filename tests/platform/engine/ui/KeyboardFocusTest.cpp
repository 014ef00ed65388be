/*
 * Drives KeyboardFocus through an Engine with simulated keys, taps and frames, and checks which
 * element holds the focus, what gets clicked and when the ring shows. SetUp builds a full-screen
 * element and the focus; the tests add buttons, send keys and compare the focused path and the
 * recorded clicks. Of the helpers only Key runs a frame, so a test that changes elements without
 * sending a key ticks the engine itself before it reads the focus.
 */
#include "platform/engine/ui/KeyboardFocus.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/core/Engine.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "platform/engine/ui/Image.h"

namespace lexora {
namespace {

// A 720 x 1280 world; boxes are placed by their top-left corner in y-down units, as one reads.
class KeyboardFocusTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine.SetScreenSize({720, 1280});
        screen = &engine.CreateElement("Screen");
        Stretch(*screen);
        focus = &KeyboardFocus::Create(engine);
        engine.Tick(1.0f / 60);
    }

    static void Stretch(Element& e) {
        e.SetAnchors({0, 0}, {1, 1});
        e.SetSizeDelta({0, 0});
    }

    Element& Box(Element& parent, const std::string& name, float left, float top, float w,
                 float h) {
        Element& e = engine.CreateElement(name, &parent);
        e.SetAnchors({0, 0}, {0, 0});
        e.SetPivot({0, 0});
        e.SetSizeDelta({w, h});
        // Anchors and pivot are at the bottom left, so this places the lower edge in y-up units:
        // top 100 and height 60 give 1280 - 100 - 60 = 1120. The 1280 must match the height set in
        // SetUp.
        e.SetAnchoredPosition({left, 1280 - top - h});
        e.AddComponent<Image>().raycastTarget = true;
        return e;
    }

    Button& AddButton(Element& parent, const std::string& name, float left, float top) {
        Button& b = Box(parent, name, left, top, 100, 60).AddComponent<Button>();
        // The name is captured by value, as the parameter is gone by the time a click comes.
        // Appending it keeps the order of the clicks as well as their number.
        subs.push_back(b.OnClick().Subscribe([this, name] { clicks.push_back(name); }));
        return b;
    }

    std::string Focused() { return focus->FocusedPath(); }
    // Press and release fall in the same frame, and the tick after them lets the focus and its
    // ring catch up before the test looks. Key::Tab still means the type in the tests, since a
    // lookup before :: passes over functions.
    void Key(Key k, KeyMods mods = {}) {
        engine.Keys().Press(k, mods);
        engine.Keys().Release(k, mods);
        engine.Tick(1.0f / 60);
    }

    Engine engine;
    Element* screen = nullptr;
    KeyboardFocus* focus = nullptr;
    // Declared after the engine, so the subscriptions are destroyed before the engine whose
    // buttons they listen to.
    std::vector<Subscription> subs;
    std::vector<std::string> clicks;
};

TEST_F(KeyboardFocusTest, TabWalksTheTappableButtonsInReadingOrderAndWraps) {
    // Two rows, authored out of order; the second row's buttons are a little uneven.
    AddButton(*screen, "d", 400, 310);
    AddButton(*screen, "b", 400, 100);
    // Its top is 10 units lower than that of b, yet it comes first: 110 and 100 count as one row,
    // which is read from the left. The tops 300 and 310 of c and d make the second row.
    AddButton(*screen, "a", 50, 110);
    AddButton(*screen, "c", 50, 300);
    // The three buttons at x 250 must be skipped, each for a different reason: an inactive
    // element, the button's own flag, and the flag of a group on its element.
    AddButton(*screen, "hidden", 250, 100).GetElement().SetActive(false);
    AddButton(*screen, "off", 250, 200).interactable = false;
    AddButton(*screen, "faded", 250, 400);
    Element& fading = *screen->FindChild("faded");
    fading.AddComponent<CanvasGroup>().interactable = false;
    engine.Tick(1.0f / 60);

    std::vector<std::string> order;
    for (Component* c : focus->Stops()) order.push_back(c->GetElement().Name());
    EXPECT_EQ(order, (std::vector<std::string>{"a", "b", "c", "d"}));

    EXPECT_EQ(Focused(), "Screen/a");
    std::vector<std::string> walk;
    for (int i = 0; i < 4; ++i) {
        Key(Key::Tab);
        walk.push_back(Focused());
    }
    EXPECT_EQ(walk, (std::vector<std::string>{"Screen/b", "Screen/c", "Screen/d", "Screen/a"}));
    // With the first modifier set, Tab walks backwards, and from the first stop it wraps to the
    // last.
    Key(Key::Tab, {true, false, false});
    EXPECT_EQ(Focused(), "Screen/d");
    // Arrows go by place: up from d is b, left from b is a.
    Key(Key::Up);
    EXPECT_EQ(Focused(), "Screen/b");
    Key(Key::Left);
    EXPECT_EQ(Focused(), "Screen/a");
    Key(Key::Down);
    EXPECT_EQ(Focused(), "Screen/c");
}

TEST_F(KeyboardFocusTest, APopupOverTheFocusedButtonTakesTheFocusAndGivesItBackWhenItCloses) {
    AddButton(*screen, "first", 50, 100);
    AddButton(*screen, "second", 50, 300);
    Key(Key::Tab);
    EXPECT_EQ(Focused(), "Screen/second");

    // A popup: a full-screen blocker with its own buttons, drawn over the screen.
    Element& popup = engine.CreateElement("Popup");
    Stretch(popup);
    popup.AddComponent<Image>().raycastTarget = true;
    AddButton(popup, "ok", 300, 600);
    AddButton(popup, "cancel", 100, 600);
    engine.Tick(1.0f / 60);
    // The button at x 100 comes before the one at x 300 in the same row, although it was made
    // later.
    EXPECT_EQ(Focused(), "Popup/cancel");
    // The popup has two stops, so two Tabs come full circle. With the two buttons below still in
    // the walk, they would end on another stop.
    Key(Key::Tab);
    Key(Key::Tab);
    EXPECT_EQ(Focused(), "Popup/cancel");  // the screen below is out of reach

    popup.SetActive(false);
    engine.Tick(1.0f / 60);
    // The focus lands on the first stop in reading order, not on the one that held it before the
    // popup.
    EXPECT_EQ(Focused(), "Screen/first");
}

TEST_F(KeyboardFocusTest, EnterAndSpaceTapTheFocusedButtonThroughItsClick) {
    AddButton(*screen, "a", 50, 100);
    AddButton(*screen, "b", 300, 100);
    // No Tab comes before this, so the tap shows that the first button has the focus from the
    // start.
    Key(Key::Return);
    Key(Key::Tab);
    Key(Key::Space);
    // A held key's repeats tap nothing more.
    engine.Keys().Press(Key::Return);
    // The last argument marks the press as a repeat. Only the first press adds a click, which
    // makes the second "b" in the list below.
    engine.Keys().Press(Key::Return, {}, true);
    engine.Keys().Release(Key::Return);
    EXPECT_EQ(clicks, (std::vector<std::string>{"a", "b", "b"}));
    // Keys nobody needs are left for others.
    bool heard = false;
    auto fallback = engine.Keys().AddHandler(-1, [&](const KeyEvent& e) {
        heard = heard || e.key == Key::H;
        return true;
    });
    Key(Key::H);
    EXPECT_TRUE(heard);
}

TEST_F(KeyboardFocusTest, APreferredStopOfItsOwnIsFocusedFirstAndHearsTheKeysButTab) {
    AddButton(*screen, "pause", 600, 20);
    engine.Tick(1.0f / 60);
    EXPECT_EQ(Focused(), "Screen/pause");
    // The board comes once it is made, and takes the focus as it comes.
    Element& board = Box(*screen, "board", 60, 200, 600, 600);
    struct Board : Component {
        bool WantsPointer() const override { return true; }
    };
    Board& grid = board.AddComponent<Board>();
    std::vector<std::string> heard;
    // The board is no Button, so this call is what makes it a stop. The final true marks it as
    // preferred: it takes the focus from pause, which stands higher up and would come first in
    // reading order.
    Subscription stop = focus->AddStop(
        grid,
        [&](const KeyEvent& e) {
            // Releases are turned down before they are recorded, so each Key call leaves one
            // entry, not two.
            if (!e.down) return false;
            heard.push_back(KeyName(e.key));
            return e.key != Key::Escape;
        },
        true);
    engine.Tick(1.0f / 60);
    EXPECT_EQ(Focused(), "Screen/board");
    Key(Key::Left);
    Key(Key::Return);
    EXPECT_EQ(heard, (std::vector<std::string>{"Left", "Return"}));
    EXPECT_TRUE(clicks.empty());
    Key(Key::Tab);
    EXPECT_EQ(Focused(), "Screen/pause");
    Key(Key::Return);
    EXPECT_EQ(clicks, std::vector<std::string>{"pause"});
    Key(Key::Tab);
    EXPECT_EQ(Focused(), "Screen/board") << "still a stop, only taken once as it comes";
    Key(Key::Tab);

    // A stop that goes is no stop.
    stop.Reset();
    // Pause is the only stop left, so Tab wraps from it to itself.
    Key(Key::Tab);
    EXPECT_EQ(Focused(), "Screen/pause");
}

TEST_F(KeyboardFocusTest, TheRingShowsOverTheFocusedButtonOnlyWhileTheKeysAreInUse) {
    Button& a = AddButton(*screen, "a", 50, 100);
    engine.Tick(1.0f / 60);
    const Image* ring = focus->GetElement().GetComponent<Image>();
    EXPECT_FALSE(ring->Enabled());
    Key(Key::Tab);
    EXPECT_TRUE(ring->Enabled());
    const Rect box = focus->GetElement().GetRect();
    const Vector2 at = focus->GetElement().LocalToWorldPoint({box.x, box.y});
    // The button's pivot is its bottom-left corner, so its local origin is that corner. The ring
    // must start one padding outside it on both axes and be two paddings wider than the button.
    const Vector2 buttonAt = a.GetElement().LocalToWorldPoint({0, 0});
    EXPECT_FLOAT_EQ(at.x, buttonAt.x - focus->ringPadding);
    EXPECT_FLOAT_EQ(at.y, buttonAt.y - focus->ringPadding);
    EXPECT_FLOAT_EQ(box.width, 100 + 2 * focus->ringPadding);
    // Drawn over everything, even what was made after it.
    engine.CreateElement("Overlay");
    engine.Tick(1.0f / 60);
    EXPECT_EQ(engine.Root().Child(engine.Root().ChildCount() - 1), &focus->GetElement());
    // The point is left of the button, which starts at x 50, so nothing is clicked: using the
    // pointer at all is what hides the ring.
    engine.Input().Press({5, 5});
    engine.Input().Release({5, 5});
    engine.Tick(1.0f / 60);
    EXPECT_FALSE(ring->Enabled());
}

}  // namespace
}  // namespace lexora
