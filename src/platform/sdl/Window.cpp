/*
 * Owns the SDL window and its renderer and turns SDL's events into the engine's pointer and key
 * input. Open has to succeed before there is anything to draw on or a point to convert. After that
 * PumpEvents drains the event queue, sending mouse positions through PointToWorld and scaling
 * touches itself, so both arrive in the same y-up pixels.
 */
#include "platform/sdl/Window.h"

#include <SDL2/SDL_image.h>

#include <cstdlib>

#include "platform/engine/core/Key.h"

namespace lexora {

// The renderer goes before the window it draws to, and the video subsystem last. Each check lets
// this clean up after an Open that stopped halfway.
Window::~Window() {
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
    if (videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool Window::Open(const std::string& title, int width, int height, std::string* error,
                  std::optional<std::pair<int, int>> at) {
    // Only reports: whatever Open had made by then stays in the members for the destructor to
    // release.
    auto fail = [&](const char* what) {
        if (error) *error = std::string("[Window] ") + what + ": " + SDL_GetError();
        return false;
    };
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    // Touch is handled as touch; synthesised mouse events would press twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    // Makes Android deliver its back button as the SDLK_AC_BACK key that PumpEvents waits for,
    // instead of leaving the app.
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return fail("cannot start video");
    // Set only after a successful start, so the destructor's quit always pairs with one init.
    videoStarted = true;
    // With no display SDL falls back to drawing off screen: a window nobody sees, running
    // flat out on software GL. Unless that was asked for by name, say so and stop.
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    if ((driver == "offscreen" || driver == "dummy") && !(asked && driver == asked)) {
        if (error)
            *error =
                "[Window] No display to open a window on (neither DISPLAY nor WAYLAND_DISPLAY "
                "is set); run with --headless to play without one";
        return false;
    }
    int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED;
    if (at) {
        // A place remembered on a screen that is no longer there would open the window out of
        // sight: only a place on one of today's screens is used.
        for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
            SDL_Rect bounds;
            if (SDL_GetDisplayBounds(i, &bounds) != 0) continue;
            // Tests a point 40 in from the corner, so a window slightly off the edge keeps its
            // place. On a single 1920 x 1080 screen at the origin, (-10, 0) tests (30, 40) and is
            // used; (1900, 100) tests (1940, 140) and the window is centred.
            const SDL_Point corner{at->first + 40, at->second + 40};
            if (SDL_PointInRect(&corner, &bounds)) {
                x = at->first;
                y = at->second;
                break;
            }
        }
    }
    window = SDL_CreateWindow(title.c_str(), x, y, width, height,
                              SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) return fail("cannot open a window");
    SDL_SetWindowMinimumSize(window, 180, 320);
    renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) return fail("cannot make a renderer");
    SDL_RendererInfo info;
    // Read back from the renderer that was really made, since the software fallback does not ask
    // for vsync. If the query fails, info is not looked at and vsync counts as off.
    vsync = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_PRESENTVSYNC);
    return true;
}

bool Window::SetIcon(const std::filesystem::path& svg, std::string* error) {
    constexpr int kSize = 128;  // what task bars scale down from
    SDL_RWops* rw = window ? SDL_RWFromFile(svg.string().c_str(), "rb") : nullptr;
    SDL_Surface* icon = rw ? IMG_LoadSizedSVG_RW(rw, kSize, kSize) : nullptr;
    // The SVG loader leaves the stream open, so it is closed here whether or not the drawing
    // worked.
    if (rw) SDL_RWclose(rw);
    if (!icon) {
        if (error) *error = "[Window] No icon from " + svg.string() + ": " + SDL_GetError();
        return false;
    }
    SDL_SetWindowIcon(window, icon);
    // SDL keeps its own copy of the icon, so this surface can go at once.
    SDL_FreeSurface(icon);
    return true;
}

