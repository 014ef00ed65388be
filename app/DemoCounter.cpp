/*
 * The count goes up even when the label or sound reference is empty.
 */
#include "DemoCounter.h"

namespace lexora {

void DemoCounter::OnClick_Tap() {
    ++taps;
    Show();
    if (sound) sound->PlayOneShot(clip);
}

void DemoCounter::Show() {
    if (label) label->SetText("Taps: " + std::to_string(taps));
}

}  // namespace lexora
