// The desktop app: a window (or a headless frame), the engine, the scene, the frame loop and the
// automation interface.
#pragma once

#include "AppOptions.h"

namespace lexora {

class DesktopApp {
  public:
    // Runs until the player quits (or automation says quit); the process's exit code.
    static int Run(const AppOptions& options);
};

}  // namespace lexora
