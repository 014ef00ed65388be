// The composition root of a run: every component type the game's scene can name, registered in
// one place so a reader sees them all, and the screens set as the controller's views. The
// desktop build's overlay is registered apart from the game's types, since another device build
// would bring its own.
#pragma once

namespace lexora {

class ComponentRegistry;
class Engine;

// The game's own components: controller, word list, grid, screens and services.
void RegisterGameComponents(ComponentRegistry& registry);
// What a desktop run's scene can name: the engine's components, the game's and the overlay that
// draws the desktop's device services.
void RegisterDesktopComponents(ComponentRegistry& registry);
// What a desktop run needs of `engine` before its scene loads: those components, and the screens
// as the controller's GameViews. Tests that build the game (by hand or from the real scene) use
// it too.
void ComposeDesktopGame(Engine& engine);

}  // namespace lexora
