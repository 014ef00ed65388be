// Every component type the game's scene can name, registered in one place so a reader sees them
// all.
#pragma once

namespace lexora {

class ComponentRegistry;

void RegisterGameComponents(ComponentRegistry& registry);

}  // namespace lexora
