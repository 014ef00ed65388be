// What the game may know of a sprite without drawing it: its file, its size in the sprite's own
// pixels and its nine-slice borders. Sprites are assets/sprites/<name>.svg or <name>.png; the
// borders of sliced sprites are listed in assets/sprites/sprites.json:
//   { "highlight": { "border": { "left": 24, "right": 24, "top": 24, "bottom": 24 } } }
// A picture that texts are written on says the colour they are read against ("surface").
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/core/Engine.h"
#include "platform/engine/core/EnginePart.h"
#include "platform/engine/core/Math.h"

namespace lexora {

struct SpriteBorder {
    float left = 0, bottom = 0, right = 0, top = 0;
    bool IsZero() const { return left == 0 && bottom == 0 && right == 0 && top == 0; }
    bool operator==(const SpriteBorder&) const = default;
};

struct SpriteInfo {
    std::string name;
    std::filesystem::path file;
    bool vector = false;  // SVG: rasterised at the size it is drawn at
    Vector2 size;         // in the sprite's own pixels
    SpriteBorder border;
    std::optional<Color> surface;  // the colour a text on it is read against, if one is
};

class SpriteCatalog : public EnginePart {
  public:
    explicit SpriteCatalog(std::filesystem::path folder);
    // The sprites of the engine's assets folder, following it when it changes.
    explicit SpriteCatalog(Engine& engine) : SpriteCatalog(engine.AssetRoot() / "sprites") {}
    // Refilled in place: a renderer may hold on to the catalog.
    void OnAssetRootChanged(const std::filesystem::path& root) override {
        *this = SpriteCatalog(root / "sprites");
    }

    // The sprite, or null (with one warning per missing name).
    const SpriteInfo* Find(std::string_view name);
    const std::filesystem::path& Folder() const { return folder; }

    // Width and height from an SVG's root element (width/height, else the viewBox).
    static std::optional<Vector2> SvgSize(std::string_view svgText);
    // Width and height from a PNG file's header.
    static std::optional<Vector2> PngSize(const std::filesystem::path& file);

  private:
    void LoadBorders();

    std::filesystem::path folder;
    bool bordersLoaded = false;
    std::map<std::string, SpriteBorder, std::less<>> borders;
    std::map<std::string, Color, std::less<>> surfaces;
    std::map<std::string, std::optional<SpriteInfo>, std::less<>> sprites;
};

// The sprites of the engine's assets folder (one catalog per engine).
inline SpriteCatalog& Sprites(Engine& engine) {
    return engine.Part<SpriteCatalog>();
}

}  // namespace lexora
