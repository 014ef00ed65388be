// The engine's own component types (canvas, image, text, button, layout groups, scroll view,
// animator, audio channel ...), registered by name for scenes and copies. The app and tests call
// this once per engine, then register their own types.
#pragma once

namespace lexora {

class ComponentRegistry;

void RegisterEngineComponents(ComponentRegistry& registry);

}  // namespace lexora
