// The main screen, its language popup, the option screen, the quick-start slot popup and the UI
// texts, in the real scene: loaded the way the app loads it, on a silent recording backend, with
// fixed frame steps.
#include <gtest/gtest.h>

#include <unistd.h>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <thread>

#include "GameComponents.h"
#include "content/UIText.h"
#include "game/GameNumbers.h"
#include "game/WordSearchController.h"
#include "platform/device/DeviceServices.h"
#include "platform/device/desktop/DesktopDevices.h"
#include "platform/device/desktop/DesktopFrame.h"
#include "platform/engine/audio/RecordingAudioBackend.h"
#include "platform/engine/audio/SoundSet.h"
#include "platform/engine/core/Clock.h"
#include "platform/engine/core/Element.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/io/PreferenceStore.h"
#include "platform/engine/scene/SceneLoader.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"
#include "screens/LanguageController.h"
#include "screens/PopSlot.h"
#include "screens/TopBar.h"
#include "screens/UIMain.h"
#include "screens/UIOption.h"
#include "screens/UIScreenController.h"

namespace lexora {
namespace {

namespace fs = std::filesystem;
using Kind = RecordingAudioBackend::CallKind;

// One fixed step in seconds, so that a given number of frames stands for the same stretch of game
// time on any machine.
constexpr float kFrame = 1 / 60.f;

// Loading is a call in the test body instead of SetUp, since the tests choose their own
// preferences and screen size, and some load several times. Those call TearDown between rounds.
// Load must be wrapped in ASSERT_NO_FATAL_FAILURE: a failed ASSERT inside it returns from Load
// alone, and the test would go on with null pointers. After that, a test clicks buttons or calls
// handlers, lets frames pass with Run or RunSeconds, and looks at elements, recorded sounds and
// preferences.
class MenuScreensTest : public ::testing::Test {
  protected:
    // `stored` preferences are written before the scene loads.
    void Load(const std::map<std::string, int>& stored = {{"Language", 0}},
              Vector2 screen = {720, 1280}) {
        // The process id and the test name keep tests that run side by side apart; the directory
        // is wiped first, so nothing from an earlier load is read.
        dir = fs::temp_directory_path() /
              ("lexora-menus-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        {
            PreferenceStore seed(dir / "preferences.txt");
            seed.SetInt(PrefKey::FirstStartTutorial, 1);  // no Tutorial over the menus
            // Written after the tutorial flag, so a test can override that flag with an entry of
            // its own.
            for (const auto& [key, value] : stored) seed.SetInt(key, value);
        }
        DeviceOptions options;
        options.network = false;
        options.dataDir = dir;
        // `true` is the system command that does nothing and succeeds, so opening a link starts no
        // browser.
        options.urlOpener = "true";
        devices = std::make_unique<DesktopDevices>(options);
        // The device services are put in place before the engine exists, so they are there when
        // the game's components start.
        scope = std::make_unique<DeviceServices::Scope>(devices->Services());
        engine = std::make_unique<Engine>();
        engine->SetService<DesktopDevices>(devices.get());
        frame = std::make_unique<DesktopFrame>(*engine, *devices);
        ComposeDesktopGame(*engine);
        // A second store on the file seeded above; the seeding one is already gone at this point.
        // The game writes through this one, and tests read it to see what was saved.
        prefs = std::make_unique<PreferenceStore>(dir / "preferences.txt");
        engine->SetPrefs(prefs.get());
        engine->SetWallClock(&wall);
        engine->SetScreenSize(screen);
        audio = std::make_unique<RecordingAudioBackend>();
        audio->FollowGameTime(engine->Time());
        std::string error;
        const auto sounds = SoundSet::Load(
            (fs::path(LEXORA_SOURCE_DIR) / "assets" / "sounds.json").string(), &error);
        ASSERT_TRUE(sounds) << error;
        // The names come from the game's own sound list, so the names in Played() are the ones
        // listed there.
        for (const auto& clip : sounds->Clips()) audio->AddClip(clip.name, 1.0);
        engine->SetAudio(audio.get());
        // Loaded last: components read the preferences and the screen size as they start, for
        // instance for the start language and the canvas fit, so a value set after this would come
        // too late.
        ASSERT_TRUE(SceneLoader::Load(
            *engine, (fs::path(LEXORA_SOURCE_DIR) / "assets" / "scene" / "lexora.json").string(),
            &error))
            << error;
        // Two frames give the components time to start before they are looked up.
        Run(2);
        game = WordSearchController::Instance();
        ASSERT_NE(game, nullptr);
        main = Find("Canvas/Screens/Main")->GetComponent<UIMain>();
        option = Find("Canvas/Screens/Option")->GetComponent<UIOption>();
        slot = Find("Canvas/Popups/Pop_Slot")->GetComponent<PopSlot>();
        ASSERT_TRUE(main && option && slot);
    }
    // Goes from user to used: the frame refers to the engine and the devices, and the engine holds
    // plain pointers to the audio backend and the devices. Calling it twice does no harm, as
    // resetting an empty pointer and removing an absent directory do nothing. That matters for the
    // tests that call it in a loop, since the framework calls it once more at the end.
    void TearDown() override {
        frame.reset();
        engine.reset();
        audio.reset();
        scope.reset();
        devices.reset();
        fs::remove_all(dir);
    }

