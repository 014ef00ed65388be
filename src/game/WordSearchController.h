// The game controller: one instance for the whole run. It owns the configuration (modes,
// difficulties, categories, filter words, the Challenge and Quiz level tables), the player's
// choices, the board in play and its clock, and the two events through which the screens learn of
// changes.
//
// Index of the sources of this class:
//   WordSearchController.cpp              fields, creation and start, clock, preferences
//   WordSearchController_Flow.cpp         mode choice, board start, word choice, selections
//   WordSearchController_Progression.cpp  Challenge and Quiz runs, game count, review, Tutorial
//   WordSearchController_Words.cpp        word files, filter words, the language switch
//   WordSearchController_Views.cpp        the grid, the panel and the views (GameViews)
//   WordSearchController_Daily.cpp        the daily board, the stopwatch, resuming a saved board
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "board/Board.h"
#include "board/BoardConfig.h"
#include "board/Position.h"
#include "content/QuizInformation.h"
#include "game/BoardState.h"
#include "game/CategoryInfo.h"
#include "game/DifficultyInfo.h"
#include "game/ModeInfo.h"
#include "game/PlayerProgress.h"
#include "game/SingletonComponent.h"
#include "platform/engine/core/CalendarDate.h"
#include "platform/engine/core/Event.h"
#include "platform/engine/core/Random.h"
#include "platform/engine/core/WeakRef.h"

namespace lexora {

class CharacterGrid;
class GameViews;
class WordList;

class WordSearchController final : public SingletonComponent<WordSearchController> {
  public:
    static constexpr std::string_view kTypeName = "WordSearchController";

    using SortType = ModeInfo::SortType;
    // Dictionaries of word lists, keyed by a category's name in the game language.
    using WordLists = std::map<std::string, std::vector<std::string>, std::less<>>;

    // Level tables: 6 groups of 5 rows.
    static constexpr int kLevelCount = 30;
    // Divides the length groups in word choice.
    static constexpr std::int32_t WordLengthChoiceDivider = 1;

    WordSearchController();
    ~WordSearchController() override;

    // --- Authored -------------------------------------------------------------------------
    WeakRef<CharacterGrid> characterGrid;
    WeakRef<WordList> wordList;
    // Letters for the cells no word covers; the game language's alphabet once created.
    std::string randomCharacters = "abcdefghijklmnopqrstuvwxyz";
    // Boards started between two interstitial ads.
    std::int32_t numLevelStartBeforeAdShown = 3;
    // Rows 0 "Classic", 1 "Challenge", 2 "Quiz", 3 "Tutorial".
    std::vector<ModeInfo> modeInfos;
    // Rows 0–2 "easy", "normal", "hard"; row 3 the Tutorial's.
    std::vector<DifficultyInfo> difficultyInfos;
    std::vector<CategoryInfo> categoryInfos;
    // Words no board may contain.
    std::vector<std::string> filterWords;
    // The Tutorial's word file per language index (relative to the assets folder, or absolute).
    std::vector<std::string> tutorialCategory;

    // --- Loaded and built ---------------------------------------------------------------------
    WordLists allCategoryWords;
    WordLists TutorialCategoryWords;
    std::vector<DifficultyInfo> DifficultyInfos_Challenge;
    std::vector<DifficultyInfo> DifficultyInfos_Quiz;

    // The option screen and the quick-start slot popup; the views know what sits on them.
    WeakRef<Element> UIOptionObj;
    WeakRef<Element> PopSlotObj;

    // Raised after every assignment of ActiveBoardState, and after every word the player finds.
    Sink<> OnBoardStateChanged() { return onBoardStateChanged.GetSink(); }
    Sink<> OnWordFound() { return onWordFound.GetSink(); }

