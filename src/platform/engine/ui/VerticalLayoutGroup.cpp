/*
 * Sizes a column from its children, then places them. Both passes take their children from Items,
 * so an inactive or dying child leaves no gap, and both use ContentHeight, so the measured block
 * and the placed one agree.
 */
#include "platform/engine/ui/VerticalLayoutGroup.h"

#include <vector>

#include "platform/engine/core/Element.h"

namespace lexora {
namespace {

std::vector<Element*> Items(const Element& e) {
    std::vector<Element*> items;
    for (size_t i = 0; i < e.ChildCount(); ++i)
        if (Element* c = e.Child(i); c->ActiveSelf() && !c->IsBeingDestroyed()) items.push_back(c);
    return items;
}

}  // namespace

float VerticalLayoutGroup::ContentHeight() const {
    const std::vector<Element*> items = Items(GetElement());
    float h = static_cast<float>(padding.top + padding.bottom);
    for (size_t i = 0; i < items.size(); ++i) h += items[i]->Size().y + (i > 0 ? spacing : 0);
    return h;
}

void VerticalLayoutGroup::LayoutSelf() {
    if (!fitContentHeight) return;
    Element& e = GetElement();
    const Vector2 size{e.Size().x, ContentHeight()};
    if (size != e.Size()) e.SetSize(size);
}

void VerticalLayoutGroup::LayoutChildren() {
    Element& e = GetElement();
    const std::vector<Element*> items = Items(e);
    if (items.empty()) return;

    const Rect r = e.GetRect();
    const float left = static_cast<float>(padding.left), right = static_cast<float>(padding.right);
    const float innerW = r.width - left - right;
    const float innerH = r.height - static_cast<float>(padding.top + padding.bottom);
    const Vector2 f = CellOf(childAlignment).Fraction();
    const float fx = f.x, fy = f.y;
    // Padding is taken off again so the block compares with innerH. With a height of 120, padding
    // of 10 and 10 and a block of 60, the slack is 40, and a fraction of 0.5 starts the first
    // child at 10 + 20 = 30.
    const float blockH = ContentHeight() - static_cast<float>(padding.top + padding.bottom);

    // Offset of the next child's top edge below the rect's top edge.
    float y = static_cast<float>(padding.top) + (innerH - blockH) * fy;
    for (Element* c : items) {
        const Vector2 p = c->Pivot();
        const float h = c->Size().y;
        if (childControlWidth) {
            c->SetAnchors({0, 1}, {1, 1});
            c->SetSizeDelta({-(left + right), h});
            // With anchors on both sides, x is the pivot's shift from its place across the full
            // width: padding 10 left and 20 right with a centre pivot gives 10 - 15 = -5. Y is
            // negative because it counts up from the top edge.
            c->SetAnchoredPosition({left - p.x * (left + right), -y - (1 - p.y) * h});
        } else {
            const float w = c->Size().x;
            c->SetAnchors({0, 1}, {0, 1});
            c->SetSizeDelta({w, h});
            c->SetAnchoredPosition({left + (innerW - w) * fx + p.x * w, -y - (1 - p.y) * h});
        }
        y += h + spacing;
    }
}

}  // namespace lexora
