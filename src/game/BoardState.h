// Where the board in play stands. Listeners of the controller's OnBoardStateChanged read it.
#pragma once

#include "platform/engine/core/EnumNames.h"

namespace lexora {

enum class BoardState : int {
    None = 0,
    Generating = 1,
    BoardActive = 2,
    Completed = 3,
    TimesUp = 4
};

template <>
struct EnumNames<BoardState> {
    static constexpr EnumName<BoardState> kNames[] = {
        {BoardState::None, "None"},
        {BoardState::Generating, "Generating"},
        {BoardState::BoardActive, "BoardActive"},
        {BoardState::Completed, "Completed"},
        {BoardState::TimesUp, "TimesUp"},
    };
};

}  // namespace lexora
