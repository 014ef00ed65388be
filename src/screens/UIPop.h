// The button actions of the settings-type popups: sound and reminder switches, credit and help,
// the review request's yes and no, the pause popup's way to the main menu, the out-of-hints
// popup's video, the exit popup's quit and a generic close. It sits on each such popup; when the
// popup becomes active it shows the stored switch positions.
#pragma once

#include <string_view>

#include "platform/engine/core/Component.h"

namespace lexora {

class Element;

class UIPop final : public Component {
  public:
    static constexpr std::string_view kTypeName = "UIPop";

    // Shows "On" or "Off" of the popup's "InBox/Btn_Sound" and "InBox/Btn_Push" switches.
    void RefreshSwitches();

    // `switchElement`: the switch with its "On" and "Off" children.
    void Onclick_Sound(Element& switchElement);
    void Onclick_Push(Element& switchElement);
    void Onclick_Credit();
    void Onclick_Help();
    void Onclick_Main();
    void Onclick_Review();
    void Onclick_Review_Yes();
    void Onclick_Review_No();
    void Onclick_Close(int index);
    void Onclick_Admob_Reward();
    void Onclick_AppQuit();

    void OnEnable() override { RefreshSwitches(); }
    // Bindings carry at most an integer, so the switch handlers act on this popup's own switch
    // ("InBox/Btn_Sound", "InBox/Btn_Push").
    void Handlers(HandlerList& handlers) override;
    void ExpectedChildren(ChildList& children) const override;

  private:
    Element* SwitchChild(std::string_view name) const;
};

}  // namespace lexora