    // The wall clock is moved by hand by the same step, in milliseconds, before the frame runs, so
    // code that reads either clock sees the same time pass.
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) {
            wall.Advance(kFrame * 1000);
            frame->Step(kFrame);
        }
    }
    // Adding one half rounds to the nearest frame: 0.45 s becomes 27 frames. Plain truncation
    // could lose a frame whenever the division lands just below a whole number.
    void RunSeconds(float seconds) { Run(static_cast<int>(seconds / kFrame + 0.5f)); }

    // A missing path fails the test by name but still returns null, which TextAt passes on to its
    // caller.
    Element* Find(std::string_view path) const {
        Element* e = engine->Root().Find(path);
        EXPECT_NE(e, nullptr) << path;
        return e;
    }
    Text* TextAt(std::string_view path) const {
        Element* e = Find(path);
        return e ? e->GetComponent<Text>() : nullptr;
    }
    // Names of the clips played since the last ClearCalls, in order.
    std::vector<std::string> Played() const {
        std::vector<std::string> out;
        for (const auto& c : audio->Plays()) out.push_back(c.clip);
        return out;
    }

    fs::path dir;
    ManualWallClock wall;
    std::unique_ptr<RecordingAudioBackend> audio;  // one per load: it follows that engine's clock
    std::unique_ptr<DesktopDevices> devices;
    std::unique_ptr<DeviceServices::Scope> scope;
    std::unique_ptr<PreferenceStore> prefs;
    std::unique_ptr<Engine> engine;
    std::unique_ptr<DesktopFrame> frame;
    // Plain pointers into the loaded scene, set by Load. They are stale after TearDown until the
    // next Load.
    WordSearchController* game = nullptr;
    UIMain* main = nullptr;
    UIOption* option = nullptr;
    PopSlot* slot = nullptr;
};

// --- UI texts -----------------------------------------------------------------------------

TEST_F(MenuScreensTest, EveryLabelFollowsTheLanguageWithItsFontAndStyle) {
    ASSERT_NO_FATAL_FAILURE(Load());
    LanguageController* texts = LanguageController::Instance();
    ASSERT_NE(texts, nullptr);
    ASSERT_EQ(texts->text_objs.size(), LanguageController::kLabelCount);
    // The styles as authored, to compare after a trip through Japanese.
    std::map<std::string, FontStyle> authored;
    // Guards the test itself: Japanese turns bold off, and without a bold label the return to the
    // authored style would be checked on nothing.
    bool anyBold = false;
    for (const UITextSlot& row : UITextTable()) {
        if (row.label.empty()) continue;
        Text* label = texts->Label(row.label);
        ASSERT_NE(label, nullptr) << row.label;
        authored[std::string(row.label)] = label->fontStyle;
        anyBold |= label->fontStyle == FontStyle::Bold;
    }
    ASSERT_TRUE(anyBold) << "the check below needs a bold label";

    // English comes last on purpose. The round through Japanese switches the font and drops bold,
    // so the final step shows that both come back.
    for (int language : {1, 2, 0}) {
        SCOPED_TRACE(language);
        main->OnClick_Language_Select(language);
        RunSeconds(0.5f);
        EXPECT_EQ(game->Language(), language);
        // The language number is an index throughout: 0 English, 1 Korean, 2 Japanese. It picks
        // the column of the text table, the reel names and the flag.
        for (const UITextSlot& row : UITextTable()) {
            if (row.label.empty()) continue;
            const Text* label = texts->Label(row.label);
            EXPECT_EQ(label->text, row.text[language]) << row.label;
            EXPECT_EQ(label->font, language == 2 ? "japanese" : "regular") << row.label;
            EXPECT_EQ(label->fontStyle,
                      language == 2 ? FontStyle::Normal : authored[std::string(row.label)])
                << row.label;
        }
        // The category buttons and the reels follow too.
        for (size_t i = 0; i < option->Btn_Category.size(); ++i) {
            const Text* name = option->Btn_Category[i]->FindChild("Text")->GetComponent<Text>();
            EXPECT_EQ(name->text, game->CategoryInfos()[i].Name(language)) << i;
            EXPECT_EQ(name->font, language == 2 ? "japanese" : "regular") << i;
        }
        const auto& levels = language == 1   ? slot->Level_name_KOR
                             : language == 2 ? slot->Level_name_JPN
                                             : slot->Level_name_ENG;
        const auto& cates = language == 1   ? slot->cate_name_KOR
                            : language == 2 ? slot->cate_name_JPN
                                            : slot->cate_name_ENG;
        for (int i = 0; i < PopSlot::kReelLabels; ++i) {
            EXPECT_EQ(slot->Level_obj[i]->GetComponent<Text>()->text, levels[i]) << i;
            EXPECT_EQ(slot->Cate_obj[i]->GetComponent<Text>()->text, cates[i]) << i;
            EXPECT_EQ(slot->Cate_obj[i]->GetComponent<Text>()->font,
                      language == 2 ? "japanese" : "regular")
                << i;
        }
        // Exactly one flag, the language's.
        const char* flags[] = {"ENG", "KOR", "JPN"};
        for (int f = 0; f < 3; ++f)
            EXPECT_EQ(main->Btn_Language->FindChild(flags[f])->ActiveSelf(), f == language);
        // The name of the hard mode is taken from the same table row as the option screen's
        // button, so the two cannot differ.
        EXPECT_EQ(texts->ModeNameHard(),
                  std::string(FindUIText("Text_UIScreenOption_Hard")->text[language]));
    }
    EXPECT_EQ(texts->DeviceLanguage, 0) << "the start language stays";
}

