/*
 * Places the active children in equal cells, row by row from the top left. A pass gathers the
 * children, picks a column count, derives the rows, aligns the whole block inside the padding and
 * then writes each child's anchors, size and position.
 */
#include "platform/engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/engine/core/Element.h"

namespace lexora {

void GridLayoutGroup::LayoutChildren() {
    Element& e = GetElement();
    items.clear();
    for (size_t i = 0; i < e.ChildCount(); ++i)
        if (Element* c = e.Child(i); c->ActiveSelf() && !c->IsBeingDestroyed()) items.push_back(c);
    if (items.empty()) return;

    const Rect r = e.GetRect();
    const float innerW = r.width - static_cast<float>(padding.left + padding.right);
    const float innerH = r.height - static_cast<float>(padding.top + padding.bottom);
    const int n = static_cast<int>(items.size());
    int columns = 1;
    if (constraint == Constraint::FixedColumnCount) {
        columns = std::max(1, constraintCount);
    } else if (constraint == Constraint::FixedRowCount) {
        // Rounds up: 7 items in 3 rows need 3 columns. The row count is an upper bound, as 4 items
        // give 2 columns and so only 2 rows.
        columns = (n + std::max(1, constraintCount) - 1) / std::max(1, constraintCount);
    } else {
        const float step = cellSize.x + spacing.x;
        // The last column has no gap after it, so one spacing is added to the width: 320 wide with
        // cells of 100 and gaps of 10 gives 330 / 110 = 3.
        columns =
            step > 0 ? std::max(1, static_cast<int>(std::floor((innerW + spacing.x) / step))) : 1;
    }
    // Empty columns would widen the block and throw off its alignment.
    columns = std::min(columns, n);
    const int rows = (n + columns - 1) / columns;

    const float blockW =
        static_cast<float>(columns) * cellSize.x + static_cast<float>(columns - 1) * spacing.x;
    const float blockH =
        static_cast<float>(rows) * cellSize.y + static_cast<float>(rows - 1) * spacing.y;
    const Vector2 f = CellOf(childAlignment).Fraction();
    const float fx = f.x, fy = f.y;
    // Offsets from the upper-left corner of the rect, y growing downwards.
    const float startX = static_cast<float>(padding.left) + (innerW - blockW) * fx;
    const float startY = static_cast<float>(padding.top) + (innerH - blockH) * fy;

    for (int i = 0; i < n; ++i) {
        Element* c = items[static_cast<size_t>(i)];
        const int col = i % columns, row = i / columns;
        const float x = startX + static_cast<float>(col) * (cellSize.x + spacing.x);
        const float y = startY + static_cast<float>(row) * (cellSize.y + spacing.y);
        c->SetAnchors({0, 1}, {0, 1});
        c->SetSizeDelta(cellSize);
        const Vector2 p = c->Pivot();
        // Goes from the cell's upper-left corner to the child's pivot and flips y: a 100 by 50
        // cell at (110, 60) with a centred pivot gives (160, -85).
        c->SetAnchoredPosition({x + p.x * cellSize.x, -(y + (1 - p.y) * cellSize.y)});
    }
}

}  // namespace lexora
