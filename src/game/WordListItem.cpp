#include "game/WordListItem.h"

#include "platform/engine/core/Element.h"
#include "platform/engine/ui/Text.h"

namespace lexora {

void WordListItem::Fields(Archive& ar) {
    // Declared so that a pooled copy points at its own label and check mark.
    Field(ar, "wordText", wordText);
    Field(ar, "foundIndicator", foundIndicator);
}

}  // namespace lexora
