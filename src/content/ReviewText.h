// The texts around a finished board, in the three languages: the words a timed-out board kept
// hidden, the time a Classic clear took and whether it beat the best, and the button that deals
// the same kind of board again. The game's own additions: the fixed slots of UIText stay as they
// are.
#pragma once

#include <string_view>

#include "content/Language.h"

namespace lexora {

enum class ReviewTextId {
    MissedTitle,  // above the list of words not found
    TimeTaken,    // "{0}": a time
    BestTime,     // "{0}": a time
    NewBest,      // the clear beat the best time of its difficulty
    SameAgain,    // the Classic result's button: same difficulty and category at once
    Count
};

std::string_view ReviewText(ReviewTextId id, Language language);

}  // namespace lexora
