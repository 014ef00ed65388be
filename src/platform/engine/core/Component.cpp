/*
 * Turns a component on or off and notifies the engine only when its element is active.
 */
#include "platform/engine/core/Component.h"

#include "platform/engine/core/Element.h"
#include "platform/engine/core/Engine.h"

namespace lexora {

Engine& Component::GetEngine() const {
    return element->GetEngine();
}

void Component::SetEnabled(bool value) {
    if (enabled == value) return;
    // Stored before the engine is told, so code reached from OnActiveChanged reads the new value.
    enabled = value;
    if (element && element->ActiveInHierarchy()) element->GetEngine().OnActiveChanged(*this, value);
}

bool Component::IsActiveAndEnabled() const {
    return enabled && element && element->ActiveInHierarchy() && !destroyRequested &&
           !element->IsBeingDestroyed();
}

}  // namespace lexora
