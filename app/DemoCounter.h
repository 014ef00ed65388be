// Demo scene: counts taps on the demo button, shows the count in a label and plays a tap sound.
#pragma once

#include <string>

#include "platform/engine/audio/AudioChannel.h"
#include "platform/engine/core/Component.h"
#include "platform/engine/ui/Text.h"

namespace lexora {

class DemoCounter final : public Component {
  public:
    static constexpr std::string_view kTypeName = "DemoCounter";
    WeakRef<Text> label;
    WeakRef<AudioChannel> sound;
    std::string clip = "ui_tap";
    int taps = 0;

    void OnClick_Tap();
    void Start() override { Show(); }
    void Fields(Archive& ar) override {
        Field(ar, "label", label);
        Field(ar, "sound", sound);
        Field(ar, "clip", clip);
    }
    void Handlers(HandlerList& h) override {
        h.Add("OnClick_Tap", [this] { OnClick_Tap(); });
    }

  private:
    void Show();
};

}  // namespace lexora
