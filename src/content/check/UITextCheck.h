// The UI text table and the category names compiled into the game.
#pragma once

#include "content/check/ContentReport.h"

namespace lexora {

// Every slot listed once with valid text in the three languages, the number of labelled slots,
// the help text's size, opening, ending and blocks per language, and the category names and
// word files used once each.
void CheckUIText(ContentReport& report);

}  // namespace lexora