TEST_F(MenuScreensTest, TheStartLanguageComesFromTheStoreElseFromTheSystem) {
    struct Case {
        const char* locale;
        std::map<std::string, int> stored;
        int expected;
    };
    // An empty map leaves the language out of the store, so the locale decides; the default
    // argument of Load stores 0 and would hide it. German has no texts and falls back to English.
    // In the last row the stored Korean wins over a Japanese system.
    const Case cases[] = {
        {"ko_KR.UTF-8", {}, 1},
        {"ja_JP.UTF-8", {}, 2},
        {"de_DE.UTF-8", {}, 0},
        {"ja_JP.UTF-8", {{"Language", 1}}, 1},
    };
    const char* old = std::getenv("LC_ALL");
    // Copied because setenv may invalidate the pointer from getenv. Later on, `old` is used just
    // to tell an unset variable from an empty one, so that the environment ends as it began.
    const std::string saved = old ? old : "";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale);
        ::setenv("LC_ALL", c.locale, 1);
        // The locale has to be set before this, since the start language is settled while the
        // scene starts.
        ASSERT_NO_FATAL_FAILURE(Load(c.stored));
        LanguageController* texts = LanguageController::Instance();
        EXPECT_EQ(texts->DeviceLanguage, c.expected);
        const Text* quiz = texts->Label("UIScreenMain_Btn_Quiz");
        EXPECT_EQ(quiz->text, FindUIText("Text_UIScreenMain_Btn_Quiz")->text[c.expected]);
        EXPECT_EQ(quiz->font, c.expected == 2 ? "japanese" : "regular");
        // The category buttons are named in the start language when they are built.
        const Text* first = option->Btn_Category.at(0)->FindChild("Text")->GetComponent<Text>();
        EXPECT_EQ(first->text, game->CategoryInfos()[0].Name(c.expected));
        TearDown();
    }
    if (old)
        ::setenv("LC_ALL", saved.c_str(), 1);
    else
        ::unsetenv("LC_ALL");
}

// --- Screens ------------------------------------------------------------------------------

