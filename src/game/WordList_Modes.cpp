// The word list panel's faces per mode: banners and tints, the found-word counter, the Tutorial's
// pointing hand, Quiz hints and the clock display.
#include <algorithm>
#include <cmath>

#include "content/Language.h"
#include "game/GameNumbers.h"
#include "game/WordList.h"
#include "game/WordListItem.h"
#include "game/WordListLayoutGroup.h"
#include "game/WordSearchController.h"
#include "platform/engine/animation/Animator.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/io/PreferenceStore.h"
#include "platform/engine/tween/TweenRunner.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"
#include "screens/LanguageController.h"
#include "screens/UIScreenController.h"
#include "services/EffectSound_ing.h"
#include "services/Global.h"

namespace lexora {
namespace {

constexpr int kHurryUpSecond = 4;
constexpr int kHintsPerRefill = 3;
constexpr float kListInset = 24;  // the list keeps this much of the card free around it

// Takes channels from 0 to 255 and scales them to the 0 to 1 range of Color, fully opaque.
Color Rgb(int r, int g, int b) {
    return Color(static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f,
                 static_cast<float>(b) / 255.0f, 1);
}

void SetActive(const WeakRef<Element>& e, bool active) {
    if (Element* element = e.Get()) element->SetActive(active);
}

}  // namespace

// Gives null for a missing root, a missing element or an element without a Text, so callers can
// pass an unchecked banner and test just the result.
Text* WordList::TextIn(Element* root, std::string_view name) {
    if (!root) return nullptr;
    Element* e = FindDescendant(*root, name);
    return e ? e->GetComponent<Text>() : nullptr;
}

// Follows the selected mode, not the active one. Classic is the fallback: it also answers when
// there is no controller, no selected mode or a mode name not listed here.
Element* WordList::CurrentBanner() const {
    const WordSearchController* c = WordSearchController::TryInstance();
    const std::string mode = c && c->SelectedMode() ? c->SelectedMode()->modeName : "";
    if (mode == ModeName::Challenge) return UI_Challenge.Get();
    if (mode == ModeName::Quiz) return UI_Quiz.Get();
    if (mode == ModeName::Tutorial) return UI_Tutorial.Get();
    return UI_Classic.Get();
}

// Writes to the counter inside the current mode's banner, so the selected mode has to be set
// before this is called. The other banners keep whatever text they had.
void WordList::UIWordCountChanger(int available_total, int all_total) {
    if (Text* counter = TextIn(CurrentBanner(), "Word_Counter"))
        counter->SetText(std::to_string(available_total) + " / " + std::to_string(all_total));
}

// Hides the four banners and the hand and returns the background to white, undoing the tint
// UIModeChanger gave it. The timer and the pause button are left as they are.
void WordList::BG_Reset() {
    SetActive(UI_Classic, false);
    SetActive(UI_Challenge, false);
    SetActive(UI_Quiz, false);
    SetActive(UI_Tutorial, false);
    SetActive(UI_Hand, false);
    if (Image* bg = UI_BG.Get()) bg->color = Color::White();
}

// Starts from a blank panel, with all banners and the hand hidden, then shows the one banner that
// fits the selected mode and fills in its texts and tint. Without a controller or a selected mode
// it stops after the hiding, so no banner stays on show.
void WordList::UIModeChanger() {
    SetActive(UI_Classic, false);
    SetActive(UI_Challenge, false);
    SetActive(UI_Quiz, false);
    SetActive(UI_Tutorial, false);
    SetActive(UI_Hand, false);
    Element* pause =
        GetElement().Parent() ? GetElement().Parent()->FindChild("Btn_Pause") : nullptr;
    // Shown again on each call because the Tutorial branch below hides it; otherwise the button
    // would stay hidden in the mode played after a Tutorial.
    if (pause) pause->SetActive(true);

    const WordSearchController* c = WordSearchController::TryInstance();
    if (!c || !c->SelectedMode()) return;
    const std::string& mode = c->SelectedMode()->modeName;
    const int language = c->Language();
    // The banner is chosen by the selected mode, but the category here, and the difficulty further
    // down, are those of the active game. An unset category gives an empty label.
    const std::string category = c->ActiveCategory() ? c->ActiveCategory()->Name(language) : "";
    Image* bg = UI_BG.Get();
    Image* timerBg = UI_Timer.Get() ? UI_Timer.Get()->GetComponent<Image>() : nullptr;

    if (mode == ModeName::Challenge) {
        Element* banner = UI_Challenge.Get();
        SetActive(UI_Challenge, true);
        if (timerBg) timerBg->sprite = UI_Timer_BG_chall;
        const PreferenceStore* prefs = GetEngine().Prefs();
        // Levels are stored from 0 and shown from 1, so a player with no stored record reads "My
        // Best Lv.1".
        const int best = prefs ? prefs->GetInt(PrefKey::ChallengeModeLevel, 0) : 0;
        if (Text* t = TextIn(banner, "CurrentLevel"))
            t->SetText("Lv." + std::to_string(c->Challenge_Level() + 1));
        if (Text* t = TextIn(banner, "BestLevel"))
            t->SetText("My Best Lv." + std::to_string(best + 1));
        if (Text* t = TextIn(banner, "Category")) t->SetText(category);
        if (bg) bg->color = Rgb(49, 49, 49);
    } else if (mode == ModeName::Quiz) {
        Element* banner = UI_Quiz.Get();
        SetActive(UI_Quiz, true);
        if (timerBg) timerBg->sprite = UI_Timer_BG_quiz;
        if (Text* t = TextIn(banner, "CurrentLevel"))
            t->SetText("Lv." + std::to_string(c->Quiz_Level() + 1));
        if (Text* t = TextIn(banner, "Category")) t->SetText(category);
        if (bg) bg->color = Rgb(136, 112, 255);
    } else if (mode == ModeName::Tutorial) {
        Element* banner = UI_Tutorial.Get();
        SetActive(UI_Tutorial, true);
        if (pause) pause->SetActive(false);
        const Color tint = Rgb(255, 210, 0);
        // The label is looked up inside "Mode" and not in the whole banner, since "Text" is a name
        // other elements may share. A missing "Mode" leaves the label untouched.
        Element* modeElement = banner ? banner->FindChild("Mode") : nullptr;
        if (Text* t = TextIn(modeElement, "Text")) {
            if (const LanguageController* texts = LanguageController::TryInstance())
                t->SetText(texts->ModeNameTutorial());
            t->color = tint;
        }
        if (bg) bg->color = tint;
    } else {
        Element* banner = UI_Classic.Get();
        SetActive(UI_Classic, true);
        if (Text* t = TextIn(banner, "Category")) t->SetText(category);
        const DifficultyInfo* difficulty = c->ActiveDifficulty();
        const std::string name = difficulty ? difficulty->difficultyName : "";
        const LanguageController* texts = LanguageController::TryInstance();
        std::string label;
        Color tint;
        bool known = true;
        if (name == "easy") {
            label = texts ? texts->ModeNameEasy() : "";
            tint = Rgb(255, 162, 160);
        } else if (name == "normal") {
            label = texts ? texts->ModeNameNormal() : "";
            tint = Rgb(114, 188, 128);
        } else if (name == "hard") {
            label = texts ? texts->ModeNameHard() : "";
            tint = Rgb(107, 124, 140);
        } else {
            known = false;  // another difficulty keeps the authored label and tints
        }
        Element* modeElement = banner ? banner->FindChild("Mode") : nullptr;
        if (known) {
            if (Text* t = TextIn(modeElement, "Text")) {
                // Without a LanguageController `label` is empty, so the authored text is kept and
                // just the colour changes.
                if (texts) t->SetText(label);
                t->color = tint;
            }
            if (bg) bg->color = tint;
        }
    }
    // Runs for all four banners and asks the active mode whether it is timed, so an untimed mode
    // hides the timer that a timed one left on show.
    SetActive(UI_Timer, c->IsTimedMode());
}

// Shows the hand first and then picks its clip, so a hand without an Animator still appears. Index
// 3 uses one clip for all languages, while 2 and 1 have separate Japanese clips.
void WordList::UIHand(int index) {
    Element* hand = UI_Hand.Get();
    if (!hand) return;
    hand->SetActive(true);
    Animator* animator = hand->GetComponent<Animator>();
    if (!animator) return;
    const WordSearchController* c = WordSearchController::TryInstance();
    const bool japanese = c && LanguageFromIndex(c->Language()) == Language::Japanese;
    switch (index) {
        case 3:
            animator->Play("hand_ke1");
            break;
        case 2:
            animator->Play(japanese ? "hand_j2" : "hand_ke2");
            break;
        case 1:
            animator->Play(japanese ? "hand_j3" : "hand_ke3");
            break;
        default:
            break;  // the hand keeps its last state
    }
}

void WordList::ShowToast(const std::string& text) {
    if (Global* global = Global::TryInstance()) global->MyShowToastMethod(text);
}

// Reveals the current Quiz word in its list entry and in a bubble, then takes one hint off the
// count. The early returns above that point cost the player nothing.
void WordList::BtnHint() {
    WordSearchController* c = WordSearchController::TryInstance();
    if (!c) return;
    // No Quiz word on show (no board, or every answer found): nothing to reveal.
    if (!IsQuiz() || currentSequentialWord.empty()) return;

    if (c->Quiz_Hint_Count() <= 0) {
        // The flag tells whether the refill was already taken, since MoreHint sets it. While it is
        // unset, running out opens the popup; afterwards a toast says that the hints are used up.
        if (!c->Quiz_Hint_AD_Flag()) {
            if (UIScreenController* screens = UIScreenController::TryInstance())
                screens->PopupOpen(Popup::NoHints);
        } else {
            static constexpr const char* kNoHints[] = {"There is no hints",
                                                       "힌트가 모두 소진 되었습니다.",
                                                       "これ以上ヒントが使えません。"};
            const int language = c->Language();
            // An index that is no known language reads entry 0, the English text, which also keeps
            // the access inside the array.
            ShowToast(kNoHints[LanguageFromIndex(language) ? language : 0]);
        }
        return;
    }
    // A press while the hint is already given must not use up another one. The count is tested
    // earlier, so with no hints left the popup or the "no hints" toast comes before this message.
    if (hint_flag) {
        ShowToast("You got hint");
        return;
    }

    hint_flag = true;
    const bool japanese = LanguageFromIndex(c->Language()) == Language::Japanese;
    if (WordListItem* item = ItemFor(KeyOf(currentSequentialWord)))
        if (Text* text = item->wordText.Get()) text->SetText(currentSequentialWord);
    if (Element* bubble = UI_Pop_Hint.Get()) {
        if (Element* inbox = bubble->FindChild("Inbox"))
            if (Element* label = inbox->FindChild("Text"))
                if (Text* text = label->GetComponent<Text>()) {
                    // The font is set before the text is fitted, because the label's width depends
                    // on it.
                    text->font = japanese ? font_jpn : font_other;
                    text->SetText(currentSequentialWord);
                    FitLabel(*text, bubbleFontSize);
                }
        TweenRunner& tweens = Tweens(GetEngine());
        // A bubble from an earlier hint may still have its delayed exit pending; left running, it
        // would shrink the new bubble. Position and scale are then reset so that the entrance
        // starts from the same place each time.
        tweens.Kill(*bubble);
        bubble->SetActive(true);
        bubble->SetLocalPosition({-190, 411});
        bubble->SetLocalScale({0, 0, 0});
        tweens.MoveLocalX(*bubble, 0, 0.5f).SetEase(Ease::OutBack);
        tweens.MoveLocalY(*bubble, 250, 0.5f).SetEase(Ease::OutBack);
        tweens.Scale(*bubble, 1, 0.5f).SetEase(Ease::OutBack);
        // The exit is queued together with the entrance. The bubble grows for 0.5 s, rests until
        // 1.5 s, then moves away and shrinks to nothing by 2 s. It stays active at scale 0.
        tweens.MoveLocalX(*bubble, -160, 0.5f).SetEase(Ease::InBack).SetDelay(1.5f);
        tweens.MoveLocalY(*bubble, 309, 0.5f).SetEase(Ease::InBack).SetDelay(1.5f);
        tweens.Scale(*bubble, 0, 0.5f).SetEase(Ease::InBack).SetDelay(1.5f);
    }

    // The counter is written from the lowered count. Going from 1 to 0 shows "AD" while the refill
    // is still available, and "0" once it has been taken.
    c->SetQuiz_Hint_Count(c->Quiz_Hint_Count() - 1);
    if (Text* counter = UI_Hint_Counter.Get())
        counter->SetText(c->Quiz_Hint_Count() == 0 && !c->Quiz_Hint_AD_Flag()
                             ? "AD"
                             : std::to_string(c->Quiz_Hint_Count()));
}

// Sets the count to 3 instead of adding to it, and raises the flag that makes BtnHint show a
// toast, not the popup, the next time the hints run out.
void WordList::MoreHint() {
    WordSearchController* c = WordSearchController::TryInstance();
    if (!c) return;
    c->SetQuiz_Hint_AD_Flag(true);
    c->SetQuiz_Hint_Count(kHintsPerRefill);
    if (Text* counter = UI_Hint_Counter.Get()) counter->SetText(std::to_string(kHintsPerRefill));
}

void WordList::Update(float) {
    UpdateClock();
    FitListToCard();
}

void WordList::FitListToCard() {
    // Long words on a big board, or large text, can make the rows wider than the card they sit
    // on. First the words wrap into more rows, as many as the card has room for; only when no
    // number of rows fits does the whole list shrink, and then as little as any number of rows
    // allows.
    Element* container = wordListContainer.Get();
    Element* card = container ? container->Parent() : nullptr;
    if (!card) return;
    // The inset is taken once per axis: a 500 x 300 card leaves 476 x 276 for the list.
    const Vector2 room = card->Size() - Vector2{kListInset, kListInset};
    // Gives the largest scale, never above 1, at which both sides fit. A need of 600 x 300 in 476
    // x 276 gives 0.793 by width and 0.92 by height, so 0.793 is used.
    const auto fit = [room](Vector2 need) {
        float scale = 1;
        if (need.x > room.x && need.x > 0) scale = room.x / need.x;
        if (need.y > room.y && need.y > 0) scale = std::min(scale, room.y / need.y);
        return scale;
    };
    Vector2 need = container->Size();
    if (auto* layout = container->GetComponent<WordListLayoutGroup>()) {
        // The search starts from the authored rows on each call and not from the last result, so
        // the list returns to fewer rows when shorter words arrive.
        const int authored = std::max(1, layout->rows);
        // More rows than entries cannot narrow the list further, so the entry count ends the
        // search, unless more rows were authored.
        const int most = std::max(authored, static_cast<int>(layout->EntryCount()));
        int best = authored;
        float bestScale = -1;
        for (int n = authored; n <= most; ++n) {
            // Measuring needs the candidate stored in the layout, since ReportedSize reads it from
            // there. The loop therefore leaves the last candidate behind, and the chosen one has
            // to be set again after it.
            layout->SetRowsInUse(n);
            const float scale = fit(layout->ReportedSize());
            // A further row must improve the scale by more than 0.0001. Near ties, such as those
            // from float rounding, keep the smaller number of rows.
            if (scale > bestScale + 1e-4f) {
                bestScale = scale;
                best = n;
            }
            if (scale >= 1) break;
        }
        layout->SetRowsInUse(best);
        need = layout->ReportedSize();
    }
    const float scale = fit(need);
    // Runs each frame, so the scale is written just when it changes.
    if (container->LocalScale().x != scale) container->SetLocalScale({scale, scale, 1});
}

void WordList::UpdateClock() {
    const WordSearchController* c = WordSearchController::TryInstance();
    if (!c || !c->IsTimedMode()) return;
    Element* timer = UI_Timer.Get();
    if (!timer) return;
    const int seconds = c->TimeLeftInSeconds();
    if (Text* counter = TextIn(timer, "Counter")) {
        std::string shown = std::to_string(seconds);
        if (counter->text != shown)
            counter->SetText(std::move(shown));  // once a second, not a frame
    }

    if (Element* bar = timer->FindChild("TimeBar")) {
        const DifficultyInfo* difficulty = c->ActiveDifficulty();
        // A missing difficulty or a start time of 0 gives an empty bar instead of a division by
        // zero. Otherwise the width is the share of the starting time: 15 of 20 seconds is three
        // quarters of kTimeBarWidth.
        const float start = difficulty ? difficulty->timedModeStartTime : 0;
        // Past the end the clock may read below zero for a frame: the bar stops at empty.
        const float width =
            start > 0 ? std::max(0.0f, static_cast<float>(seconds) / start * kTimeBarWidth) : 0;
        // One glide per change of the shown second, not a new tween every frame.
        if (width != lastBarWidth) {
            // Remembered before the glide starts, so the next frames of the same second skip this
            // block. The glide is linear and lasts one second, the usual time between two changes,
            // which makes the bar move evenly and not in steps.
            lastBarWidth = width;
            Tweens(GetEngine())
                .Resize(*bar, {width, kTimeBarHeight}, 1.0f)
                .SetEase(Ease::Linear)
                .KillOthers();
        }
    }

    // The second stays at 4 for many frames; clearing the flag limits the sound to the first of
    // them.
    if (seconds == kHurryUpSecond && time_almost_flag) {
        time_almost_flag = false;
        if (EffectSound_ing* ing = EffectSound_ing::TryInstance())
            ing->GameSound(InPlaySound::TimeRunningOut);
    }
}

}  // namespace lexora
