// Index:
//   start-up and lookups
//   cross-over (MoveScreen) and slide (Show and its steps)
//   popups (open, close, result popups)
//   back key
#include "screens/UIScreenController.h"

#include <functional>

#include <cmath>

#include <algorithm>

#include "game/GameNumbers.h"
#include "game/WordSearchController.h"
#include "platform/engine/core/Element.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/tween/TweenRunner.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "platform/engine/ui/DisplaySettings.h"
#include "platform/engine/ui/Text.h"
#include "screens/UIScreen.h"
#include "services/EffectSound.h"
#include "services/EffectSound_ing.h"

namespace lexora {

namespace {

// Fades need a group; a screen or popup authored without one gets one rather than no fade.
CanvasGroup& GroupOf(Element& element) {
    if (auto* g = element.GetComponent<CanvasGroup>()) return *g;
    return element.AddComponent<CanvasGroup>();
}

// Popups that pause the game. Both use the game controller's single pause state, so while one of
// them holds it PopupOpen refuses the other.
bool IsPauseKind(int index) {
    return index == Popup::Pause || index == Popup::NoHints;
}

}  // namespace

// --- Start-up and lookups -------------------------------------------------------------------

void UIScreenController::Start() {
    // Sized before the screens initialize: ValidPopup rejects an index beyond the end of the
    // flags, so a popup opened from an Initialize would otherwise be ignored.
    pop_flag.assign(UiPopups.size(), false);
    for (size_t i = 0; i < uiScreens.size(); ++i) {
        UIScreen* screen = uiScreens[i].Get();
        if (!screen) continue;
        screen->Initialize();
        // An Initialize that already switched to its screen (the first-start Tutorial) keeps it.
        if (screen == currentUIScreen.Get()) continue;
        screen->GetElement().SetActive(false);
    }
    // Only activates the screen. currentUIScreen is not touched here and keeps whatever value it
    // had after the loop.
    if (UIScreen* main = ScreenAt(0)) main->GetElement().SetActive(true);
}

std::string UIScreenController::CurrentScreenId() const {
    const UIScreen* s = currentUIScreen.Get();
    return s ? s->id : std::string();
}

// A popup still counts as open during its closing fade, since the flag is cleared in
// PopupCloseComplete. An index out of range is simply not open.
bool UIScreenController::IsPopupOpen(int index) const {
    return index >= 0 && static_cast<size_t>(index) < pop_flag.size() && pop_flag[index];
}

// The result is in index order, which says nothing about which popup is drawn on top.
std::vector<int> UIScreenController::OpenPopups() const {
    std::vector<int> open;
    for (size_t i = 0; i < pop_flag.size(); ++i) {
        // The slot popup opens and closes itself, without a flag: it is open while on show.
        const Element* e = i < UiPopups.size() ? UiPopups[i].Get() : nullptr;
        const bool selfManaged = static_cast<int>(i) == Popup::Slot && e && e->ActiveInHierarchy();
        if (pop_flag[i] || selfManaged) open.push_back(static_cast<int>(i));
    }
    return open;
}

// Null covers both an index out of range and a screen that no longer exists.
UIScreen* UIScreenController::ScreenAt(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= uiScreens.size()) return nullptr;
    return uiScreens[index].Get();
}

// The open and close steps call this before they index pop_flag and dereference the popup, so all
// three conditions are needed.
bool UIScreenController::ValidPopup(int index) const {
    return index >= 0 && static_cast<size_t>(index) < UiPopups.size() &&
           static_cast<size_t>(index) < pop_flag.size() && UiPopups[index].Get();
}

// If two screens share an id, the first in the list wins.
UIScreen* UIScreenController::GetScreenInfo(const std::string& id) const {
    for (const auto& ref : uiScreens)
        if (UIScreen* s = ref.Get(); s && s->id == id) return s;
    Log::Error("[UIScreenController] No UIScreen exists with the id " + id);
    return nullptr;
}

