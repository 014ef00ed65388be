// The game screen with the real game controller and generator: the loading overlay, the
// countdown, the level-up banner and the result popups of Challenge and Classic games, and the
// buttons that leave a game.
#include "screens/UIGameScreen.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <thread>
#include <utility>

#include "game/GameNumbers.h"
#include "game/WordSearchController.h"
#include "platform/device/AdsSdk.h"
#include "platform/device/DeviceServices.h"
#include "platform/device/NetworkReachability.h"
#include "platform/engine/core/Clock.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/io/PreferenceStore.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "platform/engine/ui/Text.h"
#include "screens/ScreenViews.h"
#include "screens/SoundPlayers.h"
#include "screens/UIScreen.h"
#include "screens/UIScreenController.h"
#include "services/AdMob.h"
#include "services/Entity.h"

namespace lexora {
namespace {

namespace fs = std::filesystem;

// Builds a small playable game for one test: word lists and preferences in a temporary directory,
// the real WordSearchController, three screens, twelve popups and an audio backend that records
// its calls. A test picks a mode, waits for the board, then alternates player actions with
// simulated frames and reads back active flags, label texts, stored values and recorded clips.
// Time moves only through Frame(), so durations are counted in frames, not in real seconds.
class GameScreenWorld {
  public:
    // The stored best is written before any component exists, so the game starts as if an earlier
    // run had left it there.
    explicit GameScreenWorld(int storedChallengeBest = 0) {
        static int serial = 0;
        // The process id keeps parallel test processes apart, and the serial keeps worlds within
        // one process apart, such as the one built per case in the time-out test.
        dir = fs::temp_directory_path() /
              ("lexora-gamescreen-" + std::to_string(::getpid()) + "-" + std::to_string(++serial));
        // A directory left by an earlier process with the same id would bring old preferences
        // along. Removing a path that doesn't exist is no error.
        fs::remove_all(dir);
        fs::create_directories(dir);
        prefs = std::make_unique<PreferenceStore>(dir / "preferences.txt");
        // Marks the first start as already done. With 0 here, the screen's Initialize() would
        // start the Tutorial and move to the game screen, as the last test shows.
        prefs->SetInt(PrefKey::FirstStartTutorial, 1);
        prefs->SetInt(PrefKey::ChallengeModeLevel, storedChallengeBest);
        engine.SetPrefs(prefs.get());
        engine.SetWallClock(&wall);
        const std::string words = (dir / "words.txt").string();
        // The temporary stream closes at the end of this statement, so the list is completely on
        // disk before the controller can read it.
        std::ofstream(words) << "CAT\nDOG\nOWL\nBEE\nANT\nELK\nYAK\nEMU\nCOW\nPIG\nHEN\nRAM\n";
        const std::string tutorial = (dir / "tutorial.txt").string();
        std::ofstream(tutorial) << "SUN\nMOON\nSTAR\n";

        engine.SetService<GameViews>(&views);
        // Everything up to EndDeferredAwake() is built as one batch. The mode tables, the screen
        // list and the overlay references are filled in after their components are added, so they
        // have to be in place before the batch ends.
        engine.BeginDeferredAwake();
        AddSoundPlayers(engine, audio);
        game = &engine.CreateElement("Controller").AddComponent<WordSearchController>();
        game->modeInfos = {{"Classic", ModeInfo::SortType::Alphabetical, false, false},
                           {"Challenge", ModeInfo::SortType::Length, true, false},
                           {"Quiz", ModeInfo::SortType::Random, true, true},
                           {"Tutorial", ModeInfo::SortType::Length, false, true}};
        // The three playable difficulties share the same numbers, so the choice between them makes
        // no difference to a board's settings. Only the tutorial entry differs.
        game->difficultyInfos = {{"easy", 8, 8, 4, 8, 0, 0},
                                 {"normal", 8, 8, 4, 8, 0, 0},
                                 {"hard", 8, 8, 4, 8, 0, 0},
                                 {"tutorial", 6, 6, 3, 6, 0, 0}};
        // One word file fills all three list fields, so the same twelve words are used whichever
        // field is read.
        game->categoryInfos = {{"ANIMAL", "동물", "どうぶつ", "", words, words, words}};
        game->tutorialCategory = {tutorial, tutorial, tutorial};

        Element& root = engine.CreateElement("Screens");
        screens = &root.AddComponent<UIScreenController>();
        // The order of registration sets the index: main is 0, option 1 and game 2, which is why
        // the Classic test asks for returnOBJ(2).
        for (const char* id : {"main", "option"}) {
            UIScreen& s = root.CreateChild(id).AddComponent<UIScreen>();
            s.id = id;
            screens->uiScreens.emplace_back(&s, s.Life());
        }
        Element& gameElement = root.CreateChild("game");
        screen = &gameElement.AddComponent<UIGameScreen>();
        screen->id = "game";
        screens->uiScreens.emplace_back(screen, screen->Life());
        Element& loading = gameElement.CreateChild("Loading");
        loading.AddComponent<CanvasGroup>();
        // The overlays, the popups and the skip button start hidden, so a test that later finds
        // one active knows that the game turned it on.
        loading.SetActive(false);
        Element& ready = gameElement.CreateChild("Popup_Ready");
        ready.AddComponent<CanvasGroup>();
        // These child names are the ones the countdown test looks up to follow the scale of each
        // word.
        ready.CreateChild("Text_Ready");
        ready.CreateChild("Text_Go");
        ready.SetActive(false);
        Element& levelUp = gameElement.CreateChild("Popup_LevelUp");
        levelUp.AddComponent<CanvasGroup>();
        levelUp.SetActive(false);
        hand = &gameElement.CreateChild("Board").CreateChild("Hand");
        skip = &gameElement.CreateChild("Btn_Skip");
        skip->SetActive(false);
        screen->loadingObject = loading.Ref();
        screen->popup_Ready = ready.Ref();
        screen->popup_levelup = levelUp.Ref();

        Element& pops = engine.CreateElement("Popups");
        // Popups are addressed by position, 0 to 11. The tests here use 5 for the Classic result,
        // 6 for Challenge and 8 for the Tutorial, so inserting one in the middle would shift them.
        for (int i = 0; i < 12; ++i) {
            Element& p = pops.CreateChild("Pop" + std::to_string(i));
            p.AddComponent<CanvasGroup>();
            p.SetActive(false);
            screens->UiPopups.push_back(p.Ref());
        }
        // Only the Challenge result gets labels and faces, because it is the one whose texts are
        // compared. It has to follow the loop that registers popup 6.
        Element& inBox = Popup(6).CreateChild("InBox");
        for (const char* n : {"Title_Level", "Title_Gameover"})
            inBox.CreateChild(n).AddComponent<Text>();
        inBox.CreateChild("ChallengeFace");
        inBox.CreateChild("ChallengeFace_Sad");
        engine.EndDeferredAwake();
        Frame();
    }
    ~GameScreenWorld() {
        // This body runs before the members are destroyed, so the engine lets go of the clock and
        // the audio backend while both still exist.
        engine.SetWallClock(nullptr);
        engine.SetAudio(nullptr);
        fs::remove_all(dir);
    }

