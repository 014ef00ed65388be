/*
 * Copies the label's preferred width and height to the element on the axes that are switched on,
 * and leaves it alone without a label or a change.
 */
#include "platform/engine/ui/ContentSizeFitter.h"

#include "platform/engine/core/Element.h"
#include "platform/engine/ui/Text.h"

namespace lexora {

void ContentSizeFitter::LayoutSelf() {
    const Text* label = GetComponent<Text>();
    if (!label) return;
    Element& e = GetElement();
    const Vector2 preferred = label->PreferredSize();
    Vector2 size = e.Size();
    if (horizontalFit) size.x = preferred.x;
    if (verticalFit) size.y = preferred.y;
    if (size != e.Size()) e.SetSize(size);
}

}  // namespace lexora
