// The vertical layout, the rect mask's hit clipping and the scroll view: engine components with
// no drawing of their own, tested here beside the renderer that relies on them.
#include <gtest/gtest.h>

#include "platform/engine/core/Engine.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectMask.h"
#include "platform/engine/ui/ScrollView.h"
#include "platform/engine/ui/VerticalLayoutGroup.h"

namespace lexora {
namespace {

// Top edge below the parent's top edge, and left edge from the parent's left edge.
Vector2 TopLeftOffset(const Element& child) {
    const Rect pr = child.Parent()->GetRect();
    const Rect r = child.GetRect();
    const Vector2 p = child.LocalPosition();
    return {p.x + r.x - pr.x, pr.yMax() - (p.y + r.yMax())};
}

TEST(VerticalLayoutGroupTest, StacksActiveChildrenFromTheTop) {
    struct Case {
        const char* what;
        TextAnchor alignment;
        bool controlWidth, fit;
        std::vector<Vector2> expected;  // offsets of the three active children
        float height;
    };
    for (const Case& c : {
             Case{"upper left",
                  TextAnchor::UpperLeft,
                  false,
                  false,
                  {{8, 10}, {8, 65}, {8, 100}},
                  300},
             Case{"middle centre",
                  TextAnchor::MiddleCenter,
                  false,
                  false,
                  {{48, 98}, {58, 153}, {68, 188}},
                  300},
             Case{"stretched to the inner width",
                  TextAnchor::UpperLeft,
                  true,
                  false,
                  {{8, 10}, {8, 65}, {8, 100}},
                  300},
             Case{"fitting its height",
                  TextAnchor::MiddleCenter,
                  false,
                  true,
                  {{48, 10}, {58, 65}, {68, 100}},
                  124},
         }) {
        Engine engine;
        Element& list = engine.CreateElement("list");
        list.SetSizeDelta({200, 300});
        auto& layout = list.AddComponent<VerticalLayoutGroup>();
        layout.padding = {8, 12, 10, 4};
        layout.spacing = 5;
        layout.childAlignment = c.alignment;
        layout.childControlWidth = c.controlWidth;
        layout.fitContentHeight = c.fit;
        const Vector2 sizes[] = {{100, 50}, {80, 30}, {70, 99}, {60, 20}};
        std::vector<Element*> items;
        for (int i = 0; i < 4; ++i) {
            Element& item = list.CreateChild("item" + std::to_string(i));
            item.SetSizeDelta(sizes[i]);
            item.SetPivot({0.3f, 0.8f});  // placement must not depend on the pivot
            items.push_back(&item);
        }
        items[2]->SetActive(false);
        engine.Tick(0.016f);
        std::vector<Vector2> got;
        for (Element* e : {items[0], items[1], items[3]}) got.push_back(TopLeftOffset(*e));
        EXPECT_EQ(got, c.expected) << c.what;
        EXPECT_EQ(list.Size().y, c.height) << c.what;
        if (c.controlWidth) {
            for (Element* e : {items[0], items[1], items[3]}) EXPECT_EQ(e->Size().x, 180) << c.what;
        }
    }
}

// A 200 x 200 viewport (masked, taking hits) over a content of 10 rows of 50 at the top.
class ScrollViewTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Element& view = engine.CreateElement("view");
        view.SetAnchors({0, 0}, {0, 0});
        view.SetPivot({0, 0});
        view.SetAnchoredPosition({100, 100});
        view.SetSizeDelta({200, 200});
        view.AddComponent<Image>().raycastTarget = true;
        view.AddComponent<RectMask>();
        content = &view.CreateChild("content");
        content->SetAnchors({0, 1}, {1, 1});
        content->SetPivot({0.5f, 1});
        content->SetSizeDelta({0, 0});
        auto& layout = content->AddComponent<VerticalLayoutGroup>();
        layout.fitContentHeight = true;
        layout.childControlWidth = true;
        for (int i = 0; i < 10; ++i) content->CreateChild("row").SetSizeDelta({0, 50});
        scroll = &view.AddComponent<ScrollView>();
        scroll->content = content;
        Frame();
    }
    void Frame() { engine.Tick(1.0f / 60); }
    // Drags from (200, 150) by `dy` world pixels (up is positive) over `frames` frames.
    void Drag(float dy, int frames, bool release = true) {
        engine.Input().Press({200, 150});
        for (int i = 1; i <= frames; ++i) {
            engine.Input().Move({200, 150 + dy * static_cast<float>(i) / frames});
            Frame();
        }
        if (release) engine.Input().Release({200, 150 + dy});
    }
    float Offset() const { return scroll->ScrollOffset().y; }

    Engine engine;
    Element* content = nullptr;
    ScrollView* scroll = nullptr;
};

TEST_F(ScrollViewTest, TheContentFollowsTheFingerAndStopsAtBothEnds) {
    struct Case {
        float dy, expected;
    };
    for (const Case& c : {Case{120, 120}, Case{-50, 70}, Case{1000, 300}, Case{-2000, 0}}) {
        Drag(c.dy, 10, false);
        EXPECT_NEAR(Offset(), c.expected, 0.01f) << "while dragging by " << c.dy;
        scroll->StopMovement();
        engine.Input().Release({200, 150 + c.dy});
        scroll->StopMovement();
        Frame();
        EXPECT_NEAR(Offset(), c.expected, 0.01f) << "after releasing a drag by " << c.dy;
    }
}

TEST_F(ScrollViewTest, AFlingCoastsSlowsDownAndStaysClamped) {
    Drag(60, 3);  // 60 pixels in 3 frames: about 1200 pixels a second
    const float released = Offset();
    EXPECT_GT(scroll->Velocity().y, 500);
    float previous = released, previousStep = 1e9f;
    for (int i = 0; i < 20; ++i) {
        Frame();
        const float step = Offset() - previous;
        EXPECT_GT(step, 0) << "frame " << i;
        EXPECT_LT(step, previousStep) << "frame " << i;
        previous = Offset(), previousStep = step;
    }
    for (int i = 0; i < 600; ++i) Frame();
    EXPECT_EQ(scroll->Velocity(), Vector2(0, 0));
    EXPECT_GT(Offset(), released + 100);
    EXPECT_LE(Offset(), 300.01f);

    Drag(-(Offset() - 50), 3);  // a hard fling back, released 50 short of the start
    EXPECT_NEAR(Offset(), 50, 0.01f);
    for (int i = 0; i < 600; ++i) Frame();
    EXPECT_NEAR(Offset(), 0, 0.01f);
    EXPECT_EQ(scroll->Velocity(), Vector2(0, 0));
}

TEST_F(ScrollViewTest, RowsScrolledOutOfTheMaskTakeNoHits) {
    Element& row = *content->Child(0);
    row.AddComponent<Image>().raycastTarget = true;
    Frame();
    EXPECT_EQ(engine.Input().Raycast({200, 290}), &row);
    Drag(100, 5);
    scroll->StopMovement();
    Frame();
    // The first row now sits above the viewport: a point over it but outside the mask misses.
    EXPECT_NE(engine.Input().Raycast({200, 340}), &row);
    EXPECT_EQ(engine.Input().Raycast({200, 340}), nullptr);
}

}  // namespace
}  // namespace lexora
