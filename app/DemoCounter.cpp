#include "DemoCounter.h"

namespace lexora {

void DemoCounter::OnClick_Tap() {
    ++taps;
    Show();
    // SOUND: play the tap clip through the scene's AudioChannel here once the channel exists.
}

void DemoCounter::Show() {
    if (label) label->SetText("Taps: " + std::to_string(taps));
}

}  // namespace lexora
