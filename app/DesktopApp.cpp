#include "DesktopApp.h"

#include <SDL2/SDL.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>

#include "AppSteps.h"
#include "DisplayControl.h"
#include "ScreenshotHost.h"
#include "game/GamePreferences.h"
#include "game/ProgressStore.h"
#include "platform/device/DeviceServices.h"
#include "platform/device/desktop/DesktopDevices.h"
#include "platform/device/desktop/DesktopFrame.h"
#include "platform/engine/audio/RecordingAudioBackend.h"
#include "platform/engine/automation/AutomationSession.h"
#include "platform/engine/automation/CommandLineReader.h"
#include "platform/engine/automation/StdinLineReader.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/io/AssetDirectory.h"
#include "platform/engine/io/DataDirectory.h"
#include "platform/engine/io/PreferenceStore.h"
#include "platform/engine/io/SpriteCatalog.h"
#include "platform/engine/scene/SceneLoader.h"
#include "platform/engine/ui/KeyboardFocus.h"
#include "platform/sdl/Window.h"
#include "platform/sdl/audio/MixerAudioBackend.h"
#include "platform/sdl/render/HeadlessSurface.h"
#include "platform/sdl/render/SceneRenderer.h"
#include "platform/sdl/text/FontCatalog.h"
#include "platform/sdl/text/SdlTextMeasurer.h"

namespace lexora {
namespace {

constexpr float kFrameStep = 1.0f / 60;

// The folder the running binary is in, where an installed game's files are found from.
std::filesystem::path BinaryFolder() {
    char* base = SDL_GetBasePath();
    if (!base) return {};
    std::filesystem::path folder = base;
    SDL_free(base);
    return folder;
}

void Answer(const std::string& line) {
    std::cout << line << '\n' << std::flush;
}

// Headless: commands are read one after another and frames run only when a command asks, each at
// a fixed step of game time and wall time, so the same commands give the same run.
int RunHeadless(const AppOptions& options, Engine& engine, SceneRenderer& renderer,
                ManualWallClock& clock, DesktopDevices& devices, DisplayControl& display) {
    DesktopFrame frame(engine, devices);
    auto step = [&] {
        clock.Advance(kFrameStep * 1000.0);
        frame.Step(kFrameStep);
    };
    ScreenshotHost host(engine, renderer);
    if (!options.automation) {
        for (int i = 0; i < options.frames && !devices.QuitRequested(); ++i) step();
        if (!options.shot.empty()) {
            std::string error;
            if (!host.SaveScreenshot(options.shot, &error)) {
                Log::Error("[DesktopApp] " + error);
                return 1;
            }
        }
        return 0;
    }
    AutomationSession session(engine, host);
    AppSteps::AddAutomation(session, engine, devices);
    display.AddAutomation(session);
    step();  // the scene starts and lays itself out before the first command looks at it
    CommandLineReader input(std::cin);
    std::optional<CommandLine> line;
    while (!session.QuitRequested() && !devices.QuitRequested() && (line = input.Next())) {
        if (auto reply = session.Begin(*line)) Answer(*reply);
        while (session.Waiting() && !devices.QuitRequested()) {
            step();
            if (auto reply = session.AfterFrame(kFrameStep)) Answer(*reply);
        }
    }
    return 0;
}

int RunWindowed(const AppOptions& options, Engine& engine, Window& window, SceneRenderer& renderer,
                DesktopDevices& devices, DisplayControl& display) {
    ScreenshotHost host(engine, renderer);
    AutomationSession session(engine, host);
    AppSteps::AddAutomation(session, engine, devices);
    display.AddAutomation(session);
    DesktopFrame frame(engine, devices);
    std::optional<StdinLineReader> reader;
    if (options.automation) reader.emplace();

    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    Uint64 last = SDL_GetPerformanceCounter();
    bool running = true;
    while (running) {
        running = window.PumpEvents(engine) && !devices.QuitRequested();
        if (reader) {
            while (!session.Waiting() && !session.QuitRequested()) {
                auto line = reader->Poll();
                if (!line) break;
                if (auto reply = session.Begin(*line)) Answer(*reply);
            }
            if (session.QuitRequested() || reader->Finished()) running = false;
        }
        const Uint64 now = SDL_GetPerformanceCounter();
        const auto dt = static_cast<float>(static_cast<double>(now - last) / frequency);
        last = now;
        frame.Step(dt);
        display.Frame();
        renderer.Render(engine);
        SDL_RenderPresent(window.Renderer());
        if (session.Waiting())
            if (auto reply = session.AfterFrame(dt)) Answer(*reply);
        if (!window.HasVsync()) {
            // No vsync to pace us: sleep off the rest of a sixtieth of a second.
            const double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) / frequency;
            const double rest = 1.0 / engine.targetFrameRate - spent;
            if (rest > 0) SDL_Delay(static_cast<Uint32>(rest * 1000));
        }
    }
    return 0;
}

}  // namespace

