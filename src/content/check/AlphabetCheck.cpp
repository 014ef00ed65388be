/*
 * Tests the three filler alphabets against fixed expectations and writes each deviation into the
 * report. English is compared whole, Korean is examined character by character so that a message
 * can name the position, and Japanese gets one verdict for the entire string. A failed test
 * doesn't stop the later ones, and the summary line is written in every case.
 */
#include "content/check/AlphabetCheck.h"

#include <set>
#include <string>

#include "content/FillerAlphabet.h"
#include "content/check/ContentText.h"
#include "content/check/ScriptClasses.h"
#include "platform/engine/core/Utf8.h"

namespace lexora {

void CheckAlphabets(ContentReport& out) {
    const std::string file = "src/content/data/alphabet_kor.inc";
    if (FillerAlphabet(Language::English) != "abcdefghijklmnopqrstuvwxyz") {
        out.Report("src/content/FillerAlphabet.cpp", 0, "alphabet-eng",
                   "the English alphabet is not the 26 letters a to z");
    }

    const auto korean = Utf8::Decode(FillerAlphabet(Language::Korean));
    if (!korean) {
        out.Report(file, 0, "alphabet-kor", "the Korean alphabet is not valid UTF-8");
    } else {
        const std::u32string& k = *korean;
        if (k.size() != 512) {
            out.Report(
                file, 0, "alphabet-kor",
                "the Korean alphabet holds " + std::to_string(k.size()) + " characters, not 512");
        }
        const std::u32string start = U"고라니사자호랑이표범치타하에나기린거북조";
        // An alphabet shorter than the beginning compares unequal, so it's reported here as well
        // as for its size.
        if (k.compare(0, start.size(), start) != 0) {
            out.Report(file, 0, "alphabet-kor",
                       "the Korean alphabet does not begin with " + Echo(Utf8::Encode(start)));
        }
        std::set<char32_t> seen;
        for (size_t i = 0; i < k.size(); ++i) {
            const std::string ch = Utf8::Encode(std::u32string(1, k[i]));
            // A character that isn't a syllable is never put into `seen`, so its repeats are
            // reported for their script, not as duplicates.
            if (!IsHangulSyllable(k[i])) {
                out.Report(file, 0, "alphabet-kor",
                           "character " + std::to_string(i + 1) + " " + Echo(ch) + " " + Hex(k[i]) +
                               " is not a precomposed Hangul syllable");
            } else if (!seen.insert(k[i]).second) {
                out.Report(file, 0, "alphabet-kor",
                           "character " + std::to_string(i + 1) + " " + Echo(ch) + " is repeated");
            }
        }
    }

    const std::u32string japanese = Utf8::Decode(FillerAlphabet(Language::Japanese)).value_or(U"");
    // The size test comes first because the loop indexes up to i + 71 = 141; a wrong size keeps
    // the loop from running.
    bool japaneseOk = japanese.size() == 142;
    for (size_t i = 0; japaneseOk && i < 71; ++i) {
        // Katakana lies 0x60 above hiragana in Unicode: U+3042 + 0x60 = U+30A2. The two halves
        // must therefore be in the same order.
        japaneseOk = IsHiragana(japanese[i]) && !IsSmallKana(japanese[i]) &&
                     japanese[i + 71] == japanese[i] + 0x60;
    }
    if (japaneseOk) japaneseOk = std::set<char32_t>(japanese.begin(), japanese.end()).size() == 142;
    if (!japaneseOk) {
        out.Report("src/content/FillerAlphabet.cpp", 0, "alphabet-jpn",
                   "the Japanese alphabet is not 71 distinct full-size hiragana followed by the "
                   "same in katakana");
    }
    out.Summarize("alphabet eng " + std::to_string(FillerAlphabet(Language::English).size()) +
                  ", kor " + std::to_string(korean ? korean->size() : 0) + ", jpn " +
                  std::to_string(japanese.size()) + " letters");
}

}  // namespace lexora