    // Moves both clocks by the same sixtieth of a second. The wall clock counts in milliseconds
    // (about 16.67) and the engine in seconds, so changing one step without the other would make
    // them drift apart.
    void Frame() {
        wall.Advance(1000.0 / 60);
        engine.Tick(1.0f / 60);
    }
    void RunFor(float seconds) {
        // Adding 0.5 rounds to the nearest whole frame, so a product that lands just under a whole
        // number doesn't lose one: 1.4 s gives 84 frames and 2.3 s gives 138.
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5f); ++i) Frame();
    }
    void WaitForBoard() {
        // The sleep lets real time pass beside the simulated frames while the board is generated.
        // The limit of 3000 frames, 50 simulated seconds, turns a board that never arrives into a
        // failure instead of a hang.
        for (int i = 0; i < 3000 && game->ActiveBoardState() == BoardState::Generating; ++i) {
            Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // In a helper, ASSERT_EQ returns from the helper only. The calling test is marked as
        // failed but runs on.
        ASSERT_EQ(game->ActiveBoardState(), BoardState::BoardActive);
    }
    // Drags over every placed word, first letter to last.
    void FindEveryWord() {
        // A copy, because selecting the last word completes the board, and the loop must not
        // depend on a list that the game may change meanwhile.
        const auto placements = game->ActiveBoard()->wordPlacements;
        for (const WordPlacement& p : placements) {
            // The last letter lies length minus one steps from the first. CAT from row 2, column 1
            // with directions 0 down and 1 across has n = 2 and ends at row 2, column 3.
            const int n = static_cast<int>(p.word.size()) - 1;
            game->OnWordSelected(p.startingPosition,
                                 {p.startingPosition.row + n * p.verticalDirection,
                                  p.startingPosition.col + n * p.horizontalDirection});
        }
    }
    void RunUntilTimeUp() {
        // Gives up after 5400 frames, 90 simulated seconds, without reporting it, so the caller
        // has to check the state itself.
        for (int i = 0; i < 60 * 90 && game->ActiveBoardState() != BoardState::TimesUp; ++i)
            Frame();
    }
    Element& Popup(int i) { return *screens->returnPopOBJ(i); }
    std::string PopupText(int i, const char* child) {
        // Works only for a popup whose InBox has a Text child of that name, which here means popup
        // 6.
        return Popup(i).Find(std::string("InBox/") + child)->GetComponent<Text>()->text;
    }

    std::vector<std::string> Sounds() const { return PlayedClips(audio); }
    bool Stopped() const {
        // Answers whether anything was stopped since the last ClearCalls(), not which sound it
        // was. Callers clear first, so that an earlier stop doesn't count.
        for (const auto& c : audio.Calls())
            if (c.kind == RecordingAudioBackend::CallKind::Stop) return true;
        return false;
    }
    bool Played(const char* clip) const {
        for (const std::string& c : Sounds())
            if (c == clip) return true;
        return false;
    }

    fs::path dir;
    ManualWallClock wall{1.7e12};
    RecordingAudioBackend audio;  // outlives the engine that plays on it
    ScreenViews views;            // before the engine: its components reach it while they go
    Engine engine;
    std::unique_ptr<PreferenceStore> prefs;
    // These pointers own nothing. They refer to components and elements created through the engine
    // and must not be used after it is gone.
    WordSearchController* game = nullptr;
    UIScreenController* screens = nullptr;
    UIGameScreen* screen = nullptr;
    Element* hand = nullptr;
    Element* skip = nullptr;
};

TEST(UIGameScreenChallenge, CountdownHoldsTheClockAndTheOverlaysFollowTheBoard) {
    GameScreenWorld w;
    w.game->SetSelectedMode(ModeChoice::Challenge);
    // In Challenge the move to the game screen is enough to begin a run. The Classic test calls
    // StartGame() itself before moving.
    w.screens->MoveScreen(Screen::Main, Screen::Game);
    w.Frame();
    EXPECT_TRUE(w.screen->loadingObject->ActiveSelf());
    Element& ready = *w.screen->popup_Ready.Get();
    EXPECT_TRUE(ready.ActiveSelf());
    EXPECT_FLOAT_EQ(ready.FindChild("Text_Ready")->LocalScale().x, 0.8f);
    EXPECT_FLOAT_EQ(ready.FindChild("Text_Go")->LocalScale().x, 0);
    w.WaitForBoard();
    // Drops the sounds made on the way here, so the lists below hold just what the countdown and
    // the start of play add.
    w.audio.ClearCalls();
    const float startTime = w.game->TimeLeft();
    Element& readyText = *ready.FindChild("Text_Ready");
    Element& go = *ready.FindChild("Text_Go");
    // "Ready" grows for 1.5 s, "Go" bounces in for 0.4 s with its sound, the overlay fades for
    // 0.2 s, then play begins with the in-play sound.
    w.RunFor(1.4f);
    EXPECT_TRUE(w.game->IsPause());
    EXPECT_EQ(w.game->TimeLeft(), startTime) << "the countdown costs no playing time";
    EXPECT_TRUE(readyText.ActiveSelf());
    // The word started at 0.8, so a scale above 0.95 after 1.4 of its 1.5 s shows it close to the
    // end of its growth.
    EXPECT_GT(readyText.LocalScale().x, 0.95f);
    EXPECT_EQ(w.Sounds(), std::vector<std::string>{});
    // Now 1.6 s in: "Ready" ended at 1.5 s and "Go" is 0.1 s into its bounce, so its scale is only
    // known to be above zero.
    w.RunFor(0.2f);
    EXPECT_FALSE(readyText.ActiveSelf());
    EXPECT_GT(go.LocalScale().x, 0);
    EXPECT_EQ(w.Sounds(), std::vector<std::string>{"g2"});
    // Now 2.0 s in, between the end of the bounce at 1.9 s and the end of the fade at 2.1 s: "Go"
    // has its full size, yet the game is still paused.
    w.RunFor(0.4f);
    EXPECT_TRUE(ready.ActiveSelf()) << "fading out";
    EXPECT_TRUE(w.game->IsPause());
    EXPECT_FLOAT_EQ(go.LocalScale().x, 1);
    // Now 2.2 s in, just past the 2.1 s that the whole countdown takes.
    w.RunFor(0.2f);
    EXPECT_FALSE(w.game->IsPause());
    EXPECT_FALSE(ready.ActiveSelf());
    EXPECT_FALSE(w.screen->loadingObject->ActiveSelf());
    EXPECT_EQ(w.Sounds(), (std::vector<std::string>{"g2", "p0"}));
    w.RunFor(0.5f);
    EXPECT_LT(w.game->TimeLeft(), startTime);
}

TEST(UIGameScreenChallenge, TimeOutShowsNewRecordOnlyWhenTheStoredBestIsBeaten) {
    struct Case {
        const char* name;
        int storedBest;
        bool clearFirstLevel;
        // The label counts from one and the stored level from zero: a run that ends on level 1
        // shows "Lv.2" and stores 1.
        const char* level;
        const char* verdict;
        int storedAfter;
        const char* verdictSound;  // after the time-up sound
    };
    const Case cases[] = {
        {"cleared a level, best 0", 0, true, "Lv.2", "NEW RECORD!", 1, "g4"},
        {"first level, best 5", 5, false, "Lv.1", "GAME OVER!", 5, "g5"},
        {"equal to the best is no record", 0, false, "Lv.1", "GAME OVER!", 0, "g5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameScreenWorld w(c.storedBest);
        w.game->SetSelectedMode(ModeChoice::Challenge);
        w.screens->MoveScreen(Screen::Main, Screen::Game);
        w.WaitForBoard();
        // Longer than the 2.1 s countdown, so play and its sound have started before the board is
        // cleared or the time runs out.
        w.RunFor(2.3f);
        if (c.clearFirstLevel) {
            w.audio.ClearCalls();
            w.FindEveryWord();
            ASSERT_EQ(w.game->ActiveBoardState(), BoardState::Completed);
            // The banner is checked after one more frame, which gives the screen a chance to react
            // to the completed board.
            w.Frame();
            EXPECT_TRUE(w.screen->popup_levelup->ActiveSelf());
            EXPECT_TRUE(w.Played("g6")) << "the level-up sound";
            EXPECT_TRUE(w.Stopped()) << "the in-play sound ends with the level";
            EXPECT_EQ(w.screens->OpenPopups(), std::vector<int>{})
                << "a cleared level opens no result";
            // The banner holds for 1.5 s, then fades for 0.5 s while the next level starts.
            w.RunFor(1.4f);
            EXPECT_EQ(w.game->Challenge_Level(), 0);
            EXPECT_TRUE(w.game->IsPause()) << "the banner costs no playing time";
            // About 1.6 s after the clear, the 1.5 s hold is over: the level has gone up while the
            // banner is still fading. The next 0.5 s passes the end of the fade at 2.0 s.
            w.RunFor(0.2f);
            EXPECT_EQ(w.game->Challenge_Level(), 1);
            EXPECT_TRUE(w.screen->popup_levelup->ActiveSelf());
            w.RunFor(0.5f);
            EXPECT_FALSE(w.screen->popup_levelup->ActiveSelf());
            w.WaitForBoard();
            w.RunFor(2.3f);
        }
        w.audio.ClearCalls();
        w.RunUntilTimeUp();
        ASSERT_EQ(w.game->ActiveBoardState(), BoardState::TimesUp);
        EXPECT_TRUE(w.Stopped()) << "the in-play sound ends with the run";
        const std::vector<std::string> sounds = w.Sounds();
        // Guards the step back by two from the end of the list. Only the last two clips are
        // compared, since others may play while the time runs down.
        ASSERT_GE(sounds.size(), 2u);
        EXPECT_EQ(std::vector<std::string>(sounds.end() - 2, sounds.end()),
                  (std::vector<std::string>{"g3", c.verdictSound}));
        w.RunFor(0.4f);
        EXPECT_TRUE(w.screens->IsPopupOpen(Popup::ChallengeResult));
        EXPECT_EQ(w.PopupText(6, "Title_Level"), c.level);
        EXPECT_EQ(w.PopupText(6, "Title_Gameover"), c.verdict);
        // The default of -1 tells a missing value from a stored 0, which is what the third case
        // expects.
        EXPECT_EQ(w.prefs->GetInt(PrefKey::ChallengeModeLevel, -1), c.storedAfter);

        // New game restarts at the first level and the result goes away once it is generated.
        w.screen->OnNewGameButtonClicked(6);
        EXPECT_EQ(w.game->Challenge_Level(), 0);
        w.WaitForBoard();
        w.RunFor(0.4f);
        EXPECT_FALSE(w.screens->IsPopupOpen(Popup::ChallengeResult));
    }
}

TEST(UIGameScreenClassic, ClearedBoardOpensTheCompletePopupWithoutACountdown) {
    GameScreenWorld w;
    w.game->SetSelectedMode(ModeChoice::Classic);
    w.game->StartGame();
    w.screens->MoveScreen(Screen::Option, Screen::Game);
    w.WaitForBoard();
    w.Frame();
    // A single frame after the board is ready, the Classic game is already running, where
    // Challenge would still be counting down.
    EXPECT_FALSE(w.game->IsPause());
    EXPECT_FALSE(w.screen->popup_Ready->ActiveSelf());
    w.audio.ClearCalls();
    w.FindEveryWord();
    // No frame has run since the last word, so the fanfare has to come from the selection itself.
    EXPECT_TRUE(w.Played("g4")) << "the clear fanfare";
    EXPECT_FALSE(w.Played("g5"));
    w.RunFor(0.4f);
    EXPECT_EQ(w.screens->OpenPopups(), std::vector<int>{5});

    w.screen->OnMainMenuButtonClicked(5);
    w.RunFor(0.7f);
    EXPECT_EQ(w.screens->OpenPopups(), std::vector<int>{});
    EXPECT_EQ(w.screens->CurrentScreenId(), "main");
    EXPECT_FALSE(w.screens->returnOBJ(2)->ActiveSelf());
}

TEST(UIGameScreenTutorial, ClearedTutorialOpensItsPopupAndHidesTheHand) {
    GameScreenWorld w;
    w.game->StartTutorial();
    w.WaitForBoard();
    EXPECT_TRUE(w.skip->ActiveSelf()) << "the Tutorial can be skipped";
    w.audio.ClearCalls();
    w.FindEveryWord();  // in order: the Tutorial takes one word at a time
    // The same clip that Challenge plays for a run without a record; "g4" is the one for a record
    // or a cleared Classic board.
    EXPECT_TRUE(w.Played("g5")) << "the Tutorial's own clear sound";
    EXPECT_FALSE(w.Played("g4"));
    w.RunFor(0.4f);
    EXPECT_EQ(w.screens->OpenPopups(), std::vector<int>{8});
    EXPECT_FALSE(w.hand->ActiveSelf());
    EXPECT_FALSE(w.skip->ActiveSelf());

    // The clear has already hidden the hand. Showing it again lets the next check prove that
    // skipping hides it too.
    w.hand->SetActive(true);
    w.screen->OnClicked_Skip();
    EXPECT_FALSE(w.hand->ActiveSelf());
    EXPECT_EQ(w.screens->CurrentScreenId(), "main");
}

// An ads service that only counts the interstitials shown.
class CountingAds final : public AdsSdk, public NetworkReachability {
  public:
    class Interstitial final : public InterstitialAd {
      public:
        void LoadAd(const AdRequest&) override {}
        // Claims to be loaded at all times, so the counter doesn't depend on LoadAd(), which does
        // nothing here.
        bool IsLoaded() const override { return true; }
        void Show() override { ++shown; }
        Sink<> OnAdClosed() override { return closed.GetSink(); }
        int shown = 0;
        Signal<> closed;
    };
    BannerView* CreateBanner(const std::string&, AdSize, AdPosition) override { return nullptr; }
    // Hands out the same member on each call, so one counter collects every show. The object stays
    // owned by this class.
    InterstitialAd* CreateInterstitial(const std::string&) override { return &interstitial; }
    // No rewarded video exists to return a reference to, so a test that reaches this ends the
    // process at once.
    RewardedVideo& RewardedVideoInstance() override { std::abort(); }
    bool IsReachable() const override { return true; }
    Interstitial interstitial;
};

TEST(UIGameScreenButtons, LeavingAFinishedGameMayShowAnAdButNeverInTheTutorial) {
    CountingAds ads;
    DeviceServices services;
    services.ads = &ads;
    services.network = &ads;
    // Declared before the world, so it is destroyed after it and the services stay installed until
    // the engine is gone.
    DeviceServices::Scope scope(services);
    // One interstitial per process, made by AdMob's start; later tests get the flag back.
    const bool flagBefore = std::exchange(Entity::admob_InterstitialAd_flag, true);
    GameScreenWorld w;
    w.engine.CreateElement("Ads").AddComponent<AdMob>();
    w.Frame();

    // About half of the exits show one: twenty exits from a Classic game show some.
    w.game->SetSelectedMode(ModeChoice::Classic);
    w.game->StartGame();
    w.WaitForBoard();
    // With even odds per exit, the chance that twenty in a row show nothing is 1 in 2^20, about
    // one in a million.
    for (int i = 0; i < 20; ++i) w.screen->OnMainMenuButtonClicked(5);
    EXPECT_GT(ads.interstitial.shown, 0);

    const int before = ads.interstitial.shown;
    w.game->StartTutorial();
    w.WaitForBoard();
    for (int i = 0; i < 20; ++i) {
        // Leaves the Tutorial and then starts over from its result popup, so both buttons are
        // tried twenty times against the count taken before.
        w.screen->OnMainMenuButtonClicked(8);
        w.screen->OnNewGameButtonClicked(8);
    }
    EXPECT_EQ(ads.interstitial.shown, before) << "the Tutorial shows no ad";
    Entity::admob_InterstitialAd_flag = flagBefore;
}

TEST(UIGameScreenStart, FirstStartStartsTheTutorialOnTheGameScreen) {
    GameScreenWorld w;  // the Tutorial flag is set here: build a first start by hand
    w.prefs->SetInt(PrefKey::FirstStartTutorial, 0);
    // The world was built with the flag at 1, so the start has to be run again by hand after the
    // flag is reset.
    w.screen->Initialize();
    EXPECT_EQ(w.prefs->GetInt(PrefKey::FirstStartTutorial, 0), 1);
    EXPECT_EQ(w.screens->CurrentScreenId(), "game");
    // Stops here if no mode was selected, because the next line reads through the pointer.
    ASSERT_NE(w.game->SelectedMode(), nullptr);
    EXPECT_EQ(w.game->SelectedMode()->modeName, "Tutorial");
}

}  // namespace
}  // namespace lexora
