/*
 * Fills the registry it is handed with one Register call per component type; a new type needs its
 * header included above and its own line in the function, or the registry never learns of it here.
 */
#include "game/GameComponents.h"

#include "game/WordSearchController.h"
#include "platform/engine/core/ComponentRegistry.h"
#include "screens/Tween.h"
#include "screens/TopBar.h"
#include "screens/UIGameScreen.h"
#include "screens/UIPop.h"
#include "screens/UIScreenController.h"

namespace lexora {

void RegisterGameComponents(ComponentRegistry& registry) {
    registry.Register<Tween>();
    registry.Register<WordSearchController>();
    // One line per game component below.
    registry.Register<UIScreenController>();
    registry.Register<UIGameScreen>();
    registry.Register<UIPop>();
    registry.Register<TopBar>();
}

}  // namespace lexora
