// A small world for the screen tests: the game controller (for the pause and settings flags), the
// screen controller with three screens and twelve popups, and both sound players on a recording
// backend, all built in code.
#pragma once

#include <unistd.h>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "game/GameNumbers.h"
#include "game/WordSearchController.h"
#include "platform/engine/audio/RecordingAudioBackend.h"
#include "platform/engine/core/Clock.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/io/PreferenceStore.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "screens/ScreenViews.h"
#include "screens/SoundPlayers.h"
#include "screens/UIScreen.h"
#include "screens/UIScreenController.h"

namespace lexora {

// One engine with the controllers, screens and popups; a fresh one per case.
class ScreensWorld {
  public:
    ScreensWorld() {
        static int serial = 0;
        dir = std::filesystem::temp_directory_path() /
              ("lexora-screens-" + std::to_string(::getpid()) + "-" + std::to_string(++serial));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        prefs = std::make_unique<PreferenceStore>(dir / "preferences.txt");
        // The Tutorial has run before: start-up stays on the main screen.
        prefs->SetInt(PrefKey::FirstStartTutorial, 1);
        engine.SetPrefs(prefs.get());
        engine.SetWallClock(&wall);
        engine.SetService<GameViews>(&views);
        engine.BeginDeferredAwake();
        AddSoundPlayers(engine, audio);
        game = &engine.CreateElement("Controller").AddComponent<WordSearchController>();
        game->modeInfos = {{"Classic", ModeInfo::SortType::Alphabetical, false, false}};
        game->difficultyInfos = {{"normal", 10, 10, 6, 10, 0, 0}};
        Element& root = engine.CreateElement("Screens");
        root.SetSizeDelta({720, 1280});
        screens = &root.AddComponent<UIScreenController>();
        screens->animationSpeed = 400;
        const char* ids[] = {"main", "option", "game"};
        for (const char* id : ids) {
            Element& e = root.CreateChild(id);
            e.SetSizeDelta({720, 1280});
            e.AddComponent<CanvasGroup>();
            UIScreen& s = e.AddComponent<UIScreen>();
            s.id = id;
            screens->uiScreens.emplace_back(&s, s.Life());
        }
        Element& pops = engine.CreateElement("Popups");
        for (int i = 0; i < 12; ++i) {
            Element& p = pops.CreateChild("Pop" + std::to_string(i));
            p.AddComponent<CanvasGroup>();
            p.SetActive(false);
            screens->UiPopups.push_back(p.Ref());
        }
        engine.EndDeferredAwake();
        Frame();  // start-up
    }
    ~ScreensWorld() {
        engine.SetWallClock(nullptr);
        engine.SetAudio(nullptr);
        std::filesystem::remove_all(dir);
    }

    void Frame(float dt = 1.0f / 60) {
        wall.Advance(dt * 1000);
        engine.Tick(dt);
    }
    void RunFor(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5f); ++i) Frame();
    }
    Element& ScreenElement(int i) { return *screens->returnOBJ(i); }
    Element& Popup(int i) { return *screens->returnPopOBJ(i); }
    std::vector<bool> ActiveScreens() {
        return {ScreenElement(0).ActiveSelf(), ScreenElement(1).ActiveSelf(),
                ScreenElement(2).ActiveSelf()};
    }
    // The clips played since the last ClearCalls, in order.
    std::vector<std::string> Sounds() const { return PlayedClips(audio); }
    // Goes to the game screen without any popup or pause.
    void OnGameScreen() {
        screens->MoveScreen(Screen::Main, Screen::Game);
        RunFor(0.7f);
    }

    std::filesystem::path dir;
    ManualWallClock wall{1.7e12};
    RecordingAudioBackend audio;  // outlives the engine that plays on it
    ScreenViews views;            // before the engine: its components reach it while they go
    Engine engine;
    std::unique_ptr<PreferenceStore> prefs;
    WordSearchController* game = nullptr;
    UIScreenController* screens = nullptr;
};

}  // namespace lexora
