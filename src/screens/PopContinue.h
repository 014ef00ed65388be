// Popup 0, "continue last game?": at start, when a Classic or Daily board was left unfinished
// (and the first start's Tutorial is behind the player), it names the board's category and level
// and asks. Yes puts that exact board back on the game screen; No lets it go. It sits on the
// popups' parent, which is always there, and fills "Pop_Continue/InBox/Value_Theme" and
// "Value_Level".
#pragma once

#include <string_view>

#include "platform/engine/core/Component.h"

namespace lexora {

class PopContinue final : public Component {
  public:
    static constexpr std::string_view kTypeName = "PopContinue";
    // After the screens have settled, as the first start's Tutorial waits too.
    static constexpr float kOfferDelaySeconds = 0.5f;

    void OnClick_Yes();
    void OnClick_No();

    void Start() override;
    void Handlers(HandlerList& h) override;

  private:
    void Offer();
};

}  // namespace lexora
