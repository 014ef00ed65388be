// What automation needs of the app around it: a `shot` draws the current state and saves it.
#pragma once

#include <string>

#include "platform/engine/automation/AutomationSession.h"

namespace lexora {

class Engine;
class SceneRenderer;

class ScreenshotHost final : public AutomationHost {
  public:
    // Both must outlive this object.
    ScreenshotHost(Engine& engine, SceneRenderer& renderer) : engine(engine), renderer(renderer) {}
    bool SaveScreenshot(const std::string& file, std::string* error) override;

  private:
    Engine& engine;
    SceneRenderer& renderer;
};

}  // namespace lexora
