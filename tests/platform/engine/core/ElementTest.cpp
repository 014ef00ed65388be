/*
 * Exercises the element tree: layout from anchors and pivots, conversion between local, world and
 * screen points, lookup, active state, sibling order, copying and destruction. The tests build
 * small trees in an engine of their own and read the results straight from the elements. Where a
 * test depends on the end of a frame, as with destruction, it ticks the engine once before looking
 * again. Holder is a component with weak references, used to see where they point after a copy or
 * a destruction.
 */
#include <gtest/gtest.h>

#include "platform/engine/EngineComponents.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/ui/Image.h"

namespace lexora {
namespace {

// One layout: five inputs set on a child and the two results expected of it. The parent is 400 x
// 200 with its pivot in the centre, so its own space runs from (-200, -100) to (200, 100), y up.
struct PlacementCase {
    const char* what;
    Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    Rect expectedRect;         // local rect, origin at the pivot
    Vector2 expectedLocalPos;  // pivot in the parent's space (parent: 400 x 200, pivot centre)
};

class PlacementTest : public ::testing::TestWithParam<PlacementCase> {};

// Size is the anchors' span of the parent plus sizeDelta, the rect starts at minus pivot times
// size, and the position is the anchor point plus anchoredPosition. For the stretch with margins,
// 400 - 40 by 200 - 20 gives 360 x 180, starting at (-180, -90). For the top-left case the anchor
// point is (-200, 100), and adding (5, -5) gives (-195, 95).
TEST_P(PlacementTest, RectAndPositionFollowAnchorsPivotAndSize) {
    const PlacementCase& c = GetParam();
    Engine engine;
    Element& parent = engine.CreateElement("parent");
    parent.SetSizeDelta({400, 200});
    Element& e = parent.CreateChild("e");
    e.SetAnchors(c.anchorMin, c.anchorMax);
    e.SetPivot(c.pivot);
    e.SetAnchoredPosition(c.anchoredPosition);
    e.SetSizeDelta(c.sizeDelta);
    EXPECT_EQ(e.GetRect(), c.expectedRect) << c.what;
    EXPECT_EQ(e.LocalPosition(), c.expectedLocalPos) << c.what;
}

// The values follow the field order of PlacementCase. Tests are named by index because GoogleTest
// allows no spaces or punctuation in such names, and the descriptions contain both; they appear in
// failure messages instead. In the last case the anchors span the width only, so the width is 400
// - 20 = 380 while the height is sizeDelta's 60.
INSTANTIATE_TEST_SUITE_P(Cases, PlacementTest,
                         ::testing::Values(PlacementCase{"centred point anchor",
                                                         {0.5f, 0.5f},
                                                         {0.5f, 0.5f},
                                                         {0.5f, 0.5f},
                                                         {10, 20},
                                                         {100, 50},
                                                         {-50, -25, 100, 50},
                                                         {10, 20}},
                                           PlacementCase{"stretched, zero offsets",
                                                         {0, 0},
                                                         {1, 1},
                                                         {0.5f, 0.5f},
                                                         {0, 0},
                                                         {0, 0},
                                                         {-200, -100, 400, 200},
                                                         {0, 0}},
                                           PlacementCase{"stretched with margins",
                                                         {0, 0},
                                                         {1, 1},
                                                         {0.5f, 0.5f},
                                                         {0, 0},
                                                         {-40, -20},
                                                         {-180, -90, 360, 180},
                                                         {0, 0}},
                                           PlacementCase{"top-left anchor, top-left pivot",
                                                         {0, 1},
                                                         {0, 1},
                                                         {0, 1},
                                                         {5, -5},
                                                         {50, 30},
                                                         {0, -30, 50, 30},
                                                         {-195, 95}},
                                           PlacementCase{"bottom-right anchor, pivot at its corner",
                                                         {1, 0},
                                                         {1, 0},
                                                         {1, 0},
                                                         {0, 0},
                                                         {80, 40},
                                                         {-80, 0, 80, 40},
                                                         {200, -100}},
                                           PlacementCase{"horizontal stretch, top edge",
                                                         {0, 1},
                                                         {1, 1},
                                                         {0.5f, 1},
                                                         {0, -10},
                                                         {-20, 60},
                                                         {-190, -60, 380, 60},
                                                         {0, 90}}),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

TEST(ElementTest, WorldAndLocalPointsRoundTripThroughScaleAndRotation) {
    Engine engine;
    engine.SetScreenSize({1000, 2000});
    Element& a = engine.CreateElement("a");
    // Anchored to the lower-left corner, where world coordinates start, a has its anchored
    // position as its world position.
    a.SetAnchors({0, 0}, {0, 0});
    a.SetAnchoredPosition({500, 1000});
    a.SetLocalScale({2, 2, 1});
    Element& b = a.CreateChild("b");
    b.SetAnchoredPosition({10, 0});
    b.SetRotation(90);
    // b's pivot sits 20 px right of a's in world space; its local x axis points up.
    EXPECT_NEAR(b.WorldPosition().x, 520, 1e-3);
    EXPECT_NEAR(b.WorldPosition().y, 1000, 1e-3);
    // The point (5, 0) is first turned by 90 degrees to (0, 5), then doubled by a's scale to (0,
    // 10), and added to b's pivot at (520, 1000).
    const Vector2 w = b.LocalToWorldPoint({5, 0});
    EXPECT_NEAR(w.x, 520, 1e-3);
    EXPECT_NEAR(w.y, 1010, 1e-3);
    const Vector2 back = b.WorldToLocalPoint(w);
    EXPECT_NEAR(back.x, 5, 1e-3);
    EXPECT_NEAR(back.y, 0, 1e-3);
    // The setter has to undo the parent's transform: 100 px right of and 100 px below a in world
    // space is (50, -50) in a's space, because of the scale of 2.
    b.SetWorldPosition({600, 900});
    EXPECT_NEAR(b.WorldPosition().x, 600, 1e-3);
    EXPECT_NEAR(b.WorldPosition().y, 900, 1e-3);
}

TEST(ElementTest, CanvasScalesByWidthOrHeightMatchAndMapsScreenPoints) {
    struct Case {
        Vector2 screen;
        float match;
        float scale;
    };
    // The scales follow from a reference size of 720 x 1280. A 1440 x 1280 screen is 2 times as
    // wide and 1 time as high, so match 0 gives 2, match 1 gives 1, and 0.5 gives the geometric
    // mean, the square root of 2, rather than the average 1.5.
    for (const Case c :
         {Case{{720, 1280}, 0, 1}, Case{{1440, 1280}, 0, 2}, Case{{1440, 1280}, 1, 1},
          Case{{1440, 2560}, 0.5f, 2}, Case{{1440, 1280}, 0.5f, std::sqrt(2.0f)}}) {
        Engine engine;
        engine.SetScreenSize(c.screen);
        Element& root = engine.CreateElement("Canvas");
        Canvas& canvas = root.AddComponent<Canvas>();
        canvas.matchWidthOrHeight = c.match;
        // The match value is set before the tick, so this frame's layout already uses it.
        engine.Tick(0.016f);
        EXPECT_NEAR(canvas.ScaleFactor(), c.scale, 1e-4);
        // The root is measured in canvas units, so its width times the scale fills the screen: 720
        // * 2 = 1440 in the second case.
        EXPECT_NEAR(root.Size().x * c.scale, c.screen.x, 1e-2);
        // The window's top-left corner is the canvas's upper-left, y up from its centre.
        const Vector2 topLeft = canvas.ScreenToCanvas({0, 0});
        EXPECT_NEAR(topLeft.x, -root.Size().x / 2, 1e-2);
        EXPECT_NEAR(topLeft.y, root.Size().y / 2, 1e-2);
        // Canvas coordinates start at the centre, window coordinates at the top-left corner, so
        // the canvas origin lands on half the screen size.
        const Vector2 screen = canvas.CanvasToScreen({0, 0});
        EXPECT_NEAR(screen.x, c.screen.x / 2, 1e-2);
        EXPECT_NEAR(screen.y, c.screen.y / 2, 1e-2);
    }
}

// FindChild compares the full name, case included, among direct children; Find walks a path
// separated by slashes. The path given to Find starts below the element it is called on, while
// Path() begins with the root's own name, so the two are not interchangeable when called on the
// root.
TEST(ElementTest, FindsChildrenByExactNameAndPath) {
    Engine engine;
    Element& root = engine.CreateElement("Root");
    Element& inBox = root.CreateChild("InBox");
    Element& title = inBox.CreateChild("Title_Level");
    root.CreateChild("InBox2");
    EXPECT_EQ(root.FindChild("InBox"), &inBox);
    EXPECT_EQ(root.FindChild("inbox"), nullptr);
    EXPECT_EQ(root.FindChild("Title_Level"), nullptr) << "only direct children";
    EXPECT_EQ(root.Find("InBox/Title_Level"), &title);
    EXPECT_EQ(root.Find("InBox/Missing"), nullptr);
    EXPECT_EQ(title.Path(), "Root/InBox/Title_Level");
}

TEST(ElementTest, ActiveInHierarchyFollowsAncestors) {
    Engine engine;
    Element& a = engine.CreateElement("a");
    Element& b = a.CreateChild("b");
    Element& c = b.CreateChild("c");
    a.SetActive(false);
    EXPECT_FALSE(c.ActiveInHierarchy());
    EXPECT_TRUE(c.ActiveSelf());
    // Switching c off itself while a is off separates the two causes: when a comes back, b is
    // active again but c stays off through its own flag.
    c.SetActive(false);
    a.SetActive(true);
    EXPECT_TRUE(b.ActiveInHierarchy());
    EXPECT_FALSE(c.ActiveInHierarchy());
    // Moving an active element under an inactive parent makes it inactive in the hierarchy.
    Element& off = engine.CreateElement("off");
    off.SetActive(false);
    // SetParent moves b out of a's child list and into the new parent's, so a ends up with no
    // children.
    b.SetParent(off);
    EXPECT_FALSE(b.ActiveInHierarchy());
    EXPECT_EQ(off.Child(0), &b);
    EXPECT_EQ(a.ChildCount(), 0u);
}

TEST(ElementTest, SiblingOrderCanBeChanged) {
    Engine engine;
    Element& p = engine.CreateElement("p");
    Element& x = p.CreateChild("x");
    Element& y = p.CreateChild("y");
    Element& z = p.CreateChild("z");
    // The order goes from x y z to z x y, and after the next move to z y x, which leaves y at
    // index 1.
    z.SetAsFirstSibling();
    EXPECT_EQ(p.Child(0), &z);
    x.SetAsLastSibling();
    EXPECT_EQ(p.Child(2), &x);
    EXPECT_EQ(y.GetSiblingIndex(), 1u);
}

// A component with a reference into its own subtree and one outside it.
struct Holder final : Component {
    static constexpr std::string_view kTypeName = "Holder";
    WeakRef<Element> inside;
    WeakRef<Element> outside;
    WeakRef<Image> image;
    int value = 0;
    // Copying goes through this list, and it is also where a reference is offered for remapping,
    // so a new member has to be added here to reach a copy.
    void Fields(Archive& ar) override {
        Field(ar, "inside", inside);
        Field(ar, "outside", outside);
        Field(ar, "image", image);
        Field(ar, "value", value);
    }
};

TEST(ElementTest, InstantiateDeepCopiesAndRemapsReferencesIntoTheCopy) {
    Engine engine;
    RegisterEngineComponents(engine.Registry());
    // Holder is local to these tests and not among the engine's components, so it is registered
    // separately before anything is instantiated.
    engine.Registry().Register<Holder>();
    Element& elsewhere = engine.CreateElement("elsewhere");
    Element& tmpl = engine.CreateElement("template");
    // The template is switched off so that the copy's own flag can be compared with it; the host
    // it is copied under is active.
    tmpl.SetActive(false);
    tmpl.SetSizeDelta({33, 44});
    Element& label = tmpl.CreateChild("label");
    Image& img = label.AddComponent<Image>();
    img.color = {1, 0, 0, 1};
    Holder& h = tmpl.AddComponent<Holder>();
    h.inside = &label;
    h.outside = &elsewhere;
    h.image = &img;
    h.value = 7;

    Element& host = engine.CreateElement("host");
    Element& copy = engine.Instantiate(tmpl, &host);
    EXPECT_EQ(copy.Parent(), &host);
    EXPECT_EQ(copy.Name(), "template");
    EXPECT_FALSE(copy.ActiveSelf()) << "a copy is as active as its original";
    EXPECT_EQ(copy.SizeDelta(), Vector2(33, 44));
    Holder* hc = copy.GetComponent<Holder>();
    ASSERT_NE(hc, nullptr);
    ASSERT_NE(hc, &h);
    EXPECT_EQ(hc->value, 7);
    // The pointers are compared with the copy's own label and its image. Pointing at the
    // template's label would mean the reference was copied without being remapped.
    EXPECT_EQ(hc->inside.Get(), copy.FindChild("label"));
    EXPECT_EQ(hc->image.Get(), copy.FindChild("label")->GetComponent<Image>());
    EXPECT_EQ(hc->outside.Get(), &elsewhere) << "references outside the copied subtree stay";
    EXPECT_EQ(hc->image->color, Color(1, 0, 0, 1));
}

TEST(ElementTest, AReferenceToADestroyedTargetReadsAsNoneAlsoInACopy) {
    Engine engine;
    RegisterEngineComponents(engine.Registry());
    engine.Registry().Register<Holder>();
    Element& victim = engine.CreateElement("victim");
    Element& tmpl = engine.CreateElement("template");
    Element& label = tmpl.CreateChild("label");
    Holder& h = tmpl.AddComponent<Holder>();
    h.inside = &label;
    h.outside = &victim;
    // The image sits on the victim, so this reference dies with the element although the component
    // itself is never passed to Destroy.
    h.image = &victim.AddComponent<Image>();

    engine.Destroy(victim);
    engine.Destroy(label);
    // Destroy only marks the targets; the references read as none after the frame has ended.
    engine.Tick(0.016f);
    EXPECT_EQ(h.outside.Get(), nullptr);
    EXPECT_EQ(h.image.Get(), nullptr);
    EXPECT_EQ(h.inside.Get(), nullptr);

    // Made after the targets died: the copy's references are none too, not the dead originals.
    Element* other = &engine.CreateElement("other");  // may reuse the dead one's memory
    Holder* hc = engine.Instantiate(tmpl).GetComponent<Holder>();
    ASSERT_NE(hc, nullptr);
    EXPECT_EQ(hc->outside.Get(), nullptr);
    EXPECT_EQ(hc->image.Get(), nullptr);
    EXPECT_EQ(hc->inside.Get(), nullptr);

    // And a copy's reference into its own subtree dies with the copied target.
    Element& tmpl2 = engine.CreateElement("template2");
    tmpl2.AddComponent<Holder>().inside = &tmpl2.CreateChild("label");
    tmpl2.GetComponent<Holder>()->outside = other;
    Element& copy = engine.Instantiate(tmpl2);
    Holder* h2 = copy.GetComponent<Holder>();
    // Checked before the destruction, so that the null below can only come from the label's end
    // and not from a failed remap.
    ASSERT_EQ(h2->inside.Get(), copy.FindChild("label"));
    engine.Destroy(*copy.FindChild("label"));
    engine.Destroy(*other);
    engine.Tick(0.016f);
    EXPECT_EQ(h2->inside.Get(), nullptr);
    EXPECT_EQ(h2->outside.Get(), nullptr);
    // Only the copied label was destroyed; the template has its own, and its reference is
    // unaffected.
    EXPECT_NE(tmpl2.GetComponent<Holder>()->inside.Get(), nullptr) << "the original's stays";
}

// Between Destroy and the end of the frame the child is in a middle state: the weak reference
// still reaches it, IsBeingDestroyed is true and FindChild no longer returns it. Code running
// later in the same frame can therefore still use a reference it holds. After the tick the
// reference is empty and the parent's child count is 0.
TEST(ElementTest, DestroyIsDeferredToTheEndOfTheFrame) {
    Engine engine;
    Element& p = engine.CreateElement("p");
    Element& child = p.CreateChild("child");
    WeakRef<Element> ref = child.Ref();
    engine.Destroy(child);
    EXPECT_TRUE(ref) << "still there until the frame ends";
    EXPECT_TRUE(child.IsBeingDestroyed());
    EXPECT_EQ(p.FindChild("child"), nullptr) << "lookups skip an element being destroyed";
    engine.Tick(0.016f);
    EXPECT_FALSE(ref);
    EXPECT_EQ(p.ChildCount(), 0u);
}

}  // namespace
}  // namespace lexora
