// Index:
//   start-up
//   board-state reactions (loading overlay, results, countdown)
//   level-up and ready sequences
//   buttons
#include "screens/UIGameScreen.h"

#include "game/GameNumbers.h"
#include "game/WordList.h"
#include "game/WordSearchController.h"
#include "platform/engine/core/ChildList.h"
#include "platform/engine/core/Element.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/io/PreferenceStore.h"
#include "platform/engine/tween/TweenRunner.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "screens/PopSlot.h"
#include "screens/UIScreenController.h"
#include "services/AdMob.h"
#include "services/EffectSound.h"
#include "services/EffectSound_ing.h"

namespace lexora {

namespace {

// Adds a CanvasGroup where the element has none, so the result is null only for a null element.
// Callers that have already checked the element can use the result without another test.
CanvasGroup* GroupOf(Element* e) {
    if (!e) return nullptr;
    if (auto* g = e->GetComponent<CanvasGroup>()) return g;
    return &e->AddComponent<CanvasGroup>();
}

// Depth-first, inactive elements included: the hand sits somewhere inside the board area.
Element* FindDescendant(Element& from, std::string_view name) {
    // The starting element itself is not tested. A child's own name is compared before its subtree
    // is entered, and that whole subtree before the next sibling, so among elements of the same
    // name the first in this order is found.
    for (size_t i = 0; i < from.ChildCount(); ++i) {
        Element* c = from.Child(i);
        if (c->Name() == name) return c;
        if (Element* d = FindDescendant(*c, name)) return d;
    }
    return nullptr;
}

// Without a preference store the fallback stands in for the stored value, exactly as for a key
// that was never written.
int32_t GetPref(Engine& engine, std::string_view key, int32_t fallback) {
    PreferenceStore* prefs = engine.Prefs();
    return prefs ? prefs->GetInt(key, fallback) : fallback;
}

// Without a store the value is dropped silently, and a later GetPref gives its fallback again.
void SetPref(Engine& engine, std::string_view key, int32_t value) {
    if (PreferenceStore* prefs = engine.Prefs()) prefs->SetInt(key, value);
}

// Gives an empty string when no mode is active, so callers can compare the result with the mode
// names without a null check.
std::string ActiveModeName(const WordSearchController& game) {
    const ModeInfo* m = game.ActiveMode();
    return m ? m->modeName : std::string();
}

}  // namespace

// --- Start-up -------------------------------------------------------------------------------

void UIGameScreen::Initialize() {
    WordSearchController* game = WordSearchController::TryInstance();
    if (!game) {
        Log::Error("[UIGameScreen] No WordSearchController in the scene");
        return;
    }
    // Subscribed before the tutorial may start below, so that the state changes of that first
    // board already reach UpdateUI. In the other order the loading overlay could miss the start of
    // generation.
    boardStateChanged = game->OnBoardStateChanged().Subscribe([this] { UpdateUI(); });
    // A first start is one where the key is absent or 0. The key is only read here, so whatever
    // marks the tutorial as seen has to write it.
    if (GetPref(GetEngine(), PrefKey::FirstStartTutorial, 0) == 0) game->StartTutorial();
}

// --- Board-state reactions ------------------------------------------------------------------

void UIGameScreen::UpdateUI() {
    WordSearchController* game = WordSearchController::TryInstance();
    if (!game) return;
    const BoardState s = game->ActiveBoardState();
    const std::string m = ActiveModeName(*game);
    // Challenge and Quiz share the level-up banner, the timed result with its record, and the
    // countdown. The other modes go straight to a popup when the board ends.
    const bool levelled = m == ModeName::Challenge || m == ModeName::Quiz;
    TweenRunner& tweens = Tweens(GetEngine());

    // 1. The loading overlay is up exactly while a board is being generated.
    if (Element* loading = loadingObject.Get()) {
        CanvasGroup* group = GroupOf(loading);
        if (s == BoardState::Generating) {
            // Alpha is set to 0 before the overlay is switched on, so it fades in from nothing. On
            // the way out the order is reversed: the overlay stays active through the 0.3 second
            // fade and CompleteCloseLoading switches it off at the end. KillOthers keeps the two
            // fades from pulling at the same alpha.
            group->alpha = 0;
            loading->SetActive(true);
            tweens.Fade(*group, 1, 0.3f).KillOthers().BindTo(*this);
        } else {
            tweens.Fade(*group, 0, 0.3f).KillOthers().BindTo(*this).OnComplete([this] {
                CompleteCloseLoading();
            });
        }
    }
    if (s == BoardState::Generating) {
        if (Element* wl = Wordlist_OBJ.Get())
            if (auto* list = wl->GetComponent<WordList>()) list->BG_Reset();
        // The countdown overlay is put back to its start already during generation, so that it is
        // in place when the loading overlay fades. Ready_Action only animates from the scales set
        // there and does not set them itself.
        if (levelled) ResetReadyPop();
    }

    // 2. Results.
    UIScreenController* screens = UIScreenController::TryInstance();
    // A board that has not ended must not lie under an old result, so the result popup belonging
    // to the active mode is closed on every such state change. The calls below that open popups
    // are reached only for Completed and TimesUp.
    if (s != BoardState::Completed && s != BoardState::TimesUp) {
        if (screens)
            screens->PopupClose(m == ModeName::Challenge ? Popup::ChallengeResult
                                : m == ModeName::Quiz    ? Popup::QuizResult
                                                         : Popup::ClassicComplete);
    } else if (levelled) {
        const bool challenge = m == ModeName::Challenge;
        if (EffectSound_ing* ing = EffectSound_ing::TryInstance()) ing->SoundStop();
        // A solved board opens no popup here: the level-up sequence shows the banner and starts
        // the next level itself. Only running out of time ends the run and leads to the result
        // popup.
        if (s == BoardState::Completed) {
            if (challenge)
                LevelUp_Challenge_Action();
            else
                LevelUp_Quiz_Action();
        } else {
            EffectSound::PlayGameSound(EventSound::TimeUp);
            const std::string_view key =
                challenge ? PrefKey::ChallengeModeLevel : PrefKey::QuizModeLevel;
            const int level = challenge ? game->Challenge_Level() : game->Quiz_Level();
            // The comparison is strict, so reaching the stored level again is no record. With 3
            // stored and a level of 5, newRecord is true, the popup receives 6 and 5 is stored;
            // the next run that ends at 5 gets the plain finish sound and leaves the preference
            // alone.
            const bool newRecord = level > GetPref(GetEngine(), key, 0);
            EffectSound::PlayGameSound(newRecord ? EventSound::Cleared : EventSound::Finished);
            if (screens)
                screens->PopupOpenChallenge(challenge ? Popup::ChallengeResult : Popup::QuizResult,
                                            level + 1, newRecord);
            if (newRecord) SetPref(GetEngine(), key, level);
        }
    } else if (m == ModeName::Tutorial) {
        EffectSound::PlayGameSound(EventSound::Finished);
        if (screens) screens->PopupOpen(Popup::TutorialComplete);
        HideHand();
    } else if (game->IsDailyMode()) {
        // The day is done: its calendar shows it solved, with the time and the way to share it.
        EffectSound::PlayGameSound(4);
        if (screens) screens->PopupOpen(Popup::Calendar);
    } else {
        EffectSound::PlayGameSound(EventSound::Cleared);
        if (screens) screens->PopupOpen(Popup::ClassicComplete);
        game->GamePlayOpenReview();
    }

    // The mode caption of the top bar names the levelled modes.
    if (Element* caption = FindDescendant(GetElement(), "UIScreenGame_Challenge_Mode"))
        caption->SetActive(m == ModeName::Challenge);
    if (Element* caption = FindDescendant(GetElement(), "UIScreenGame_Quiz_Mode"))
        caption->SetActive(m == ModeName::Quiz);

    // The skip button stands in for the pause button during the Tutorial.
    if (Element* skip = GetElement().FindChild("Btn_Skip"))
        skip->SetActive(m == ModeName::Tutorial && s != BoardState::Completed);

    // 3. Every Challenge and Quiz board starts with the countdown.
    if (s == BoardState::BoardActive && levelled) ReadyPlay();
}

void UIGameScreen::CompleteCloseLoading() {
    if (Element* loading = loadingObject.Get()) loading->SetActive(false);
}

// Stops a countdown still running before touching its elements, since a later step of it could
// otherwise hide the overlay again. Afterwards "Text_Ready" is visible at 0.8 of its size,
// "Text_Go" is scaled to zero and the overlay is opaque and active, which is the state
// Ready_Action starts from.
void UIGameScreen::ResetReadyPop() {
    Element* ready = popup_Ready.Get();
    if (!ready) return;
    readySequence.Kill();
    if (Element* t = ready->FindChild("Text_Ready")) {
        t->SetActive(true);
        t->SetLocalScale({0.8f, 0.8f, 0.8f});
    }
    if (Element* t = ready->FindChild("Text_Go")) t->SetLocalScale({0, 0, 0});
    GroupOf(ready)->alpha = 1;
    ready->SetActive(true);
}

// --- Sequences ------------------------------------------------------------------------------

void UIGameScreen::ReadyPlay() {
    Ready_Action();
}

// Runs for 2.1 seconds: "Text_Ready" grows for 1.5, "Text_Go" bounces in for 0.4, the overlay
// fades for 0.2, and then play begins. The game is paused from the first step to the last. Without
// an overlay it returns before the sequence exists, so the game is neither paused nor released
// here and the PlayBegins sound is not started.
void UIGameScreen::Ready_Action() {
    Element* ready = popup_Ready.Get();
    if (!ready) return;
    readySequence.Kill();
    TweenRunner& tweens = Tweens(GetEngine());
    // The callbacks run later, when the overlay may be gone, so they capture a weak reference by
    // value and resolve it anew at each step.
    WeakRef<Element> overlay = popup_Ready;
    Sequence& seq = tweens.CreateSequence(*this);
    // The tweens are started inside callbacks and are not themselves part of the sequence, so the
    // sequence does not wait for them. Each AppendInterval repeats the length of the tween before
    // it; change the two together, or the next step cuts the animation short or leaves a gap.
    seq.AppendCallback([this, overlay] {
           if (WordSearchController* game = WordSearchController::TryInstance())
               game->SetIsPause(true);
           if (Element* o = overlay.Get())
               if (Element* t = o->FindChild("Text_Ready"))
                   Tweens(GetEngine()).Scale(*t, 1.0f, 1.5f).SetEase(Ease::Linear).KillOthers();
       })
        .AppendInterval(1.5f)
        .AppendCallback([this, overlay] {
            Element* o = overlay.Get();
            if (!o) return;
            if (Element* t = o->FindChild("Text_Ready")) t->SetActive(false);
            EffectSound::PlayGameSound(EventSound::Go);
            if (Element* t = o->FindChild("Text_Go"))
                Tweens(GetEngine()).Scale(*t, 1.0f, 0.4f).SetEase(Ease::OutBounce).KillOthers();
        })
        .AppendInterval(0.4f)
        .AppendCallback([this, overlay] {
            if (Element* o = overlay.Get())
                Tweens(GetEngine()).Fade(*GroupOf(o), 0, 0.2f).KillOthers();
        })
        .AppendInterval(0.2f)
        .AppendCallback([overlay] {
            // Hiding the overlay, lifting the pause and starting the sound are independent of each
            // other, so the game is released even if the overlay has disappeared during the
            // countdown.
            if (Element* o = overlay.Get()) o->SetActive(false);
            if (WordSearchController* game = WordSearchController::TryInstance())
                game->SetIsPause(false);
            if (EffectSound_ing* ing = EffectSound_ing::TryInstance())
                ing->GameSound(InPlaySound::PlayBegins);
        });
    // The handle is kept so that ResetReadyPop or a second Ready_Action can stop this countdown.
    readySequence = seq;
}

void UIGameScreen::LevelUp_Challenge_Action() {
    LevelUpAction(true);
}
void UIGameScreen::LevelUp_Quiz_Action() {
    LevelUpAction(false);
}

// Runs for 2 seconds: the banner fades in over 0.5 and stays until 1.5, then fades out over
// another 0.5 while the next level is already being started. The pause set in the first step is
// not lifted in this sequence; the last step of the next board's countdown does that.
void UIGameScreen::LevelUpAction(bool challenge) {
    levelUpSequence.Kill();
    WeakRef<Element> banner = popup_levelup;
    Sequence& seq = Tweens(GetEngine()).CreateSequence(*this);
    seq.AppendCallback([this, banner] {
           if (WordSearchController* game = WordSearchController::TryInstance())
               game->SetIsPause(true);
           EffectSound::PlayGameSound(EventSound::LevelUp);
           Element* b = banner.Get();
           // Leaves only this step. The sequence goes on without a banner and still starts the
           // next game.
           if (!b) return;
           b->SetActive(false);
           CanvasGroup* g = GroupOf(b);
           // The alpha is cleared while the banner is switched off, so it cannot appear at its old
           // opacity before the fade begins.
           g->alpha = 0;
           b->SetActive(true);
           Tweens(GetEngine()).Fade(*g, 1, 0.5f).KillOthers();
       })
        .AppendInterval(1.5f)
        .AppendCallback([this, banner, challenge] {
            if (Element* b = banner.Get())
                Tweens(GetEngine()).Fade(*GroupOf(b), 0, 0.5f).KillOthers();
            // Starting the next game leads back into UpdateUI, which may stop the countdown but
            // does not touch levelUpSequence while the board is being made, so the step that hides
            // the banner still runs.
            if (WordSearchController* game = WordSearchController::TryInstance()) {
                if (challenge)
                    game->Challenge_Next_Game();
                else
                    game->Quiz_Next_Game();
            }
        })
        .AppendInterval(0.5f)
        .AppendCallback([banner] {
            if (Element* b = banner.Get()) b->SetActive(false);
        });
    levelUpSequence = seq;
}

// --- Buttons --------------------------------------------------------------------------------

void UIGameScreen::ShowInterstitialUnlessTutorial() {
    WordSearchController* game = WordSearchController::TryInstance();
    if (game && ActiveModeName(*game) == ModeName::Tutorial) return;
    if (AdMob* ads = AdMob::TryInstance()) ads->show_InterstitialAd();
}

void UIGameScreen::OnNewGameButtonClicked(int pop_num) {
    WordSearchController* game = WordSearchController::TryInstance();
    if (!game) return;
    // The mode is read once, before the popup closes and a new game begins, and decides which kind
    // of game follows. Challenge and Quiz start over at once; for the other modes a play is
    // counted and the slot popup opens, and no board is started here.
    const std::string m = ActiveModeName(*game);
    ShowInterstitialUnlessTutorial();
    if (UIScreenController* screens = UIScreenController::TryInstance())
        screens->PopupClose(pop_num);
    if (m == ModeName::Challenge) {
        game->Challenge_New_Game();
    } else if (m == ModeName::Quiz) {
        game->Quiz_New_Game();
    } else {
        game->GamePlayCounter();
        if (Element* slot = popup_Slot.Get())
            if (auto* pop = slot->GetComponent<PopSlot>()) pop->PopOpen();
    }
}

void UIGameScreen::OnMainMenuButtonClicked(int pop_num) {
    ShowInterstitialUnlessTutorial();
    if (UIScreenController* screens = UIScreenController::TryInstance()) {
        screens->PopupClose(pop_num);
        screens->MoveScreen(Screen::Game, Screen::Main);
    }
}

// Works only for a Classic board with a known difficulty and category. The setters take list
// positions while the active board offers the entries themselves, so the positions are looked up
// by name first. All checks come before the ad and the closing of the popup, so a failed lookup
// changes nothing on screen.
void UIGameScreen::OnSameAgainButtonClicked(int pop_num) {
    WordSearchController* game = WordSearchController::TryInstance();
    if (!game || ActiveModeName(*game) != ModeName::Classic || !game->ActiveDifficulty() ||
        !game->ActiveCategory())
        return;
    const auto& difficulties = game->DifficultyInfos();
    const auto& categories = game->CategoryInfos();
    int difficulty = -1, category = -1;
    for (size_t i = 0; i < difficulties.size(); ++i)
        if (difficulties[i].difficultyName == game->ActiveDifficulty()->difficultyName)
            difficulty = static_cast<int>(i);
    for (size_t i = 0; i < categories.size(); ++i)
        if (categories[i].categoryName_ENG == game->ActiveCategory()->categoryName_ENG)
            category = static_cast<int>(i);
    if (difficulty < 0 || category < 0) return;
    ShowInterstitialUnlessTutorial();
    if (UIScreenController* screens = UIScreenController::TryInstance())
        screens->PopupClose(pop_num);
    // StartGame takes no arguments, so mode, difficulty and category must all be selected before
    // it is called.
    game->SetSelectedMode(ModeChoice::Classic);
    game->SetSelectedDifficulty(difficulty);
    game->SelectedCategorys(category);
    game->StartGame();
}

// Leaves for the main screen without an ad. The hand is hidden first, so it does not stay visible
// on the board area for the next game.
void UIGameScreen::OnClicked_Skip() {
    HideHand();
    if (UIScreenController* screens = UIScreenController::TryInstance())
        screens->MoveScreen(Screen::Game, Screen::Main);
}

void UIGameScreen::OnClick_Pause() {
    if (UIScreenController* screens = UIScreenController::TryInstance())
        screens->PopupOpen(Popup::Pause);
}

// Used when the Tutorial is finished and when it is skipped. The hand is found by name at each
// call, so nothing has to be kept in step if it moves within the board area.
void UIGameScreen::HideHand() {
    if (Element* hand = FindDescendant(GetElement(), "Hand")) hand->SetActive(false);
}

// --- Authored -------------------------------------------------------------------------------

void UIGameScreen::Fields(Archive& ar) {
    UIScreen::Fields(ar);
    Field(ar, "loadingObject", loadingObject);
    Field(ar, "popup_levelup", popup_levelup);
    Field(ar, "popup_Ready", popup_Ready);
    Field(ar, "popup_Slot", popup_Slot);
    Field(ar, "Wordlist_OBJ", Wordlist_OBJ);
}

// What the screen finds by name while it plays, checked when the scene loads.
void UIGameScreen::ExpectedChildren(ChildList& children) const {
    // Below lists the names that are looked up with FindChild, Inside those found by
    // FindDescendant at any depth. A new lookup by name in this class needs its entry here too, or
    // a renamed element is noticed only during play.
    children.Below(&GetElement(), "Btn_Skip")
        .Inside(&GetElement(), "Hand")
        .Inside(&GetElement(), "UIScreenGame_Challenge_Mode")
        .Inside(&GetElement(), "UIScreenGame_Quiz_Mode");
    children.Below(popup_Ready.Get(), "Text_Ready").Below(popup_Ready.Get(), "Text_Go");
}

// The two kinds of signature matter: the handlers with an int receive the number of the popup
// their button sits on and pass it to PopupClose.
void UIGameScreen::Handlers(HandlerList& handlers) {
    handlers.Add("OnClick_Pause", std::function<void()>([this] { OnClick_Pause(); }));
    handlers.Add("OnNewGameButtonClicked",
                 std::function<void(int)>([this](int n) { OnNewGameButtonClicked(n); }));
    handlers.Add("OnMainMenuButtonClicked",
                 std::function<void(int)>([this](int n) { OnMainMenuButtonClicked(n); }));
    handlers.Add("OnSameAgainButtonClicked",
                 std::function<void(int)>([this](int n) { OnSameAgainButtonClicked(n); }));
    handlers.Add("OnClicked_Skip", std::function<void()>([this] { OnClicked_Skip(); }));
}

}  // namespace lexora
