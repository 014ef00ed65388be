// Demo scene: counts taps on the demo button and shows the count in a label.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Text.h"

namespace lexora {

class DemoCounter final : public Component {
  public:
    static constexpr std::string_view kTypeName = "DemoCounter";
    Text* label = nullptr;
    int taps = 0;

    void OnClick_Tap();
    void Start() override { Show(); }
    void Fields(Archive& ar) override { Field(ar, "label", label); }
    void Handlers(HandlerList& h) override {
        h.Add("OnClick_Tap", [this] { OnClick_Tap(); });
    }

  private:
    void Show();
};

}  // namespace lexora
