// The size and pace of one board: authored for Classic and the Tutorial, built by rule for the
// Challenge and Quiz levels.
#pragma once

#include <cstdint>
#include <string>

#include "platform/engine/core/Archive.h"

namespace lexora {

struct DifficultyInfo {
    std::string difficultyName;
    std::int32_t boardRowSize = 0;
    std::int32_t boardColumnSize = 0;
    std::int32_t maxWords = 0;
    // Longest word allowed, spaces not counted.
    std::int32_t maxWordLength = 0;
    // Seconds on the clock when a timed board starts.
    float timedModeStartTime = 0;
    // Seconds per found word: Challenge restarts the clock at it, other timed modes add it.
    float timedModeFoundBouns = 0;

    void Fields(Archive& ar) {
        Field(ar, "difficultyName", difficultyName);
        Field(ar, "boardRowSize", boardRowSize);
        Field(ar, "boardColumnSize", boardColumnSize);
        Field(ar, "maxWords", maxWords);
        Field(ar, "maxWordLength", maxWordLength);
        Field(ar, "timedModeStartTime", timedModeStartTime);
        Field(ar, "timedModeFoundBouns", timedModeFoundBouns);
    }
};

}  // namespace lexora
