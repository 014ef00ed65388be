// The word-file loader with its three tests: any file text gives a list of clean words (no line
// break, carriage return or blank at either end, none empty, none twice, none too long, none
// holding a filter word), and the choice by length groups never asks for more than it has.
#include "FuzzInput.h"
#include "content/WordLine.h"
#include "game/WordSearchController.h"
#include "platform/engine/core/Random.h"

#include <set>

using namespace lexora;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::QuietLog quiet;
    const std::string_view text = fuzz::AsText(data, size);
    const std::vector<std::string> filters = {"bad", "ugly"};
    const int maxLength = 1 + static_cast<int>(size % 12);
    const auto words = WordSearchController::AcceptWords(text, maxLength, filters,
                                                         {"FUZZ", true, true});
    std::set<std::string> seen;
    for (const std::string& w : words) {
        fuzz::Require(!w.empty(), "no empty word");
        fuzz::Require(w.find_first_of("\r\n") == std::string::npos, "no line break in a word");
        fuzz::Require(CleanWordLine(w) == w, "a kept word is already clean");
        fuzz::Require(seen.insert(w).second, "no word twice");
        const std::string bare = WordSearchController::RemoveSpaces(w);
        fuzz::Require(WordSearchController::WordLength(bare, false) <= maxLength,
                      "no word too long for the longest board");
        fuzz::Require(w.find("bad") == std::string::npos && w.find("ugly") == std::string::npos,
                      "no word holding a filter word");
    }
    Random random(static_cast<uint32_t>(size));
    const auto chosen = WordSearchController::ChooseByLengthGroups(words, 6, size % 2 == 0, random);
    fuzz::Require(chosen.size() <= std::min<size_t>(6, words.size()), "never more than asked");
    return 0;
}
