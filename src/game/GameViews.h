// The one way the game controller talks out: to the screens, the quick-start slot, the sound
// players and the ads. The screens implement it (ScreenViews) and the composition root sets it as
// the engine's GameViews service; the controller knows no screen or service class.
//
// The defaults here are the controller on its own (tests, a scene without screens): every call
// does nothing, no interstitial is shown and the board counts as on show.
#pragma once

#include <cstdint>
#include <functional>

namespace lexora {

class WordSearchController;

class GameViews {
  public:
    virtual ~GameViews() = default;

    // At the controller's creation: the quick-start slot popup gets ready.
    virtual void Initialize(WordSearchController&) {}
    // At the controller's start: the main screen shows the language's flag and both sound
    // players take the sound switch.
    virtual void Start(WordSearchController&) {}
    virtual void ShowBanner() {}
    // The device back key, released this frame.
    virtual void BackKey() {}
    // The game screen is the one on show.
    virtual bool OnGameScreen() const { return true; }
    // The option screen lights the difficulty buttons of level `index`.
    virtual void OptionLevel(WordSearchController&, int) {}
    // The quick-start slot popup opens.
    virtual void OpenSlot(WordSearchController&) {}
    // The option screen, the slot and every localised label take language `index`.
    virtual void Language(WordSearchController&, std::int32_t) {}
    virtual void PlayGameSound(int) {}
    virtual void PlaySystemSound(int) {}
    virtual void OpenPopup(int) {}
    virtual void MoveScreen(int, int) {}
    // Interstitial pacing: whether the ads are on, and showing one (true when it is now on
    // screen; `onClosed` runs when it closes).
    virtual bool InterstitialsEnabled() const { return false; }
    virtual bool ShowInterstitial(std::function<void()>) { return false; }
};

}  // namespace lexora
