// Registers the engine's own component types with a registry.
#pragma once

#include "platform/engine/ComponentRegistry.h"

namespace lexora {
void RegisterBuiltinComponents(ComponentRegistry& registry);
}
