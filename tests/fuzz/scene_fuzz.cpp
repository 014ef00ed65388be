// The scene loader with every engine and game component: any text gives a scene or one clear
// message, and a refused scene leaves nothing behind in the engine. The text stands where the
// game's scenes lie, so it can include their areas.
#include "FuzzInput.h"
#include "GameComponents.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/scene/SceneLoader.h"

using namespace lexora;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::QuietLog quiet;
    Engine engine;
    ComposeDesktopGame(engine);
    engine.SetScreenSize({360, 640});
    std::string error;
    Element* root =
        SceneLoader::LoadFromString(engine, std::string(fuzz::AsText(data, size)),
                                    std::string(LEXORA_ASSETS_DIR) + "/scene/fuzz.json", &error);
    if (!root) {
        fuzz::Require(!error.empty(), "a refused scene says why");
        fuzz::Require(engine.Root().ChildCount() == 0, "a refused scene leaves nothing behind");
        return 0;
    }
    for (int frame = 0; frame < 3; ++frame) engine.Tick(1.0f / 60);
    return 0;
}
