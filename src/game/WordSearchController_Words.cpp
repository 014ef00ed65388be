// WordSearchController: word files and the game language.
//
//   AcceptWords          the tests every line of a word file passes (duplicate, length, filter)
//   TutorialCategory     the Tutorial's list in the game language
//   LoadCategories       every category's list in the game language
//   SettingGameLanguage  the language switch: labels, alphabet, lists
#include <filesystem>
#include <map>

#include "content/Categories.h"
#include "content/FillerAlphabet.h"
#include "content/Language.h"
#include "content/WordLine.h"
#include "game/GameNumbers.h"
#include "game/GameViews.h"
#include "game/WordSearchController.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/core/Utf8.h"
#include "platform/engine/io/AtomicFile.h"

namespace lexora {
namespace {

// Far beyond any word list the game ships; a bigger file is a mistake, not content.
constexpr size_t kMaxWordFileBytes = 4 * 1024 * 1024;

// Folds only the ASCII letters A to Z. Bytes of multi-byte UTF-8 letters are 0x80 or above, so
// they pass through unchanged and the text stays valid; "É" and "é" therefore remain different.
std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

}  // namespace

// Counts code points after dropping spaces unless countSpaces is set: "ICE CREAM" is 8 without
// them and 9 with them. Text whose length Utf8::Length cannot give falls back to its byte count.
int WordSearchController::WordLength(std::string_view word, bool countSpaces) {
    const std::string w = countSpaces ? std::string(word) : RemoveSpaces(word);
    // Cells hold UTF-16 code units; every letter the game ships is one unit, one code point.
    if (auto n = Utf8::Length(w)) return static_cast<int>(*n);
    return static_cast<int>(w.size());
}

// Removes the plain space character only; tabs and wider Unicode spaces stay and count as letters.
std::string WordSearchController::RemoveSpaces(std::string_view word) {
    std::string out;
    for (char c : word)
        if (c != ' ') out.push_back(c);
    return out;
}

// The Challenge levels count too: their last boards take longer words than any Classic one, and a
// word dropped here would never reach them.
int WordSearchController::LongestAllowedWord() const {
    return LongestAllowedWord(difficultyInfos);
}

// The largest maxWordLength over the given table and the first kLevelCount rows of both the
// Challenge and the Quiz levels. The result starts at 0, so an empty table simply leaves the level
// rows to decide.
int WordSearchController::LongestAllowedWord(const std::vector<DifficultyInfo>& difficulties) {
    int longest = 0;
    for (const DifficultyInfo& d : difficulties) longest = std::max(longest, d.maxWordLength);
    for (int r = 0; r < kLevelCount; ++r)
        longest =
            std::max({longest, ChallengeLevelRow(r).maxWordLength, QuizLevelRow(r).maxWordLength});
    return longest;
}

// Splits the text into cleaned lines, then keeps those that pass each test, in file order.
// Accepted words keep their inner spaces, although the length test ignores them. Empty text gives
// an empty list.
std::vector<std::string> WordSearchController::AcceptWords(std::string_view text, int maxLength,
                                                           const std::vector<std::string>& filters,
                                                           const WordFileLog& log) {
    std::vector<std::string> lines;
    // The bound is <= so that a text ending in a line feed gets one more pass, which finds nothing
    // and leaves by the break. "a\nb\n" gives two lines, while "a\n\nb" gives three, the middle
    // one empty.
    for (size_t start = 0; start <= text.size();) {
        const size_t end = text.find('\n', start);
        if (end == std::string_view::npos) {
            // A final line feed ends the last line; it does not open an empty one.
            if (start < text.size()) lines.push_back(CleanWordLine(text.substr(start)));
            break;
        }
        lines.push_back(CleanWordLine(text.substr(start, end - start)));
        start = end + 1;
    }
    // Later lines overwrite earlier ones, so each word ends up with the index of its last
    // occurrence.
    std::map<std::string, size_t, std::less<>> lastIndex;
    for (size_t i = 0; i < lines.size(); ++i) lastIndex[lines[i]] = i;

    std::vector<std::string> lowerFilters;
    for (const std::string& f : filters) lowerFilters.push_back(Lower(f));

    // An empty category name silences every warning below, whatever the other log flags say.
    const bool logging = !log.category.empty();
    std::vector<std::string> accepted;
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string& c = lines[i];
        if (c.empty()) {
            // An empty word would become a word nobody can find.
            if (logging)
                Log::Warning(
                    "[WordSearchController] A category word file has an empty line, it is skipped. "
                    "Category: " +
                    log.category);
            continue;
        }
        // Only the last copy of a word survives: for A, B, A the first A has last index 2 > 0 and
        // is dropped, leaving B, A. The comparison is exact, so "Cat" and "cat" both stay.
        if (lastIndex[c] > i) {
            if (logging && log.duplicates)
                Log::Warning("[WordSearchController] A category word is duplicated. Category: " +
                             log.category + ", Word: " + c);
            continue;
        }
        if (WordLength(c, false) > maxLength) {
            if (logging && log.rejects)
                Log::Warning(
                    "[WordSearchController] A category word is longer than the longest possible "
                    "word that can fit on any board. Category: " +
                    log.category + ", Word: " + c);
            continue;
        }
        // Filters match anywhere inside a word, ignoring ASCII case: the filter "cat" rejects
        // "Education". The first match ends the search, so a word is reported for one filter at
        // most.
        const std::string lower = Lower(c);
        bool filtered = false;
        for (size_t f = 0; f < filters.size() && !filtered; ++f) {
            // An empty filter has to be passed over, because find reports an empty string in every
            // word and the whole list would be rejected.
            if (lowerFilters[f].empty() || lower.find(lowerFilters[f]) == std::string::npos)
                continue;
            filtered = true;
            if (logging && log.rejects)
                Log::Warning(
                    "[WordSearchController] A category word contains a filter word, it cannot be "
                    "placed on a board. Category: " +
                    log.category + ", Word: " + c + ", Filter Word: " + filters[f]);
        }
        if (filtered) continue;
        accepted.push_back(c);
    }
    return accepted;
}

