// The game's preference keys and what each may hold: the store clamps what it reads to what the
// game can produce, and merges a change with another running game's by these rules.
#pragma once

#include <vector>

#include "platform/engine/io/PreferenceStore.h"

namespace lexora {

class GamePreferences {
  public:
    static const std::vector<PreferenceRule>& Rules();
};

}  // namespace lexora
