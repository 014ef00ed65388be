#pragma once

// The fixed texts of the screens and popups in the three languages. The language controller
// fills its labels from this table; the one row without a label only names the Tutorial level.

#include <array>
#include <string_view>

namespace lexora {

struct UITextSlot {
    std::string_view slot;                 // e.g. "Text_PopPause_Title"
    std::string_view label;                // label the slot fills; empty when it fills none
    std::array<std::string_view, 3> text;  // by language index: English, Korean, Japanese
};

inline constexpr size_t kUITextSlotCount = 52;

// In label registration order.
const std::array<UITextSlot, kUITextSlotCount>& UITextTable();

// The row of a slot, or nullptr for an unknown slot name.
const UITextSlot* FindUIText(std::string_view slot);

}  // namespace lexora