TEST_F(MenuScreensTest, TheSceneHoldsEveryChildTheScreensLookUpByName) {
    ASSERT_NO_FATAL_FAILURE(Load());
    std::vector<std::string> paths;
    for (const char* box : {"Canvas/Popups/Pop_Challenge/InBox/", "Canvas/Popups/Pop_Quiz/InBox/"})
        for (const char* child :
             {"Title_Level", "ChallengeFace", "ChallengeFace_Sad", "Title_Gameover"})
            paths.push_back(std::string(box) + child);
    for (const char* box : {"Canvas/Popups/Pop_Setting/InBox/", "Canvas/Popups/Pop_Pause/InBox/"})
        for (const char* child : {"Btn_Sound/On", "Btn_Sound/Off", "Btn_Push/On", "Btn_Push/Off"})
            paths.push_back(std::string(box) + child);
    for (const char* child : {"Popup_Ready/Text_Ready", "Popup_Ready/Text_Go", "Btn_Pause",
                              "Btn_Skip", "WordList/Hand"})
        paths.push_back(std::string("Canvas/Screens/Game/") + child);
    for (const char* flag : {"ENG", "KOR", "JPN"})
        paths.push_back(std::string("Canvas/Screens/Main/Btn_Language/") + flag);
    // Looks up with EXPECT, so one run lists all the missing paths and not just the first.
    for (const std::string& path : paths) EXPECT_NE(engine->Root().Find(path), nullptr) << path;

    for (const auto& level : option->Btn_Level)
        for (const char* child : {"Check", "DottedGroup"})
            EXPECT_NE(level->FindChild(child), nullptr) << level->Name() << "/" << child;
    for (const char* child :
         {"Icon_on", "Icon_off", "Text", "CheckBox/Check1", "CheckBox/Check2", "CheckBox/Check3"})
        EXPECT_NE(option->Btn_Cate->Find(child), nullptr) << child;
}

TEST_F(MenuScreensTest, TheCanvasFitsTheWidthOnlyOnScreensNarrowerThanNineBySixteen) {
    struct Case {
        Vector2 screen;
        // 0 fits the width and 1 the height. The border is 9 / 16 = 0.5625: 720 x 1280 lies
        // exactly on it and gets 1, 1536 x 2048 is 0.75 and gets 1 as well, while 1080 x 2400
        // (0.45) and 540 x 1170 (about 0.46) get 0.
        float match;
    };
    // The scene authors 0; the screens set it when they are created.
    for (const Case& c : {Case{{720, 1280}, 1}, Case{{1080, 2400}, 0}, Case{{1536, 2048}, 1},
                          Case{{540, 1170}, 0}}) {
        SCOPED_TRACE(std::to_string(c.screen.x) + " x " + std::to_string(c.screen.y));
        ASSERT_NO_FATAL_FAILURE(Load({{"Language", 0}}, c.screen));
        EXPECT_EQ(Find("Canvas")->GetComponent<Canvas>()->matchWidthOrHeight, c.match);
        TearDown();
    }
}

TEST_F(MenuScreensTest, SettingsButtonsSoundOnlyOnTheMainScreen) {
    ASSERT_NO_FATAL_FAILURE(Load());
    // Drops whatever was played during loading, so the exact comparison below sees the click
    // alone.
    audio->ClearCalls();
    Find("Canvas/Screens/Main/Btn_Setting")->GetComponent<Button>()->Click();
    EXPECT_EQ(Played(), std::vector<std::string>{"ui_popup_open"});
    EXPECT_TRUE(UIScreenController::Instance()->IsPopupOpen(Popup::Settings));
    UIScreenController::Instance()->PopupClose(Popup::Settings);
    RunSeconds(0.4f);
    main->OnClick_StartButton(ModeChoice::Classic);
    // Gives the move to the option screen time to finish before its handlers are called.
    RunSeconds(0.8f);
    audio->ClearCalls();
    // Opens the same popup as the main screen's button does, but has to leave the record of sounds
    // empty.
    option->Onclick_Setting_Open();
    EXPECT_EQ(Played(), std::vector<std::string>{});
    EXPECT_TRUE(UIScreenController::Instance()->IsPopupOpen(Popup::Settings));
    UIScreenController::Instance()->PopupClose(Popup::Settings);
    RunSeconds(0.4f);
    audio->ClearCalls();
    option->Onclick_BackMain();
    EXPECT_EQ(Played(), std::vector<std::string>{"ui_back_to_main"});
}

// --- Main screen and language popup ---------------------------------------------------------

