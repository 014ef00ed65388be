// Draws the engine's element tree with an SDL renderer: depth-first in tree order, later siblings
// over earlier ones, inactive elements skipped. Canvas-group opacity multiplies down the tree and a
// rect mask clips what is below it (to the box around its rect on screen). Drawing reads the tree
// and never changes it.
#pragma once

#include <SDL2/SDL.h>

#include <optional>
#include <vector>

#include "platform/engine/core/Engine.h"
#include "platform/engine/io/SpriteCatalog.h"
#include "platform/engine/ui/Drawable.h"
#include "platform/engine/ui/ThemePalette.h"
#include "platform/sdl/render/SpriteCache.h"
#include "platform/sdl/render/TurnedImageCache.h"
#include "platform/sdl/text/TextRasterizer.h"

namespace lexora {

class Image;
class Text;

class SceneRenderer final : private Painter {
  public:
    SceneRenderer(SDL_Renderer* renderer, SdlTextMeasurer& measurer, SpriteCatalog& sprites);
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // Clears to the background colour and draws the whole tree (no present).
    void Render(Engine& engine);

    Color clearColor{0, 0, 0, 1};

    struct Stats {
        int drawCalls = 0;
        int textRasterizations = 0;    // in the last Render
        int spriteRasterizations = 0;  // in the last Render, turned images included
    };
    const Stats& LastFrame() const { return stats; }
    const TextRasterizer& Texts() const { return texts; }
    const SpriteCache& Sprites() const { return sprites; }
    const TurnedImageCache& Turned() const { return turned; }
    SDL_Renderer* Target() const { return renderer; }

  private:
    void DrawElement(const Element& e, const Affine2& parentToScreen, float alpha);
    // The painter's side: draws on the element being visited.
    void Paint(const Image& image) override {
        DrawImage(image, *at.element, at.toScreen, at.alpha);
    }
    void Paint(const Text& label) override { DrawText(label, *at.element, at.toScreen, at.alpha); }
    void DrawImage(const Image& image, const Element& e, const Affine2& m, float alpha);
    void DrawText(const Text& label, const Element& e, const Affine2& m, float alpha);
    void DrawQuads(SDL_Texture* texture, const std::vector<SDL_Vertex>& vertices,
                   const std::vector<int>& indices);

    // What a text is drawn over: the solid fills and filled panels drawn so far this frame, as
    // quads on screen with their colours (the theme's, alpha included).
    struct Backdrop {
        Vector2 corners[4];
        Color color;
    };
    Color BackdropAt(Vector2 screenPoint) const;

    SDL_Renderer* renderer;
    SdlTextMeasurer& measurer;
    ThemePalette palette = ThemePalette::For(Theme::Light);
    std::vector<Backdrop> backdrops;  // reused: a steady frame allocates nothing
    Color frameClear{0, 0, 0, 1};
    // With display settings (the game), texts keep the theme's contrast goal; without (a bare
    // engine, its tests), everything is drawn exactly as authored.
    bool readable = false;
    TextRasterizer texts;
    SpriteCache sprites;
    TurnedImageCache turned;  // software only: smooth edges for turned images
    bool software = false;
    SDL_Surface* solidWhite = nullptr;  // the source of turned plain fills
    struct Visit {
        const Element* element = nullptr;
        Affine2 toScreen;
        float alpha = 1;
    } at;  // the element whose components are being painted
    std::optional<SDL_Rect> clip;
    float screenHeight = 0;
    Stats stats;
    std::vector<SDL_Vertex> vertices;  // reused: a steady frame allocates nothing
    std::vector<int> indices;
};

}  // namespace lexora
