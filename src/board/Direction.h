// One of the eight straight directions a word can run in: the row and column step from one letter
// to the next.
#pragma once

#include <array>

namespace lexora {

struct Direction {
    int row;
    int col;
};

// Up-left, up, up-right, right, down-right, down, down-left, left: the order every list of
// directions is built in. Entry i and entry (i + 4) % 8 are opposites.
inline constexpr std::array<Direction, 8> kDirections{
    {{-1, -1}, {-1, 0}, {-1, 1}, {0, 1}, {1, 1}, {1, 0}, {1, -1}, {0, -1}}};

}  // namespace lexora