    // --- Properties ---------------------------------------------------------------------------
    // 0 English, 1 Korean, 2 Japanese.
    std::int32_t Language() const { return language; }
    std::int32_t Challenge_Level() const { return challengeLevel; }
    void SetChallenge_Level(std::int32_t v) { challengeLevel = v; }
    std::int32_t Quiz_Level() const { return quizLevel; }
    void SetQuiz_Level(std::int32_t v) { quizLevel = v; }
    std::int32_t Quiz_Hint_Count() const { return quizHintCount; }
    void SetQuiz_Hint_Count(std::int32_t v) { quizHintCount = v; }
    bool Quiz_Hint_AD_Flag() const { return quizHintAdFlag; }
    void SetQuiz_Hint_AD_Flag(bool v) { quizHintAdFlag = v; }
    bool IsPause() const { return isPause; }
    void SetIsPause(bool v) { isPause = v; }
    // The main screen's language popup is open.
    bool IsPopLanguage() const { return isPopLanguage; }
    void SetIsPopLanguage(bool v) { isPopLanguage = v; }
    // The settings popup is open.
    bool IsSetting() const { return isSetting; }
    void SetIsSetting(bool v) { isSetting = v; }
    // The exit popup is open: the clock stands still under it, as under the pause popup (the
    // ready countdown that ends beneath it must not start the clock).
    bool IsExitOpen() const { return isExitOpen; }
    void SetIsExitOpen(bool v) { isExitOpen = v; }
    // The reminder and sound switches, 1 on and 0 off.
    std::int32_t IsPushAlert() const { return isPushAlert; }
    void SetIsPushAlert(std::int32_t v) { isPushAlert = v; }
    std::int32_t IsSound() const { return isSound; }
    void SetIsSound(std::int32_t v) { isSound = v; }

    const std::vector<ModeInfo>& ModeInfos() const { return modeInfos; }
    const std::vector<DifficultyInfo>& DifficultyInfos() const { return difficultyInfos; }
    const std::vector<CategoryInfo>& CategoryInfos() const { return categoryInfos; }
    // Null until the controller is created.
    QuizInformation* QuizCategoryInfos() const { return quizCategoryInfos.get(); }

    // Null while unset.
    const ModeInfo* SelectedMode() const { return Ptr(selectedMode); }
    const DifficultyInfo* SelectedDifficulty() const { return Ptr(selectedDifficulty); }
    const CategoryInfo* SelectedCategory() const { return Ptr(selectedCategory); }
    const ModeInfo* ActiveMode() const { return Ptr(activeMode); }
    const DifficultyInfo* ActiveDifficulty() const { return Ptr(activeDifficulty); }
    const CategoryInfo* ActiveCategory() const { return Ptr(activeCategory); }
    const Board* ActiveBoard() const { return Ptr(activeBoard); }
    BoardState ActiveBoardState() const { return activeBoardState; }
    // Sequential modes: index in ActiveBoard()->usedWords of the word to find next.
    std::int32_t ActiveSeqIndex() const { return activeSeqIndex; }
    // The words found on this board, spaces removed (UTF-8).
    const std::set<std::string, std::less<>>& FoundWords() const { return foundWords; }
    float TimeLeft() const { return timeLeft; }
    // TimeLeft rounded up to a whole second, as the screens show it.
    std::int32_t TimeLeftInSeconds() const;
    bool IsTimedMode() const { return activeMode && activeMode->isTimed; }
    bool IsSequentialMode() const { return activeMode && activeMode->isSequential; }

    // --- Flow -----------------------------------------------------------------------------
    // 0 Classic, 1 Quick start, 2 Challenge, 3 Quiz, 4 Tutorial; anything else does nothing.
    void SetSelectedMode(std::int32_t modeIndex);
    void SetSelectedDifficulty(std::int32_t difficultyIndex);
    // SelectedMode = the Classic row, nothing else: the slot starts Classic games, also after a
    // Tutorial or from a result popup whose mode was another.
    void SelectClassicMode();
    void SelectedCategorys(std::int32_t categoryIndex);
    // Counts the game, then starts the selected category.
    void StartGame();
    // Empties the board and asks for a new one for the selected mode and difficulty.
    void StartCategory(const CategoryInfo& categoryInfo);
    // Judges a finished drag from `start` to `end` (a straight line inside the board). The word
    // found, as written in the board's usedWords (UTF-8, spaces kept), or nothing.
    std::optional<std::string> OnWordSelected(Position start, Position end);

