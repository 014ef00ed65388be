// One way to play, as authored: its name (the code recognises modes by it), how the hidden words
// are ordered, and whether it runs a clock and shows one word at a time.
#pragma once

#include <string>

#include "platform/engine/core/Archive.h"
#include "platform/engine/core/EnumNames.h"

namespace lexora {

struct ModeInfo {
    enum class SortType : int { Random = 0, Alphabetical = 1, Length = 2 };

    std::string modeName;
    SortType sortType = SortType::Random;
    bool isTimed = false;
    bool isSequential = false;

    void Fields(Archive& ar) {
        Field(ar, "modeName", modeName);
        Field(ar, "sortType", sortType);
        Field(ar, "isTimed", isTimed);
        Field(ar, "isSequential", isSequential);
    }
};

template <>
struct EnumNames<ModeInfo::SortType> {
    static constexpr EnumName<ModeInfo::SortType> kNames[] = {
        {ModeInfo::SortType::Random, "Random"},
        {ModeInfo::SortType::Alphabetical, "Alphabetical"},
        {ModeInfo::SortType::Length, "Length"},
    };
};

}  // namespace lexora