Element* UIScreenController::returnOBJ(int index) const {
    UIScreen* s = ScreenAt(index);
    return s ? &s->GetElement() : nullptr;
}

Element* UIScreenController::returnPopOBJ(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= UiPopups.size()) return nullptr;
    return UiPopups[index].Get();
}

// --- Cross-over -----------------------------------------------------------------------------

void UIScreenController::MoveScreen(int hide, int show) {
    UIScreen* from = ScreenAt(hide);
    UIScreen* to = ScreenAt(show);
    // Checked before anything is hidden, so a wrong target leaves the old screen in view. A
    // missing old screen is no error: the new one then just fades in.
    if (!to) {
        Log::Error("[UIScreenController] No UIScreen at index " + std::to_string(show));
        return;
    }
    // The exit popup asked about the game it was opened over; it does not follow to the next
    // screen.
    if (from && from != to && from->id == GameScreenId) PopupClose(Popup::Exit);
    if (show == Screen::Main) EffectSound::PlaySystemSound(UiSound::MainScreen);
    TweenRunner& tweens = Tweens(GetEngine());

    // Reduced motion: the cross-over is the fade alone, at the same times.
    const float zoom = tweens.MotionReduced() ? 1.0f : 1.2f;
    // Moving from a screen to itself skips this half; otherwise the same element would be faded
    // out and in at once and then be a candidate for hiding.
    if (from && from != to) {
        Element& e = from->GetElement();
        tweens.Scale(e, zoom, 0.5f).KillOthers().BindTo(*this);
        tweens.Fade(GroupOf(e), 0, 0.5f).KillOthers().BindTo(*this).OnComplete([this, hide] {
            Complete_Back(hide);
        });
    }

    Element& e = to->GetElement();
    e.SetLocalScale({zoom, zoom, zoom});
    CanvasGroup& group = GroupOf(e);
    // Transparent before it is activated, so the screen can't flash at full strength ahead of its
    // delayed fade. It shrinks from 1.2 to 1 and is done at 0.6 seconds, 0.1 after the old screen
    // has gone.
    group.alpha = 0;
    e.SetActive(true);
    tweens.Scale(e, 1.0f, 0.5f).SetDelay(0.1f).KillOthers().BindTo(*this);
    tweens.Fade(group, 1, 0.5f).SetDelay(0.1f).KillOthers().BindTo(*this);

    // Set now and not when the fades end, because Complete_Back compares against it half a second
    // later to decide whether the old screen may be hidden.
    currentUIScreen = WeakRef<UIScreen>(to, to->Life());
}

void UIScreenController::Complete_Back(int index) {
    UIScreen* s = ScreenAt(index);
    // A quick way back may have made it the current screen again before this fade ended.
    if (!s || s == currentUIScreen.Get()) return;
    s->GetElement().SetActive(false);
}

// --- Slide ----------------------------------------------------------------------------------

void UIScreenController::Show(const std::string& id, bool back, bool animate, bool overlay,
                              OnTweenFinished onTweenFinished, const std::string& data) {
    // A request made during a slide is dropped, not queued.
    if (isAnimating) return;
    UIScreen* screen = GetScreenInfo(id);
    if (!screen) return;
    UIScreen* current = currentUIScreen.Get();
    // Stays empty when there was no current screen, so listeners can tell a first showing from a
    // switch.
    std::optional<std::string> fromId;
    if (current) fromId = current->id;
    if (current && current != screen && current->id == GameScreenId) PopupClose(Popup::Exit);

    ShowUIScreen(*screen, animate, back, std::move(onTweenFinished), data);
    // An overlay leaves the current screen where it is. The outgoing slide gets no callback, as
    // the end of the incoming one alone releases isAnimating.
    if (!overlay) HideUIScreen(current, animate, back, {});
    // At this point currentUIScreen still holds the old screen; the new one is recorded after the
    // call.
    onSwitchingScreens.Raise(fromId, id, overlay);
    currentUIScreen = WeakRef<UIScreen>(screen, screen->Life());
}

