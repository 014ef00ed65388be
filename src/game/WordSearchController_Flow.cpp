// WordSearchController: the life of one board.
//
//   SetSelectedMode .. StartGame   the player's choice
//   StartCategory, CreateBoard     word choice and the request to the generator
//   OnBoardCreated, SetActiveBoard the board arrives (late boards are dropped)
//   OnWordSelected, SetWordFound   judging a drag
//   RunClock                       the clock of timed modes
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "board/BoardCreator.h"
#include "board/FillerCandidates.h"
#include "board/Utf16.h"
#include "content/Categories.h"
#include "game/DailyBoard.h"
#include "game/GameNumbers.h"
#include "game/GameViews.h"
#include "game/WordSearchController.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/core/Log.h"

namespace lexora {
namespace {

std::u16string ToU16(std::string_view text) {
    if (auto u = Utf16::FromUtf8(text)) return *u;
    // Word files are checked at load, so this is only a fallback for hand-made data: keep ASCII.
    std::u16string out;
    for (char c : text)
        if (static_cast<unsigned char>(c) < 0x80) out.push_back(static_cast<char16_t>(c));
    return out;
}

// Text that cannot be converted comes out as an empty string instead of an error.
std::string ToU8(std::u16string_view text) {
    if (auto s = Utf16::ToUtf8(text)) return *s;
    return {};
}

// A listed word may contain spaces while its letters on the board run on without them, so "ICE
// CREAM" is compared as "ICECREAM".
std::u16string RemoveSpaces16(std::u16string_view word) {
    std::u16string out;
    for (char16_t c : word)
        if (c != u' ') out.push_back(c);
    return out;
}

// Gives -1, 0 or 1 by subtracting two comparisons: for -3 that is 0 - 1 = -1.
int Sign(int v) {
    return (v > 0) - (v < 0);
}

}  // namespace

// --- The player's choice ------------------------------------------------------------------

void WordSearchController::SetSelectedMode(std::int32_t modeIndex) {
    // The choice numbers are not positions in modeInfos; each case picks its own entry. A list too
    // short for that entry leaves the earlier selection standing.
    switch (modeIndex) {
        case ModeChoice::Classic:
            if (modeInfos.size() > 0) selectedMode = modeInfos[0];
            if (!categoryInfos.empty()) selectedCategory = categoryInfos[0];
            if (difficultyInfos.size() > 1) selectedDifficulty = difficultyInfos[1];
            Views().OptionLevel(*this, 1);
            break;
        case ModeChoice::QuickStart:
            GamePlayCounter();
            if (!modeInfos.empty()) selectedMode = modeInfos[0];
            Views().OpenSlot(*this);
            break;
        case ModeChoice::Challenge:
            Challenge_New_Game();
            break;
        case ModeChoice::Quiz:
            Quiz_New_Game();
            break;
        // This case starts its board from here, without waiting for StartGame, so mode and
        // difficulty have to be selected before StartCategory is called.
        case ModeChoice::Tutorial:
            if (modeInfos.size() > 3) selectedMode = modeInfos[3];
            if (difficultyInfos.size() > 3) selectedDifficulty = difficultyInfos[3];
            // The Tutorial takes no words from its category; the top bar shows it. Before the
            // player has chosen one (the first start), the first row: the Tutorial's words are
            // animals in every language.
            if (selectedCategory)
                StartCategory(*selectedCategory);
            else if (!categoryInfos.empty())
                StartCategory(categoryInfos[0]);
            else
                StartCategory(CategoryInfo{});
            break;
        default:
            break;
    }
}

void WordSearchController::SetSelectedDifficulty(std::int32_t difficultyIndex) {
    // A bad index is logged and the earlier choice kept, so selectedDifficulty holds either
    // nothing or a real entry.
    if (difficultyIndex < 0 || static_cast<size_t>(difficultyIndex) >= difficultyInfos.size()) {
        Log::Warning("[WordSearchController] No difficulty at index " +
                     std::to_string(difficultyIndex));
        return;
    }
    selectedDifficulty = difficultyInfos[difficultyIndex];
}

void WordSearchController::SelectClassicMode() {
    if (!modeInfos.empty()) selectedMode = modeInfos[0];
}

void WordSearchController::SelectedCategorys(std::int32_t categoryIndex) {
    if (categoryIndex < 0 || static_cast<size_t>(categoryIndex) >= categoryInfos.size()) {
        Log::Warning("[WordSearchController] No category at index " +
                     std::to_string(categoryIndex));
        return;
    }
    // This changes the selection alone. The board in play keeps its activeCategory until
    // StartCategory copies the selection over.
    selectedCategory = categoryInfos[categoryIndex];
}

void WordSearchController::StartGame() {
    GamePlayCounter();
    if (!selectedCategory) {
        Log::Error(
            "[WordSearchController] Cannot start a game because there is no selected category.");
        return;
    }
    StartCategory(*selectedCategory);
}

// --- Starting a board ---------------------------------------------------------------------

void WordSearchController::StartCategory(const CategoryInfo& categoryInfo) {
    // Both checks come before anything is cleared, so a refused start leaves the current board in
    // play. They also guarantee the values that CreateBoard dereferences without checking.
    if (!selectedDifficulty) {
        Log::Error(
            "[WordSearchController] Cannot start a category because there is no selected "
            "difficult.");
        return;
    }
    if (!selectedMode) {
        Log::Error(
            "[WordSearchController] Cannot start a category because there is no selected mode.");
        return;
    }
    if (Views().InterstitialsEnabled()) {
        // The counter is refilled only when an ad really opens. If it drops from 1 to 0 and no ad
        // is shown, the next start takes it to -1 and tries again.
        --levelsToStartBeforeAd;
        if (levelsToStartBeforeAd <= 0) {
            // The ad may close after this controller is gone, so the callback holds a weak
            // reference. While isAdShowing is set, RunClock stands still.
            WeakRef<WordSearchController> self(this, Life());
            isAdShowing = Views().ShowInterstitial([self] {
                if (WordSearchController* c = self.Get()) c->isAdShowing = false;
            });
            if (isAdShowing) levelsToStartBeforeAd = numLevelStartBeforeAdShown;
        }
    }
    const CategoryInfo category = categoryInfo;  // may be a reference into what is replaced here
    foundWords.clear();
    foundOrder.clear();
    playSeconds = 0;
    ViewsClear();

    activeSeqIndex = 0;
    // Play reads the active copies, so a choice made in the menus later does not change the rules
    // of a board already running.
    activeMode = selectedMode;
    activeDifficulty = selectedDifficulty;
    activeCategory = category;
    // With no active board, OnWordSelected ignores drags and ResumeRecordOfBoard has nothing to
    // save until the new board arrives.
    activeBoard.reset();
    if (selectedMode->isTimed) timeLeft = activeDifficulty->timedModeStartTime;
    CreateBoard(*activeCategory);
}

std::vector<std::string> WordSearchController::ChooseByLengthGroups(std::vector<std::string> list,
                                                                    int maxWords, bool randomPick,
                                                                    Random& random) {
    // The number drawn is used as an index into a group of n words, so it must lie between 0 and n
    // - 1. Without randomPick the first word is taken each time, and the result depends on the
    // list's order alone.
    return ChooseByLengthGroups(std::move(list), maxWords, [randomPick, &random](int n) {
        return randomPick ? random.Range(0, n) : 0;
    });
}

std::vector<std::string> WordSearchController::ChooseByLengthGroups(
    std::vector<std::string> list, int maxWords, const std::function<int(int n)>& pick) {
    // Splits the list into runs of equal length, then goes round the runs taking a few words from
    // each until maxWords is reached or the words run out. A new run begins at every change of
    // length, so the list must be sorted by length if each length is to form a single group.
    std::vector<std::vector<std::string>> groups;
    int lastLength = -1;
    for (std::string& w : list) {
        const int length = WordLength(w, true);
        if (groups.empty() || length != lastLength) groups.emplace_back();
        groups.back().push_back(std::move(w));
        lastLength = length;
    }
    // Integer division, so few groups give c = 0; the test for c < 1 below then takes one word per
    // group and avoids dividing by zero.
    const int c = static_cast<int>(groups.size()) / WordLengthChoiceDivider;
    std::vector<std::string> chosen;
    while (static_cast<int>(chosen.size()) < maxWords) {
        size_t empty = 0;
        for (size_t j = 0; j < groups.size() && static_cast<int>(chosen.size()) < maxWords; ++j) {
            std::vector<std::string>& group = groups[j];
            if (group.empty()) {
                ++empty;
                continue;
            }
            // Later groups give more words per pass. With c = 2, groups 0 and 1 give one word,
            // groups 2 and 3 give two, and groups 4 and 5 give three. ChooseCategoryWords sorts
            // longest first, so there the shorter words get the larger share.
            const int k = c < 1 ? 1 : static_cast<int>(std::floor(static_cast<double>(j) / c)) + 1;
            for (int t = 0; t < k && !group.empty() && static_cast<int>(chosen.size()) < maxWords;
                 ++t) {
                const int at = pick(static_cast<int>(group.size()));
                chosen.push_back(std::move(group[at]));
                // Removing the entry keeps it from being picked twice and drops the string that
                // was just moved from.
                group.erase(group.begin() + at);
            }
        }
        // A pass that met nothing but empty groups ends the loop, otherwise a list with fewer than
        // maxWords words would spin forever. An empty list also stops here, since 0 equals 0.
        if (empty == groups.size()) break;
    }
    return chosen;
}

std::vector<std::string> WordSearchController::ChooseCategoryWords(std::vector<std::string> list,
                                                                   const DifficultyInfo& difficulty,
                                                                   Random& random) {
    const int maxLength = difficulty.maxWordLength;
    // Sorting brings equal lengths together, as ChooseByLengthGroups needs, and being stable it
    // keeps the list's order within a length. The sort and the limit below pass different flags to
    // WordLength, so the two lengths are not interchangeable.
    std::stable_sort(list.begin(), list.end(), [](const std::string& x, const std::string& y) {
        return WordLength(x, true) > WordLength(y, true);
    });
    // Every word too long for this board goes, not only a too-long head.
    std::erase_if(list,
                  [maxLength](const std::string& w) { return WordLength(w, false) > maxLength; });
    return ChooseByLengthGroups(std::move(list), difficulty.maxWords, true, random);
}

void WordSearchController::ChooseQuizWords(const QuizList& entries,
                                           const DifficultyInfo& difficulty, BoardConfig& config) {
    // In bank order, skipping answers the board cannot take or already has: a skipped entry
    // would otherwise leave the level a word short.
    std::set<std::string, std::less<>> taken;
    for (const QuizEntry& entry : entries) {
        if (static_cast<int>(config.words.size()) >= difficulty.maxWords) break;
        // Answers are compared without spaces because SetWordFound records them that way. "ICE
        // CREAM" and "ICECREAM" would share one entry in foundWords, and the found count could not
        // reach the number of words on the board.
        const std::string key = RemoveSpaces(entry[0]);
        if (key.empty() || WordLength(entry[0], false) > difficulty.maxWordLength ||
            taken.count(key))
            continue;
        taken.insert(key);
        // Answer and question are added together, so the same index in both lists belongs to the
        // same entry.
        config.words.push_back(ToU16(entry[0]));
        config.words_question.push_back(ToU16(entry[1]));
    }
}

void WordSearchController::FinishBoardConfig(const DifficultyInfo& difficulty,
                                             const std::vector<std::string>& filterWords,
                                             std::string_view alphabet, BoardConfig& config) {
    // Call this after the words are chosen: the filler letters are worked out from config.words
    // and the board size.
    config.rowSize = difficulty.boardRowSize;
    config.columnSize = difficulty.boardColumnSize;
    for (const std::string& f : filterWords) config.filterWords.push_back(ToU16(f));
    // The alphabet alone would leave a letter it lacks standing only in words.
    config.randomCharacters =
        FillerCandidates(ToU16(alphabet), config.words, config.rowSize, config.columnSize);
}

void WordSearchController::CreateBoard(const CategoryInfo& categoryInfo) {
    // Mode and difficulty are dereferenced unchecked, so StartCategory has to set them first. Each
    // branch below gathers words its own way, and all of them end in one request to the generator.
    const ModeInfo& mode = *activeMode;
    const DifficultyInfo& difficulty = *activeDifficulty;

    BoardConfig config;
    const bool tutorial = mode.modeName == ModeName::Tutorial;
    if (mode.modeName == DailyMode().modeName && dailyDate) {
        std::vector<std::string> words;
        // The list is copied, so choosing and removing words leaves the category's stored list
        // whole. A name that is not found gives an empty list.
        if (auto it = allCategoryWords.find(categoryInfo.Name(language));
            it != allCategoryWords.end())
            words = it->second;
        config = DailyBoard::Request(*dailyDate, language, difficulty, std::move(words),
                                     filterWords, randomCharacters);
    } else if (mode.modeName == ModeName::Quiz) {
        if (quizCategoryInfos)
            ChooseQuizWords(quizCategoryInfos->Shuffle_Retrun(language), difficulty, config);
    } else if (tutorial) {
        std::vector<std::string> list;
        if (auto it = TutorialCategoryWords.find(TutorialCategoryKey(
                LanguageFromIndex(language).value_or(lexora::Language::English)));
            it != TutorialCategoryWords.end())
            list = it->second;
        // The Tutorial list is filtered but not sorted, and no random pick is made, so the same
        // stored list and difficulty give the same words on every start.
        const int maxLength = difficulty.maxWordLength;
        std::erase_if(
            list, [maxLength](const std::string& w) { return WordLength(w, false) > maxLength; });
        for (const std::string& w :
             ChooseByLengthGroups(std::move(list), difficulty.maxWords, false, GetEngine().Rand()))
            config.words.push_back(ToU16(w));
    } else {
        std::vector<std::string> list;
        if (auto it = allCategoryWords.find(categoryInfo.Name(language));
            it != allCategoryWords.end())
            list = it->second;
        for (const std::string& w :
             ChooseCategoryWords(std::move(list), difficulty, GetEngine().Rand()))
            config.words.push_back(ToU16(w));
    }

    // The other branches fill in words and, for the Quiz, questions; a row size still at zero
    // shows that the sizes, filter words and filler letters have yet to be added.
    if (config.rowSize == 0) {  // the daily request comes complete
        FinishBoardConfig(difficulty, filterWords, randomCharacters, config);
        config.modeName = mode.modeName;
    }

    // The state changes before the request goes out, so a board delivered during the call could
    // not have its BoardActive overwritten by Generating.
    SetBoardState(BoardState::Generating);

    // Each start takes a new number and OnBoardCreated accepts the latest one alone. If one start
    // takes 5 and the next takes 6, the board for 5 is dropped whenever it arrives. ResumeBoard
    // raises the number for the same purpose.
    const std::uint64_t request = ++boardRequest;
    // The generator may answer after the controller is gone; the weak reference then yields null
    // and the board is discarded.
    WeakRef<WordSearchController> self(this, Life());
    auto delivered = [self, request](std::optional<Board> board) {
        if (WordSearchController* c = self.Get()) c->OnBoardCreated(request, std::move(board));
    };
    if (tutorial)
        BoardCreator::TutorialCreateBoard(GetEngine(), std::move(config), std::move(delivered));
    else
        BoardCreator::CreateBoard(GetEngine(), std::move(config), std::move(delivered));
}

// --- The board arrives --------------------------------------------------------------------

void WordSearchController::OnBoardCreated(std::uint64_t request, std::optional<Board> board) {
    // A newer start has replaced this request: its board must not land over the newer one.
    if (request != boardRequest) return;
    if (!board) {
        Log::Error("[WordSearchController] Failed to create board.");
        SetBoardState(BoardState::None);
        return;
    }
    // SortUsedWords reorders usedWords and leaves usedQuestions alone, so quiz boards skip it and
    // keep their order. Sorting comes before SetActiveBoard because activeSeqIndex counts through
    // the final order.
    if (activeMode && activeMode->modeName != ModeName::Quiz) SortUsedWords(*board);
    SetActiveBoard(std::move(*board));
}

void WordSearchController::SortUsedWords(Board& board) {
    std::vector<std::u16string>& words = board.usedWords;
    switch (activeMode->sortType) {
        case SortType::Random:
            // Shuffles from the back: with four words, positions 3, 2 and 1 are each swapped with
            // a random position from 0 up to themselves. Lists of zero or one word skip the loop.
            for (size_t i = words.size(); i > 1; --i)
                std::swap(words[i - 1], words[GetEngine().Rand().Range(0, static_cast<int>(i))]);
            break;
        case SortType::Alphabetical:
            // u16string compares code unit by code unit, a prefix first.
            std::stable_sort(words.begin(), words.end());
            break;
        case SortType::Length:
            // Length here counts UTF-16 code units, spaces included. Words of equal length keep
            // the order they arrived in.
            std::stable_sort(words.begin(), words.end(),
                             [](const std::u16string& a, const std::u16string& b) {
                                 return a.size() < b.size();
                             });
            break;
    }
}

void WordSearchController::SetActiveBoard(Board board) {
    activeBoard = std::move(board);
    // The views are laid out before the state turns active, so a listener woken by the change
    // finds the new board on screen.
    ViewsSetup(*activeBoard);
    SetBoardState(BoardState::BoardActive);
    ViewsWordCount(static_cast<int>(foundWords.size()),
                   static_cast<int>(activeBoard->usedWords.size()));
}

void WordSearchController::SetBoardState(BoardState state) {
    // The state is stored before the event is raised, so listeners that read it see the new value.
    activeBoardState = state;
    onBoardStateChanged.Raise();
}

// --- Judging a drag -----------------------------------------------------------------------

std::optional<std::string> WordSearchController::OnWordSelected(Position start, Position end) {
    // Nothing to judge without a board in play (a drag can outlive its board).
    if (!activeBoard || activeBoardState != BoardState::BoardActive || !activeMode) return {};
    // Reads the letters between the two cells and compares them, in both directions, with the
    // words still to be found. The result is the word as listed, spaces included, or nothing when
    // the drag does not count.
    const Board& board = *activeBoard;
    auto inside = [&board](Position p) {
        // The row is tested first because the column test indexes that row; each row is measured
        // by its own length.
        return p.row >= 0 && p.col >= 0 && p.row < static_cast<int>(board.boardCharacters.size()) &&
               p.col < static_cast<int>(board.boardCharacters[p.row].size());
    };
    const int dr = end.row - start.row;
    const int dc = end.col - start.col;
    // A drag must run along a row, a column or an exact diagonal: 3 down and 3 left passes, 2 down
    // and 1 right does not.
    const bool straight = dr == 0 || dc == 0 || std::abs(dr) == std::abs(dc);
    if (!inside(start) || !inside(end) || !straight) {
        Views().PlayGameSound(EventSound::NoWord);
        return {};
    }
    const int rowStep = Sign(dr);
    const int colStep = Sign(dc);
    // Both end cells count. From row 2, column 1 to row 2, column 5 the steps are 0 and 1 and n =
    // 4 + 1 = 5.
    const int n = std::max(std::abs(dr), std::abs(dc)) + 1;
    std::u16string forward;
    for (int i = 0; i < n; ++i)
        forward.push_back(board.boardCharacters[start.row + i * rowStep][start.col + i * colStep]);
    const std::u16string backward(forward.rbegin(), forward.rend());
    const std::string forward8 = ToU8(forward);
    const std::string backward8 = ToU8(backward);

    auto matches = [&](const std::u16string& target) {
        // A word already in foundWords no longer matches, so dragging over it again ends in the
        // NoWord sound.
        const std::u16string t = RemoveSpaces16(target);
        return (forward == t && !foundWords.count(forward8)) ||
               (backward == t && !foundWords.count(backward8));
    };
    auto found = [&](const std::u16string& target) -> std::optional<std::string> {
        // The word is recorded without spaces, the form that matches looks up, but returned with
        // them for the caller.
        SetWordFound(ToU8(RemoveSpaces16(target)));
        Views().PlayGameSound(EventSound::WordFound);
        return ToU8(target);
    };

    if (activeMode->isSequential) {
        // In sequential modes just the word at activeSeqIndex can be found. Once the index has
        // passed the last word, a drag is ignored without a sound.
        if (activeSeqIndex >= static_cast<int>(board.usedWords.size())) return {};
        // This is a copy because found still reads it after SetWordFound has raised its events; a
        // listener that replaced activeBoard would leave a reference dangling. The loop below
        // copies its word for the same reason.
        const std::u16string target = board.usedWords[activeSeqIndex];
        if (matches(target)) {
            auto result = found(target);
            ++activeSeqIndex;
            return result;
        }
    } else {
        for (const std::u16string& target : board.usedWords)
            if (matches(target)) return found(std::u16string(target));
    }
    Views().PlayGameSound(EventSound::NoWord);
    return {};
}

void WordSearchController::SetWordFound(const std::string& word) {
    // The set answers whether a word is found, while foundOrder keeps the sequence for the saved
    // record; both must be updated together.
    foundWords.insert(word);
    foundOrder.push_back(word);
    ViewsWordFound(word);
    if (IsTimedMode()) {
        // Challenge resets the clock to the bonus, the other timed modes add it. With 4 seconds
        // left and a bonus of 10, Challenge continues at 10 and the others at 14.
        if (activeMode->modeName == ModeName::Challenge)
            timeLeft = activeDifficulty->timedModeFoundBouns;
        else
            timeLeft += activeDifficulty->timedModeFoundBouns;
    }
    onWordFound.Raise();
    // Completion comes after onWordFound, so listeners hear of the last word before the board
    // ends. Leaving BoardActive also stops the clock and further drags.
    if (activeBoard && foundWords.size() >= activeBoard->usedWords.size())
        SetBoardState(BoardState::Completed);
}

// --- The clock ----------------------------------------------------------------------------

void WordSearchController::RunClock(float deltaTime) {
    // Time passes only while the board is active and on the game screen, with no ad, pause or exit
    // dialog in the way.
    if (!activeMode || activeBoardState != BoardState::BoardActive || isAdShowing || isPause ||
        isExitOpen || !Views().OnGameScreen())
        return;
    // Play time counts up in untimed modes too, since ResumeRecordOfBoard saves it; timeLeft is
    // touched only in timed ones.
    playSeconds += deltaTime;
    if (!IsTimedMode()) return;
    timeLeft -= deltaTime;
    // The new state makes the next call return at the first check, so TimesUp is not raised again
    // on every frame.
    if (timeLeft <= 0) SetBoardState(BoardState::TimesUp);
}

}  // namespace lexora
