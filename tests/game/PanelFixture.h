// The game screen's board and word panel, loaded from their real scene files under a small
// Canvas/Screens/Game frame, with a controller authored like the game's and the real Tutorial
// word files. Boards come from the real generator on its worker thread.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>

#include "GameComponents.h"
#include "board/Utf16.h"
#include "game/GameNumbers.h"
#include "game/WordList.h"
#include "game/WordSearchController.h"
#include "grid/CharacterGrid.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/io/PreferenceStore.h"
#include "platform/engine/scene/SceneLoader.h"
#include "platform/engine/ui/Text.h"

namespace lexora::test {

namespace fs = std::filesystem;

// Reads in binary, so line endings arrive as they are on disk. A file that cannot be opened gives
// an empty string, not an error.
inline std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Built on the first call, so it does not depend on the order in which static objects of different
// source files are set up.
inline const fs::path& Assets() {
    static const fs::path dir = LEXORA_ASSETS_DIR;
    return dir;
}

// A test calls Load first and then StartMode; Select needs the board that StartMode waits for.
// Until Load has run, the canvas, grid, list and controller pointers are null.
class PanelFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id and the test name keep tests that run side by side out of each other's
        // files. The folder is removed before it is created in case an earlier process with the
        // same id left one behind.
        dir = fs::temp_directory_path() /
              ("lexora-panel-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        prefs = std::make_unique<PreferenceStore>(dir / "preferences.txt");
        // The engine gets a bare pointer; the fixture keeps ownership of the store.
        engine.SetPrefs(prefs.get());
        ComposeDesktopGame(engine);
    }
    void TearDown() override { fs::remove_all(dir); }

    std::string Write(const std::string& name, const std::string& text) {
        // The stream is a temporary, closed at the end of this statement, so the text is on disk
        // before the path is returned.
        std::ofstream(dir / name, std::ios::binary) << text;
        return (dir / name).string();
    }

