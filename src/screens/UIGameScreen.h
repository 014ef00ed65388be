// The screen a puzzle is played on (screen 2, id "game"). Around the grid and the word list it
// shows the loading overlay while a board is generated, runs the ready-and-go countdown before
// Challenge and Quiz boards, plays the level-up banner between levels, opens the result popups
// when a board ends, and carries the pause, new-game, main-menu and tutorial-skip buttons.
#pragma once

#include <string>
#include <string_view>

#include "platform/engine/core/Event.h"
#include "platform/engine/core/WeakRef.h"
#include "platform/engine/tween/TweenHandle.h"
#include "screens/UIScreen.h"

namespace lexora {

class Element;

class UIGameScreen final : public UIScreen {
  public:
    static constexpr std::string_view kTypeName = "UIGameScreen";

    // Authored.
    WeakRef<Element> loadingObject;  // the loading overlay (CanvasGroup)
    WeakRef<Element> popup_levelup;  // the level-up banner (CanvasGroup)
    WeakRef<Element> popup_Ready;    // the countdown overlay (CanvasGroup), "Text_Ready", "Text_Go"
    WeakRef<Element> popup_Slot;     // the quick-start slot popup (PopSlot)
    WeakRef<Element> Wordlist_OBJ;   // the word list (WordList)

    void Initialize() override;
    void OnShowing(const std::string& /*data*/) override {}

    // After every change of the controller's board state.
    void UpdateUI();

    // --- Buttons ---
    void OnClick_Pause();
    // `pop_num`: the popup the button sits on.
    void OnNewGameButtonClicked(int pop_num);
    void OnMainMenuButtonClicked(int pop_num);
    // The Classic result's "Same again": a new board of the same difficulty and category at once.
    void OnSameAgainButtonClicked(int pop_num);
    void OnClicked_Skip();

    // --- Countdown and overlays ---
    void ReadyPlay();
    void ResetReadyPop();
    void CompleteCloseLoading();

    // The timed sequences between levels and before play.
    void LevelUp_Challenge_Action();
    void LevelUp_Quiz_Action();
    void Ready_Action();

    void Fields(Archive& ar) override;
    void Handlers(HandlerList& handlers) override;
    void ExpectedChildren(ChildList& children) const override;

  private:
    void LevelUpAction(bool challenge);
    void HideHand();
    void ShowInterstitialUnlessTutorial();

    Subscription boardStateChanged;
    TweenHandle readySequence;
    TweenHandle levelUpSequence;
    TweenHandle loadingFade;
};

}  // namespace lexora
