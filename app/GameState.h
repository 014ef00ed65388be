// The `game` section of the automation `state`: what the game shows and holds, read from the
// controller, the screens, the letter grid and the preference store.
#pragma once

#include <nlohmann/json.hpp>

namespace lexora {

class AutomationSession;
class Engine;

class GameState {
  public:
    // Adds the section to `session`; both must outlive the session's use of it.
    static void AddTo(AutomationSession& session, Engine& engine);
    static nlohmann::json Build(const AutomationSession& session, Engine& engine);
};

}  // namespace lexora