    // --- Progression ----------------------------------------------------------------------
    void Challenge_New_Game();
    void Challenge_Next_Game();
    void Quiz_New_Game();
    void Quiz_Next_Game();
    // "GamePlayTotal" + 1.
    void GamePlayCounter();
    // Opens the review prompt at the 5th, 15th, 30th, 45th and 60th game until the player agrees.
    void GamePlayOpenReview();
    void StartTutorial();

    // --- Daily board and resume -----------------------------------------------------------
    // The daily board's mode: untimed, all words listed, in alphabetical order (the same list
    // for every player).
    static const ModeInfo& DailyMode();
    bool IsDailyMode() const { return activeMode && activeMode->modeName == DailyMode().modeName; }
    // The category of `day`'s daily board, an index into categoryInfos; null without categories.
    std::optional<size_t> DailyCategory(const CalendarDate& day) const;
    // Starts `day`'s daily board: 10 x 10 (the "normal" difficulty), the category of the day, its
    // words and letters from the day and the game language alone.
    void StartDaily(const CalendarDate& day);
    // The day of the daily board in play, or null.
    const CalendarDate* ActiveDailyDate() const { return IsDailyMode() ? &*dailyDate : nullptr; }
    // Seconds played on the current board: it runs as the clock of a timed mode would (on the game
    // screen, unpaused, no ad over it, until the board ends).
    double PlaySeconds() const { return playSeconds; }
    // The board in play as a resume record (Classic and Daily only; null otherwise).
    std::optional<ResumeRecord> ResumeRecordOfBoard() const;
    // Puts a saved board back in play exactly as it was: its mode, difficulty and category, its
    // words found (bars in the order found) and its stopwatch. False (nothing changed) when the
    // record's difficulty or category is not in this game's lists.
    bool ResumeBoard(const ResumeRecord& record);
    // The game screen is showing (always true without screens).
    bool OnGameScreen() const;
    // The words found on this board in the order found.
    const std::vector<std::string>& FoundOrder() const { return foundOrder; }

    // --- Language and words ---------------------------------------------------------------
    void SettingGameLanguage(std::int32_t index);

    // --- Steps, public for tests ------------------------------------------------------------
    // Row r of the Challenge or Quiz level table.
    static DifficultyInfo ChallengeLevelRow(int r);
    static DifficultyInfo QuizLevelRow(int r);
    // The accepted words of one word file's text: duplicates (the last copy stays), words longer
    // than `maxLength` without spaces, and words holding a filter word are dropped; so are empty
    // lines. Each accepted word is the line's cleaned form. `log.category` names the list in
    // warnings (none are logged without it); `duplicates` and `rejects` choose which drops are.
    struct WordFileLog {
        std::string category;  // empty: log nothing
        bool duplicates = true;
        bool rejects = true;
    };
    static std::vector<std::string> AcceptWords(std::string_view text, int maxLength,
                                                const std::vector<std::string>& filterWords,
                                                const WordFileLog& log);
    // Choice by length groups: groups of equal length in list order; each pass takes from each
    // group in turn (a random member when `randomPick`, else its first) until `maxWords`.
    static std::vector<std::string> ChooseByLengthGroups(std::vector<std::string> list,
                                                         int maxWords, bool randomPick,
                                                         Random& random);
    // The same with each pick an index in [0, n) from `pick` (the daily board's own draws).
    static std::vector<std::string> ChooseByLengthGroups(std::vector<std::string> list,
                                                         int maxWords,
                                                         const std::function<int(int n)>& pick);
    // The words of a Classic or Challenge board: the category's list longest first, without the
    // words too long for the board, chosen by length groups (a random member of each).
    static std::vector<std::string> ChooseCategoryWords(std::vector<std::string> list,
                                                        const DifficultyInfo& difficulty,
                                                        Random& random);
    // The answers and questions of a Quiz board, appended to `config` in bank order, skipping
    // answers too long for the board and answers already taken.
    static void ChooseQuizWords(const QuizList& entries, const DifficultyInfo& difficulty,
                                BoardConfig& config);
    // What every request ends with, once its words are chosen: the board's size, the filter
    // words, and the filler candidates (the alphabet and the words' letters it lacks).
    static void FinishBoardConfig(const DifficultyInfo& difficulty,
                                  const std::vector<std::string>& filterWords,
                                  std::string_view alphabet, BoardConfig& config);
    // Characters of a UTF-8 word, counting spaces or not.
    static int WordLength(std::string_view word, bool countSpaces);
    static std::string RemoveSpaces(std::string_view word);
    // The longest word any board can take: Classic, Tutorial, Challenge or Quiz.
    int LongestAllowedWord() const;
    static int LongestAllowedWord(const std::vector<DifficultyInfo>& difficulties);