void UIScreenController::ShowUIScreen(UIScreen& screen, bool animate, bool back,
                                      OnTweenFinished onTweenFinished, const std::string& data) {
    screen.OnShowing(data);
    const float w = screen.RectT().Size().x;
    const float W = GetEngine().MainCamera().VisibleWorldWidth();
    // Gives the side the screen enters from. With a width of 1080, going forward brings it from
    // 1080 to 0 while HideUIScreen sends the old one from 0 to -1080; going back mirrors both.
    const float s = back ? -1.0f : 1.0f;
    // Without animation TransitionUIScreen never runs the finish callback, so setting this to true
    // regardless would block every later Show.
    isAnimating = animate;
    // The callback may run after this controller is gone, so it holds a weak reference. The
    // caller's own callback is run either way.
    WeakRef<UIScreenController> self(this, Life());
    TransitionUIScreen(screen, s * w, 0, s * W, 0, animate,
                       [self, done = std::move(onTweenFinished)](Element& e) {
                           if (UIScreenController* c = self.Get()) c->isAnimating = false;
                           if (done) done(e);
                       });
}

void UIScreenController::HideUIScreen(UIScreen* screen, bool animate, bool back,
                                      OnTweenFinished onTweenFinished) {
    if (!screen) return;
    const float w = screen->RectT().Size().x;
    const float W = GetEngine().MainCamera().VisibleWorldWidth();
    const float s = back ? 1.0f : -1.0f;
    TransitionUIScreen(*screen, 0, s * w, 0, s * W, animate, std::move(onTweenFinished));
}

void UIScreenController::TransitionUIScreen(UIScreen& screen, float fromX, float toX,
                                            float worldFromX, float worldToX, bool animate,
                                            OnTweenFinished onTweenFinished) {
    Element& e = screen.RectT();
    Vector2 p = e.AnchoredPosition();
    // The slide begins from the given place wherever the screen was left before; only x changes,
    // and y is kept.
    e.SetAnchoredPosition({fromX, p.y});
    if (animate) {
        Tween& t = Tween::PositionX(e, TweenStyle::EaseOut, fromX, toX, animationSpeed, false,
                                    LoopType::None);
        t.SetUseRectTransform(true);
        if (onTweenFinished) t.SetFinishCallback(std::move(onTweenFinished));
    } else {
        e.SetAnchoredPosition({toX, p.y});
    }
    // These objects are not part of the layout, so they travel the camera's visible width in world
    // units instead of the screen's own width. Their tweens carry no callback; the screen's tween
    // alone reports the end.
    for (const auto& ref : screen.worldObjects) {
        Element* w = ref.Get();
        if (!w) continue;
        Vector2 wp = w->WorldPosition();
        w->SetWorldPosition({worldFromX, wp.y});
        if (animate) {
            Tween::PositionX(*w, TweenStyle::EaseOut, worldFromX, worldToX, animationSpeed, false,
                             LoopType::None);
        } else {
            w->SetWorldPosition({worldToX, wp.y});
        }
    }
}

// --- Popups ---------------------------------------------------------------------------------

void UIScreenController::PopupOpen(int index) {
    // The flag also stays set during a closing fade, so a popup can't be reopened until that fade
    // has completed.
    if (!ValidPopup(index) || pop_flag[index]) return;
    WordSearchController* game = WordSearchController::TryInstance();
    if (index == Popup::Settings && game && game->IsSetting()) return;
    if (IsPauseKind(index) && game && game->IsPause()) return;

    // Set before the fade starts, so a second press during the fade-in is ignored. The game states
    // set below are undone in PopupCloseComplete.
    pop_flag[index] = true;
    if (index == Popup::Settings && game) game->SetIsSetting(true);
    if (index == Popup::Exit && game) game->SetIsExitOpen(true);
    if (IsPauseKind(index)) {
        if (EffectSound_ing* ing = EffectSound_ing::TryInstance()) ing->SoundPause();
        if (game) game->SetIsPause(true);
    }

    Element& e = *UiPopups[index].Get();
    // Repeated at each opening, so a changed text scale takes effect the next time the popup is
    // shown.
    SizeBodyText(e);
    CanvasGroup& group = GroupOf(e);
    group.alpha = 0;
    e.SetActive(true);
    // The newest popup draws over the others.
    e.SetAsLastSibling();
    Tweens(GetEngine()).Fade(group, 1, 0.3f).KillOthers().BindTo(*this);
}

