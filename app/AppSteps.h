// What every build of the app (the desktop window, headless, the browser page) does around the
// engine the same way: the components its scene can name, the sound clips it loads, and the
// automation sections it offers.
#pragma once

#include <filesystem>

namespace lexora {

class AutomationSession;
class DesktopDevices;
class Engine;

class AppSteps {
  public:
    // The game and its desktop-built device services, the demo scene's components too.
    static void Compose(Engine& engine, DesktopDevices& devices);
    // The clips of assets' sounds.json, from the assets' sounds folder (an installed game's)
    // or else from `builtSounds` (where a build from source wrote them); a missing map leaves
    // the game silent with one warning.
    static void LoadClips(Engine& engine, const std::filesystem::path& builtSounds);
    // The `game`, `progress` (when the engine has a progress store) and `device` sections of
    // `state`, the `device` commands and, when the engine plays into the recorder, `audio.plays`.
    static void AddAutomation(AutomationSession& session, Engine& engine, DesktopDevices& devices);
};

}  // namespace lexora
