// The panel under the letter grid that says what to look for. Four faces, one per mode: the
// whole list (Classic, Challenge), one question at a time with a masked answer and hints (Quiz),
// one word at a time with a pointing hand (Tutorial), and the one-word slide of other sequential
// modes. It also carries the mode banners, the found-word counter and the clock with its bar.
//
// Index:
//   WordList.cpp        fields, pools, Setup / Clear, entries, found words, sequential slides
//   WordList_Modes.cpp  banners and tints, the hand, hints, the clock
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "board/Board.h"
#include "grid/ObjectPool.h"
#include "platform/engine/core/Component.h"
#include "platform/engine/core/WeakRef.h"

namespace lexora {

class CanvasGroup;
class Image;
class Text;
class WordListItem;
class WordSearchController;

class WordList final : public Component {
  public:
    static constexpr std::string_view kTypeName = "WordList";

    // Entries made up front in each pool.
    static constexpr int kInitialPoolSize = 10;
    // Width of the time bar when the clock shows the level's start time.
    static constexpr float kTimeBarWidth = 306;
    static constexpr float kTimeBarHeight = 18;

    WordList();
    ~WordList() override;

    // --- Authored -------------------------------------------------------------------------
    // Each container is followed by the entry template its pool copies.
    WeakRef<Element> wordListContainer;  // the full list (Classic, Challenge)
    WeakRef<Element> wordListItemTemplate;
    WeakRef<CanvasGroup> wordListCanvasGroup;  // fades the whole panel
    WeakRef<Element> sequentialContainer;      // one word at a time, other sequential modes
    WeakRef<Element> sequentialItemTemplate;
    WeakRef<Element> QuizContainer;
    WeakRef<Element> QuizItemTemplate;
    WeakRef<Element> TutorialContainer;
    WeakRef<Element> TutorialItemTemplate;
    WeakRef<Element> UI_Timer;      // children "Counter" (text) and "TimeBar"
    std::string UI_Timer_BG_chall;  // clock background sprites
    std::string UI_Timer_BG_quiz;
    WeakRef<Element> UI_Classic;
    WeakRef<Element> UI_Challenge;
    WeakRef<Element> UI_Quiz;
    WeakRef<Element> UI_Tutorial;
    WeakRef<Image> UI_BG;                    // panel background, tinted per mode
    WeakRef<Element> UI_Hand;                // the Tutorial's pointing hand, with an Animator
    std::vector<std::string> UI_Chk_Sprite;  // check marks for "easy", "normal", "hard"
    WeakRef<Element> UI_Pop_Hint;            // the hint bubble: "Inbox/Text" shows the word
    WeakRef<Text> UI_Hint_Counter;           // hints left, or "AD"
    std::string font_other = "bold";
    std::string font_jpn = "japanese";

    // --- Working state ------------------------------------------------------------------------
    std::unique_ptr<ObjectPool> wordListItemPool;
    std::unique_ptr<ObjectPool> sequentialItemPool;
    std::unique_ptr<ObjectPool> sequentialItemPool_Quiz;
    std::unique_ptr<ObjectPool> sequentialItemPool_Tutorial;
    // The entries on show, by their word with spaces removed (UTF-8).
    std::map<std::string, WeakRef<WordListItem>, std::less<>> wordListItems;
    // Sequential modes: the words not yet shown, in usedWords order; other modes: all words.
    std::vector<std::string> sequentialWords;
    // Quiz: the questions not yet shown, parallel to sequentialWords.
    std::vector<std::string> quizQuesions;
    // The word on show in a sequential mode, as written in usedWords; empty when none.
    std::string currentSequentialWord;
    bool hint_flag = false;        // this Quiz word's hint was shown
    bool time_almost_flag = true;  // the hurry-up sound may still play

    // --- Operations ---------------------------------------------------------------------------
    // Makes the four pools; once, when the controller is created (a second call does nothing).
    void Initialize();
    void Setup(const Board& board);
    void Clear();
    // `word` without spaces; in a sequential mode it is the word on show.
    void SetWordFound(const std::string& word, bool fromSave);
    void UIModeChanger();
    void UIWordCountChanger(int available_total, int all_total);
    // `index`: Tutorial words not yet shown, counted before the next one is taken.
    void UIHand(int index);
    void BG_Reset();
    void BtnHint();
    // A rewarded ad paid out: three more hints, once per run.
    void MoreHint();

    // An entry for `word` from `pool`, or null for a duplicate.
    WordListItem* CreateWordListItem(const std::string& word, ObjectPool& pool);
    void NextSequentialWord(bool doAnimation);
    // The entry on show for a word (spaces removed), or null.
    WordListItem* ItemFor(std::string_view word) const;
    bool IsInitialized() const { return initialized; }

    // --- Component ----------------------------------------------------------------------------
    void Update(float deltaTime) override;
    void Fields(Archive& ar) override;
    void Handlers(HandlerList& handlers) override;
    void ExpectedChildren(ChildList& children) const override;

  private:
    int authoredRows = -1;  // the list's rows as authored, once read
    WordSearchController* Controller() const;
    bool IsQuiz() const;      // by the selected mode
    bool IsTutorial() const;  // by the selected mode
    void UpdateClock();
    void FitListToCard();
    void FitLabel(Text& label, int& authoredSize);
    void ShowToast(const std::string& text);
    // The key an entry is stored under: carriage returns out, trimmed, spaces out.
    static std::string KeyOf(std::string_view word);
    // The first element named `name` below `root`, depth-first.
    static Element* FindDescendant(Element& root, std::string_view name);
    // The banner of the selected mode: Challenge, Quiz, Tutorial, else Classic.
    Element* CurrentBanner() const;
    // The Text on the element named `name` below `root`, or null.
    static Text* TextIn(Element* root, std::string_view name);
    // The last time the clock bar was resized to, so one tween runs per change.
    float lastBarWidth = -1;
    bool initialized = false;
    // Authored sizes of the labels that shrink for long texts (0 until first used).
    int questionFontSize = 0;
    int bubbleFontSize = 0;
};

}  // namespace lexora
