// The screens' side of the controller's views: each call reaches its screen, popup or service
// only when the scene has it, so a scene without some area still runs. It holds nothing, so one
// serves any number of engines.
#pragma once

#include "game/GameViews.h"

namespace lexora {

class ScreenViews final : public GameViews {
  public:
    void Initialize(WordSearchController& game) override;
    void Start(WordSearchController& game) override;
    void ShowBanner() override;
    void BackKey() override;
    bool OnGameScreen() const override;
    void OptionLevel(WordSearchController& game, int index) override;
    void OpenSlot(WordSearchController& game) override;
    void Language(WordSearchController& game, std::int32_t index) override;
    void PlayGameSound(int num) override;
    void PlaySystemSound(int num) override;
    void OpenPopup(int index) override;
    void MoveScreen(int hide, int show) override;
    bool InterstitialsEnabled() const override;
    bool ShowInterstitial(std::function<void()> onClosed) override;
};

}  // namespace lexora
