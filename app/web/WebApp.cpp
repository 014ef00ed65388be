// The browser entry point: the same game as the desktop app, drawn into the page's canvas, its
// frame loop run by the browser (one frame per animation frame, no worker thread), its saved
// files in the browser's storage and its automation commands answered through
// window.lexora.command(LINE) in the page (see lexora-page.js).
//
//   the page's side      answers, frame costs, the end of the game, readiness (EM_JS)
//   WebApp               what lives for the page's lifetime, and one frame of it
//   main                 builds it once the saved files are read, and starts the frame loop
#include <SDL2/SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "../AppSteps.h"
#include "../DisplayControl.h"
#include "../ScreenshotHost.h"
#include "game/GamePreferences.h"
#include "game/ProgressStore.h"
#include "platform/device/DeviceServices.h"
#include "platform/device/desktop/DesktopDevices.h"
#include "platform/device/desktop/DesktopFrame.h"
#include "platform/device/web/BrowserDevice.h"
#include "platform/engine/automation/AutomationSession.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/io/PreferenceStore.h"
#include "platform/engine/io/SpriteCatalog.h"
#include "platform/engine/scene/SceneLoader.h"
#include "platform/engine/ui/KeyboardFocus.h"
#include "platform/sdl/Window.h"
#include "platform/sdl/audio/MixerAudioBackend.h"
#include "platform/sdl/render/SceneRenderer.h"
#include "platform/sdl/text/FontCatalog.h"
#include "platform/sdl/text/SdlTextMeasurer.h"

// --- The page's side -----------------------------------------------------------------------

EM_JS(void, lexora_browser_answer, (int id, const char* line),
      { LexoraPage.answer(id, UTF8ToString(line)); });

EM_JS(void, lexora_browser_frame, (double milliseconds), { LexoraPage.frameDone(milliseconds); });

EM_JS(void, lexora_browser_ended, (), { LexoraPage.ended(); });

EM_JS(void, lexora_browser_ready, (void* app), { LexoraPage.ready(app); });

namespace lexora {
namespace {

constexpr const char* kCanvas = "#canvas";
constexpr const char* kDataDir = "/data";

// Everything the page's game needs, made once the saved files are read and kept until the page
// goes; members in the order they are needed, so each is destroyed after what uses it.
class WebApp {
  public:
    // False (with the reason logged) when the game cannot start in this browser.
    bool Start();
    void Frame();
    // One automation command; its answer goes to the page now or after the frames it waits for.
    void Command(int id, const std::string& line);

  private:
    void Answer(const std::string& line);

