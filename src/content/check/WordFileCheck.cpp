#include "content/check/WordFileCheck.h"

// Index: limits, near-repeat families, the word file check, unknown files.

#include <algorithm>
#include <climits>
#include <cstdint>
#include <map>
#include <set>
#include <string_view>
#include <unordered_map>

#include "content/Categories.h"
#include "content/check/ContentText.h"
#include "content/check/LineFormatCheck.h"
#include "content/check/ScriptClasses.h"
#include "platform/engine/core/Utf8.h"

namespace lexora {

namespace {

// ---- limits -------------------------------------------------------------------------------

constexpr size_t kLongestWord = 11;         // the last Challenge levels' longest word
constexpr size_t kLongestTutorialWord = 6;  // the Tutorial board is 6 x 6
constexpr size_t kShortestWord = 2;         // a one-letter word matches every cell of its letter
constexpr size_t kTutorialWords = 3;
constexpr size_t kDistinctLengths = 4;
// A family is a word and its variations ("kimchi", "kimchi stew", …): three members at most,
// so a category reads as a list of different things rather than one thing many ways.
constexpr size_t kFamilyMax = 3;

size_t MinimumWords(Language language) {
    return language == Language::English ? 60 : 45;
}

struct Entry {
    int line;
    std::string text;        // the cleaned line
    std::u32string letters;  // without blanks, as the board takes it
};

// A report names a few entries, not every one: a list of thousands of repeats reads no better.
constexpr size_t kNamedInReport = 5;
// Longer entries are far past the longest word and reported as such; as the short word of a
// family they are not looked for, which keeps the search linear in the file.
constexpr size_t kLongestFamilyWord = 32;

// `entries` by name, the first few of `total`.
std::string List(const std::vector<const Entry*>& entries, size_t total) {
    std::string out;
    for (size_t i = 0; i < entries.size() && i < kNamedInReport; ++i)
        out += (out.empty() ? "" : ", ") + Echo(entries[i]->text);
    if (total > kNamedInReport) out += " and " + std::to_string(total - kNamedInReport) + " more";
    return out;
}

// Near-repeats: an entry that stands inside more other entries than a family allows, and (in
// English, where blanks part the words) more phrases ending in the same word. In Korean and
// Japanese a shared ending may be one dish many ways ("찌개", "もち") or mere grammar ("ング",
// "ウム"); only a reader tells them apart, so those become a note.
//
// Entries with the same letters form one group. Every piece of every entry is looked up among the
// groups, so the search takes time in proportion to the file (pieces of at most
// kLongestFamilyWord letters), never entries times entries.
void CheckFamilies(const std::string& file, bool blanksSeparateWords,
                   const std::vector<Entry>& entries, ContentReport& out) {
    struct Group {
        size_t containing = 0;                   // entries that hold these letters
        std::vector<const Entry*> firstHolders;  // the first few of them, in file order
    };
    std::unordered_map<std::u32string_view, size_t> groupOf;
    std::vector<Group> groups;
    for (const Entry& e : entries) {
        if (e.letters.empty() || e.letters.size() > kLongestFamilyWord) continue;
        if (groupOf.emplace(e.letters, groups.size()).second) groups.emplace_back();
    }
    std::vector<size_t> held;
    for (const Entry& other : entries) {
        held.clear();
        const std::u32string_view letters(other.letters);
        for (size_t at = 0; at < letters.size(); ++at)
            for (size_t n = 1; n <= kLongestFamilyWord && at + n <= letters.size(); ++n)
                if (auto it = groupOf.find(letters.substr(at, n)); it != groupOf.end())
                    held.push_back(it->second);
        std::sort(held.begin(), held.end());
        held.erase(std::unique(held.begin(), held.end()), held.end());
        for (size_t g : held) {
            ++groups[g].containing;
            if (groups[g].firstHolders.size() <= kNamedInReport)
                groups[g].firstHolders.push_back(&other);
        }
    }
    for (const Entry& base : entries) {
        const auto it = groupOf.find(base.letters);
        if (it == groupOf.end()) continue;
        const Group& group = groups[it->second];
        const size_t inside = group.containing - 1;  // every entry holds its own letters
        if (inside + 1 <= kFamilyMax) continue;
        std::vector<const Entry*> others;
        for (const Entry* holder : group.firstHolders)
            if (holder != &base) others.push_back(holder);
        out.Report(file, base.line, "repeat",
                   Echo(base.text) + " recurs inside " + std::to_string(inside) +
                       " other entries (" + List(others, inside) + "); keep at most " +
                       std::to_string(kFamilyMax - 1) + " variations of one word");
    }
    std::map<std::string, std::vector<const Entry*>> lastWords;
    std::map<std::u32string, std::vector<const Entry*>> endings;
    for (const Entry& e : entries) {
        const size_t blank = e.text.rfind(' ');
        if (blank != std::string::npos) lastWords[e.text.substr(blank + 1)].push_back(&e);
        if (!blanksSeparateWords && e.letters.size() > 2) {
            endings[e.letters.substr(e.letters.size() - 2)].push_back(&e);
        }
    }
    for (const auto& [word, members] : lastWords) {
        if (members.size() > kFamilyMax) {
            out.Report(file, members[kFamilyMax]->line, "repeat",
                       std::to_string(members.size()) + " entries end in " + Echo(word) + " (" +
                           List(members, members.size()) + "); keep at most " +
                           std::to_string(kFamilyMax));
        }
    }
    std::string shared;
    size_t sharedEndings = 0;
    for (const auto& [ending, members] : endings) {
        if (members.size() <= kFamilyMax) continue;
        if (++sharedEndings > kNamedInReport) continue;
        shared += (shared.empty() ? "" : "; ") + std::to_string(members.size()) + " end in " +
                  Echo(Utf8::Encode(ending)) + " (" + List(members, members.size()) + ")";
    }
    if (sharedEndings > kNamedInReport)
        shared += "; and " + std::to_string(sharedEndings - kNamedInReport) + " more endings";
    if (!shared.empty())
        out.Note(file + ": shared endings, repeats if they name one dish or kind: " + shared);
}

}  // namespace

// ---- the word file ------------------------------------------------------------------------

void CheckWordFile(const std::filesystem::path& assetsDir, Language language,
                   std::string_view wordsFile, const std::vector<std::string>& filterWords,
                   ContentReport& out) {
    const std::string file = WordFilePath(language, wordsFile);
    const bool tutorial = wordsFile == kTutorialWordsFile;
    const ContentFile read = ReadContentFile(assetsDir / file);
    if (!read.ok) {
        out.Report(file, 0, read.Rule(), "the word file cannot be read (" + read.why + ")");
        return;
    }
    const std::string& text = read.text;
    const LineReporter report = [&](int line, const char* rule, const std::string& message) {
        out.Report(file, line, rule, message);
    };
    const std::vector<std::u32string> lines = CheckLineFormat(text, report);
    std::vector<std::u32string> filters;
    std::vector<std::u32string> lowerFilters;
    for (const std::string& f : filterWords) {
        filters.push_back(Utf8::Decode(f).value_or(U""));
        lowerFilters.push_back(Utf8::Decode(AsciiLower(f)).value_or(U""));
    }

    const size_t longest = tutorial ? kLongestTutorialWord : kLongestWord;
    std::map<std::u32string, int> seen;
    std::map<std::u32string, int> seenLetters;
    std::set<size_t> lengths;
    std::vector<Entry> entries;
    size_t minLength = SIZE_MAX;
    size_t maxLength = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        const int line = static_cast<int>(i) + 1;
        const std::u32string& word = lines[i];
        if (word.empty()) continue;
        const std::string utf8 = Utf8::Encode(word);
        const std::u32string letters = WithoutSpaces(word);
        entries.push_back({line, utf8, letters});
        lengths.insert(letters.size());
        minLength = std::min(minLength, letters.size());
        maxLength = std::max(maxLength, letters.size());

        if (auto [it, fresh] = seen.emplace(word, line); !fresh) {
            report(line, "duplicate",
                   Echo(utf8) + " is already on line " + std::to_string(it->second));
        } else if (auto [lt, freshLetters] = seenLetters.emplace(letters, line); !freshLetters) {
            report(line, "duplicate-letters",
                   Echo(utf8) + " has the same letters as line " + std::to_string(lt->second) +
                       " (blanks do not reach the board)");
        }
        if (letters.size() > longest) {
            report(line, "too-long",
                   Echo(utf8) + " has " + std::to_string(letters.size()) +
                       " letters without blanks; the longest allowed is " +
                       std::to_string(longest));
        }
        if (letters.size() < kShortestWord) {
            report(line, "too-short", Echo(utf8) + " is shorter than 2 letters");
        }
        // A letter the filler alphabet lacks is fine: the board's filler draws it as a decoy. It
        // must still be a letter of the language's script, which the grid's fonts draw.
        for (const char32_t c : letters) {
            const bool allowed = language == Language::English  ? IsLower(c)
                                 : language == Language::Korean ? IsHangulSyllable(c)
                                                                : IsKana(c);
            if (!allowed) {
                const char* why = language == Language::English ? "not a lower-case letter a-z"
                                  : language == Language::Korean
                                      ? "not a precomposed Hangul syllable"
                                      : "not a hiragana or katakana letter";
                report(line, "script",
                       Echo(utf8) + " holds " + Echo(Utf8::Encode(std::u32string(1, c))) + " " +
                           Hex(c) + ", " + why);
                break;
            }
        }
        // As the loader tests it: the cleaned line, lower-cased, contains a filter word.
        const std::u32string lowered = Utf8::Decode(AsciiLower(utf8)).value_or(U"");
        bool filtered = false;
        for (size_t f = 0; f < filters.size() && !filtered; ++f) {
            if (Contains(lowered, lowerFilters[f])) {
                report(line, "filter",
                       Echo(utf8) + " contains the filter word " + Echo(filterWords[f]) +
                           "; the loader drops it");
                filtered = true;
            }
        }
        // As the board tests it: the letters without blanks, in both reading directions, so a
        // word that passes the loader can still never be placed.
        const std::u32string reversed(letters.rbegin(), letters.rend());
        for (size_t f = 0; f < filters.size() && !filtered; ++f) {
            if (Contains(letters, filters[f]) || Contains(reversed, filters[f])) {
                report(line, "filter-board",
                       Echo(utf8) + " spells the filter word " + Echo(filterWords[f]) +
                           " on the board (without blanks or read backwards), so it is never "
                           "placed");
                filtered = true;
            }
        }
    }
    if (tutorial) {
        if (entries.size() != kTutorialWords) {
            report(0, "count",
                   "the Tutorial has " + std::to_string(entries.size()) + " words, not " +
                       std::to_string(kTutorialWords));
        }
    } else {
        if (entries.size() < MinimumWords(language)) {
            report(0, "count",
                   "the file has " + std::to_string(entries.size()) + " words, fewer than " +
                       std::to_string(MinimumWords(language)));
        }
        if (lengths.size() < kDistinctLengths) {
            report(0, "lengths",
                   "the words come in " + std::to_string(lengths.size()) +
                       " different lengths, fewer than " + std::to_string(kDistinctLengths));
        }
        CheckFamilies(file, language == Language::English, entries, out);
    }
    std::string name(wordsFile);
    name.resize(std::max<size_t>(name.size(), 10), ' ');
    std::string summary = std::string(LanguageName(language)) + "  " + name + " " +
                          std::to_string(entries.size()) + " words";
    if (!entries.empty()) {
        summary += ", lengths " + std::to_string(minLength) + "-" + std::to_string(maxLength) +
                   " (" + std::to_string(lengths.size()) + " different)";
    }
    out.Summarize(summary);
}

// ---- unknown files ------------------------------------------------------------------------

void CheckUnknownWordFiles(const std::filesystem::path& assetsDir, ContentReport& out) {
    std::set<std::string> known{std::string(kTutorialWordsFile) + ".txt"};
    for (const CategoryText& category : Categories()) {
        known.insert(std::string(category.wordsFile) + ".txt");
    }
    for (const Language language : kLanguages) {
        const std::filesystem::path folder = assetsDir / "words" / LanguageFolder(language);
        std::error_code error;
        if (!std::filesystem::is_directory(folder, error)) continue;
        std::vector<std::string> unknown;
        for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
            const std::string name = entry.path().filename().string();
            if (!known.count(name)) unknown.push_back(name);
        }
        std::sort(unknown.begin(), unknown.end());
        for (const std::string& name : unknown) {
            out.Report("words/" + std::string(LanguageFolder(language)) + "/" + name, 0,
                       "unknown-file", "no category reads this file");
        }
    }
}

}  // namespace lexora
