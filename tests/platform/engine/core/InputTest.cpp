/*
 * Drives the engine's pointer input with Press, Move and Release at fixed points and counts what
 * reaches the components. Box builds the elements, and its Image makes them raycast targets; Pad
 * counts the events it gets, while Button turns clicks into a signal. A press goes to the topmost
 * target, climbs to the nearest element that handles it and stays with that element until the
 * release, unless a long enough move hands it to an ancestor as a drag.
 */
#include <gtest/gtest.h>

#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/ui/Image.h"

namespace lexora {
namespace {

// Counts pointer traffic; optionally takes drags like a scroll view.
struct Pad : Component {
    // Picks one of two roles: false takes presses and clicks, true takes drags only. A test sets
    // it before the first press.
    bool drags = false;
    int down = 0, up = 0, clicks = 0, beginDrag = 0, drag = 0, endDrag = 0;
    bool WantsPointer() const override { return !drags; }
    bool WantsDrag() const override { return drags; }
    void OnPointerDown(const PointerEventData&) override { ++down; }
    void OnPointerUp(const PointerEventData&) override { ++up; }
    void OnPointerClick(const PointerEventData&) override { ++clicks; }
    void OnBeginDrag(const PointerEventData&) override { ++beginDrag; }
    void OnDrag(const PointerEventData&) override { ++drag; }
    void OnEndDrag(const PointerEventData&) override { ++endDrag; }
};

// A 100 x 100 box with its lower-left corner at (x, y) in world space.
Element& Box(Engine& engine, Element* parent, const char* name, float x, float y,
             bool target = true) {
    Element& e = engine.CreateElement(name, parent);
    // With anchors and pivot at zero, the position is the offset between the lower-left corners of
    // box and parent. It equals world space here because the parents used all sit at the origin.
    e.SetAnchors({0, 0}, {0, 0});
    e.SetPivot({0, 0});
    e.SetSizeDelta({100, 100});
    e.SetAnchoredPosition({x, y});
    if (target) e.AddComponent<Image>().raycastTarget = true;
    return e;
}

TEST(InputTest, PressBubblesToTheNearestHandlerWhichKeepsTheCapture) {
    Engine engine;
    // The panel gets no Image, so the ray hits the icon and the press has to climb to the Pad on
    // the parent.
    Element& panel = Box(engine, nullptr, "panel", 0, 0, false);
    Pad& pad = panel.AddComponent<Pad>();
    Element& icon = Box(engine, &panel, "icon", 0, 0);  // decorative child, a raycast target
    (void)icon;
    engine.Input().Press({50, 50});
    EXPECT_EQ(pad.down, 1);
    engine.Input().Move({500, 500});  // far outside
    engine.Input().Release({500, 500});
    EXPECT_EQ(pad.up, 1) << "the pressed element gets the release even outside itself";
    EXPECT_EQ(pad.clicks, 0) << "no click when released elsewhere";
    engine.Input().Press({50, 50});
    // The release is 10 right and 5 up from the press but still over the same box, which is enough
    // for a click.
    engine.Input().Release({60, 55});
    EXPECT_EQ(pad.clicks, 1);
}

TEST(InputTest, APressWithoutAReleaseEndsTheOldPressWithoutAClick) {
    Engine engine;
    Pad& pad = Box(engine, nullptr, "pad", 0, 0).AddComponent<Pad>();
    engine.Input().Press({50, 50});
    engine.Input().Press({500, 500});  // the release of the first press was lost
    engine.Input().Release({500, 500});
    // The second press hits no box, so down stays at 1, and the first press still gets exactly one
    // release.
    EXPECT_EQ(pad.down, 1);
    EXPECT_EQ(pad.up, 1);
    EXPECT_EQ(pad.clicks, 0);
}

TEST(InputTest, TopMostTargetWinsAndCanvasGroupsCanLetThePointerThrough) {
    Engine engine;
    Element& below = Box(engine, nullptr, "below", 0, 0);
    Pad& low = below.AddComponent<Pad>();
    Element& above = Box(engine, nullptr, "above", 50, 50);
    Pad& high = above.AddComponent<Pad>();
    // The boxes span 0 to 100 and 50 to 150 on both axes, so (75, 75) lies in both and (25, 25)
    // only in the lower one.
    EXPECT_EQ(engine.Input().Raycast({75, 75}), &above) << "the later sibling is drawn on top";
    EXPECT_EQ(engine.Input().Raycast({25, 25}), &below);
    above.AddComponent<CanvasGroup>().blocksRaycasts = false;
    engine.Input().Press({75, 75});
    engine.Input().Release({75, 75});
    EXPECT_EQ(high.clicks, 0);
    EXPECT_EQ(low.clicks, 1);
    above.SetActive(false);
    EXPECT_EQ(engine.Input().Raycast({120, 120}), nullptr);
}

TEST(InputTest, PastTheDragThresholdTheScrollViewTakesTheDragAndTheClickIsOff) {
    Engine engine;
    Element& scroll = Box(engine, nullptr, "scroll", 0, 0, false);
    scroll.SetSizeDelta({400, 400});
    Pad& scroller = scroll.AddComponent<Pad>();
    scroller.drags = true;
    Element& item = Box(engine, &scroll, "item", 0, 0);
    Button& button = item.AddComponent<Button>();
    int clicks = 0;
    Subscription s = button.OnClick().Subscribe([&] { ++clicks; });

    engine.Input().dragThreshold = 10;
    engine.Input().Press({50, 50});
    // 5 right and 2 up is a distance of about 5.4, below the threshold of 10, so the press stays
    // with the button.
    engine.Input().Move({55, 52});  // within the threshold
    engine.Input().Release({55, 52});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(scroller.beginDrag, 0);

    engine.Input().Press({50, 50});
    // 15 up passes the threshold. This one move brings both the begin and the first drag event,
    // and the next move brings the second, hence a drag count of 2.
    engine.Input().Move({50, 65});
    engine.Input().Move({50, 80});
    engine.Input().Release({50, 80});
    EXPECT_EQ(clicks, 1) << "a drag is not a click";
    EXPECT_EQ(scroller.beginDrag, 1);
    EXPECT_EQ(scroller.drag, 2);
    EXPECT_EQ(scroller.endDrag, 1);
}

TEST(InputTest, ButtonsRespectInteractableAndTheBackKeyLastsOneFrame) {
    Engine engine;
    Element& e = Box(engine, nullptr, "b", 0, 0);
    Button& button = e.AddComponent<Button>();
    int clicks = 0;
    Subscription s = button.OnClick().Subscribe([&] { ++clicks; });
    CanvasGroup& group = e.AddComponent<CanvasGroup>();
    // The group's flag and the button's own are switched off one at a time, with the other left
    // on, to show that either alone stops the click.
    group.interactable = false;
    button.Click();
    group.interactable = true;
    button.interactable = false;
    button.Click();
    EXPECT_EQ(clicks, 0);
    button.interactable = true;
    button.Click();
    EXPECT_EQ(clicks, 1);
    s.Reset();
    button.Click();
    EXPECT_EQ(clicks, 1) << "an unsubscribed listener is not called";

    engine.Input().BackKey();
    EXPECT_TRUE(engine.Input().BackKeyReleasedThisFrame());
    engine.Tick(0.016f);
    EXPECT_FALSE(engine.Input().BackKeyReleasedThisFrame());
}

}  // namespace
}  // namespace lexora
