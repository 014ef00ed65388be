// One cell address of a board: row 0 is the top row, column 0 the left-most column.
#pragma once

#include <cstdint>

namespace lexora {

struct Position {
    std::int32_t row = 0;
    std::int32_t col = 0;

    Position() = default;
    Position(std::int32_t row, std::int32_t col) : row(row), col(col) {}

    bool operator==(const Position&) const = default;
};

}  // namespace lexora
