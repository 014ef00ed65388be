// The display settings of a run: read from their own file when the app starts, handed to the
// engine for whatever draws or moves, saved whenever the player changes one and, with the window's
// last place and size, when the run ends. F11 switches full screen.
#pragma once

#include <filesystem>
#include <optional>

#include "platform/engine/core/Event.h"
#include "platform/engine/io/DisplaySettingsFile.h"
#include "platform/engine/ui/DisplaySettings.h"

namespace lexora {

class AutomationSession;
class Engine;
class Window;

class DisplayControl {
  public:
    DisplayControl(Engine& engine, const std::filesystem::path& dataDir);
    ~DisplayControl();
    DisplayControl(const DisplayControl&) = delete;
    DisplayControl& operator=(const DisplayControl&) = delete;

    DisplaySettings& Settings() { return settings; }
    // The window full screen or not as the settings say, from now on; null when headless.
    void AttachWindow(Window* window);
    // Once a frame: notes where the window is while it is a window.
    void Frame();
    // `state.display`.
    void AddAutomation(AutomationSession& session);

  private:
    void Changed();

    Engine& engine;
    DisplaySettingsFile file;
    DisplaySettings settings;
    DisplayValues saved;
    Window* window = nullptr;
    std::optional<WindowPlacement> lastPlacement;
    Subscription onChanged;
    Subscription keys;
};

}  // namespace lexora
