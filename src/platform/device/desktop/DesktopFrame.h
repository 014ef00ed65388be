// One frame of a desktop run: the device services first, then the game.
//
// On a phone the services' callbacks arrive on the main thread between frames; here the frame
// loop runs them before each of the game's frames, on the wall clock (the game's own clock stands
// still under a full-screen ad). The app, the benches and the tests that play the whole scene step
// their frames through this, so none of them depends on a scene element to keep the devices
// running.
#pragma once

#include <optional>

namespace lexora {

class DesktopDevices;
class Engine;

class DesktopFrame {
  public:
    // Both must outlive this object.
    DesktopFrame(Engine& engine, DesktopDevices& devices) : engine(engine), devices(devices) {}

    // Ticks the devices by the wall time since the last step, then runs one frame of the game:
    // `deltaSeconds` of game time, none while the game is paused under a device screen (the back
    // key then goes to that screen).
    void Step(float deltaSeconds);

  private:
    Engine& engine;
    DesktopDevices& devices;
    std::optional<double> lastWallMs;
};

}  // namespace lexora
