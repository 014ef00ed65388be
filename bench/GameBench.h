// The real game, in process, for the benchmarks: the app's fonts, the desktop device services,
// the engine with every component, the lexora scene and the software renderer on a 720 x 1280
// frame. Frames advance game time and the wall clock by 1/60 s, as the headless app does, and are
// always drawn. Input goes through the engine's pointer, at the centres of real elements.
#pragma once

#include <SDL2/SDL.h>

#include <unistd.h>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "GameComponents.h"
#include "game/GameNumbers.h"
#include "game/WordSearchController.h"
#include "grid/CharacterGrid.h"
#include "grid/CharacterGridItem.h"
#include "platform/device/DeviceServices.h"
#include "platform/device/desktop/DesktopDevices.h"
#include "platform/device/desktop/DesktopFrame.h"
#include "platform/engine/audio/RecordingAudioBackend.h"
#include "platform/engine/audio/SoundSet.h"
#include "platform/engine/core/Clock.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/io/PreferenceStore.h"
#include "platform/engine/scene/SceneLoader.h"
#include "platform/sdl/render/HeadlessSurface.h"
#include "platform/sdl/render/SceneRenderer.h"
#include "platform/sdl/text/FontCatalog.h"
#include "platform/sdl/text/SdlTextMeasurer.h"

namespace lexora::bench {

// The middle of the figures (the mean of the two middle ones for an even count); 0 for none.
inline double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

constexpr float kFrameStep = 1.0f / 60;
constexpr int kWidth = 720, kHeight = 1280;

inline double Millis(std::chrono::steady_clock::time_point from) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - from)
        .count();
}

// A data folder of its own, removed at the end. `tutorialDone` writes the preference a first
// start leaves behind, so the game opens on the main screen.
class DataFolder {
  public:
    explicit DataFolder(bool tutorialDone) {
        static int serial = 0;
        path = std::filesystem::temp_directory_path() /
               ("lexora-bench-" + std::to_string(::getpid()) + "-" + std::to_string(++serial));
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
        if (tutorialDone) {
            PreferenceStore prefs(path / "preferences.txt");
            prefs.SetInt(PrefKey::FirstStartTutorial, 1);
        }
    }
    ~DataFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    DataFolder(const DataFolder&) = delete;
    DataFolder& operator=(const DataFolder&) = delete;
    const std::filesystem::path& Path() const { return path; }

  private:
    std::filesystem::path path;
};