// Gives the file's text, or an empty string when there is no path or the read fails. Only a failed
// read is logged; callers then carry on with an empty list.
std::string WordSearchController::ReadWordFile(const std::string& file) const {
    if (file.empty()) return {};
    std::filesystem::path path(file);
    // Relative paths start at the asset root; an absolute path is used as it is.
    if (path.is_relative()) path = GetEngine().AssetRoot() / path;
    FileRead read = ReadRegularFile(path, kMaxWordFileBytes);
    if (!read.Ok()) {
        Log::Warning("[WordSearchController] Cannot read the word file " + file + ": " +
                     read.error);
        return {};
    }
    // The text is a member of read, not a local of its own, so without the explicit move it would
    // be copied.
    return std::move(read.text);
}

// Replaces the list under the language's key. If no file is configured for the language index, the
// entry still exists but is empty.
void WordSearchController::TutorialCategory() {
    const std::string key(
        TutorialCategoryKey(LanguageFromIndex(language).value_or(lexora::Language::English)));
    // A negative index turns into a huge unsigned value here, so the single bound check below
    // covers it too.
    const size_t index = static_cast<size_t>(language);
    std::string text;
    if (index < tutorialCategory.size()) text = ReadWordFile(tutorialCategory[index]);
    WordFileLog quiet;
    TutorialCategoryWords[key] = AcceptWords(text, LongestAllowedWord(), filterWords, quiet);
}

// Reads each category's file for the current language and adds the accepted words under the
// category's name in that language. Duplicates are reported only when atCreation is set; empty,
// overlong and filtered words are reported on each load.
void WordSearchController::LoadCategories(bool atCreation) {
    const int longest = LongestAllowedWord();
    for (const CategoryInfo& category : categoryInfos) {
        WordFileLog log;
        // Warnings carry the English name whatever the game language, so the same category reads
        // alike in each log.
        log.category = category.categoryName_ENG;
        log.duplicates = atCreation;
        std::vector<std::string> words =
            AcceptWords(ReadWordFile(category.WordsFile(language)), longest, filterWords, log);
        // Appends instead of assigning, so categories sharing a name in this language pool their
        // words. It also means that loading again without clearing the map first would double the
        // lists.
        std::vector<std::string>& list = allCategoryWords[category.Name(language)];
        list.insert(list.end(), words.begin(), words.end());
    }
}

// An index that is no known language becomes 0, and that corrected value is what gets saved. The
// language member must be set before the two loaders run, since they choose files and keys by it.
void WordSearchController::ApplyLanguage(std::int32_t index) {
    language = LanguageFromIndex(index) ? index : 0;
    SetPref(PrefKey::Language, language);
    randomCharacters =
        FillerAlphabet(LanguageFromIndex(language).value_or(lexora::Language::English));
    // List keys are names in the old language, and LoadCategories appends, so both maps are
    // emptied before reloading.
    allCategoryWords.clear();
    TutorialCategoryWords.clear();
    TutorialCategory();
    LoadCategories(false);
}

// The views are called while the controller's language member still holds the previous language;
// ApplyLanguage changes it afterwards and reloads the lists.
void WordSearchController::SettingGameLanguage(std::int32_t index) {
    Views().Language(*this, index);
    ApplyLanguage(index);
}

}  // namespace lexora
