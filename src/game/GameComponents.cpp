#include "game/GameComponents.h"

#include "game/WordSearchController.h"
#include "platform/engine/core/ComponentRegistry.h"
#include "screens/Tween.h"

namespace lexora {

void RegisterGameComponents(ComponentRegistry& registry) {
    registry.Register<Tween>();
    registry.Register<WordSearchController>();
    // One line per game component below.
}

}  // namespace lexora
