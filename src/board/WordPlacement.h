// Where one hidden word lies: its first cell and the step from one letter to the next.
#pragma once

#include <cstdint>
#include <string>

#include "board/Position.h"

namespace lexora {

struct WordPlacement {
    // The word as written into the grid: the configured word without its spaces.
    std::u16string word;
    Position startingPosition;
    // Row step: -1 upwards, 1 downwards. Never 0 together with horizontalDirection.
    std::int32_t verticalDirection = 0;
    // Column step: -1 leftwards, 1 rightwards.
    std::int32_t horizontalDirection = 0;

    bool operator==(const WordPlacement&) const = default;
};

}  // namespace lexora