int DesktopApp::Run(const AppOptions& options) {
    if (options.headless) {
        // No display and no sound card needed; the silent backend plays nothing anyway.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
    if (SDL_Init(SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
        Log::Error(std::string("[DesktopApp] Cannot start SDL: ") + SDL_GetError());
        return 1;
    }
    int code = 1;
    {
        // The app picks the assets folder; the engine carries it for everything that loads.
        const AssetDirectory::Found found =
            AssetDirectory::Resolve(options.assets, BinaryFolder(), AssetDirectory::BuildTree());
        if (found.folder.empty()) {
            Log::Error("[AssetDirectory] " + found.error);
            SDL_Quit();
            return 1;
        }
        const std::filesystem::path& assets = found.folder;
        FontCatalog fonts;
        std::string error;
        if (!fonts.Load(assets / "fonts.json", &error)) {
            Log::Error(error);
            SDL_Quit();
            return 1;
        }
        SdlTextMeasurer measurer(fonts);

        // Both outlive the engine, whose channels close on them.
        RecordingAudioBackend recorder;
        std::unique_ptr<MixerAudioBackend> mixer;
        if (!options.headless) {
            mixer = MixerAudioBackend::Open(&error);
            if (!mixer) Log::Warning("[DesktopApp] Sound is off: " + error);
        }
        // The phone's services, played by the desktop. They outlive the engine, so no component
        // meets a service that is gone, even while the scene is torn down.
        const std::filesystem::path dataDir = DataDirectory::Resolve(options.dataDir);
        DeviceOptions deviceOptions = options.device;
        deviceOptions.dataDir = dataDir;
        // A headless run records the links it would open: no browser comes up behind a test.
        if (options.headless) deviceOptions.urlOpener.clear();
        if (!options.headless)
            deviceOptions.systemClipboard = [](const std::string& text) {
                SDL_SetClipboardText(text.c_str());
            };
        DesktopDevices devices(std::move(deviceOptions));
        DeviceServices::Scope deviceScope(devices.Services());

        Engine engine;
        engine.SetAssetRoot(assets);
        engine.SetService<TextMeasurer>(&measurer);
        AppSteps::Compose(engine, devices);
        PreferenceStore prefs(dataDir / "preferences.txt", GamePreferences::Rules());
        engine.SetPrefs(&prefs);
        DisplayControl display(engine, dataDir);
        // The player's record across runs, in a file of its own beside the preferences.
        ProgressStore progress(dataDir / ProgressStore::kFileName);
        engine.SetService<ProgressStore>(&progress);
        ManualWallClock manualClock;
        if (options.headless) engine.SetWallClock(&manualClock);

        // Windowed runs play through the mixer; headless runs (and a machine without a sound
        // device) are silent and record what was played, for automation to read back.
        if (mixer) {
            engine.SetAudio(mixer.get());
        } else {
            recorder.FollowGameTime(engine.Time());
            engine.SetAudio(&recorder);
        }
#ifdef LEXORA_SOUNDS_DIR
        AppSteps::LoadClips(engine, LEXORA_SOUNDS_DIR);
#else
        AppSteps::LoadClips(engine, {});
#endif

        std::unique_ptr<HeadlessSurface> surface;
        std::unique_ptr<Window> window;
        SDL_Renderer* target = nullptr;
        if (options.headless) {
            surface = std::make_unique<HeadlessSurface>(options.width, options.height);
            if (!surface->Ok()) error = surface->Error();
            target = surface->Renderer();
            engine.SetScreenSize(
                {static_cast<float>(options.width), static_cast<float>(options.height)});
        } else {
            window = std::make_unique<Window>();
            // The window comes back where and as big as it was, unless the command line says.
            int width = options.width, height = options.height;
            std::optional<std::pair<int, int>> at;
            if (const auto& last = display.Settings().Values().window; last && !options.sizeGiven) {
                width = last->width;
                height = last->height;
                at = std::make_pair(last->x, last->y);
            }
            if (window->Open("Lexora", width, height, &error, at)) {
                target = window->Renderer();
                if (std::string why; !window->SetIcon(engine.AssetRoot() / "icon.svg", &why))
                    Log::Warning(why);
            }
            display.AttachWindow(window.get());
            if (target) engine.SetScreenSize(window->PixelSize());
        }
        if (!target) {
            Log::Error(error);
        } else {
            const std::filesystem::path scene =
                engine.AssetRoot() / "scene" / (options.scene + ".json");
            // Before the scene, so the scene's own stops (the board) find it as they come.
            KeyboardFocus::Create(engine);
            if (!SceneLoader::Load(engine, scene.string(), &error)) {
                Log::Error("[SceneLoader] " + error);
            } else {
                SceneRenderer renderer(target, measurer, Sprites(engine));
                renderer.clearColor = {0.10f, 0.12f, 0.16f, 1};
                code = options.headless
                           ? RunHeadless(options, engine, renderer, manualClock, devices, display)
                           : RunWindowed(options, engine, *window, renderer, devices, display);
            }
        }
    }
    SDL_Quit();
    return code;
}

}  // namespace lexora
