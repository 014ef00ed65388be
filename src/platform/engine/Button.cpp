#include "platform/engine/Button.h"

#include "platform/engine/CanvasGroup.h"
#include "platform/engine/Element.h"

namespace lexora {

bool Button::IsInteractable() const {
    if (!interactable || !IsActiveAndEnabled()) return false;
    for (const Element* e = &GetElement(); e; e = e->Parent())
        if (const CanvasGroup* g = e->GetComponent<CanvasGroup>(); g && !g->interactable)
            return false;
    return true;
}

void Button::Click() {
    if (!IsInteractable()) return;
    // Copy first: a handler may rebind or destroy this button.
    auto calls = resolved;
    for (auto& call : calls) call();
    onClick.Invoke();
}

}  // namespace lexora
