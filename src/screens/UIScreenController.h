// Owns the three screens and the numbered popups over them.
//
//   Screens   MoveScreen (zoom-and-fade cross-over, all game navigation), Show (sideways slide,
//             only the top bar's way back to the main screen) and its steps.
//   Popups    PopupOpen / PopupClose / PopupCloseComplete with one open flag per popup; the
//             settings popup (1) holds the controller's IsSetting, pause (2) and out-of-hints (10)
//             hold IsPause and the in-play sound.
//   Back key  BackKey_PopClose: closes the popup on top or opens pause / exit.
//
// Screens: 0 main, 1 option, 2 game. Popups: 1 settings, 2 pause, 3 exit, 4 review request,
// 5 game complete, 6 Challenge result, 7 Quiz result, 8 tutorial complete, 9 quick-start slot,
// 10 out of hints, 11 help; 0 is never opened by code.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/SingletonComponent.h"
#include "platform/engine/core/Event.h"
#include "platform/engine/core/WeakRef.h"
#include "screens/Tween.h"

namespace lexora {

class Text;

class Element;
class UIScreen;

class UIScreenController final : public SingletonComponent<UIScreenController> {
  public:
    static constexpr std::string_view kTypeName = "UIScreenController";

    static constexpr std::string_view MainScreenId = "main";
    static constexpr std::string_view OptionScreenId = "option";
    static constexpr std::string_view GameScreenId = "game";

    // Popups are named by index in game/GameNumbers.h (Popup).

    // Authored: duration of the sideways slide, milliseconds.
    float animationSpeed = 0;
    // Authored: the screens by index (0 main, 1 option, 2 game).
    std::vector<WeakRef<UIScreen>> uiScreens;
    // Authored: the popups by index; each carries a CanvasGroup.
    std::vector<WeakRef<Element>> UiPopups;

    // The screen last switched to; none until the first switch.
    WeakRef<UIScreen> currentUIScreen;
    // A slide started by Show is running.
    bool isAnimating = false;
    // One per popup: open from PopupOpen until its close fade has finished.
    std::vector<bool> pop_flag;

    // Raised by Show: (from-screen id or none, to-screen id, overlay).
    using SwitchingScreens = Sink<std::optional<std::string>, std::string, bool>;
    SwitchingScreens OnSwitchingScreens() { return onSwitchingScreens.GetSink(); }

    float AnimationSpeed() const { return animationSpeed; }
    // The id of the current screen, "" before the first switch.
    std::string CurrentScreenId() const;
    // Whether popup `index` is open (false for an index out of range).
    bool IsPopupOpen(int index) const;
    // The indices of the open popups, ascending; the slot popup counts while it is on show.
    std::vector<int> OpenPopups() const;

    // --- Screens ---
    void MoveScreen(int hide, int show);
    void Show(const std::string& id, bool back, bool animate, bool overlay,
              OnTweenFinished onTweenFinished = {}, const std::string& data = {});
    void ShowUIScreen(UIScreen& screen, bool animate, bool back, OnTweenFinished onTweenFinished,
                      const std::string& data);
    void HideUIScreen(UIScreen* screen, bool animate, bool back, OnTweenFinished onTweenFinished);
    void TransitionUIScreen(UIScreen& screen, float fromX, float toX, float worldFromX,
                            float worldToX, bool animate, OnTweenFinished onTweenFinished);
    // The screen with that id, or null (logged).
    UIScreen* GetScreenInfo(const std::string& id) const;
    // End of a cross-over: deactivates screen `index`.
    void Complete_Back(int index);

    // --- Popups ---
    void PopupOpen(int index);
    void PopupClose(int index);
    void PopupCloseComplete(int index);
    // Fills a Challenge (6) or Quiz (7) result popup and opens it.
    void PopupOpenChallenge(int index, int level, bool new_record);

    // The device back key.
    void BackKey_PopClose();

    // The element of screen / popup `index`, or null.
    Element* returnOBJ(int index) const;
    Element* returnPopOBJ(int index) const;

    void Start() override;
    void Fields(Archive& ar) override;
    void Handlers(HandlerList& handlers) override;

  private:
    // Large text: the popup's own texts at the display's scale of their authored sizes.
    void SizeBodyText(Element& popup);
    std::vector<std::pair<WeakRef<Text>, std::int32_t>> bodyTextSizes;
    UIScreen* ScreenAt(int index) const;
    bool ValidPopup(int index) const;

    Signal<std::optional<std::string>, std::string, bool> onSwitchingScreens;
};

}  // namespace lexora
