// Registers the engine's own component types with a registry.
#pragma once

#include "platform/engine/core/ComponentRegistry.h"

namespace lexora {
void RegisterBuiltinComponents(ComponentRegistry& registry);
}