// SDL with no display and no sound card, for the life of the process.
inline void StartSdl() {
    static const bool started = [] {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        if (SDL_Init(SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0)
            throw std::runtime_error(std::string("cannot start SDL: ") + SDL_GetError());
        return true;
    }();
    (void)started;
}

inline DeviceOptions BenchDevices(const std::filesystem::path& dataDir, bool network) {
    DeviceOptions o;
    o.network = network;
    o.dataDir = dataDir;
    o.platform = DevicePlatform::Phone;
    o.urlOpener = "true";
    o.locale = "en_US.UTF-8";
    return o;
}

// Where start-up time goes, in milliseconds.
struct StartPhases {
    double fonts = 0;      // the font catalog (files checked, nothing opened yet)
    double engine = 0;     // engine, registry, devices, preferences, frame surface
    double scene = 0;      // scene file read and built; every creation hook (words, quiz, labels)
    double firstTick = 0;  // every Start, the first layout
    double firstDraw = 0;  // the first frame drawn: fonts opened, labels and sprites rasterised
    double Total() const { return fonts + engine + scene + firstTick + firstDraw; }
};

class GameBench {
  public:
    // Builds everything and runs (and draws) the first frame.
    explicit GameBench(const std::filesystem::path& dataDir, bool network = false)
        : dataFolder(dataDir) {
        StartSdl();
        auto t = std::chrono::steady_clock::now();
        const std::filesystem::path assets = LEXORA_ASSETS_DIR;
        std::string error;
        if (!fonts.Load(assets / "fonts.json", &error)) throw std::runtime_error(error);
        phases.fonts = Millis(t);

        t = std::chrono::steady_clock::now();
        measurer = std::make_unique<SdlTextMeasurer>(fonts);
        devices = std::make_unique<DesktopDevices>(BenchDevices(dataDir, network), &clock);
        scope = std::make_unique<DeviceServices::Scope>(devices->Services());
        engine = std::make_unique<Engine>();
        engine->SetService<DesktopDevices>(devices.get());
        frame = std::make_unique<DesktopFrame>(*engine, *devices);
        engine->SetAssetRoot(assets);
        engine->SetService<TextMeasurer>(measurer.get());
        ComposeDesktopGame(*engine);
        prefs = std::make_unique<PreferenceStore>(dataDir / "preferences.txt");
        engine->SetPrefs(prefs.get());
        engine->SetWallClock(&clock);
        recorder.FollowGameTime(engine->Time());
        engine->SetAudio(&recorder);
#ifdef LEXORA_SOUNDS_DIR
        if (auto sounds = SoundSet::Load((assets / "sounds.json").string(), &error))
            sounds->LoadInto(recorder, LEXORA_SOUNDS_DIR);
#endif
        surface = std::make_unique<HeadlessSurface>(kWidth, kHeight);
        if (!surface->Ok()) throw std::runtime_error(surface->Error());
        engine->SetScreenSize({static_cast<float>(kWidth), static_cast<float>(kHeight)});
        phases.engine = Millis(t);

        t = std::chrono::steady_clock::now();
        const std::filesystem::path scene = assets / "scene" / "lexora.json";
        if (!SceneLoader::Load(*engine, scene.string(), &error))
            throw std::runtime_error("scene: " + error);
        phases.scene = Millis(t);

        t = std::chrono::steady_clock::now();
        Step(false);
        phases.firstTick = Millis(t);

        t = std::chrono::steady_clock::now();
        renderer =
            std::make_unique<SceneRenderer>(surface->Renderer(), *measurer, Sprites(*engine));
        renderer->Render(*engine);
        phases.firstDraw = Millis(t);
    }

    ~GameBench() {
        // The renderer's textures belong to the surface's renderer; the engine's components may
        // still reach the device services while they go.
        renderer.reset();
        frame.reset();
        engine.reset();
    }

    // One frame: game time, wall clock, the tick, and (unless asked not to) the drawing.
    void Step(bool draw = true) {
        clock.Advance(kFrameStep * 1000.0);
        frame->Step(kFrameStep);
        if (draw && renderer) renderer->Render(*engine);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Step();
    }

    Engine& GetEngine() {
        return *engine;
    }
    SceneRenderer& Renderer() {
        return *renderer;
    }
    DesktopDevices& Devices() {
        return *devices;
    }
    WordSearchController& Controller() {
        WordSearchController* game = WordSearchController::TryInstance();
        if (!game) throw std::runtime_error("no WordSearchController");
        return *game;
    }
    const StartPhases& Phases() const {
        return phases;
    }

    // The first element of that name under `from` (the whole tree when null), active or not.
    Element* Find(const std::string& name, Element* from = nullptr) {
        Element& at = from ? *from : engine->Root();
        if (at.Name() == name) return &at;
        for (size_t i = 0; i < at.ChildCount(); ++i)
            if (Element* found = Find(name, at.Child(i))) return found;
        return nullptr;
    }
    Element& Require(const std::string& name) {
        Element* e = Find(name);
        if (!e) throw std::runtime_error("no element named " + name);
        return *e;
    }

    static Vector2 Centre(const Element& e) {
        return e.LocalToWorldPoint(e.GetRect().center());
    }

    // A tap at the element's centre, then `settle` frames for what it starts.
    void Tap(const Element& e, int settle = 30) {
        const Vector2 p = Centre(e);
        engine->Input().Press(p);
        Step();
        engine->Input().Release(p);
        Frames(settle);
    }

    // Waits (up to `limit` frames) until the board is in play.
    bool WaitForBoard(int limit = 600) {
        for (int i = 0; i < limit; ++i) {
            if (Controller().ActiveBoardState() == BoardState::BoardActive) return true;
            Step();
        }
        return false;
    }

    // The cell element at a board position, or null.
    Element* Cell(Position p) {
        auto* grid = engine->FindComponent<CharacterGrid>(true);
        if (!grid || p.row < 0 || static_cast<size_t>(p.row) >= grid->characterItems.size())
            return nullptr;
        const auto& row = grid->characterItems[static_cast<size_t>(p.row)];
        if (p.col < 0 || static_cast<size_t>(p.col) >= row.size()) return nullptr;
        CharacterGridItem* item = row[static_cast<size_t>(p.col)].Get();
        return item ? &item->GetElement() : nullptr;
    }

    // Presses on `from` and moves over to `to` in a few steps, one frame each; the press stays.
    bool DragHeld(Position from, Position to, int steps = 6) {
        Element* a = Cell(from);
        Element* b = Cell(to);
        if (!a || !b) return false;
        const Vector2 p = Centre(*a), q = Centre(*b);
        engine->Input().Press(p);
        Step();
        for (int i = 1; i <= steps; ++i) {
            const float k = static_cast<float>(i) / static_cast<float>(steps);
            engine->Input().Move(p + (q - p) * k);
            Step();
        }
        held = q;
        return true;
    }
    void ReleaseHeld() {
        engine->Input().Release(held);
        Step();
    }

  private:
    std::filesystem::path dataFolder;
    FontCatalog fonts;
    std::unique_ptr<SdlTextMeasurer> measurer;
    ManualWallClock clock;
    std::unique_ptr<DesktopDevices> devices;
    std::unique_ptr<DeviceServices::Scope> scope;
    RecordingAudioBackend recorder;
    std::unique_ptr<PreferenceStore> prefs;
    std::unique_ptr<HeadlessSurface> surface;
    std::unique_ptr<Engine> engine;
    std::unique_ptr<DesktopFrame> frame;
    std::unique_ptr<SceneRenderer> renderer;
    StartPhases phases;
    Vector2 held;
};

// The process's resident set and its peak, in megabytes (from /proc).
inline double ProcStatusMb(const char* field) {
    std::ifstream in("/proc/self/status");
    std::string line;
    const std::string prefix = std::string(field) + ":";
    while (std::getline(in, line))
        if (line.rfind(prefix, 0) == 0) return std::atof(line.c_str() + prefix.size()) / 1024.0;
    return 0;
}
inline double RssMb() {
    return ProcStatusMb("VmRSS");
}
inline double PeakRssMb() {
    return ProcStatusMb("VmHWM");
}

}  // namespace lexora::bench
