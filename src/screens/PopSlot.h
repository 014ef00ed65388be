// The quick-start popup: draws a random difficulty and category, spins two reels of names through
// a masked window until the drawn pair stands in it, then starts a Classic game with that pair.
//
// Two entry forms: from the main screen (moves to the game screen when the reels stop) and from a
// finished Classic game (starts the next board in place). It opens and closes itself; the screen
// controller never does.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/core/Component.h"
#include "platform/engine/tween/TweenHandle.h"

namespace lexora {

class CanvasGroup;

class PopSlot final : public Component {
  public:
    static constexpr std::string_view kTypeName = "PopSlot";
    static constexpr int kReelLabels = 27;
    // Where both reels come to rest: the second label then stands in the window.
    static constexpr float kReelStopY = -1420;

    // The two reels, each moved vertically as a whole.
    WeakRef<Element> LevelBox;
    WeakRef<Element> CategoryBox;
    // Template of one reel label (an element with a Text).
    WeakRef<Element> Label;

    // Reel texts per language, 27 entries each (filled by init).
    std::vector<std::string> Level_name_ENG, Level_name_KOR, Level_name_JPN;
    std::vector<std::string> cate_name_ENG, cate_name_KOR, cate_name_JPN;
    // The label copies of each reel, top to bottom.
    std::vector<WeakRef<Element>> Level_obj;
    std::vector<WeakRef<Element>> Cate_obj;
    // Logical fonts of the reel labels: English and Korean, Japanese; authored.
    std::string font_other = "bold";
    std::string font_jpn = "japanese_bold";

    // Once, from the game controller when it is created: fills the reels.
    void init();
    // Relabels both reels for language `index`.
    void Change_Language(int index);

    // The main-screen form (Quick start) and the game-screen form (new game after a Classic win).
    void MainPopOpen();
    void PopOpen();

    // The steps of a draw.
    void select_random_data();
    void SlotStart();
    void MainSlotStart();
    void slot_start_event();
    void PopClose();
    void MainPopClose();
    void Complete_PopClose();
    void Complete_MainPopClose();

    // A draw is running (from opening until the popup has faded out).
    bool IsRunning() const { return running; }

    void Fields(Archive& ar) override;
    void Handlers(HandlerList& h) override;

  private:
    // Fades in and draws; `mainForm` picks what happens when the reels stop.
    void Open(bool mainForm);
    void StartReels(bool mainForm);
    void FadeOutThen(void (PopSlot::*complete)());
    // StartCategory with the drawn category.
    void StartDrawnGame();
    CanvasGroup* Group() const;
    static void SetLabelText(const WeakRef<Element>& label, std::string text,
                             const std::string* font = nullptr);

    bool running = false;
    bool drawn = false;  // this draw selected a difficulty and a category
    TweenHandle fade;
};

}  // namespace lexora