    // --- Component --------------------------------------------------------------------------
    void Awake() override;
    void Start() override;
    void Update(float deltaTime) override;
    void Fields(Archive& ar) override;
    void Handlers(HandlerList& handlers) override;

  private:
    template <class T>
    static const T* Ptr(const std::optional<T>& o) {
        return o ? &*o : nullptr;
    }

    // Flow.
    void CreateBoard(const CategoryInfo& categoryInfo);
    void OnBoardCreated(std::uint64_t request, std::optional<Board> board);
    void SetActiveBoard(Board board);
    void SetWordFound(const std::string& word);
    void SetBoardState(BoardState state);
    void RunClock(float deltaTime);
    void SortUsedWords(Board& board);

    // The grid and panel the controller fills, and the views it talks out through
    // (WordSearchController_Views.cpp): the engine's GameViews, or none when it has none.
    void FieldViews(Archive& ar);
    void InitializeViews();
    GameViews& Views() const;
    void ViewsClear();
    void ViewsSetup(const Board& board);
    void ViewsWordFound(const std::string& word);
    void ViewsRestoreFound(const std::string& word, Position first, Position last);
    void ViewsWordCount(int found, int total);

    // Progression: the shared tail of a new game and a next level.
    void Challenge_Next_Game_Start();
    const CategoryInfo& DrawChallengeCategory(const DifficultyInfo& level);
    void Quiz_Next_Game_Start();

    // Words.
    void TutorialCategory();
    void LoadCategories(bool atCreation);
    std::string ReadWordFile(const std::string& file) const;
    void ApplyLanguage(std::int32_t index);

    // Preferences (the engine's store; reads give the default when there is none).
    std::int32_t GetPref(std::string_view key, std::int32_t defaultValue) const;
    void SetPref(std::string_view key, std::int32_t value);

    std::int32_t language = 0;
    std::int32_t challengeLevel = 0;
    std::int32_t quizLevel = 0;
    std::int32_t quizHintCount = 0;
    bool quizHintAdFlag = false;
    bool isPause = false;
    bool isPopLanguage = false;
    bool isSetting = false;
    bool isExitOpen = false;
    std::int32_t isPushAlert = 1;
    std::int32_t isSound = 1;

    std::unique_ptr<QuizInformation> quizCategoryInfos;
    std::optional<ModeInfo> selectedMode;
    std::optional<DifficultyInfo> selectedDifficulty;
    std::optional<CategoryInfo> selectedCategory;
    std::optional<ModeInfo> activeMode;
    std::optional<DifficultyInfo> activeDifficulty;
    std::optional<CategoryInfo> activeCategory;
    std::optional<Board> activeBoard;
    BoardState activeBoardState = BoardState::None;
    std::int32_t activeSeqIndex = 0;
    std::set<std::string, std::less<>> foundWords;
    float timeLeft = 0;
    std::int32_t levelsToStartBeforeAd = 0;
    bool isAdShowing = false;

    std::optional<CalendarDate> dailyDate;
    double playSeconds = 0;
    std::vector<std::string> foundOrder;

    // Every board request gets the next number; a board delivered for an older one is dropped.
    std::uint64_t boardRequest = 0;

    Signal<> onBoardStateChanged;
    Signal<> onWordFound;
};

}  // namespace lexora
