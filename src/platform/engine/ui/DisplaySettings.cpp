/*
 * Each single-value setter copies the current values, changes one field and passes the copy to
 * Set, so the comparison and the signal sit in one place.
 */
#include "platform/engine/ui/DisplaySettings.h"

namespace lexora {

void DisplaySettings::Set(const DisplayValues& v) {
    if (v == values) return;
    // Stored before the signal is raised, so listeners already read the new values.
    values = v;
    changed.Raise();
}

void DisplaySettings::SetTextSize(TextSize v) {
    DisplayValues next = values;
    next.textSize = v;
    Set(next);
}

void DisplaySettings::SetTheme(Theme v) {
    DisplayValues next = values;
    next.theme = v;
    Set(next);
}

void DisplaySettings::SetReducedMotion(bool v) {
    DisplayValues next = values;
    next.reducedMotion = v;
    Set(next);
}

void DisplaySettings::SetFullscreen(bool v) {
    DisplayValues next = values;
    next.fullscreen = v;
    Set(next);
}

void DisplaySettings::SetWindow(const WindowPlacement& v) {
    DisplayValues next = values;
    next.window = v;
    Set(next);
}

}  // namespace lexora
