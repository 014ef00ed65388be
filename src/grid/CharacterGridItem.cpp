#include "grid/CharacterGridItem.h"

#include "platform/engine/ui/Text.h"

namespace lexora {

void CharacterGridItem::Fields(Archive& ar) {
    // The letter reference is declared so that a pooled copy points at its own letter.
    Field(ar, "IsFound", IsFound);
    Field(ar, "characterText", characterText);
    Field(ar, "Row", Row);
    Field(ar, "Col", Col);
}

}  // namespace lexora