TEST_F(MenuScreensTest, TheLanguageButtonTogglesThePopupWithItsSounds) {
    ASSERT_NO_FATAL_FAILURE(Load());
    Element* popup = Find("Canvas/Popups/Popup_Language");
    ASSERT_FALSE(popup->ActiveSelf());
    audio->ClearCalls();
    main->Btn_Language->GetComponent<Button>()->Click();
    EXPECT_TRUE(game->IsPopLanguage());
    EXPECT_TRUE(popup->ActiveSelf());
    RunSeconds(0.4f);
    EXPECT_FLOAT_EQ(popup->GetComponent<CanvasGroup>()->alpha, 1);

    // Between this click and the end of the fade the popup is closing but still counts as open, so
    // the state is checked on both sides of the wait.
    main->Btn_Language->GetComponent<Button>()->Click();  // again: closes instead
    EXPECT_TRUE(game->IsPopLanguage()) << "open until the fade ends";
    RunSeconds(0.4f);
    EXPECT_FALSE(game->IsPopLanguage());
    EXPECT_FALSE(popup->ActiveSelf());
    EXPECT_EQ(Played(), (std::vector<std::string>{"ui_popup_open", "ui_popup_close"}));

    // Picking a language closes the popup and changes the flag at once.
    main->OnClick_Language();
    RunSeconds(0.4f);
    // Opening the popup has just played its sound; clearing leaves only the close that picking a
    // language causes.
    audio->ClearCalls();
    Find("Canvas/Popups/Popup_Language/Panel/Entries/Btn_JPN")->GetComponent<Button>()->Click();
    EXPECT_TRUE(main->Btn_Language->FindChild("JPN")->ActiveSelf());
    EXPECT_FALSE(main->Btn_Language->FindChild("ENG")->ActiveSelf());
    // The default of -1 is no language, so a choice that was never stored cannot pass for a stored
    // one.
    EXPECT_EQ(prefs->GetInt(PrefKey::Language, -1), 2);
    RunSeconds(0.4f);
    EXPECT_FALSE(popup->ActiveSelf());
    EXPECT_EQ(Played(), (std::vector<std::string>{"ui_popup_close"}));
}

TEST_F(MenuScreensTest, ModeButtonsPlayTheirSoundFirstAndMoveAsTheModeWants) {
    struct Case {
        const char* button;
        // Empty stands for the main screen.
        const char* screen;  // after the move
        const char* mode;
    };
    const Case cases[] = {
        {"Btn_Classic", "option", "Classic"},
        {"Btn_Quick", "", "Classic"},  // the slot popup moves on later
        {"Btn_Challenge", "game", "Challenge"},
        {"Btn_Quiz", "game", "Quiz"},
        {"Btn_Tutorial", "game", "Tutorial"},
    };
    // A click leaves the main screen or covers it with a popup, so each button gets a freshly
    // loaded scene.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        ASSERT_NO_FATAL_FAILURE(Load());
        audio->ClearCalls();
        Find(std::string("Canvas/Screens/Main/") + c.button)->GetComponent<Button>()->Click();
        ASSERT_FALSE(Played().empty());
        // Just the first sound is pinned: a mode that starts a game right away may play more after
        // it.
        EXPECT_EQ(Played().front(), "ui_mode_pick");
        EXPECT_EQ(UIScreenController::Instance()->CurrentScreenId(), c.screen);
        ASSERT_NE(game->SelectedMode(), nullptr);
        EXPECT_EQ(game->SelectedMode()->modeName, c.mode);
        TearDown();
    }
}

// --- Option screen ------------------------------------------------------------------------