    FontCatalog fonts;
    std::optional<SdlTextMeasurer> measurer;
    std::unique_ptr<MixerAudioBackend> mixer;
    std::unique_ptr<DesktopDevices> devices;
    std::optional<DeviceServices::Scope> deviceScope;
    std::unique_ptr<PreferenceStore> prefs;
    std::unique_ptr<ProgressStore> progress;
    std::unique_ptr<Engine> engine;
    std::unique_ptr<DisplayControl> display;
    std::unique_ptr<DesktopFrame> frame;
    Window window;
    std::unique_ptr<SceneRenderer> renderer;
    std::unique_ptr<ScreenshotHost> host;
    std::unique_ptr<AutomationSession> session;
    int pendingAnswer = -1;  // the command waiting for frames, by the page's id
    double lastFrame = 0;
    bool ended = false;
};

bool WebApp::Start() {
    const std::filesystem::path assets = LEXORA_ASSETS_DIR;
    std::string error;
    if (!fonts.Load(assets / "fonts.json", &error)) {
        Log::Error(error);
        return false;
    }
    measurer.emplace(fonts);

    // The page's audio starts at the first tap or key (browsers hold it until then).
    mixer = MixerAudioBackend::Open(&error);
    if (!mixer) Log::Warning("[WebApp] No sound: " + error);

    DeviceOptions options;
    options.dataDir = kDataDir;
    BrowserDevice::Apply(options);
    devices = std::make_unique<DesktopDevices>(std::move(options));
    deviceScope.emplace(devices->Services());

    engine = std::make_unique<Engine>();
    engine->SetAssetRoot(assets);
    engine->SetService<TextMeasurer>(&*measurer);
    AppSteps::Compose(*engine, *devices);
    prefs = std::make_unique<PreferenceStore>(std::filesystem::path(kDataDir) / "preferences.txt",
                                              GamePreferences::Rules());
    engine->SetPrefs(prefs.get());
    display = std::make_unique<DisplayControl>(*engine, kDataDir);
    progress =
        std::make_unique<ProgressStore>(std::filesystem::path(kDataDir) / ProgressStore::kFileName);
    engine->SetService<ProgressStore>(progress.get());
    if (mixer) {
        engine->SetAudio(mixer.get());
        AppSteps::LoadClips(*engine, {});  // packed in the assets' sounds folder
    }

    double cssWidth = 0, cssHeight = 0;
    emscripten_get_element_css_size(kCanvas, &cssWidth, &cssHeight);
    if (!window.Open("Lexora", static_cast<int>(cssWidth), static_cast<int>(cssHeight), &error)) {
        Log::Error(error);
        return false;
    }
    display->AttachWindow(&window);
    engine->SetScreenSize(window.PixelSize());
    const std::filesystem::path scene = assets / "scene" / "lexora.json";
    if (!SceneLoader::Load(*engine, scene.string(), &error)) {
        Log::Error("[SceneLoader] " + error);
        return false;
    }
    KeyboardFocus::Create(*engine);
    renderer = std::make_unique<SceneRenderer>(window.Renderer(), *measurer, Sprites(*engine));
    renderer->clearColor = {0.10f, 0.12f, 0.16f, 1};
    host = std::make_unique<ScreenshotHost>(*engine, *renderer);
    session = std::make_unique<AutomationSession>(*engine, *host);
    AppSteps::AddAutomation(*session, *engine, *devices);
    display->AddAutomation(*session);
    frame = std::make_unique<DesktopFrame>(*engine, *devices);
    lastFrame = emscripten_get_now();
    return true;
}

void WebApp::Frame() {
    if (ended) return;
    const double began = emscripten_get_now();
    const bool open = window.PumpEvents(*engine);
    // A stall (a tab in the background) is capped by the engine's own frame clock.
    const auto dt = static_cast<float>((began - lastFrame) / 1000.0);
    lastFrame = began;
    frame->Step(dt);
    display->Frame();
    renderer->Render(*engine);
    SDL_RenderPresent(window.Renderer());
    if (session->Waiting())
        if (auto reply = session->AfterFrame(dt)) Answer(*reply);
    lexora_browser_frame(emscripten_get_now() - began);
    if (!open || devices->QuitRequested() || session->QuitRequested()) {
        // A page cannot close itself; it says the game has ended and offers to play again.
        ended = true;
        emscripten_cancel_main_loop();
        lexora_browser_ended();
    }
}

void WebApp::Command(int id, const std::string& line) {
    if (pendingAnswer >= 0) {
        lexora_browser_answer(id, "error: a command is still running");
        return;
    }
    pendingAnswer = id;
    if (auto reply = session->Begin(line)) Answer(*reply);
}

void WebApp::Answer(const std::string& line) {
    const int id = pendingAnswer;
    pendingAnswer = -1;
    lexora_browser_answer(id, line.c_str());
}

}  // namespace
}  // namespace lexora

extern "C" {

// The page's way in: window.lexora.command(LINE) ends here, one command at a time.
EMSCRIPTEN_KEEPALIVE void lexora_command(void* app, int id, const char* line) {
    static_cast<lexora::WebApp*>(app)->Command(id, line ? line : "");
}

}  // extern "C"

int main() {
    // The saved files were read from the browser's storage before main (lexora-page.js).
    if (SDL_Init(SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
        lexora::Log::Error(std::string("[WebApp] Cannot start SDL: ") + SDL_GetError());
        return 1;
    }
    // Lives as long as the page: the browser ends it by leaving.
    auto* app = new lexora::WebApp();
    if (!app->Start()) return 1;
    lexora_browser_ready(app);
    emscripten_set_main_loop_arg([](void* a) { static_cast<lexora::WebApp*>(a)->Frame(); }, app, 0,
                                 0);
    return 0;
}
