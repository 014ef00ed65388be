/*
 * Reads the filter list, has CheckLineFormat judge and clean its lines, then tests each remaining
 * word for repetition, script, case and length. Problems go into the report; letters missing from
 * the filler alphabets only give a note. The cleaned words are returned for other checks to use,
 * including words that were reported here.
 */
#include "content/check/FilterListCheck.h"

#include <algorithm>
#include <map>

#include "content/FillerAlphabet.h"
#include "content/check/ContentText.h"
#include "content/check/LineFormatCheck.h"
#include "content/check/ScriptClasses.h"
#include "platform/engine/core/Utf8.h"

namespace lexora {

namespace {

// Both bounds are inclusive, and the count they apply to includes duplicates and words that broke
// another rule.
constexpr size_t kFilterMin = 40;
constexpr size_t kFilterMax = 120;

}  // namespace

std::vector<std::string> CheckFilterList(const std::filesystem::path& assetsDir,
                                         ContentReport& out) {
    const std::string file = kFilterFile;
    std::vector<std::string> filterWords;
    const ContentFile read = ReadContentFile(assetsDir / file);
    if (!read.ok) {
        out.Report(file, 0, read.Rule(), "the filter list cannot be read (" + read.why + ")");
        // The empty result means that later checks have no filter words to match against.
        return filterWords;
    }
    const std::string& text = read.text;
    const LineReporter report = [&](int line, const char* rule, const std::string& message) {
        out.Report(file, line, rule, message);
    };
    // The result has one element per line of the file, so index i is line i + 1 even after empty
    // or undecodable lines.
    const std::vector<std::u32string> lines = CheckLineFormat(text, report);
    std::map<std::u32string, int> seen;
    size_t counts[3] = {0, 0, 0};
    std::vector<std::string> unseen;
    for (size_t i = 0; i < lines.size(); ++i) {
        const int line = static_cast<int>(i) + 1;
        const std::u32string& word = lines[i];
        if (word.empty()) continue;
        const std::string utf8 = Utf8::Encode(word);
        filterWords.push_back(utf8);
        // emplace keeps the first entry, so a third occurrence also points to the line of the
        // first.
        if (auto [it, fresh] = seen.emplace(word, line); !fresh) {
            report(line, "duplicate",
                   Echo(utf8) + " is already on line " + std::to_string(it->second));
        }
        // The three tests need a word that isn't empty, as all_of is true for an empty range; the
        // skip above sees to that.
        const bool english = std::all_of(word.begin(), word.end(),
                                         [](char32_t c) { return IsLower(c) || IsUpper(c); });
        const bool korean = std::all_of(word.begin(), word.end(), IsHangulSyllable);
        const bool japanese = std::all_of(word.begin(), word.end(),
                                          [](char32_t c) { return IsKana(c) || IsKanji(c); });
        if (!english && !korean && !japanese) {
            report(line, "filter-script",
                   Echo(utf8) +
                       " is not written in one script's letters (a board holds no "
                       "blanks, digits or signs)");
            // A word of mixed script has no language, so it's left out of the counts and of the
            // length and alphabet tests. The three counts can then add up to less than the total.
            continue;
        }
        if (english && std::any_of(word.begin(), word.end(), IsUpper)) {
            report(line, "filter-case", Echo(utf8) + " is not in lower case");
        }
        const Language language = english  ? Language::English
                                  : korean ? Language::Korean
                                           : Language::Japanese;
        ++counts[IndexOf(language)];
        // Three letters for English, two for Korean and Japanese: "ab" is reported, a word of two
        // syllables is not.
        const size_t shortest = english ? 3 : 2;
        if (word.size() < shortest) {
            report(line, "filter-short",
                   Echo(utf8) + " is shorter than " + std::to_string(shortest) +
                       " letters and would block its letters everywhere");
        }
        const std::u32string alphabet = Utf8::Decode(FillerAlphabet(language)).value_or(U"");
        // An alphabet that can't be decoded comes out empty and switches this test off, instead of
        // listing every word.
        if (!alphabet.empty() && !std::all_of(word.begin(), word.end(), [&](char32_t c) {
                return alphabet.find(c) != std::u32string::npos;
            })) {
            unseen.push_back(utf8);
        }
    }
    if (filterWords.size() < kFilterMin || filterWords.size() > kFilterMax) {
        report(0, "filter-count",
               "the list holds " + std::to_string(filterWords.size()) + " words, not " +
                   std::to_string(kFilterMin) + " to " + std::to_string(kFilterMax));
    }
    out.Summarize("filter   " + std::to_string(filterWords.size()) + " words (eng " +
                  std::to_string(counts[0]) + ", kor " + std::to_string(counts[1]) + ", jpn " +
                  std::to_string(counts[2]) + ")");
    if (!unseen.empty()) {
        std::string list;
        for (const auto& w : unseen) list += (list.empty() ? "" : ", ") + w;
        out.Note(
            "filter words with a letter outside the filler alphabet, which only a word holding it "
            "brings onto a board (in the word, and in the filler as its decoy): " +
            list);
    }
    return filterWords;
}

}  // namespace lexora