void Window::SetFullscreen(bool on) {
    if (!window || on == IsFullscreen()) return;
    SDL_SetWindowFullscreen(window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

bool Window::IsFullscreen() const {
    // The desktop full-screen flag contains the plain full-screen bit, so this is true for either
    // kind.
    return window && (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

std::optional<WindowPlacement> Window::Placement() const {
    if (!window) return std::nullopt;
    const Uint32 flags = SDL_GetWindowFlags(window);
    // In these states the position and size are not those of the ordinary window, so there is no
    // placement worth remembering.
    if (flags & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_MINIMIZED |
                 SDL_WINDOW_MAXIMIZED))
        return std::nullopt;
    WindowPlacement p;
    SDL_GetWindowPosition(window, &p.x, &p.y);
    SDL_GetWindowSize(window, &p.width, &p.height);
    return p;
}

Vector2 Window::PixelSize() const {
    int w = 0, h = 0;
    if (renderer) SDL_GetRendererOutputSize(renderer, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

Vector2 Window::PointToWorld(float x, float y) const {
    int ww = 1, wh = 1;
    SDL_GetWindowSize(window, &ww, &wh);
    const Vector2 px = PixelSize();
    const float sx = ww > 0 ? px.x / static_cast<float>(ww) : 1;
    const float sy = wh > 0 ? px.y / static_cast<float>(wh) : 1;
    // Scales points to pixels, then flips y. In a 400 x 800 window with an 800 x 1600 drawable,
    // the point (100, 50) becomes (200, 1600 - 100) = (200, 1500).
    return {x * sx, px.y - y * sy};
}

bool Window::PumpEvents(Engine& engine) {
    bool open = true;
    SDL_Event ev;
    while (SDL_PollEvent(&ev)) {
        switch (ev.type) {
            case SDL_QUIT:
                // The loop goes on after a quit, so events already queued behind it still reach
                // the engine before false is returned.
                open = false;
                break;
            case SDL_WINDOWEVENT:
                if (ev.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                    engine.SetScreenSize(PixelSize());  // the canvas scaler follows next frame
                break;
            case SDL_MOUSEBUTTONDOWN:
                // Touch already arrives as finger events; a mouse event made from a touch would
                // press a second time.
                if (ev.button.which != SDL_TOUCH_MOUSEID && ev.button.button == SDL_BUTTON_LEFT)
                    engine.Input().Press(PointToWorld(static_cast<float>(ev.button.x),
                                                      static_cast<float>(ev.button.y)));
                break;
            case SDL_MOUSEMOTION:
                if (ev.motion.which != SDL_TOUCH_MOUSEID)
                    engine.Input().Move(PointToWorld(static_cast<float>(ev.motion.x),
                                                     static_cast<float>(ev.motion.y)));
                break;
            case SDL_MOUSEBUTTONUP:
                if (ev.button.which != SDL_TOUCH_MOUSEID && ev.button.button == SDL_BUTTON_LEFT)
                    engine.Input().Release(PointToWorld(static_cast<float>(ev.button.x),
                                                        static_cast<float>(ev.button.y)));
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                // The first finger down is the pointer until it lifts; other fingers are ignored.
                if (ev.type == SDL_FINGERDOWN && !fingerDown) {
                    fingerDown = true;
                    finger = ev.tfinger.fingerId;
                } else if (!fingerDown || ev.tfinger.fingerId != finger) {
                    // Leaves the switch for a second finger, and for moves or lifts of a finger
                    // that never became the pointer.
                    break;
                }
                const Vector2 px = PixelSize();
                // SDL gives finger positions as fractions of the window from 0 to 1, so they scale
                // straight to pixels without PointToWorld.
                const Vector2 world{ev.tfinger.x * px.x, px.y - ev.tfinger.y * px.y};
                if (ev.type == SDL_FINGERDOWN)
                    engine.Input().Press(world);
                else if (ev.type == SDL_FINGERMOTION)
                    engine.Input().Move(world);
                else {
                    engine.Input().Release(world);
                    // Lets the next finger that comes down become the pointer. Fingers still
                    // resting on the screen do not take over.
                    fingerDown = false;
                }
                break;
            }
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                // Android's back button is the back key whoever listens to keys; Escape goes to
                // the listeners first and is the back key only when none of them takes it.
                if (ev.key.keysym.sym == SDLK_AC_BACK) {
                    // Acts on release only, so holding the button down, with its repeated
                    // key-downs, counts as one press.
                    if (ev.type == SDL_KEYUP) engine.Input().BackKey();
                    break;
                }
                const Key key = KeyFromName(SDL_GetKeyName(ev.key.keysym.sym));
                const Uint16 m = ev.key.keysym.mod;
                // Each mask covers the left and the right key alike.
                const KeyMods mods{(m & KMOD_SHIFT) != 0, (m & KMOD_CTRL) != 0,
                                   (m & KMOD_ALT) != 0};
                if (ev.type == SDL_KEYDOWN)
                    engine.Keys().Press(key, mods, ev.key.repeat != 0);
                else
                    engine.Keys().Release(key, mods);
                break;
            }
            default:
                break;
        }
    }
    return open;
}

}  // namespace lexora
