#include "platform/device/desktop/DesktopFrame.h"

#include <algorithm>

#include "platform/device/desktop/DesktopDevices.h"
#include "platform/engine/core/Engine.h"

namespace lexora {

void DesktopFrame::Step(float deltaSeconds) {
    // A stall (a debugger, a slow disk) must not skip a video's countdown in one go.
    constexpr float kMaxWallStep = 0.1f;
    const double now = engine.Wall().NowMilliseconds();
    const float wallDelta =
        lastWallMs ? std::clamp(static_cast<float>((now - *lastWallMs) / 1000), 0.0f, kMaxWallStep)
                   : std::clamp(deltaSeconds, 0.0f, engine.Time().maxDeltaTime);
    lastWallMs = now;
    devices.Tick(wallDelta);

    // While a full-screen ad or the achievements list covers the game, it stands still as a
    // phone's paused activity would, and the back key goes to what is on top.
    const bool paused = devices.AppPaused();
    if (paused && engine.Input().BackKeyReleasedThisFrame() && devices.BackKey())
        engine.Input().EndFrame();
    engine.Tick(paused ? 0.0f : deltaSeconds);
}

}  // namespace lexora
