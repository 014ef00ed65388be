// Lays the word list's entries out in rows, left to right, each at its preferred size (its size
// once its own sizing pass has run, e.g. a label's ContentSizeFitter). A row closes with the entry
// that reaches the target row width, so the words spread over about `rows` rows. The element takes
// the reported size, so a centred container keeps its block centred.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/engine/core/Component.h"
#include "platform/engine/ui/GridLayoutGroup.h"

namespace lexora {

class WordListLayoutGroup final : public Component {
  public:
    static constexpr std::string_view kTypeName = "WordListLayoutGroup";

    std::int32_t spacing = 0;  // gap between entries, both directions
    std::int32_t rows = 1;     // rows wanted
    Padding padding;           // margins
    // Rows shorter than the widest sit in the middle of the block instead of at its left.
    bool centerRows = false;

    // Width and height the entries need, margins included (the margins alone without entries).
    Vector2 ReportedSize() const;
    // The rows the entries are spread over now: `rows` unless the panel asked for more, so that
    // long words wrap into more rows before the list is scaled down. Not authored.
    int RowsInUse() const { return std::max(1, rowsInUse > 0 ? rowsInUse : rows); }
    void SetRowsInUse(int n) { rowsInUse = n; }
    // Active entries.
    size_t EntryCount() const;

    void LayoutSelf() override;
    void LayoutChildren() override;
    void Fields(Archive& ar) override {
        Field(ar, "spacing", spacing);
        Field(ar, "rows", rows);
        Field(ar, "padding", padding);
        Field(ar, "centerRows", centerRows);
    }

  private:
    struct Placed {
        Element* entry;
        float x, y;
        Vector2 size;
    };
    // Kept between layouts: a steady frame allocates nothing.
    mutable std::vector<Element*> items;
    int rowsInUse = 0;
    std::vector<Placed> placed;
};

}  // namespace lexora