void UIScreenController::SizeBodyText(Element& popup) {
    // The popup's own words (titles, questions, labels, the help), not its buttons' labels, which
    // have a button's room only; each from its authored size, so sizing again never grows twice.
    const DisplaySettings* display = GetEngine().Service<DisplaySettings>();
    const float k = display ? display->TextScale() : 1;
    Element* inBox = popup.FindChild("InBox");
    if (!inBox) return;
    std::function<void(Element&)> visit = [&](Element& e) {
        // Returning here leaves out the button and everything below it.
        if (e.GetComponent<Button>()) return;
        if (Text* t = e.GetComponent<Text>()) {
            auto at = std::find_if(bodyTextSizes.begin(), bodyTextSizes.end(),
                                   [t](const auto& entry) { return entry.first.Get() == t; });
            if (at == bodyTextSizes.end()) {
                // The size is recorded the first time a text is met, before any scaling. A text of
                // 25 at a scale of 1.5 becomes 37.5, rounded to 38; the next opening starts from
                // 25 again.
                bodyTextSizes.emplace_back(WeakRef<Text>(t, t->Life()), t->fontSize);
                at = bodyTextSizes.end() - 1;
            }
            t->fontSize =
                static_cast<std::int32_t>(std::lround(static_cast<float>(at->second) * k));
        }
        for (size_t i = 0; i < e.ChildCount(); ++i) visit(*e.Child(i));
    };
    visit(*inBox);
}

// Only starts the fade. The flag, the pause and the other game states last until
// PopupCloseComplete runs, 0.2 seconds later, and BackKey_PopClose relies on that delay.
void UIScreenController::PopupClose(int index) {
    if (!ValidPopup(index) || !pop_flag[index]) return;
    WordSearchController* game = WordSearchController::TryInstance();
    if (index == Popup::Settings && game && !game->IsSetting()) return;
    if (IsPauseKind(index) && game && !game->IsPause()) return;
    Element& e = *UiPopups[index].Get();
    if (!e.ActiveInHierarchy()) return;
    Tweens(GetEngine())
        .Fade(GroupOf(e), 0, 0.2f)
        .KillOthers()
        .BindTo(*this)
        .OnComplete([this, index] { PopupCloseComplete(index); });
}

void UIScreenController::PopupCloseComplete(int index) {
    // Checked again because the popup may have gone away during the fade.
    if (!ValidPopup(index)) return;
    pop_flag[index] = false;
    UiPopups[index].Get()->SetActive(false);
    WordSearchController* game = WordSearchController::TryInstance();
    if (index == Popup::Settings && game) game->SetIsSetting(false);
    if (index == Popup::Exit && game) game->SetIsExitOpen(false);
    if (IsPauseKind(index)) {
        // The game leaves its pause before the sound resumes, the reverse of the order in
        // PopupOpen.
        if (game) game->SetIsPause(false);
        if (EffectSound_ing* ing = EffectSound_ing::TryInstance()) ing->SoundUnPause();
    }
}

