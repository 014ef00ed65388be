#pragma once

// The compiled-in quiz tables in their written order. The game plays from QuizInformation,
// which shuffles copies of these; the content checker reads them as written.

#include <array>
#include <string>
#include <vector>

#include "content/Language.h"

namespace lexora {

// Element 0 the answer hidden in the grid, element 1 the question shown to the player.
using QuizEntry = std::array<std::string, 2>;
using QuizList = std::vector<QuizEntry>;

const QuizList& QuizBank(Language language);

}  // namespace lexora