TEST_F(MenuScreensTest, OptionButtonsAreBuiltFromTheCategoriesAndShowTheChoice) {
    ASSERT_NO_FATAL_FAILURE(Load());
    const size_t n = game->CategoryInfos().size();
    ASSERT_EQ(option->Btn_Category.size(), n);
    // The box grows by 82 for each category, so three of them would need a height of 246.
    EXPECT_EQ(option->Btn_Box_Parent->SizeDelta(), (Vector2{440, 82.f * n}));
    for (size_t i = 0; i < n; ++i) {
        Element* b = option->Btn_Category[i].Get();
        EXPECT_EQ(b->Parent(), option->Btn_Box_Parent.Get());
        EXPECT_EQ(b->FindChild("Icon_on")->GetComponent<Image>()->sprite,
                  game->CategoryInfos()[i].categoryIcon);
        EXPECT_EQ(b->FindChild("Icon_off")->GetComponent<Image>()->color, UIOption::kIconOffTint);
    }

    // Choosing Classic on the main screen selects the middle difficulty here.
    main->OnClick_StartButton(ModeChoice::Classic);
    RunSeconds(0.8f);
    // An index into the level buttons, where 0 is easy, 1 normal and 2 hard.
    EXPECT_EQ(option->Current_Difficulty, 1);
    EXPECT_EQ(game->SelectedDifficulty()->difficultyName, "normal");

    audio->ClearCalls();
    option->Btn_Level[2]->GetComponent<Button>()->Click();
    RunSeconds(0.5f);
    EXPECT_EQ(Played(), std::vector<std::string>{"ui_difficulty_pick"});
    EXPECT_EQ(game->SelectedDifficulty()->difficultyName, "hard");
    // Looks the mark up again on each call, so the same helper serves before and after the
    // category tap.
    auto check = [&](size_t button, const char* name) {
        return option->Btn_Category[button]->FindChild("CheckBox")->FindChild(name)->ActiveSelf();
    };
    for (size_t i = 0; i < n; ++i) {
        SCOPED_TRACE(i);
        // The first category counts as chosen before the player has tapped one.
        const bool selected = i == 0;
        // The chosen category takes the colour of the difficulty, here index 2 for hard. Its check
        // marks follow the same number, shifted by one: index 2 shows Check3 and hides the other
        // two.
        EXPECT_EQ(option->Btn_Category[i]->GetComponent<Image>()->color,
                  selected ? UIOption::kDifficultyTints[2] : UIOption::kCategoryOffBackground);
        EXPECT_EQ(check(i, "Check3"), selected);
        EXPECT_FALSE(check(i, "Check1") || check(i, "Check2"));
    }
    for (int level = 0; level < 3; ++level) {
        Element* b = option->Btn_Level[level].Get();
        EXPECT_EQ(b->FindChild("DottedGroup")->ActiveSelf(), level == 2);
        // The check on a level button is hidden by shrinking it to zero, not by switching it off,
        // so its scale is what tells whether it shows.
        EXPECT_FLOAT_EQ(b->FindChild("Check")->LocalScale().x, level == 2 ? 1.f : 0.f);
    }

    // A category tap selects it and starts the game at once.
    const int before = prefs->GetInt(PrefKey::GamePlayTotal, 0);
    audio->ClearCalls();
    option->Btn_Category[3]->GetComponent<Button>()->Click();
    EXPECT_EQ(Played(), std::vector<std::string>{"ui_mode_pick"});
    EXPECT_EQ(UIScreenController::Instance()->CurrentScreenId(), "game");
    EXPECT_EQ(prefs->GetInt(PrefKey::GamePlayTotal, 0), before + 1);
    ASSERT_NE(game->ActiveCategory(), nullptr);
    // Compares the contents, so the active category need not be the same object as the entry in
    // the list.
    EXPECT_EQ(*game->ActiveCategory(), game->CategoryInfos()[3]);
    EXPECT_EQ(game->ActiveDifficulty()->difficultyName, "hard");
    Element* chosen = option->Btn_Category[3].Get();
    EXPECT_TRUE(chosen->FindChild("Icon_on")->ActiveSelf());
    EXPECT_FALSE(chosen->FindChild("Icon_off")->ActiveSelf());
    EXPECT_EQ(chosen->FindChild("Text")->GetComponent<Text>()->color, option->Category_On);
    EXPECT_EQ(option->Btn_Category[0]->FindChild("Text")->GetComponent<Text>()->color,
              option->Category_Off);
    EXPECT_TRUE(check(3, "Check3"));
}

// --- Top bar -------------------------------------------------------------------------------