void UIScreenController::PopupOpenChallenge(int index, int level, bool new_record) {
    Element* popup = returnPopOBJ(index);
    Element* inBox = popup ? popup->FindChild("InBox") : nullptr;
    // Without "InBox" there is nowhere to put the result, so the popup is not opened. The single
    // children inside it are optional and are skipped if absent.
    if (!inBox) {
        Log::Error("[UIScreenController] Result popup " + std::to_string(index) +
                   " has no child InBox");
        return;
    }
    auto setText = [inBox](const char* child, std::string text) {
        if (Element* e = inBox->FindChild(child))
            if (auto* t = e->GetComponent<Text>()) t->SetText(std::move(text));
    };
    setText("Title_Level", "Lv." + std::to_string(level));
    Element* happy = inBox->FindChild("ChallengeFace");
    Element* sad = inBox->FindChild("ChallengeFace_Sad");
    // The popup is reused, so both faces are hidden first; otherwise the face of the previous
    // result could stay beside the new one.
    if (happy) happy->SetActive(false);
    if (sad) sad->SetActive(false);
    if (new_record) {
        if (happy) happy->SetActive(true);
        setText("Title_Gameover", "NEW RECORD!");
    } else {
        if (sad) sad->SetActive(true);
        setText("Title_Gameover", "GAME OVER!");
    }
    // Opened after the words and the face are set, so it never fades in with the last result.
    PopupOpen(index);
    if (WordSearchController* game = WordSearchController::TryInstance())
        game->GamePlayOpenReview();
}

// --- Back key -------------------------------------------------------------------------------

void UIScreenController::BackKey_PopClose() {
    // These three are tested ahead of the loop because they can lie over another open popup, and
    // the loop would take whichever has the lowest index. Each returns, so one press closes one
    // popup.
    if (IsPopupOpen(Popup::Review)) {
        EffectSound::PlaySystemSound(UiSound::Close);
        PopupClose(Popup::Review);
        return;
    }
    if (IsPopupOpen(Popup::Help)) {
        EffectSound::PlaySystemSound(UiSound::Close);
        PopupClose(Popup::Help);
        return;
    }
    // Over the settings popup too: the back key closes it first, as it does the help.
    if (IsPopupOpen(Popup::Display)) {
        EffectSound::PlaySystemSound(UiSound::Close);
        PopupClose(Popup::Display);
        return;
    }
    bool closed = false;
    for (int i = 0; static_cast<size_t>(i) < pop_flag.size(); ++i) {
        // The back key does not close the popups in this index range, and they don't count as
        // closed below.
        if (i >= Popup::ClassicComplete && i <= Popup::Slot) continue;
        if (!pop_flag[i]) continue;
        EffectSound::PlaySystemSound(UiSound::Close);
        PopupClose(i);
        closed = true;
        break;
    }
    WordSearchController* game = WordSearchController::TryInstance();
    // Read after the close on purpose: PopupClose has only begun its fade, so a pause popup just
    // closed still counts as paused and isn't opened again by the same press.
    const bool paused = game && game->IsPause();
    if (CurrentScreenId() == GameScreenId && !paused) {
        EffectSound::PlaySystemSound(UiSound::Open);
        PopupOpen(Popup::Pause);
    } else if (!closed) {
        EffectSound::PlaySystemSound(UiSound::Open);
        PopupOpen(Popup::Exit);
    }
}

// --- Authored -------------------------------------------------------------------------------

void UIScreenController::Fields(Archive& ar) {
    Field(ar, "animationSpeed", animationSpeed);
    // The order of both lists matters: the Screen and Popup numbers used throughout are indexes
    // into them, and Start activates the screen at index 0.
    Field(ar, "uiScreens", uiScreens);
    Field(ar, "UiPopups", UiPopups);
}

void UIScreenController::Handlers(HandlerList& handlers) {
    handlers.Add("PopupOpen", std::function<void(int)>([this](int i) { PopupOpen(i); }));
    handlers.Add("PopupClose", std::function<void(int)>([this](int i) { PopupClose(i); }));
    handlers.Add("BackKey_PopClose", std::function<void()>([this] { BackKey_PopClose(); }));
}

}  // namespace lexora
