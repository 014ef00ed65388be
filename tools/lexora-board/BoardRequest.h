// One board request for the board tool, read from JSON: the BoardConfig field names, plus
// modeName, tutorial and seed. The tool's requests come from anywhere, so the reader refuses what
// no game board needs and what would keep the generator busy for minutes (see the limits in
// BoardRequest.cpp), and quotes text back with anything unprintable escaped.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "board/BoardCreator.h"

namespace lexora {

struct BoardRequest {
    BoardConfig config;
    bool tutorial = false;
};

// The request in `text`, or nothing and one line saying what is wrong with it.
std::optional<BoardRequest> ParseBoardRequest(std::string_view text, std::string* error);

// The board for a parsed request, with its time budget cut to budgetCapMilliseconds when that is
// not negative (a fuzzer wants many requests a second, not one per budget).
std::optional<Board> MakeBoard(const BoardRequest& request, BoardCreator::Stats* stats = nullptr,
                               std::int64_t budgetCapMilliseconds = -1);

// Text from outside, fit to print inside double quotes on one line: quotes and backslashes
// escaped, control characters as \u00XX, bytes that are not UTF-8 as \xXX.
std::string Quoted(std::string_view text);

// The largest request read, in bytes.
constexpr std::size_t kLargestBoardRequest = 1 << 20;

}  // namespace lexora
