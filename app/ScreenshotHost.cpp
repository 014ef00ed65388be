#include "ScreenshotHost.h"

#include "platform/sdl/render/SceneRenderer.h"
#include "platform/sdl/render/Screenshot.h"

namespace lexora {

bool ScreenshotHost::SaveScreenshot(const std::string& file, std::string* error) {
    renderer.Render(engine);  // drawing changes nothing, so a shot never disturbs a run
    return Screenshot::Save(renderer.Target(), file, error);
}

}  // namespace lexora
