// An engine drawn into an off-screen frame with the game's fonts and sprites, for drawing tests.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>

#include "platform/engine/core/Element.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/io/SpriteCatalog.h"
#include "platform/engine/ui/Text.h"
#include "platform/sdl/render/HeadlessSurface.h"
#include "platform/sdl/render/SceneRenderer.h"
#include "platform/sdl/text/FontCatalog.h"
#include "platform/sdl/text/SdlTextMeasurer.h"

namespace lexora {

struct Rgb {
    int r, g, b;
};

inline std::ostream& operator<<(std::ostream& os, const Rgb& c) {
    return os << "rgb(" << c.r << ", " << c.g << ", " << c.b << ")";
}

inline Rgb ToRgb(uint32_t argb) {
    return {static_cast<int>((argb >> 16) & 0xFF), static_cast<int>((argb >> 8) & 0xFF),
            static_cast<int>(argb & 0xFF)};
}

class RenderFixture : public ::testing::Test {
  protected:
    static constexpr int kWidth = 400, kHeight = 300;

    void SetUp() override {
        std::string error;
        ASSERT_TRUE(fonts.Load(FontCatalog::DefaultFile(), &error)) << error;
        ASSERT_TRUE(surface.Ok()) << surface.Error();
        engine.SetService<TextMeasurer>(&measurer);
        engine.SetScreenSize({kWidth, kHeight});
    }

    // An element placed by its lower-left corner in world pixels (y up).
    Element& Place(const std::string& name, Rect r, Element* parent = nullptr) {
        Element& e = engine.CreateElement(name, parent);
        e.SetAnchors({0, 0}, {0, 0});
        e.SetPivot({0, 0});
        e.SetAnchoredPosition({r.x, r.y});
        e.SetSizeDelta({r.width, r.height});
        return e;
    }

    // Ticks and draws one frame.
    void Frame() {
        engine.Tick(1.0f / 60);
        renderer.Render(engine);
    }

    // The colour at a world point (y up).
    Rgb At(float x, float y) const {
        return ToRgb(surface.Pixel(static_cast<int>(x), kHeight - 1 - static_cast<int>(y)));
    }

    FontCatalog fonts;
    SdlTextMeasurer measurer{fonts};
    HeadlessSurface surface{kWidth, kHeight};
    Engine engine;
    SceneRenderer renderer{surface.Renderer(), measurer, Sprites(engine)};
};

}  // namespace lexora