TEST_F(MenuScreensTest, TopBarSaysLoadingUntilTheBoardIsThereAndTimesOnlyTimedModes) {
    struct Case {
        // Handed to OnClick_StartButton as it is. Mode 0 stops at the option screen and needs a
        // category tap, while mode 2 goes straight to a board.
        int mode;
        bool timed;
    };
    for (const Case c : {Case{0, false}, Case{2, true}}) {
        SCOPED_TRACE(c.mode);
        ASSERT_NO_FATAL_FAILURE(Load());
        Text* found = TextAt("Canvas/Screens/Game/TopBar/GameContent/WordsFound");
        Text* time = TextAt("Canvas/Screens/Game/TopBar/GameContent/TimeLeft");
        ASSERT_TRUE(found && time);
        // The bar starts with the game screen the first time it shows; from then on it hears
        // every board state, before this test's own listener does.
        Element* gameScreen = Find("Canvas/Screens/Game");
        gameScreen->SetActive(true);
        Run(1);
        gameScreen->SetActive(false);
        std::vector<std::string> whileGenerating;
        // Notes what the label says at the very moment the state changes, which a look after the
        // next frame could miss.
        Subscription heard = game->OnBoardStateChanged().Subscribe([&] {
            if (game->ActiveBoardState() == BoardState::Generating)
                whileGenerating.push_back(found->text);
        });
        main->OnClick_StartButton(c.mode);
        if (c.mode == 0) {
            RunSeconds(0.8f);
            option->Btn_Category[1]->GetComponent<Button>()->Click();
        }
        // A single entry shows that generating was announced once and that the bar had already
        // changed its text by then.
        EXPECT_EQ(whileGenerating, std::vector<std::string>{"Loading Board"});
        // Generation needs real time as well as frames, so the loop sleeps 1 ms a round. The bound
        // of 5000 rounds turns a board that never comes into a failed assertion instead of a hang.
        for (int i = 0; i < 5000 && game->ActiveBoardState() == BoardState::Generating; ++i) {
            Run(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_EQ(game->ActiveBoardState(), BoardState::BoardActive);
        EXPECT_EQ(found->text, "Found: 0/" + std::to_string(game->ActiveBoard()->usedWords.size()));
        EXPECT_EQ(time->GetElement().ActiveSelf(), c.timed);
        if (c.timed) {
            // Some frames have to pass so that the bar writes the remaining time before the two
            // are compared.
            RunSeconds(0.1f);
            EXPECT_EQ(time->text, TopBar::FormatTime(game->TimeLeftInSeconds()));
            EXPECT_NE(time->text.find(':'), std::string::npos);
        }
        // The listener refers to locals of this round, so it is removed before the scene is torn
        // down.
        heard.Reset();
        TearDown();
    }
}

// --- Quick-start slot popup -----------------------------------------------------------------

TEST_F(MenuScreensTest, QuickStartDrawsShowsTheResultAndStartsTheGame) {
    ASSERT_NO_FATAL_FAILURE(Load());
    Element* popup = Find("Canvas/Popups/Pop_Slot");
    ASSERT_EQ(slot->Level_obj.size(), 27u);
    ASSERT_EQ(slot->Cate_obj.size(), 27u);
    audio->ClearCalls();
    main->OnClick_StartButton(ModeChoice::QuickStart);
    EXPECT_TRUE(popup->ActiveSelf());
    // The popup lies over the main screen, and the move to the game waits for the reels.
    EXPECT_EQ(UIScreenController::Instance()->CurrentScreenId(), "");

    // Remembered now, to check further down that the game starts with the difficulty that was
    // drawn.
    const std::string difficulty = game->SelectedDifficulty()->difficultyName;
    const char* slots[] = {"Text_UIScreenOption_Easy", "Text_UIScreenOption_Normal",
                           "Text_UIScreenOption_Hard"};
    const int drawn = difficulty == "easy" ? 0 : difficulty == "normal" ? 1 : 2;
    // The draw is written into the second label of each reel, index 1, which is where the reels
    // come to rest.
    EXPECT_EQ(slot->Level_obj[1]->GetComponent<Text>()->text, FindUIText(slots[drawn])->text[0]);
    EXPECT_EQ(slot->Cate_obj[1]->GetComponent<Text>()->text,
              game->SelectedCategory()->categoryName_ENG);
    // Both neighbours of the result and the last label keep the names of the repeating list, so
    // the draw has replaced nothing but index 1.
    for (int i : {0, 2, 26}) {
        EXPECT_EQ(slot->Level_obj[i]->GetComponent<Text>()->text, slot->Level_name_ENG[i]);
        EXPECT_EQ(slot->Cate_obj[i]->GetComponent<Text>()->text, slot->cate_name_ENG[i]);
    }

    RunSeconds(0.45f);  // the difficulty reel starts after 0.4 s, with the reel sound
    EXPECT_EQ(Played(), (std::vector<std::string>{"ui_mode_pick", "game_slot_reels"}));
    // The checks sit close around the stop at 2.7 s: 0.45 + 2.2 = 2.65 s is still before it, and
    // the next 0.1 s passes it.
    RunSeconds(2.2f);
    EXPECT_EQ(UIScreenController::Instance()->CurrentScreenId(), "") << "still spinning at 2.65 s";
    RunSeconds(0.1f);
    EXPECT_EQ(UIScreenController::Instance()->CurrentScreenId(), "game");
    EXPECT_FLOAT_EQ(slot->LevelBox->LocalPosition().y, PopSlot::kReelStopY);
    EXPECT_FLOAT_EQ(slot->CategoryBox->LocalPosition().y, PopSlot::kReelStopY);
    ASSERT_NE(game->ActiveCategory(), nullptr);
    EXPECT_EQ(game->ActiveMode()->modeName, "Classic");
    EXPECT_EQ(game->ActiveDifficulty()->difficultyName, difficulty);
    // The game screen is already there, but the result stays on top of it for a while; 1.6 s
    // later, at 4.35 s, the hold and the fade are over.
    EXPECT_TRUE(popup->ActiveSelf());
    RunSeconds(1.6f);
    EXPECT_FALSE(popup->ActiveSelf());

    // The drawn pair stands in the reels' window when they stop: the second label sits at the
    // window's centre.
    Element* window = slot->LevelBox->Parent();
    // Both centres are turned into world coordinates, as the label and the window have different
    // parents. Only the height is compared, because the reels move vertically.
    const Vector2 centre = window->LocalToWorldPoint(window->GetRect().center());
    const Element* second = slot->Level_obj[1].Get();
    const Vector2 label = second->LocalToWorldPoint(second->GetRect().center());
    EXPECT_NEAR(label.y, centre.y, 1.0f);
}

TEST_F(MenuScreensTest, TheGameScreenSlotStartsItsBoardOnlyOnceItHasFadedOut) {
    ASSERT_NO_FATAL_FAILURE(Load());
    Element* popup = Find("Canvas/Popups/Pop_Slot");
    // Opened directly and not through the main screen's quick start, so at the end the popup must
    // start a board without changing screens.
    slot->PopOpen();
    EXPECT_TRUE(popup->ActiveSelf());
    // Reels stop at 2.7 s, the result holds for 1 s and fades for 0.5 s: the board comes at 4.2 s.
    RunSeconds(4.1f);
    EXPECT_EQ(game->ActiveBoardState(), BoardState::None);
    EXPECT_TRUE(popup->ActiveSelf());
    // Reaches 4.3 s, just past the start of the board at 4.2 s; the check before it was made at
    // 4.1 s.
    RunSeconds(0.2f);
    EXPECT_FALSE(popup->ActiveSelf());
    EXPECT_NE(game->ActiveBoardState(), BoardState::None);
    ASSERT_NE(game->ActiveCategory(), nullptr);
    EXPECT_EQ(*game->ActiveCategory(), *game->SelectedCategory());
    EXPECT_EQ(UIScreenController::Instance()->CurrentScreenId(), "") << "no screen move of its own";
}

TEST_F(MenuScreensTest, ReelsRepeatTheirNamesOverTwentySevenLabelsInEachLanguage) {
    ASSERT_NO_FATAL_FAILURE(Load());
    struct Reels {
        std::vector<std::string> levels, categories;
    };
    // Ordered by language number, so `reels[language]` picks the names that belong to it.
    const Reels reels[] = {
        {{"EASY", "NORMAL", "HARD"},
         {"ANIMAL", "BRAND", "CELEBRITY", "CHARACTER", "COOKIE", "FOOD", "IT", "MUSICIAN", "NATION",
          "SCIENCE", "SPORT"}},
        {{"쉬움", "보통", "어려움"},
         {"동물", "브랜드", "연예인", "캐릭터", "과자", "음식", "IT", "뮤직", "나라이름", "과학",
          "스포츠"}},
        {{"かんたん", "ふつう", "むずかしい"},
         {"どうぶつ", "ブランド", "芸能人", "キャラクタ", "お菓子", "たべもの", "IT",
          "ミュージシャン", "くに", "かがく", "スポーツ"}},
    };
    ASSERT_EQ(slot->LevelBox->ChildCount(), 27u);
    ASSERT_EQ(slot->CategoryBox->ChildCount(), 27u);
    for (int language : {1, 2, 0}) {
        SCOPED_TRACE(language);
        slot->Change_Language(language);
        const Reels& r = reels[language];
        // The 27 labels hold nine full rounds of the three levels, but 27 is no multiple of 11:
        // the category reel ends on index 26 % 11 = 4, which is "COOKIE" in English.
        for (size_t i = 0; i < 27; ++i) {
            EXPECT_EQ(slot->Level_obj[i]->GetComponent<Text>()->text, r.levels[i % 3]) << i;
            EXPECT_EQ(slot->Cate_obj[i]->GetComponent<Text>()->text, r.categories[i % 11]) << i;
        }
    }
}

TEST_F(MenuScreensTest, DrawsCoverEveryDifficultyAndCategory) {
    ASSERT_NO_FATAL_FAILURE(Load());
    // A fixed seed makes the 400 draws the same in each run, so the lower bounds below cannot fail
    // by chance.
    engine->Rand().Seed(11);
    std::map<std::string, int> difficulties, categories;
    for (int i = 0; i < 400; ++i) {
        slot->select_random_data();
        ++difficulties[game->SelectedDifficulty()->difficultyName];
        ++categories[game->SelectedCategory()->categoryName_ENG];
    }
    // A name enters the map when it is first drawn, so a full map means that none was left out.
    EXPECT_EQ(difficulties.size(), 3u);
    EXPECT_EQ(categories.size(), game->CategoryInfos().size());
    for (const auto& [name, count] : difficulties) EXPECT_GT(count, 90) << name;  // ~133 each
    for (const auto& [name, count] : categories) EXPECT_GT(count, 15) << name;    // ~36 each

    // A language change after a draw puts the reel text back into the result labels too.
    slot->Change_Language(1);
    EXPECT_EQ(slot->Level_obj[1]->GetComponent<Text>()->text, "보통");
    EXPECT_EQ(slot->Cate_obj[1]->GetComponent<Text>()->text, "브랜드");
}

}  // namespace
}  // namespace lexora
