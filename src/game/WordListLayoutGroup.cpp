/*
 * Measures the word entries as wrapped rows and puts them in place. Both jobs gather the live
 * children into the shared `items` buffer and run the same row walk: measuring gives it a callback
 * that does nothing, placing gives it one that records positions in `placed`. LayoutSelf sizes the
 * element from the measurement, and LayoutChildren centres the recorded rows if asked before it
 * writes positions to the entries.
 */
#include "game/WordListLayoutGroup.h"

#include <algorithm>
#include <vector>

#include "platform/engine/core/Element.h"

namespace lexora {
namespace {

void Entries(const Element& e, std::vector<Element*>& items) {
    items.clear();
    for (size_t i = 0; i < e.ChildCount(); ++i)
        if (Element* c = e.Child(i); c->ActiveSelf() && !c->IsBeingDestroyed()) items.push_back(c);
}

// Places the entries from the margins' corner (y growing downwards); the largest x, measured
// from x0, at which a row closed.
template <class Place>
float Flow(const std::vector<Element*>& items, float spacing, int rows, float x0, float y0,
           Place place) {
    float total = 0;
    for (const Element* c : items) total += c->Size().x;
    // Callers return early on an empty list, because size() - 1 is unsigned and would wrap. Widths
    // 50, 60, 40 and 70 with spacing 10 over 2 rows give (220 + 30) / 2 = 125, so the second entry
    // closes the first row at 130, its trailing gap included.
    const float rowWidth =
        (total + spacing * static_cast<float>(items.size() - 1)) / static_cast<float>(rows);
    float x = x0, y = y0, widest = 0;
    for (Element* c : items) {
        const Vector2 size = c->Size();
        place(*c, x, y, size);
        x += size.x + spacing;
        // A row ends with the entry that reaches the row width, not before it.
        if (x - x0 >= rowWidth) {
            widest = std::max(widest, x - x0);
            x = x0;
            y += size.y + spacing;
        }
    }
    return widest;
}

}  // namespace

size_t WordListLayoutGroup::EntryCount() const {
    Entries(GetElement(), items);
    return items.size();
}

Vector2 WordListLayoutGroup::ReportedSize() const {
    Entries(GetElement(), items);
    const float horizontal = static_cast<float>(padding.left + padding.right);
    const float vertical = static_cast<float>(padding.top + padding.bottom);
    if (items.empty()) return {horizontal, vertical};
    const int n = RowsInUse();
    const float gap = static_cast<float>(spacing);
    const float width = Flow(items, gap, n, 0, 0, [](Element&, float, float, Vector2) {});
    // The first entry's height stands for all: 3 rows of 40 with gap 10 make 140.
    const float height =
        items.front()->Size().y * static_cast<float>(n) + static_cast<float>(n - 1) * gap;
    return {width + horizontal, height + vertical};
}

void WordListLayoutGroup::LayoutSelf() {
    Element& e = GetElement();
    const Vector2 size = ReportedSize();
    if (size != e.Size()) e.SetSize(size);
}

void WordListLayoutGroup::LayoutChildren() {
    Element& e = GetElement();
    Entries(e, items);
    if (items.empty()) return;
    const float left = static_cast<float>(padding.left), top = static_cast<float>(padding.top);
    placed.clear();
    Flow(items, static_cast<float>(spacing), RowsInUse(), left, top,
         [this](Element& c, float x, float y, Vector2 size) {
             placed.push_back({&c, x, y, size});
         });

    if (centerRows) {
        // Each row moves right by half of what it lacks of the widest row.
        float widest = 0;
        for (const Placed& p : placed) widest = std::max(widest, p.x + p.size.x - left);
        // Entries of one row carry the same copied y, so exact comparison finds the row's end.
        for (size_t first = 0; first < placed.size();) {
            size_t end = first;
            while (end < placed.size() && placed[end].y == placed[first].y) ++end;
            const float width = placed[end - 1].x + placed[end - 1].size.x - left;
            for (size_t i = first; i < end; ++i) placed[i].x += (widest - width) / 2;
            first = end;
        }
    }
    for (const Placed& p : placed) {
        // Offsets from the upper-left corner; anchored there, y up.
        Element& c = *p.entry;
        c.SetAnchors({0, 1}, {0, 1});
        c.SetSizeDelta(p.size);
        const Vector2 pivot = c.Pivot();
        // The pivot shifts the point: a 100 x 40 entry at (10, 20) with a central pivot goes to
        // (60, -40).
        c.SetAnchoredPosition({p.x + pivot.x * p.size.x, -(p.y + (1 - pivot.y) * p.size.y)});
    }
}

}  // namespace lexora
