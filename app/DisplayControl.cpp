/*
 * Keeps the display settings, their file, the tween runner and the window in step. The constructor
 * loads and applies the file, Changed applies and saves each later change, and Frame only
 * remembers the window's place for the destructor to write. `saved` holds the values last loaded
 * or saved, the base against which a change is judged and handed to Save.
 */
#include "DisplayControl.h"

#include "platform/engine/automation/AutomationSession.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/core/KeyboardInput.h"
#include "platform/engine/tween/TweenRunner.h"
#include "platform/sdl/Window.h"

namespace lexora {

DisplayControl::DisplayControl(Engine& engine, const std::filesystem::path& dataDir)
    : engine(engine), file(dataDir / DisplaySettingsFile::kFileName) {
    saved = file.Load();
    settings.Set(saved);
    Tweens(engine).SetMotionReduced(settings.ReducedMotion());
    engine.SetService<DisplaySettings>(&settings);
    // Subscribed only after the loaded values are set, so loading does not itself run Changed.
    onChanged = settings.OnChanged().Subscribe([this] { Changed(); });
    // Above the game's keys: full screen is the window's business wherever the player is.
    keys = engine.Keys().AddHandler(KeyboardInput::kGamePriority + 100, [this](const KeyEvent& e) {
        if (e.key != Key::F11) return false;
        // Held-down repeats and the release are swallowed too, but only the first press switches.
        if (e.down && !e.repeat) settings.SetFullscreen(!settings.Values().fullscreen);
        return true;
    });
}

DisplayControl::~DisplayControl() {
    engine.SetService<DisplaySettings>(nullptr);
    // Without a noted place, as in a headless run, the stored one stays. Unsubscribing first keeps
    // SetWindow from running Changed during teardown.
    if (lastPlacement && settings.Values().window != lastPlacement) {
        onChanged.Reset();
        settings.SetWindow(*lastPlacement);
    }
    if (settings.Values() != saved) file.Save(settings.Values(), saved);
}

void DisplayControl::Changed() {
    // The window's place alone waits for the end of the run: a drag across the desktop would
    // otherwise write the file at every step.
    Tweens(engine).SetMotionReduced(settings.ReducedMotion());
    DisplayValues values = settings.Values();
    DisplayValues before = saved;
    // Blanked in both copies, so a change of the window's place alone compares equal and returns
    // below.
    values.window = before.window = std::nullopt;
    if (window) window->SetFullscreen(settings.Values().fullscreen);
    if (values == before) return;
    if (const auto now = file.Save(settings.Values(), saved)) {
        saved = *now;
        // What another game changed meanwhile holds here too, from now on.
        onChanged.Reset();
        // Set would call Changed again if still subscribed; being silent, it needs the two effects
        // after it applied by hand.
        settings.Set(*now);
        onChanged = settings.OnChanged().Subscribe([this] { Changed(); });
        Tweens(engine).SetMotionReduced(settings.ReducedMotion());
        if (window) window->SetFullscreen(settings.Values().fullscreen);
    }
}

void DisplayControl::AttachWindow(Window* w) {
    window = w;
    if (window) window->SetFullscreen(settings.Values().fullscreen);
}

void DisplayControl::Frame() {
    if (!window) return;
    if (auto p = window->Placement()) lastPlacement = p;
}

void DisplayControl::AddAutomation(AutomationSession& session) {
    session.AddStateSection("display", [this] {
        const DisplayValues& v = settings.Values();
        return nlohmann::json{{"textSize", NameOf(v.textSize)},
                              {"theme", NameOf(v.theme)},
                              {"reducedMotion", v.reducedMotion},
                              {"fullscreen", v.fullscreen}};
    });
}

}  // namespace lexora
