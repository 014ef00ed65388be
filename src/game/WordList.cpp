// The word list panel's fields, pools, showing and clearing a board, its entries, found words and
// the slides of the sequential modes. Banners, the hand, hints and the clock are in
// WordList_Modes.cpp.
#include "game/WordList.h"

#include "platform/engine/core/ChildList.h"

#include <algorithm>
#include <cmath>

#include "board/Utf16.h"
#include "content/Language.h"
#include "game/GameNumbers.h"
#include "game/WordListItem.h"
#include "game/WordListLayoutGroup.h"
#include "game/WordSearchController.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "platform/engine/ui/DisplaySettings.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"
#include "screens/Tween.h"
#include "services/EffectSound.h"

namespace lexora {
namespace {

constexpr float kFadeInMilliseconds = 400;
constexpr float kSlideOutMilliseconds = 500;
constexpr float kSlideInMilliseconds = 1000;
constexpr int kSmallestFittedFont = 22;
// Three UTF-8 bytes, so it is a string and not a char.
constexpr const char* kMaskCharacter = "\xE2\x96\xA0";  // ■

// Text that does not convert becomes an empty string instead of being skipped, so words and
// questions keep their positions in the two parallel lists.
std::string Utf8Of(const std::u16string& text) {
    return Utf16::ToUtf8(text).value_or(std::string());
}

// Going byte by byte is sound in UTF-8: the bytes of a multi-byte character are all 0x80 or above,
// so none equals a space.
std::string WithoutSpaces(std::string_view word) {
    std::string out;
    for (const char c : word)
        if (c != ' ') out += c;
    return out;
}

// Carriage returns out, blanks trimmed, spaces out: the key an entry is stored under.
std::string EntryKey(std::string_view word) {
    std::string s;
    for (const char c : word)
        if (c != '\r') s += c;
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n'; };
    while (!s.empty() && blank(s.back())) s.pop_back();
    size_t start = 0;
    while (start < s.size() && blank(s[start])) ++start;
    // Inner spaces go last: " ice cream\r\n" loses its \r first, is trimmed to "ice cream" and
    // ends as "icecream".
    return WithoutSpaces(std::string_view(s).substr(start));
}

// Changes ASCII letters and passes every other byte through, so Korean and Japanese text comes out
// as it went in.
std::string UpperCase(std::string_view word) {
    std::string out(word);
    for (char& c : out)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return out;
}

// Counts code points, not bytes, by skipping UTF-8 continuation bytes (10xxxxxx): a Korean word of
// two syllables is six bytes and counts as 2.
size_t CharacterCount(std::string_view word) {
    size_t n = 0;
    for (const char c : word)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
    return n;
}

void KillSlide(Element& entry) {
    if (Tween* slide = Tween::GetTween(entry, TweenType::PositionX)) slide->DestroyTween();
}

}  // namespace

WordList::WordList() = default;

WordList::~WordList() = default;

// Lists the authored members only. Pools, entries and word queues stay out because Initialize and
// Setup rebuild them.
void WordList::Fields(Archive& ar) {
    Field(ar, "wordListContainer", wordListContainer);
    Field(ar, "wordListItemTemplate", wordListItemTemplate);
    Field(ar, "wordListCanvasGroup", wordListCanvasGroup);
    Field(ar, "sequentialContainer", sequentialContainer);
    Field(ar, "sequentialItemTemplate", sequentialItemTemplate);
    Field(ar, "QuizContainer", QuizContainer);
    Field(ar, "QuizItemTemplate", QuizItemTemplate);
    Field(ar, "TutorialContainer", TutorialContainer);
    Field(ar, "TutorialItemTemplate", TutorialItemTemplate);
    Field(ar, "UI_Timer", UI_Timer);
    Field(ar, "UI_Timer_BG_chall", UI_Timer_BG_chall);
    Field(ar, "UI_Timer_BG_quiz", UI_Timer_BG_quiz);
    Field(ar, "UI_Classic", UI_Classic);
    Field(ar, "UI_Challenge", UI_Challenge);
    Field(ar, "UI_Quiz", UI_Quiz);
    Field(ar, "UI_Tutorial", UI_Tutorial);
    Field(ar, "UI_BG", UI_BG);
    Field(ar, "UI_Hand", UI_Hand);
    Field(ar, "UI_Chk_Sprite", UI_Chk_Sprite);
    Field(ar, "UI_Pop_Hint", UI_Pop_Hint);
    Field(ar, "UI_Hint_Counter", UI_Hint_Counter);
    Field(ar, "font_other", font_other);
    Field(ar, "font_jpn", font_jpn);
}

// What the panel finds by name while it plays, checked when the scene loads.
void WordList::ExpectedChildren(ChildList& children) const {
    children.Below(GetElement().Parent(), "Btn_Pause");
    for (const Element* banner : {UI_Challenge.Get(), UI_Quiz.Get()})
        children.Inside(banner, "CurrentLevel").Inside(banner, "Category");
    children.Inside(UI_Challenge.Get(), "BestLevel").Inside(UI_Quiz.Get(), "QuizExplaing");
    for (const Element* banner : {UI_Classic.Get(), UI_Tutorial.Get()})
        children.Below(banner, "Mode").Inside(banner, "Text");
    children.Inside(UI_Classic.Get(), "Category");
    children.Below(UI_Pop_Hint.Get(), "Inbox/Text");
    children.Inside(UI_Timer.Get(), "Counter").Below(UI_Timer.Get(), "TimeBar");
}

void WordList::Handlers(HandlerList& handlers) {
    handlers.Add("BtnHint", std::function<void()>([this] { BtnHint(); }));
}

// Uses the quiet look-up, so the result may be null and callers must check it.
WordSearchController* WordList::Controller() const {
    return WordSearchController::TryInstance();
}

// False also when there is no controller or no selected mode; the callers then take the path of an
// ordinary board.
bool WordList::IsQuiz() const {
    const WordSearchController* c = Controller();
    return c && c->SelectedMode() && c->SelectedMode()->modeName == ModeName::Quiz;
}

bool WordList::IsTutorial() const {
    const WordSearchController* c = Controller();
    return c && c->SelectedMode() && c->SelectedMode()->modeName == ModeName::Tutorial;
}

void WordList::Initialize() {
    if (initialized) return;
    initialized = true;  // a missing container is reported once, not at every board
    // A missing container or template leaves that pool null, and its mode then shows no entries.
    // That is why each use of a pool tests it first.
    const auto makePool = [](const WeakRef<Element>& container, const WeakRef<Element>& templ,
                             const char* what) -> std::unique_ptr<ObjectPool> {
        if (!container || !templ) {
            Log::Error(std::string("[WordList] The ") + what +
                       " container or its entry template is not set.");
            return nullptr;
        }
        return std::make_unique<ObjectPool>(*templ.Get(), kInitialPoolSize, *container.Get());
    };
    wordListItemPool = makePool(wordListContainer, wordListItemTemplate, "word list");
    sequentialItemPool = makePool(sequentialContainer, sequentialItemTemplate, "sequential");
    sequentialItemPool_Quiz = makePool(QuizContainer, QuizItemTemplate, "Quiz");
    sequentialItemPool_Tutorial = makePool(TutorialContainer, TutorialItemTemplate, "Tutorial");
    wordListItems.clear();
    sequentialWords.clear();
    quizQuesions.clear();
}

// Walks all four pools whatever the mode, since the board being cleared may have been played in a
// different mode from the next one.
void WordList::Clear() {
    for (ObjectPool* pool : {wordListItemPool.get(), sequentialItemPool.get(),
                             sequentialItemPool_Quiz.get(), sequentialItemPool_Tutorial.get()}) {
        if (!pool) continue;
        // A slide still running would hide or move an entry the next board takes.
        for (Element* entry : pool->InstantiatedObjects()) KillSlide(*entry);
        pool->ReturnAllObjectsToPool();
    }
    wordListItems.clear();
    sequentialWords.clear();
    quizQuesions.clear();
    // With no current word, the next board's first NextSequentialWord has no outgoing entry to
    // look for.
    currentSequentialWord.clear();
    // The height drops to nothing while the width is kept.
    if (Element* list = wordListContainer.Get()) list->SetSize({list->Size().x, 0});
    if (CanvasGroup* group = wordListCanvasGroup.Get()) {
        // The fade has to go before alpha is set, or one still running would write its own value
        // over the 0.
        if (Tween* fade = Tween::GetTween(group->GetElement(), TweenType::CanvaGroup))
            fade->DestroyTween();
        group->alpha = 0;
    }
}

// The mode must be selected on the controller before this call, because the banner, the hint
// counter and the choice of pool depend on it. Clear comes before the queues are filled, as it
// empties them.
void WordList::Setup(const Board& board) {
    if (!IsInitialized()) Initialize();
    Clear();
    UIModeChanger();
    // Each board starts from the authored rows; large text may add rows as the list is fitted.
    if (Element* list = wordListContainer.Get())
        if (WordListLayoutGroup* layout = list->GetComponent<WordListLayoutGroup>()) {
            // -1 means not read yet. The value is taken once, before a fitted list can have
            // changed it, and put back for every later board.
            if (authoredRows < 0) authoredRows = layout->rows;
            layout->rows = authoredRows;
        }

    // Both lists keep the board's order, so the front question belongs to the front word as long
    // as the two are popped together.
    for (const std::u16string& w : board.usedWords) sequentialWords.push_back(Utf8Of(w));
    for (const std::u16string& q : board.usedQuestions) quizQuesions.push_back(Utf8Of(q));

    if (Text* counter = UI_Hint_Counter.Get()) {
        const WordSearchController* c = Controller();
        const int hints = c ? c->Quiz_Hint_Count() : 0;
        // Three hints show "3". At zero the controller's flag decides: "0" when it is set, "AD"
        // when it is not or there is no controller.
        counter->SetText(hints != 0 || (c && c->Quiz_Hint_AD_Flag()) ? std::to_string(hints)
                                                                     : "AD");
    }
    hint_flag = false;
    time_almost_flag = true;
    lastBarWidth = -1;

    const WordSearchController* c = Controller();
    if (c && c->IsSequentialMode()) {
        // The first word is placed directly, without a slide, since nothing is leaving.
        NextSequentialWord(false);
    } else if (wordListItemPool) {
        // Here the queue is read but not consumed; it keeps all the words of the board.
        for (const std::string& word : sequentialWords) CreateWordListItem(word, *wordListItemPool);
    }

    if (CanvasGroup* group = wordListCanvasGroup.Get())
        Tween::CanvasGroupAlpha(*group, TweenStyle::EaseOut, 0, 1, kFadeInMilliseconds);
}

// Expects a key with the spaces already removed and does not normalise it. The map's transparent
// comparison lets a string_view be looked up without building a string.
WordListItem* WordList::ItemFor(std::string_view word) const {
    const auto it = wordListItems.find(word);
    return it == wordListItems.end() ? nullptr : it->second.Get();
}

WordListItem* WordList::CreateWordListItem(const std::string& word, ObjectPool& pool) {
    const std::string key = WithoutSpaces(word);
    // Tested before an entry is taken, so a duplicate uses up nothing from the pool. Words that
    // differ only in spaces collide too: "ice cream" and "icecream" share one key.
    if (wordListItems.contains(key)) {
        Log::Warning("[WordList] Board contains duplicate words. Word: " + word);
        return nullptr;
    }
    Element& entry = pool.GetObject();
    WordListItem* item = entry.GetComponent<WordListItem>();
    if (!item) {
        Log::Error("[WordList] An entry template has no WordListItem: " + entry.Path());
        return nullptr;
    }
    const WordSearchController* c = Controller();
    if (Text* text = item->wordText.Get()) {
        // The font is set each time an entry is taken, because a pooled one may last have shown
        // another language.
        if (c && LanguageFromIndex(c->Language()) == Language::Japanese) {
            text->font = font_jpn;
            text->fontStyle = FontStyle::Normal;
        } else {
            text->font = font_other;
            text->fontStyle = FontStyle::Bold;
        }
        if (IsQuiz()) {
            // The length shows, the letters do not.
            std::string mask;
            // Spaces are masked like letters, so "ice cream" shows nine squares.
            for (size_t i = 0; i < CharacterCount(word); ++i) mask += kMaskCharacter;
            text->SetText(mask);
        } else {
            text->SetText(UpperCase(word));
        }
        // Undoes the half-transparent colour that SetWordFound leaves on a found entry.
        text->color = Color::White();
        // Large text: the template's size times the display's scale, so a pooled entry taken
        // again never grows twice.
        if (const WordListItem* model = pool.Template().GetComponent<WordListItem>())
            if (const Text* base = model->wordText.Get()) {
                const DisplaySettings* display = GetEngine().Service<DisplaySettings>();
                const float k = display ? display->TextScale() : 1;
                // A template size of 40 at a scale of 1.3 gives 52, and gives 52 again on the next
                // board.
                text->fontSize =
                    static_cast<std::int32_t>(std::lround(static_cast<float>(base->fontSize) * k));
            }
    }
    // Entries stand in the order of their words.
    entry.SetAsLastSibling();
    entry.SetActive(true);
    // A reused entry may still carry the check mark of an earlier board.
    if (Element* check = item->foundIndicator.Get()) check->SetActive(false);
    wordListItems[key] = WeakRef<WordListItem>(item, item->Life());
    return item;
}

// Moves the sequential modes on by one word: finds the entry on show, makes one for the front of
// the queue, then pops the queue. With the queue empty the old entry still leaves, and the current
// word becomes empty.
void WordList::NextSequentialWord(bool doAnimation) {
    // Must run before currentSequentialWord is overwritten below, or the entry that has to leave
    // could no longer be found.
    WordListItem* outgoing =
        currentSequentialWord.empty() ? nullptr : ItemFor(EntryKey(currentSequentialWord));
    WordListItem* incoming = nullptr;
    const bool quiz = IsQuiz();
    const bool hasNext = !sequentialWords.empty();
    if (quiz) {
        hint_flag = false;
        if (hasNext && sequentialItemPool_Quiz)
            incoming = CreateWordListItem(sequentialWords.front(), *sequentialItemPool_Quiz);
        // Shows the front question, which is popped further down. Once the questions run out, the
        // banner keeps the last one.
        if (!quizQuesions.empty())
            if (Element* banner = UI_Quiz.Get())
                if (Element* explain = FindDescendant(*banner, "QuizExplaing"))
                    if (Text* text = explain->GetComponent<Text>()) {
                        text->SetText(quizQuesions.front());
                        FitLabel(*text, questionFontSize);
                    }
    } else if (IsTutorial()) {
        UIHand(static_cast<int>(sequentialWords.size()));
        if (hasNext && sequentialItemPool_Tutorial)
            incoming = CreateWordListItem(sequentialWords.front(), *sequentialItemPool_Tutorial);
    } else if (hasNext && sequentialItemPool) {
        incoming = CreateWordListItem(sequentialWords.front(), *sequentialItemPool);
    }

    // Copied before the erase, which destroys the front string. For the queue A, B the first call
    // shows A and leaves B; the third finds nothing and clears the current word.
    currentSequentialWord = hasNext ? sequentialWords.front() : std::string();
    if (hasNext) sequentialWords.erase(sequentialWords.begin());
    if (quiz && !quizQuesions.empty()) quizQuesions.erase(quizQuesions.begin());

    if (doAnimation) {
        const Element* lane = quiz ? QuizContainer.Get() : sequentialContainer.Get();
        // The distance of both slides. With a lane 600 wide the old entry goes from 0 to -600
        // while the new one comes from 600 to 0, so both move left, the new one taking twice as
        // long.
        const float w = lane ? lane->Size().x : 0;
        if (outgoing) {
            Element& out = outgoing->GetElement();
            // The entry may still be sliding in if its word was found quickly; two tweens would
            // then pull its position in opposite directions.
            KillSlide(out);
            // Use the tween handed back: a lookup skips the one being replaced and finds none.
            Tween& slide = Tween::PositionX(out, TweenStyle::EaseOut, 0, -w, kSlideOutMilliseconds,
                                            false, LoopType::None);
            slide.SetUseRectTransform(true);
            // Hidden when the slide ends, so it stays visible on the way out. It goes back to the
            // pool in Clear.
            slide.SetFinishCallback([](Element& done) { done.SetActive(false); });
        }
        if (incoming) {
            Element& in = incoming->GetElement();
            KillSlide(in);
            // Placed at the start of its slide now, so it cannot appear in the middle before the
            // tween's first step.
            in.SetAnchoredPosition({w, 0});
            Tween::PositionX(in, TweenStyle::EaseOut, w, 0, kSlideInMilliseconds, false,
                             LoopType::None)
                .SetUseRectTransform(true);
        }
    } else {
        // Without animation the swap is immediate: the old entry is hidden and the new one put at
        // the resting position a slide would end on.
        if (outgoing) outgoing->GetElement().SetActive(false);
        if (incoming) incoming->GetElement().SetAnchoredPosition({0, 0});
    }
}

// In a list mode this ticks and dims the word's entry; in a sequential mode it moves on to the
// next word and ignores which word was passed. `fromSave` suppresses the slide, so restoring found
// words does not animate them.
void WordList::SetWordFound(const std::string& word, bool fromSave) {
    const WordSearchController* c = Controller();
    const bool sequential = c && c->IsSequentialMode();
    WordListItem* item = ItemFor(word);
    // A missing entry is an error in the list modes alone, since a sequential mode does not need
    // it. Past the sequential return below, `item` is therefore not null.
    if (!item && !sequential) {
        Log::Error("[WordList] Word does not exist in the word list: " + word);
        return;
    }
    if (c) {
        const int total =
            c->ActiveBoard() ? static_cast<int>(c->ActiveBoard()->usedWords.size()) : 0;
        // The count is read from the controller rather than added up here, so a repeated call
        // cannot count a word twice.
        UIWordCountChanger(static_cast<int>(c->FoundWords().size()), total);
    }
    if (sequential) {
        time_almost_flag = true;  // the hurry-up sound may play again for the next word
        if (EffectSound* sound = EffectSound::TryInstance()) sound->SoundStop();
        NextSequentialWord(!fromSave);
        return;
    }
    if (Element* check = item->foundIndicator.Get()) {
        const DifficultyInfo* difficulty = c ? c->ActiveDifficulty() : nullptr;
        static constexpr std::string_view kNames[] = {"easy", "normal", "hard"};
        // The position in kNames is also the index into UI_Chk_Sprite: "normal" takes sprite 1.
        // Without a difficulty, with an unknown name or with too short a sprite list, the mark
        // keeps the sprite it has.
        for (size_t i = 0; difficulty && i < 3; ++i)
            if (difficulty->difficultyName == kNames[i] && i < UI_Chk_Sprite.size())
                if (Image* mark = check->GetComponent<Image>()) mark->sprite = UI_Chk_Sprite[i];
        check->SetActive(true);
    }
    // White at half opacity; CreateWordListItem restores full white when the entry is used again.
    if (Text* text = item->wordText.Get()) text->color = Color(1, 1, 1, 0.5f);
}

void WordList::FitLabel(Text& label, int& authoredSize) {
    // A long text steps down from the authored size until it fits its rect.
    if (authoredSize == 0) authoredSize = label.fontSize;
    // Every call starts over from the authored size, so a short text after a long one gets its
    // full size back.
    label.fontSize = authoredSize;
    const Vector2 room = label.GetElement().Size();
    // From 30 the steps are 28, 26, 24, 22, and it stops at 22 even if the text is still too big.
    // An odd size can end one lower: 25, 23, 21. A label authored at 22 or less is not shrunk.
    while (label.fontSize > kSmallestFittedFont) {
        const Vector2 need = label.PreferredSize();
        if (need.x <= room.x && need.y <= room.y) break;
        label.fontSize -= 2;
    }
}

std::string WordList::KeyOf(std::string_view word) {
    return EntryKey(word);
}

// Leaves `root` itself untested. Each child's whole subtree is searched before its next sibling,
// so a match deep in the first child wins over a second child of that name.
Element* WordList::FindDescendant(Element& root, std::string_view name) {
    for (size_t i = 0; i < root.ChildCount(); ++i) {
        Element* child = root.Child(i);
        if (child->Name() == name) return child;
        if (Element* deeper = FindDescendant(*child, name)) return deeper;
    }
    return nullptr;
}

}  // namespace lexora
