// Places its active children in a grid of fixed-size cells, left to right then top to bottom from
// the upper-left corner, inside a padding, the whole block aligned in the element's rect.
#pragma once

#include <vector>

#include "platform/engine/core/Component.h"
#include "platform/engine/ui/Padding.h"
#include "platform/engine/ui/TextAnchor.h"

namespace lexora {

class GridLayoutGroup final : public Component {
  public:
    static constexpr std::string_view kTypeName = "GridLayoutGroup";
    enum class Constraint { Flexible = 0, FixedColumnCount = 1, FixedRowCount = 2 };

    Vector2 cellSize{100, 100};
    Vector2 spacing{};
    Padding padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;

    void LayoutChildren() override;
    void Fields(Archive& ar) override {
        Field(ar, "cellSize", cellSize);
        Field(ar, "spacing", spacing);
        Field(ar, "padding", padding);
        Field(ar, "childAlignment", childAlignment);
        Field(ar, "constraint", constraint);
        Field(ar, "constraintCount", constraintCount);
    }

  private:
    std::vector<Element*> items;  // kept: a steady layout allocates nothing
};

template <>
struct EnumNames<GridLayoutGroup::Constraint> {
    using C = GridLayoutGroup::Constraint;
    static constexpr EnumName<C> kNames[] = {{C::Flexible, "Flexible"},
                                             {C::FixedColumnCount, "FixedColumnCount"},
                                             {C::FixedRowCount, "FixedRowCount"}};
};

}  // namespace lexora
