// One letter cell of the grid: which board cell it shows, its letter, and whether a found word
// covers it. The grid builds the cell elements and keeps them in a pool.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/engine/core/Component.h"
#include "platform/engine/core/WeakRef.h"

namespace lexora {

class Text;

class CharacterGridItem final : public Component {
  public:
    static constexpr std::string_view kTypeName = "CharacterGridItem";

    // The cell belongs to a found word; its letter keeps the selection colour.
    bool IsFound = false;
    // The letter, on the cell's only child "character_text".
    WeakRef<Text> characterText;
    std::int32_t Row = 0;
    std::int32_t Col = 0;

    void Fields(Archive& ar) override;
};

}  // namespace lexora
