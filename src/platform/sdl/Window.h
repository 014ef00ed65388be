// The desktop window: resizable, high-DPI aware, with a vsynced renderer. Mouse and touch drive
// the engine's one pointer; Escape and the Android back key are the device back key.
#pragma once

#include <SDL2/SDL.h>

#include <filesystem>
#include <optional>
#include <string>
#include <utility>

#include "platform/engine/core/Engine.h"
#include "platform/engine/ui/DisplaySettings.h"

namespace lexora {

class Window {
  public:
    Window() = default;
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Opens a window of `width` x `height` window points, at (x, y) on the desktop when given
    // (else centred); false with `error` set when it cannot.
    bool Open(const std::string& title, int width, int height, std::string* error,
              std::optional<std::pair<int, int>> at = std::nullopt);
    // The picture task bars and window switchers show for it, drawn from an SVG; false with
    // `error` set when the file cannot be drawn.
    bool SetIcon(const std::filesystem::path& svg, std::string* error);
    // Full screen at the desktop's resolution, or back to the window it was.
    void SetFullscreen(bool on);
    bool IsFullscreen() const;
    // Where the window is and how big, in screen points, while it is a window (not full screen,
    // not minimised or maximised); nothing otherwise.
    std::optional<WindowPlacement> Placement() const;
    SDL_Renderer* Renderer() const { return renderer; }
    bool HasVsync() const { return vsync; }
    // The drawable size in pixels (larger than the window's points on a high-DPI screen).
    Vector2 PixelSize() const;

    // Hands every pending window event to the engine; false once the player closed the window.
    bool PumpEvents(Engine& engine);
    // A window point (y down) to world pixels (y up).
    Vector2 PointToWorld(float x, float y) const;

  private:
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    bool vsync = false;
    bool videoStarted = false;
    SDL_FingerID finger = 0;
    bool fingerDown = false;
};

}  // namespace lexora
