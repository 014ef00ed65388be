// The game controller alone in an engine: level tables, word files, word choice, the life of a
// board with the real generator, selections, the clock and runs.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <thread>

#include "board/Utf16.h"
#include "game/GameNumbers.h"
#include "game/GameViews.h"
#include "game/WordSearchController.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/io/PreferenceStore.h"

namespace lexora {
namespace {

namespace fs = std::filesystem;

// The board stores its words as UTF-16 while the controller returns UTF-8, so comparisons go
// through here. The conversion result is dereferenced unchecked: pass text that converts.
std::string U8(const std::u16string& s) {
    return *Utf16::ToUtf8(s);
}

// --- Level tables -------------------------------------------------------------------------

TEST(WordSearchControllerTables, RowsFollowTheGroupRule) {
    // One level and the values both tables must give for it. challengeTime is checked as start
    // time and as bonus of the Challenge row; quizTime is the Quiz start time alone, because the
    // Quiz bonus is a flat 5.
    struct Row {
        int r;
        const char* name;
        int size, challengeWords, maxLength;
        float challengeTime, quizTime;
    };
    // Levels count from 0 and fall into groups of five. The board side is 7 + r / 5, the name is r
    // % 5, and both times shrink inside a group. Level 12 gives side 7 + 2 = 9, name 2, Challenge
    // time 20 - 3 * 2 = 14 and Quiz time 60 - 5 * 2 = 50. The word limit is the side less 3, the
    // longest word the side less 1.
    const Row rows[] = {
        {0, "0", 7, 4, 6, 20, 60}, {4, "4", 7, 4, 6, 8, 40},   {5, "0", 8, 5, 7, 20, 60},
        {7, "2", 8, 5, 7, 14, 50}, {12, "2", 9, 6, 8, 14, 50}, {29, "4", 12, 9, 11, 8, 40},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.r);
        const DifficultyInfo c = WordSearchController::ChallengeLevelRow(row.r);
        EXPECT_EQ(c.difficultyName, row.name);
        EXPECT_EQ(c.boardRowSize, row.size);
        EXPECT_EQ(c.boardColumnSize, row.size);
        EXPECT_EQ(c.maxWords, row.challengeWords);
        EXPECT_EQ(c.maxWordLength, row.maxLength);
        EXPECT_EQ(c.timedModeStartTime, row.challengeTime);
        // In Challenge the bonus equals the start time, which suits a find that puts the clock
        // back to full rather than adding to it.
        EXPECT_EQ(c.timedModeFoundBouns, row.challengeTime);
        const DifficultyInfo q = WordSearchController::QuizLevelRow(row.r);
        EXPECT_EQ(q.difficultyName, row.name);
        EXPECT_EQ(q.boardRowSize, row.size);
        // The Quiz word count stays 5 however large the board grows, unlike the Challenge count,
        // which follows the side.
        EXPECT_EQ(q.maxWords, 5);
        EXPECT_EQ(q.maxWordLength, row.maxLength);
        EXPECT_EQ(q.timedModeStartTime, row.quizTime);
        EXPECT_EQ(q.timedModeFoundBouns, 5);
    }
}

// --- Word files ---------------------------------------------------------------------------

TEST(WordSearchControllerWords, AcceptWordsDropsDuplicatesLongWordsFilteredAndEmptyLines) {
    // The accepted words and the warnings are compared as whole lists, so their order and number
    // count as well as their text.
    struct Case {
        const char* text;
        std::vector<std::string> accepted;
        std::vector<std::string> warnings;
    };
    const std::string dup =
        "[WordSearchController] A category word is duplicated. Category: ANIMAL, Word: ";
    const std::string len =
        "[WordSearchController] A category word is longer than the longest possible word that can "
        "fit on any board. Category: ANIMAL, Word: ";
    const std::string fil =
        "[WordSearchController] A category word contains a filter word, it cannot be placed on a "
        "board. Category: ANIMAL, Word: ";
    const std::string empty =
        "[WordSearchController] A category word file has an empty line, it is skipped. Category: "
        "ANIMAL";
    // With a limit of 8, ICE CREAM passes because its space is not counted, while STRAWBERRY has
    // 10 letters. A repeated word survives at its last place, hence DOG before CAT. Filter words
    // match anywhere in a word and in either case. A final line break makes no empty line, but a
    // line holding just a carriage return is one.
    const Case cases[] = {
        {"CAT\nDOG\nCAT\n", {"DOG", "CAT"}, {dup + "CAT"}},
        {"ICE CREAM\nSTRAWBERRY", {"ICE CREAM"}, {len + "STRAWBERRY"}},
        {"Otter\nMOLE\nmolehill",
         {"Otter"},
         {fil + "MOLE, Filter Word: mole", fil + "molehill, Filter Word: mole"}},
        {"OK\nbadmole\n",
         {"OK"},
         {fil + "badmole, Filter Word: BAD"}},  // one drop, first match named
        {" FOX \r\n\r\n\nOWL", {"FOX", "OWL"}, {empty, empty}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The capture lives for one pass of the loop, so warnings of an earlier case cannot leak
        // into the comparison of the next.
        LogCapture log;
        // Both flags are set here, and duplicates, long words, filtered words and empty lines are
        // all reported under the given category name.
        WordSearchController::WordFileLog names{"ANIMAL", true, true};
        EXPECT_EQ(WordSearchController::AcceptWords(c.text, 8, {"BAD", "mole"}, names), c.accepted);
        EXPECT_EQ(log.Texts(LogLevel::Warning), c.warnings);
    }
    // With a default log description the same words are dropped, one duplicate and one that is too
    // long, but nothing is written.
    LogCapture quiet;
    WordSearchController::WordFileLog none;
    EXPECT_EQ(WordSearchController::AcceptWords("CAT\nCAT\nSTRAWBERRY", 8, {}, none),
              std::vector<std::string>{"CAT"});
    EXPECT_TRUE(quiet.Lines().empty());
}

TEST(WordSearchControllerWords, LengthGroupsTakeOneOfEachLengthPerPass) {
    // A fixed seed keeps the draws repeatable from run to run.
    Random random(7);
    const std::vector<std::string> list = {"AAAAAAAA", "BBBBBBBB", "CCCCCC",
                                           "DDDDD",    "EEEEE",    "FFFFF"};
    // Without random picks, a pass takes the first unused word of each length, longest first: 8
    // letters gives AAAAAAAA, 6 gives CCCCCC, 5 gives DDDDD. The second pass starts again at 8
    // with BBBBBBBB, and the count of 4 stops it there.
    const auto chosen = WordSearchController::ChooseByLengthGroups(list, 4, false, random);
    EXPECT_EQ(chosen, (std::vector<std::string>{"AAAAAAAA", "CCCCCC", "DDDDD", "BBBBBBBB"}));
    // Random picks change which word of a length is taken but not the order of the lengths, so the
    // sizes run 8, 6, 5, 8. CCCCCC is certain because it is the sole word of 6 letters.
    const auto picked = WordSearchController::ChooseByLengthGroups(list, 4, true, random);
    ASSERT_EQ(picked.size(), 4u);
    EXPECT_EQ(picked[0].size(), 8u);
    EXPECT_EQ(picked[1], "CCCCCC");
    EXPECT_EQ(picked[2].size(), 5u);
    EXPECT_EQ(picked[3].size(), 8u);
    // The two words of 8 letters must differ: a word that was taken leaves its group.
    EXPECT_NE(picked[0], picked[3]);
    // Five words are asked for and two exist; the result is neither padded nor filled by repeating
    // a word.
    EXPECT_EQ(WordSearchController::ChooseByLengthGroups({"AB", "CD"}, 5, true, random).size(), 2u)
        << "a short list gives fewer words";
}

// --- The controller in an engine ----------------------------------------------------------

// What the controller asked of its views, in order.
class RecordingViews final : public GameViews {
  public:
    void Initialize(WordSearchController&) override { calls.push_back("Initialize"); }
    void Start(WordSearchController& game) override {
        // The language is read at the moment of the call, so the record also proves that it was
        // set before the views were started.
        calls.push_back("Start " + std::to_string(game.Language()));
    }
    void ShowBanner() override { calls.push_back("ShowBanner"); }
    void BackKey() override { calls.push_back("BackKey"); }
    void OptionLevel(WordSearchController&, int index) override {
        calls.push_back("OptionLevel " + std::to_string(index));
    }
    void OpenSlot(WordSearchController&) override { calls.push_back("OpenSlot"); }
    void PlaySystemSound(int num) override {
        calls.push_back("PlaySystemSound " + std::to_string(num));
    }
    void OpenPopup(int index) override { calls.push_back("OpenPopup " + std::to_string(index)); }
    // Tests compare this whole list, so an extra call, a missing one or a changed order fails.
    // They clear it to look at one stretch of play alone.
    std::vector<std::string> calls;
};

// Gives each test its own engine, preference file and word files on disk. The engine receives a
// plain pointer to the store, and the fixture keeps ownership. Tests write the preferences they
// need first and then call Make, because the controller reads them while it is being created.
class ControllerFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id and the test name keep the folders of tests running side by side apart.
        dir = fs::temp_directory_path() /
              ("lexora-controller-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A run that stopped before TearDown may have left this folder behind; old preferences in
        // it would change what the controller starts with.
        fs::remove_all(dir);
        fs::create_directories(dir);
        prefs = std::make_unique<PreferenceStore>(dir / "preferences.txt");
        engine.SetPrefs(prefs.get());
    }
    void TearDown() override { fs::remove_all(dir); }

    // Binary mode keeps line ends exactly as given on every platform. The stream is a temporary
    // that closes at the end of its statement, so the file is complete before its path is handed
    // out.
    std::string Write(const std::string& name, const std::string& text) {
        std::ofstream(dir / name, std::ios::binary) << text;
        return (dir / name).string();
    }

    // A controller with two categories and a Tutorial; authored before its creation hook runs.
    WordSearchController& Make() {
        engine.BeginDeferredAwake();
        WordSearchController& c =
            engine.CreateElement("Controller").AddComponent<WordSearchController>();
        // The first flag is set for the two modes with a clock, Challenge and Quiz; the second for
        // the two played one word at a time, Quiz and Tutorial. Classic comes first and is
        // therefore the mode selected after creation.
        c.modeInfos = {{"Classic", ModeInfo::SortType::Alphabetical, false, false},
                       {"Challenge", ModeInfo::SortType::Length, true, false},
                       {"Quiz", ModeInfo::SortType::Random, true, true},
                       {"Tutorial", ModeInfo::SortType::Length, false, true}};
        // The largest board here is 12, and that bounds which words are kept when the files are
        // loaded. The rows also need different sizes, since tests tell boards apart by them.
        c.difficultyInfos = {{"easy", 8, 8, 4, 8, 0, 0},
                             {"normal", 10, 10, 6, 10, 0, 0},
                             {"hard", 12, 12, 8, 12, 0, 0},
                             {"tutorial", 6, 6, 3, 6, 0, 0}};
        // CAMELOPARDALIS has 14 letters and is there to be dropped on loading. The names and the
        // files both run English, Korean, Japanese; FOOD has a file for English alone.
        c.categoryInfos = {
            {"ANIMAL", "동물", "どうぶつ", "icon_animal",
             Write("animal.txt", "CAT\nDOG\nHORSE\nICE CREAM\nZEBRA\nCAMELOPARDALIS\n"),
             Write("animal_kor.txt", "고양이\n강아지\n"), Write("animal_jpn.txt", "ねこ\n")},
            {"FOOD", "음식", "たべもの", "icon_food", Write("food.txt", "RICE\nBREAD\n"), "", ""}};
        c.filterWords = {"shit"};
        c.tutorialCategory = {Write("tut.txt", "cat\nsun\nhappy\n"),
                              Write("tut_kor.txt", "안녕\n친구\n사랑\n"), ""};
        // The creation hook runs here, with the lists filled. Preferences and environment
        // variables have to be set before Make, and list changes made after it take effect through
        // SettingGameLanguage.
        engine.EndDeferredAwake();
        return c;
    }

    // Ticks until the board is no longer being generated (the generator runs on a worker).
    void WaitForBoard(WordSearchController& c) {
        // The sleep gives the worker real time, the tick lets the engine take in the result. After
        // 2000 passes, at least 4 seconds, the wait gives up without failing, so callers check the
        // state themselves.
        for (int i = 0; i < 2000 && c.ActiveBoardState() == BoardState::Generating; ++i) {
            engine.Tick(1.0f / 60);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }

    // Placements hold words without their spaces, so look for ICECREAM, not ICE CREAM. The
    // reference points into the active board and must not be used once another board replaces it.
    // A missing word throws, which fails the test at once.
    const WordPlacement& PlacementOf(const WordSearchController& c, const std::string& word) {
        for (const WordPlacement& p : c.ActiveBoard()->wordPlacements)
            if (U8(p.word) == word) return p;
        throw std::runtime_error("no placement for " + word);
    }
    // Walks length - 1 steps from the first letter. A word of 3 letters at (0, 1) with both
    // directions 1 ends at (0 + 2, 1 + 2) = (2, 3).
    static Position Last(const WordPlacement& p) {
        const int n = static_cast<int>(p.word.size()) - 1;
        return {p.startingPosition.row + n * p.verticalDirection,
                p.startingPosition.col + n * p.horizontalDirection};
    }

    fs::path dir;
    Engine engine;
    std::unique_ptr<PreferenceStore> prefs;
};

TEST_F(ControllerFixture, CreationReadsPrefsLoadsWordsAndTakesTheSystemLanguageOnce) {
    // The system language matters just while the controller is created with no stored language; it
    // is unset right after so that later tests in this process do not inherit it.
    setenv("LC_ALL", "ko_KR.UTF-8", 1);
    prefs->SetInt(PrefKey::IsSound, 0);
    WordSearchController& c = Make();
    unsetenv("LC_ALL");
    EXPECT_EQ(c.Language(), 1);
    // The fallback 100 is no language in use here, so getting 1 proves that a value was really
    // stored.
    EXPECT_EQ(prefs->GetInt(PrefKey::Language, 100), 1) << "stored before the player picks";
    EXPECT_EQ(c.IsSound(), 0);
    // No push setting was stored, so this is the value for a first start, unlike the sound, which
    // was stored as 0 above.
    EXPECT_EQ(c.IsPushAlert(), 1);
    // A Hangul syllable takes 3 bytes in UTF-8, so 6 bytes are the first two letters.
    EXPECT_EQ(c.randomCharacters.substr(0, 6), "고라");
    EXPECT_EQ(c.allCategoryWords.at("동물"), (std::vector<std::string>{"고양이", "강아지"}));
    EXPECT_EQ(c.TutorialCategoryWords.at("튜토리얼").size(), 3u);
    EXPECT_EQ(c.DifficultyInfos_Challenge.size(), 30u);
    ASSERT_NE(c.SelectedMode(), nullptr);
    EXPECT_EQ(c.SelectedMode()->modeName, "Classic");
    EXPECT_EQ(c.SelectedDifficulty()->difficultyName, "easy");
    EXPECT_EQ(c.SelectedCategory(), nullptr);

    // A switch replaces the loaded words instead of adding to them: the Korean key has to be gone,
    // and the lists are now keyed by the English names.
    c.SettingGameLanguage(0);
    EXPECT_EQ(c.Language(), 0);
    EXPECT_EQ(c.randomCharacters, "abcdefghijklmnopqrstuvwxyz");
    EXPECT_EQ(c.allCategoryWords.count("동물"), 0u);
    // CAMELOPARDALIS is longer than any board (12) takes.
    EXPECT_EQ(c.allCategoryWords.at("ANIMAL"),
              (std::vector<std::string>{"CAT", "DOG", "HORSE", "ICE CREAM", "ZEBRA"}));
    EXPECT_EQ(prefs->GetInt(PrefKey::Language, 100), 0);
}

TEST_F(ControllerFixture, LanguageSwitchReportsLongAndFilteredWordsButNotDuplicates) {
    prefs->SetInt(PrefKey::Language, 0);
    WordSearchController& c = Make();
    // The controller loaded its words in Make, so new files have no effect until the next language
    // switch. Setting language 0 again still reloads, although it is the current one.
    c.categoryInfos[0].wordsFile_ENG = Write("again.txt", "CAT\nCAT\nCAMELOPARDALIS\nshitake\n");
    c.tutorialCategory[0] = Write("tut_again.txt", "sun\nsun\nhappy\n");
    // Capturing starts after Make, which keeps warnings from the first load out of the comparison.
    LogCapture log;
    c.SettingGameLanguage(0);
    EXPECT_EQ(log.Texts(LogLevel::Warning),
              (std::vector<std::string>{
                  "[WordSearchController] A category word is longer than the longest possible "
                  "word that can fit on any board. Category: ANIMAL, Word: CAMELOPARDALIS",
                  "[WordSearchController] A category word contains a filter word, it cannot be "
                  "placed on a board. Category: ANIMAL, Word: shitake, Filter Word: shit"}))
        << "no duplicate warning on a reload, and none at all for the Tutorial";
    // The second CAT is still dropped on a reload; just its warning is left out.
    EXPECT_EQ(c.allCategoryWords.at("ANIMAL"), std::vector<std::string>{"CAT"});
    EXPECT_EQ(c.TutorialCategoryWords.at("TUTORIAL"), (std::vector<std::string>{"sun", "happy"}));
}

TEST_F(ControllerFixture, MissingListsAreReportedAndStartingWithoutThemDoesNothing) {
    // The errors come from the creation hook, so the capture has to be in place before the
    // controller exists.
    LogCapture log;
    engine.BeginDeferredAwake();
    WordSearchController& c =
        engine.CreateElement("Controller").AddComponent<WordSearchController>();
    engine.EndDeferredAwake();
    EXPECT_TRUE(log.Contains(
        LogLevel::Error, "[WordSearchController] There are no Mode Infos set in the inspector."));
    EXPECT_TRUE(
        log.Contains(LogLevel::Error,
                     "[WordSearchController] There are no Difficulty Infos set in the inspector."));
    // Without difficulties there is nothing to size a board by, so the start is refused with an
    // error and no generation begins.
    c.StartCategory(CategoryInfo{});
    EXPECT_TRUE(log.Contains(
        LogLevel::Error,
        "[WordSearchController] Cannot start a category because there is no selected difficult."));
    EXPECT_EQ(c.ActiveBoardState(), BoardState::None);
    EXPECT_EQ(c.OnWordSelected({0, 0}, {0, 3}), std::nullopt) << "no board: nothing happens";
}

TEST_F(ControllerFixture, ClassicBoardIsFoundForwardsAndBackwardsToCompletion) {
    prefs->SetInt(PrefKey::FirstStartTutorial, 1);
    WordSearchController& c = Make();
    // The counters are declared before the subscriptions that write to them by reference, so they
    // outlive them.
    int stateChanges = 0, finds = 0;
    Subscription s1 = c.OnBoardStateChanged().Subscribe([&] { ++stateChanges; });
    Subscription s2 = c.OnWordFound().Subscribe([&] { ++finds; });
    c.SetSelectedMode(ModeChoice::Classic);
    // Choosing Classic replaces the easy level selected at creation with normal and picks a
    // category, which was null until then.
    EXPECT_EQ(c.SelectedDifficulty()->difficultyName, "normal");
    EXPECT_EQ(c.SelectedCategory()->categoryName_ENG, "ANIMAL");
    c.StartGame();
    EXPECT_EQ(prefs->GetInt(PrefKey::GamePlayTotal), 1);
    EXPECT_EQ(c.ActiveBoardState(), BoardState::Generating);
    WaitForBoard(c);
    ASSERT_EQ(c.ActiveBoardState(), BoardState::BoardActive);
    const Board& board = *c.ActiveBoard();
    EXPECT_EQ(board.rowSize, 10);
    std::vector<std::string> words;
    for (const auto& w : board.usedWords) words.push_back(U8(w));
    EXPECT_TRUE(std::is_sorted(words.begin(), words.end())) << "Classic sorts alphabetically";
    // The normal level allows 6 words, but the file leaves 5 after the overlong one is dropped.
    EXPECT_EQ(words.size(), 5u);

    // ICE CREAM is selected as ICECREAM, backwards; the result keeps the space.
    const WordPlacement& ice = PlacementOf(c, "ICECREAM");
    EXPECT_EQ(c.OnWordSelected(Last(ice), ice.startingPosition), "ICE CREAM");
    EXPECT_TRUE(c.FoundWords().count("ICECREAM"));
    // A repeated find returns nothing and raises no event, which the total of 5 finds below relies
    // on.
    EXPECT_EQ(c.OnWordSelected(ice.startingPosition, Last(ice)), std::nullopt) << "already found";
    // Two rows down and one column across is neither straight nor diagonal. Column 12 in the next
    // check lies past the last column, 9, and must be refused before any letter is read.
    EXPECT_EQ(c.OnWordSelected({0, 0}, {2, 1}), std::nullopt) << "not a straight line";
    EXPECT_EQ(c.OnWordSelected({0, 0}, {0, 12}), std::nullopt) << "outside the board";
    // ICE CREAM was found first, ahead of its place in the list: Classic accepts its words in any
    // order. The last of these four completes the board.
    for (const std::string w : {"CAT", "DOG", "HORSE", "ZEBRA"}) {
        const WordPlacement& p = PlacementOf(c, w);
        EXPECT_EQ(c.OnWordSelected(p.startingPosition, Last(p)), w);
    }
    EXPECT_EQ(c.ActiveBoardState(), BoardState::Completed);
    EXPECT_EQ(finds, 5);
    EXPECT_EQ(stateChanges, 3);  // Generating, BoardActive, Completed
    EXPECT_EQ(c.OnWordSelected({0, 0}, {0, 2}), std::nullopt) << "a finished board takes no more";
}

TEST_F(ControllerFixture, ClassicWordChoiceDropsEveryWordTooLongForTheBoard) {
    prefs->SetInt(PrefKey::FirstStartTutorial, 1);
    WordSearchController& c = Make();
    // ALLIGATOR (9) sorts behind CROCODILES (10) and before ICE CREAM (9 with its space, 8
    // without): each too-long word goes, wherever it stands; ICE CREAM fits an 8-letter board.
    c.categoryInfos[0].wordsFile_ENG =
        Write("long.txt", "CROCODILES\nCAT\nALLIGATOR\nICE CREAM\nDOG\nHORSE\n");
    // The new file is read here. All six words fit the largest board of 12, so loading keeps them
    // and the dropping is left to the choice made for this board.
    c.SettingGameLanguage(0);
    c.SetSelectedMode(ModeChoice::Classic);
    // This has to follow SetSelectedMode, which sets the difficulty to normal.
    c.SetSelectedDifficulty(0);  // easy: at most 8 letters
    c.StartGame();
    WaitForBoard(c);
    ASSERT_EQ(c.ActiveBoardState(), BoardState::BoardActive);
    std::vector<std::string> words;
    for (const auto& w : c.ActiveBoard()->usedWords) words.push_back(U8(w));
    EXPECT_EQ(words, (std::vector<std::string>{"CAT", "DOG", "HORSE", "ICE CREAM"}));
    // The choice works on a copy. If it removed words from the stored list, later and larger
    // boards would lack CROCODILES and ALLIGATOR.
    EXPECT_EQ(c.allCategoryWords.at("ANIMAL").size(), 6u) << "the stored list is untouched";
}

TEST_F(ControllerFixture, TutorialFindsOnlyTheCurrentWordInOrder) {
    prefs->SetInt(PrefKey::FirstStartTutorial, 1);
    WordSearchController& c = Make();
    // Choosing the Tutorial starts its board by itself; no StartGame is needed.
    c.SetSelectedMode(ModeChoice::Tutorial);
    WaitForBoard(c);
    ASSERT_EQ(c.ActiveBoardState(), BoardState::BoardActive);
    std::vector<std::string> words;
    for (const auto& w : c.ActiveBoard()->usedWords) words.push_back(U8(w));
    EXPECT_EQ(words, (std::vector<std::string>{"cat", "sun", "happy"})) << "the file's order";
    const WordPlacement& sun = PlacementOf(c, "sun");
    // The line covers a real word of the board, but cat is the current one, so nothing is found
    // and the index stays 0. The same line succeeds at the end, after cat has moved the index to
    // 1.
    EXPECT_EQ(c.OnWordSelected(sun.startingPosition, Last(sun)), std::nullopt);
    EXPECT_EQ(c.ActiveSeqIndex(), 0);
    const WordPlacement& cat = PlacementOf(c, "cat");
    EXPECT_EQ(c.OnWordSelected(Last(cat), cat.startingPosition), "cat");
    EXPECT_EQ(c.ActiveSeqIndex(), 1);
    EXPECT_EQ(c.OnWordSelected(sun.startingPosition, Last(sun)), "sun");
}

TEST_F(ControllerFixture, ALateBoardForAnOlderStartIsDropped) {
    prefs->SetInt(PrefKey::FirstStartTutorial, 1);
    WordSearchController& c = Make();
    // Every board put in play, whichever request comes back first.
    std::vector<int> shown;
    // The size is noted at the moment a board goes into play: 6 would be the Tutorial board, 10
    // the Classic one.
    Subscription s = c.OnBoardStateChanged().Subscribe([&] {
        if (c.ActiveBoardState() == BoardState::BoardActive)
            shown.push_back(c.ActiveBoard()->rowSize);
    });
    c.SetSelectedMode(ModeChoice::Tutorial);  // the Tutorial board is asked for first ...
    c.SetSelectedMode(ModeChoice::Classic);
    c.StartGame();  // ... and a Classic board right after
    // The loop runs for more than 60 passes even if the Classic board is ready early, so an older
    // Tutorial board arriving late has about 300 ms in which it could wrongly be shown.
    for (int i = 0; i < 300; ++i) {
        engine.Tick(1.0f / 60);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        if (c.ActiveBoardState() == BoardState::BoardActive && i > 60) break;
    }
    ASSERT_EQ(c.ActiveBoardState(), BoardState::BoardActive);
    EXPECT_EQ(shown, std::vector<int>{10}) << "only the newer Classic board is ever shown";
    EXPECT_EQ(c.ActiveMode()->modeName, "Classic");
}

TEST_F(ControllerFixture, ChallengeClockRestartsOnAFindAndRunsOutToTimesUp) {
    prefs->SetInt(PrefKey::FirstStartTutorial, 1);
    WordSearchController& c = Make();
    c.Challenge_New_Game();
    EXPECT_TRUE(c.IsPause());
    EXPECT_EQ(c.SelectedMode()->modeName, "Challenge");
    // Level 0 starts with 20 seconds, and the clock is set before the board is ready.
    EXPECT_EQ(c.TimeLeft(), 20);
    WaitForBoard(c);
    ASSERT_EQ(c.ActiveBoardState(), BoardState::BoardActive);
    EXPECT_EQ(c.ActiveBoard()->rowSize, 7);
    // Six seconds of game time pass while the game is paused, and the clock must not move.
    for (int i = 0; i < 60; ++i) engine.Tick(0.1f);
    EXPECT_EQ(c.TimeLeft(), 20) << "held until the ready countdown releases it";
    c.SetIsPause(false);
    // 50 ticks of 0.1 take 5 seconds off 20. The sum of float steps is not exact, hence the
    // tolerance.
    for (int i = 0; i < 50; ++i) engine.Tick(0.1f);
    EXPECT_NEAR(c.TimeLeft(), 15, 1e-3);
    EXPECT_EQ(c.TimeLeftInSeconds(), 15);
    const WordPlacement& p = c.ActiveBoard()->wordPlacements[0];
    ASSERT_TRUE(c.OnWordSelected(p.startingPosition, Last(p)));
    // The clock goes from 15 to 20, not to 35: the find sets it and does not add.
    EXPECT_EQ(c.TimeLeft(), 20) << "a find restarts the level's clock";
    // 20 seconds are 200 ticks of 0.1; the extra tick covers rounding in the sum. The state check
    // ends the loop as soon as time is up.
    for (int i = 0; i < 201 && c.ActiveBoardState() == BoardState::BoardActive; ++i)
        engine.Tick(0.1f);
    EXPECT_EQ(c.ActiveBoardState(), BoardState::TimesUp);
}

TEST_F(ControllerFixture, QuizRunTakesFittingAnswersAndKeepsHintsAcrossLevels) {
    prefs->SetInt(PrefKey::FirstStartTutorial, 1);
    WordSearchController& c = Make();
    // Whatever order the bank is shuffled in: five different answers that fit the board (the
    // bank holds longer answers, and some answers twice for different questions).
    for (int run = 0; run < 8; ++run) {
        SCOPED_TRACE(run);
        c.Quiz_New_Game();
        // A new run puts the hints back to 3, whatever the run before left.
        EXPECT_EQ(c.Quiz_Hint_Count(), 3);
        WaitForBoard(c);
        ASSERT_EQ(c.ActiveBoardState(), BoardState::BoardActive);
        const Board& board = *c.ActiveBoard();
        EXPECT_EQ(board.usedWords.size(), 5u) << "long answers are skipped, not left out";
        EXPECT_EQ(board.usedQuestions.size(), 5u);
        EXPECT_EQ(std::set<std::u16string>(board.usedWords.begin(), board.usedWords.end()).size(),
                  board.usedWords.size())
            << "an answer asked twice could be found only once";
        // 6 is the longest word the first Quiz level takes, on its board of side 7.
        for (const auto& w : board.usedWords)
            EXPECT_LE(WordSearchController::WordLength(U8(w), false), 6) << U8(w);
    }
    const Board& board = *c.ActiveBoard();
    // The first answer is the one on show; a find adds the bonus.
    const WordPlacement& first = c.ActiveBoard()->wordPlacements[0];
    EXPECT_EQ(c.OnWordSelected(Last(first), first.startingPosition), U8(board.usedWords[0]));
    // Quiz adds its bonus to the time left: 60 + 5 = 65. Challenge would have reset the clock.
    EXPECT_EQ(c.TimeLeft(), 65);
    // The count is moved off 3 so that carrying it over can be told from the reset a new run
    // makes.
    c.SetQuiz_Hint_Count(1);
    c.Quiz_Next_Game();
    EXPECT_EQ(c.Quiz_Level(), 1);
    EXPECT_EQ(c.Quiz_Hint_Count(), 1);
    // Level 1 starts at 60 - 5 = 55. The 65 seconds left from the level before are not carried
    // over.
    EXPECT_EQ(c.TimeLeft(), 55);
}

TEST_F(ControllerFixture, ChallengeNeverDrawsACategoryWithNothingThatFitsTheLevel) {
    prefs->SetInt(PrefKey::FirstStartTutorial, 1);
    WordSearchController& c = Make();
    // Level 1 takes words of at most 6 letters: FOOD's fit; ANIMAL, left with one longer word,
    // never comes.
    c.allCategoryWords["ANIMAL"] = {"CAMELOPARDALIS"};
    std::set<std::string> drawn;
    // With 30 draws, ANIMAL would almost surely turn up if it could be drawn. The category is
    // fixed as soon as the call returns, so no board has to be awaited.
    for (int i = 0; i < 30; ++i) {
        c.Challenge_New_Game();
        drawn.insert(c.SelectedCategory()->categoryName_ENG);
    }
    EXPECT_EQ(drawn, std::set<std::string>{"FOOD"});
}

TEST_F(ControllerFixture, RunsPastTheLastLevelStayOnTheLastRow) {
    prefs->SetInt(PrefKey::FirstStartTutorial, 1);
    WordSearchController& c = Make();
    c.Challenge_New_Game();
    // 29 is the last of the 30 levels. The next one is counted as 30, but its row is that of level
    // 29: side 12 and 8 seconds.
    c.SetChallenge_Level(29);
    c.Challenge_Next_Game();
    EXPECT_EQ(c.Challenge_Level(), 30);
    EXPECT_EQ(c.SelectedDifficulty()->boardRowSize, 12);
    EXPECT_EQ(c.SelectedDifficulty()->timedModeStartTime, 8);
    // The single counted game is the Challenge_New_Game above.
    EXPECT_EQ(prefs->GetInt(PrefKey::GamePlayTotal), 1) << "next levels are not counted";
    WaitForBoard(c);
    EXPECT_EQ(c.ActiveBoardState(), BoardState::BoardActive);
}

TEST_F(ControllerFixture, CallsOutGoThroughTheEnginesViews) {
    prefs->SetInt(PrefKey::FirstStartTutorial, 1);
    prefs->SetInt(PrefKey::Language, 1);
    RecordingViews views;
    // The views are registered before the controller is made, so that its very first calls are
    // recorded too.
    engine.SetService<GameViews>(&views);
    WordSearchController& c = Make();
    engine.Tick(1.0f / 60);
    EXPECT_EQ(views.calls, (std::vector<std::string>{"Initialize", "Start 1", "ShowBanner"}));

    views.calls.clear();
    engine.Input().BackKey();
    engine.Tick(1.0f / 60);
    // The 1 in OptionLevel 1 is the place of normal in the difficulty list, counted from 0.
    c.SetSelectedMode(ModeChoice::Classic);  // Classic: the option screen shows its level
    c.SetSelectedMode(
        ModeChoice::QuickStart);  // quick start: the slot draws the difficulty and category
    EXPECT_EQ(views.calls, (std::vector<std::string>{"BackKey", "OptionLevel 1", "OpenSlot"}));
    // The views are local to this test and die before the engine of the fixture, so the engine
    // must let go of them here.
    engine.SetService<GameViews>(nullptr);
}

TEST_F(ControllerFixture, ReviewPromptOpensAtTheCountedGamesUntilThePlayerAgreed) {
    prefs->SetInt(PrefKey::FirstStartTutorial, 1);
    RecordingViews views;
    engine.SetService<GameViews>(&views);
    WordSearchController& c = Make();
    engine.Tick(1.0f / 60);
    // No category is selected after creation, and the games started below need one.
    c.SelectedCategorys(1);
    struct Case {
        int gamesBefore, agreed;
        bool opens;
    };
    // StartGame adds one before the prompt is checked, so 4, 14, 29, 44 and 59 stand for games 5,
    // 15, 30, 45 and 60. Games 6 and 61 show that the count must match exactly, and the last case
    // that an agreed player is not asked even at game 5.
    const Case cases[] = {{4, 0, true},  {5, 0, false}, {14, 0, true},  {29, 0, true},
                          {44, 0, true}, {59, 0, true}, {60, 0, false}, {4, 1, false}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.gamesBefore);
        prefs->SetInt(PrefKey::GamePlayTotal, k.gamesBefore);
        prefs->SetInt(PrefKey::OpenReviewFlag, k.agreed);
        c.StartGame();
        EXPECT_EQ(prefs->GetInt(PrefKey::GamePlayTotal), k.gamesBefore + 1);
        // Clearing after StartGame leaves just the calls of the prompt itself in the record.
        views.calls.clear();
        c.GamePlayOpenReview();
        const std::vector<std::string> review = {"PlaySystemSound 0", "OpenPopup 4"};
        EXPECT_EQ(views.calls, k.opens ? review : std::vector<std::string>{});
    }
    engine.SetService<GameViews>(nullptr);
}

}  // namespace
}  // namespace lexora