    // Loads the board and panel, then a controller that reaches them, in `language`.
    void Load(int language = 0) {
        // Both preferences are written before the controller exists, so they are in place when it
        // wakes up.
        prefs->SetInt(PrefKey::Language, language);
        prefs->SetInt(PrefKey::FirstStartTutorial, 1);  // no Tutorial of its own half a second in
        const std::string frame = R"({"root": {"name": "Canvas", "anchorMin": [0, 0],
            "anchorMax": [1, 1], "sizeDelta": [0, 0], "children": [{"name": "Screens",
            "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0], "children": [
            {"name": "Game", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0],
             "children": [{"include": "lexora/grid.json"}, {"include": "lexora/wordlist.json"},
                          {"name": "Btn_Pause"}]}]}]}})";
        std::string error;
        // The frame is text in memory; the path passed with it lies in the scene folder, to which
        // its include entries are relative.
        canvas = SceneLoader::LoadFromString(engine, frame,
                                             (Assets() / "scene" / "frame.json").string(), &error);
        // A failed ASSERT leaves only this function, not the test that called it, so the test
        // would go on with pointers that are still null.
        ASSERT_NE(canvas, nullptr) << error;
        grid = canvas->Find("Screens/Game/Grid")->GetComponent<CharacterGrid>();
        list = canvas->Find("Screens/Game/WordList")->GetComponent<WordList>();
        ASSERT_NE(grid, nullptr);
        ASSERT_NE(list, nullptr);

        // The controller's fields are filled between this call and EndDeferredAwake, so that it
        // wakes up with its grid, lists and words already set.
        engine.BeginDeferredAwake();
        WordSearchController& c =
            engine.CreateElement("Controller").AddComponent<WordSearchController>();
        c.characterGrid = WeakRef<CharacterGrid>(grid, grid->Life());
        c.wordList = WeakRef<WordList>(list, list->Life());
        // Positions here are not the numbers StartMode takes: Challenge is entry 1 in this list
        // but mode 2 there.
        c.modeInfos = {{"Classic", ModeInfo::SortType::Alphabetical, false, false},
                       {"Challenge", ModeInfo::SortType::Length, true, false},
                       {"Quiz", ModeInfo::SortType::Random, true, true},
                       {"Tutorial", ModeInfo::SortType::Length, false, true}};
        // The word length limit equals the side of the board at each level, so a normal word may
        // span all 10 cells.
        c.difficultyInfos = {{"easy", 8, 8, 6, 8, 0, 0},
                             {"normal", 10, 10, 9, 10, 0, 0},
                             {"hard", 12, 12, 12, 12, 0, 0},
                             {"tutorial", 6, 6, 3, 6, 0, 0}};
        // Seven English words are fewer than the nine a normal board may hold, and the other two
        // languages have two each.
        c.categoryInfos = {{"ANIMAL", "동물", "どうぶつ", "icon_animal",
                            Write("animal.txt", "CAT\nDOG\nHORSE\nZEBRA\nMOUSE\nOTTER\nTIGER"),
                            Write("animal_kor.txt", "고양이\n강아지\n"),
                            Write("animal_jpn.txt", "ねこ\nいぬ\n")}};
        for (const char* folder : {"eng", "kor", "jpn"})
            c.tutorialCategory.push_back((Assets() / "words" / folder / "tutorial.txt").string());
        std::istringstream filter(ReadText(Assets() / "words" / "filter.txt"));
        for (std::string line; std::getline(filter, line);)
            if (!line.empty()) c.filterWords.push_back(line);
        engine.EndDeferredAwake();
        controller = &c;
        engine.Tick(1.0f / 60);
    }

    // Starts a mode (0 Classic, 2 Challenge, 3 Quiz, 4 Tutorial) and waits for its board.
    void StartMode(int mode, int difficulty = 1) {
        // Only Classic needs a difficulty and a category to start. The other modes start from the
        // mode alone, and the difficulty argument is ignored.
        if (mode == 0) {
            controller->SetSelectedMode(ModeChoice::Classic);
            controller->SetSelectedDifficulty(difficulty);
            controller->StartCategory(controller->categoryInfos[0]);
        } else {
            controller->SetSelectedMode(mode);
        }
        // The board is made on another thread, so each round ticks the engine and then sleeps to
        // give the worker real time. The loop allows at least three seconds in all and stops as
        // soon as the board is active; the manual clock does not move meanwhile.
        for (int i = 0; i < 3000 && controller->ActiveBoardState() != BoardState::BoardActive;
             ++i) {
            engine.Tick(1.0f / 60);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_EQ(controller->ActiveBoardState(), BoardState::BoardActive);
        engine.Tick(1.0f / 60);  // layout
    }

    // Runs frames of game time (and as much wall-clock time for the game's own tweens).
    void Run(float seconds) {
        // Adding a half rounds to the nearest frame, so a product that falls just under a whole
        // number does not lose one. Half a second is 30 frames; less than half a frame runs none.
        const int frames = static_cast<int>(seconds * 60 + 0.5f);
        for (int i = 0; i < frames; ++i) {
            // The clock counts in milliseconds and the engine in seconds. The clock moves first,
            // so the tick already sees the new time.
            clock.Advance(1000.0 / 60);
            engine.Tick(1.0f / 60);
        }
    }

    // Finds a placed word by selecting it from its first to its last cell.
    std::optional<std::string> Select(const std::string& word, bool backwards = false) {
        for (const WordPlacement& p : controller->ActiveBoard()->wordPlacements) {
            if (Utf16::ToUtf8(p.word).value_or("") != word) continue;
            // Steps from the first letter to the last, one fewer than the letters. CAT starting at
            // row 2, column 3 and running right has n = 2 and ends at row 2, column 5.
            const int n = static_cast<int>(p.word.size()) - 1;
            Position first = p.startingPosition;
            Position last(first.row + n * p.verticalDirection,
                          first.col + n * p.horizontalDirection);
            if (backwards) std::swap(first, last);
            return controller->OnWordSelected(first, last);
        }
        // The word is not on this board; the controller has not been called.
        return std::nullopt;
    }

    // The path is relative to the word list. Null means either that there is no such element or
    // that it has no Text.
    Text* TextAt(const std::string& path) const {
        Element* e = canvas->Find("Screens/Game/WordList/" + path);
        return e ? e->GetComponent<Text>() : nullptr;
    }

    fs::path dir;
    ManualWallClock clock;
    std::unique_ptr<PreferenceStore> prefs;
    Engine engine;  // last: its components go before the clock and the store they use
    Element* canvas = nullptr;
    CharacterGrid* grid = nullptr;
    WordList* list = nullptr;
    WordSearchController* controller = nullptr;

  public:
    // Runs before SetUp, so the engine has the manual clock by the time the game is composed.
    PanelFixture() { engine.SetWallClock(&clock); }
};

}  // namespace lexora::test
