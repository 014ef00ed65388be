// The composition root's list of component types: every type the game's scene can name,
// registered in one place so a reader sees them all, and the desktop build's overlay apart from
// them, since another device build would bring its own.
#pragma once

namespace lexora {

class ComponentRegistry;

// The game's own components: controller, word list, grid, screens and services.
void RegisterGameComponents(ComponentRegistry& registry);
// What a desktop run's scene can name: the engine's components, the game's and the overlay that
// draws the desktop's device services.
void RegisterDesktopComponents(ComponentRegistry& registry);

}  // namespace lexora
