// Entries in rows: a row closes with the entry that reaches the target width, and the group
// reports the size its rows need.
#include <gtest/gtest.h>

#include "game/WordListLayoutGroup.h"
#include "platform/engine/core/Engine.h"

namespace lexora {
namespace {

TEST(WordListLayoutGroup, RowsCloseWithTheEntryThatReachesTheTargetWidth) {
    struct Case {
        std::vector<float> widths;
        int spacing, rows;
        std::vector<Vector2> topLeft;  // of each entry, from the margins' corner, y down
        Vector2 size;                  // reported, margins excluded
    };
    const Case cases[] = {
        // W = (400 + 30) / 2 = 215: the second entry reaches it (x = 220).
        {{100, 100, 100, 100}, 10, 2, {{0, 0}, {110, 0}, {0, 50}, {110, 50}}, {220, 90}},
        // W = (60 + 300 + 60 + 2 * 10) / 2 = 220: the long entry ends the first row.
        {{60, 300, 60}, 10, 2, {{0, 0}, {70, 0}, {0, 50}}, {380, 90}},
        // One row holds everything.
        {{50, 50, 50}, 5, 1, {{0, 0}, {55, 0}, {110, 0}}, {165, 40}},
        // More rows wanted than a greedy fill uses: the height still counts every row.
        {{100, 100}, 0, 3, {{0, 0}, {0, 40}}, {100, 120}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.widths.size());
        Engine engine;
        Element& list = engine.CreateElement("WordListContainer");
        list.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        WordListLayoutGroup& layout = list.AddComponent<WordListLayoutGroup>();
        layout.spacing = k.spacing;
        layout.rows = k.rows;
        layout.padding = Padding{7, 3, 5, 1};
        for (float w : k.widths) list.CreateChild("entry").SetSizeDelta({w, 40});
        list.CreateChild("hidden").SetActive(false);  // inactive entries take no place

        engine.Tick(1.0f / 60);
        EXPECT_EQ(layout.ReportedSize(), k.size + Vector2(10, 6));
        EXPECT_EQ(list.Size(), layout.ReportedSize()) << "the element takes the reported size";
        const Rect r = list.GetRect();
        for (size_t i = 0; i < k.topLeft.size(); ++i) {
            const Element& e = *list.Child(i);
            const Vector2 p = e.LocalPosition();
            const Vector2 topLeft{p.x - e.Size().x / 2 - r.x - 7,
                                  r.yMax() - 5 - (p.y + e.Size().y / 2)};
            EXPECT_NEAR(topLeft.x, k.topLeft[i].x, 1e-3) << i;
            EXPECT_NEAR(topLeft.y, k.topLeft[i].y, 1e-3) << i;
        }
    }
    // Centred rows: the short second row moves right by half of what it lacks.
    {
        Engine engine;
        Element& list = engine.CreateElement("list");
        WordListLayoutGroup& layout = list.AddComponent<WordListLayoutGroup>();
        layout.spacing = 10;
        layout.rows = 2;
        layout.centerRows = true;
        for (float w : {100.0f, 100.0f, 60.0f}) list.CreateChild("entry").SetSizeDelta({w, 40});
        engine.Tick(1.0f / 60);
        const float left = list.GetRect().x;
        const auto leftEdge = [&](size_t i) {
            return list.Child(i)->LocalPosition().x - list.Child(i)->Size().x / 2 - left;
        };
        EXPECT_NEAR(leftEdge(0), 0, 1e-3);
        EXPECT_NEAR(leftEdge(1), 110, 1e-3);
        EXPECT_NEAR(leftEdge(2), (210 - 60) / 2.0f, 1e-3);
    }
    Engine engine;
    Element& empty = engine.CreateElement("empty");
    WordListLayoutGroup& layout = empty.AddComponent<WordListLayoutGroup>();
    layout.padding = Padding{4, 4, 2, 2};
    EXPECT_EQ(layout.ReportedSize(), Vector2(8, 4)) << "the margins alone";
}

}  // namespace
}  // namespace lexora
