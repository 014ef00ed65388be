#include <gtest/gtest.h>

#include <filesystem>

#include "platform/engine/EngineComponents.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/io/SpriteCatalog.h"

namespace lexora {
namespace {

struct Clock {
    virtual ~Clock() = default;
};

// Each engine has its own asset root, sprites and services: two in one process share nothing.
TEST(EngineServices, AreTheEnginesOwn) {
    Engine a, b;
    EXPECT_EQ(a.AssetRoot(), std::filesystem::path(LEXORA_ASSETS_DIR));
    SpriteCatalog& held = Sprites(a);  // as a renderer holds it
    a.SetAssetRoot("/tmp/elsewhere");
    EXPECT_EQ(&Sprites(a), &held) << "still the one the renderer holds";
    EXPECT_EQ(held.Folder(), std::filesystem::path("/tmp/elsewhere/sprites"));
    EXPECT_EQ(Sprites(b).Folder(), std::filesystem::path(LEXORA_ASSETS_DIR) / "sprites");

    Clock clock;
    a.SetService<Clock>(&clock);
    EXPECT_EQ(a.Service<Clock>(), &clock);
    EXPECT_EQ(b.Service<Clock>(), nullptr);
    a.SetService<Clock>(nullptr);
    EXPECT_EQ(a.Service<Clock>(), nullptr);
}

// The engine knows no component type by itself; the app registers the engine's own.
TEST(EngineServices, ComponentTypesComeFromRegistration) {
    Engine engine;
    EXPECT_EQ(engine.Registry().FindByName("Image"), nullptr);
    RegisterEngineComponents(engine.Registry());
    for (const char* name :
         {"Canvas", "Image", "Text", "Button", "CanvasGroup", "ScrollView", "VerticalLayoutGroup",
          "GridLayoutGroup", "RectMask", "ContentSizeFitter", "Animator", "AudioChannel"})
        EXPECT_NE(engine.Registry().FindByName(name), nullptr) << name;
}

}  // namespace
}  // namespace lexora
