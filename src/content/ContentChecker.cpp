#include "content/ContentChecker.h"

// Index: file helpers, character classes, word files, filter list, alphabets, quiz banks, texts.

#include <algorithm>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "content/Categories.h"
#include "content/FillerAlphabet.h"
#include "content/UIText.h"
#include "platform/engine/core/Utf8.h"

namespace lexora {

namespace {

// ---- limits -------------------------------------------------------------------------------

constexpr size_t kLongestWord = 12;         // the hard board's longest word
constexpr size_t kLongestTutorialWord = 6;  // the Tutorial board is 6 x 6
constexpr size_t kShortestWord = 2;         // a one-letter word matches every cell of its letter
constexpr size_t kTutorialWords = 3;
constexpr size_t kDistinctLengths = 4;
constexpr size_t kFilterMin = 40;
constexpr size_t kFilterMax = 120;

size_t MinimumWords(int language) {
    return language == 0 ? 60 : 40;
}

const char* LanguageName(int language) {
    return language == 1 ? "kor" : language == 2 ? "jpn" : "eng";
}

// ---- file helpers -------------------------------------------------------------------------

bool ReadFile(const std::filesystem::path& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    out = buffer.str();
    return true;
}

// Split at every line feed, as the loader does: a final line feed leaves an empty last line.
std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (true) {
        const size_t end = text.find('\n', start);
        if (end == std::string::npos) {
            lines.push_back(text.substr(start));
            break;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

std::string Hex(char32_t cp) {
    std::ostringstream out;
    out << "U+" << std::uppercase << std::hex;
    out.width(4);
    out.fill('0');
    out << static_cast<unsigned>(cp);
    return out.str();
}

std::string Quote(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

std::string AsciiLower(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return out;
}

std::u32string WithoutSpaces(std::u32string_view text) {
    std::u32string out;
    for (const char32_t c : text) {
        if (c != U' ') out.push_back(c);
    }
    return out;
}

bool Contains(std::u32string_view text, std::u32string_view part) {
    return !part.empty() && text.find(part) != std::u32string_view::npos;
}

// ---- character classes --------------------------------------------------------------------

bool IsBlank(char32_t c) {
    return c == U' ' || c == U'\t' || c == U'\v' || c == U'\f' || c == 0x00A0 || c == 0x3000 ||
           c == 0xFEFF;
}
bool IsHangulSyllable(char32_t c) {
    return c >= 0xAC00 && c <= 0xD7A3;
}
bool IsHiragana(char32_t c) {
    return c >= 0x3041 && c <= 0x3096;
}
bool IsKatakana(char32_t c) {
    return c >= 0x30A1 && c <= 0x30FA;
}
bool IsKanji(char32_t c) {
    return (c >= 0x4E00 && c <= 0x9FFF) || c == 0x3005;
}
bool IsKana(char32_t c) {
    return IsHiragana(c) || IsKatakana(c) || c == 0x30FC;
}
bool IsLower(char32_t c) {
    return c >= U'a' && c <= U'z';
}
bool IsUpper(char32_t c) {
    return c >= U'A' && c <= U'Z';
}
// Small kana can never be filler, so words avoid them.
bool IsSmallKana(char32_t c) {
    static const std::u32string small = U"ぁぃぅぇぉっゃゅょゎゕゖァィゥェォッャュョヮヵヶ";
    return small.find(c) != std::u32string::npos;
}

}  // namespace

ContentChecker::ContentChecker(std::filesystem::path assets, std::filesystem::path source)
    : assetsDir(std::move(assets)), sourceRoot(std::move(source)) {}

void ContentChecker::Report(std::string file, int line, std::string rule, std::string message) {
    issues.push_back({std::move(file), line, std::move(rule), std::move(message)});
}

std::string ContentChecker::Format(const ContentIssue& issue) {
    return issue.file + ":" + std::to_string(issue.line) + ": [" + issue.rule + "] " +
           issue.message;
}

bool ContentChecker::Run() {
    CheckFilterFile();
    for (int language = 0; language < 3; ++language) {
        for (const CategoryText& category : Categories()) {
            CheckWordFile(language, category.wordsFile);
        }
        CheckWordFile(language, kTutorialWordsFile);
    }
    CheckUnknownWordFiles();
    CheckAlphabets();
    CheckQuizBanks(QuizBank(0), QuizBank(1), QuizBank(2));
    CheckUIText();
    return issues.empty();
}

// ---- shared line format -------------------------------------------------------------------

namespace {

// Checks the format every line file shares and returns the decoded lines (empty for lines
// that are not valid UTF-8). Rules: bom, utf8, carriage-return, empty-line, blank-edge,
// blank-inside.
template <typename ReportFn>
std::vector<std::u32string> CheckLineFormat(const std::string& text, const ReportFn& report) {
    std::vector<std::string> lines = SplitLines(text);
    std::vector<std::u32string> decoded(lines.size());
    if (text.size() >= 3 && text.compare(0, 3, "\xEF\xBB\xBF") == 0) {
        report(1, "bom", "the file begins with a byte-order mark");
        lines[0] = lines[0].substr(3);
    }
    for (size_t i = 0; i < lines.size(); ++i) {
        const int line = static_cast<int>(i) + 1;
        const std::string& raw = lines[i];
        if (raw.find('\r') != std::string::npos) {
            report(line, "carriage-return", "the line holds a carriage return");
        }
        auto cps = Utf8::Decode(raw);
        if (!cps) {
            report(line, "utf8", "the line is not valid UTF-8");
            continue;
        }
        std::u32string clean;
        for (const char32_t c : *cps) {
            if (c != U'\r') clean.push_back(c);
        }
        if (clean.empty()) {
            report(line, "empty-line",
                   i + 1 == lines.size() && i > 0
                       ? "the file ends with a line feed, which reads as an empty last word"
                       : "the line is empty");
            continue;
        }
        if (IsBlank(clean.front()) || IsBlank(clean.back())) {
            report(line, "blank-edge", "the line begins or ends with a blank");
        }
        for (size_t k = 0; k < clean.size(); ++k) {
            const bool edge = k == 0 || k + 1 == clean.size();
            if (edge) continue;
            if (IsBlank(clean[k]) && (clean[k] != U' ' || clean[k + 1] == U' ')) {
                report(line, "blank-inside",
                       "words are separated by more than one plain space (" + Hex(clean[k]) + ")");
                break;
            }
        }
        decoded[i] = std::move(*cps);
    }
    return decoded;
}

// The loader's cleaned form: carriage returns removed, blanks trimmed.
std::u32string Cleaned(const std::u32string& line) {
    std::u32string out;
    for (const char32_t c : line) {
        if (c != U'\r') out.push_back(c);
    }
    size_t b = 0;
    size_t e = out.size();
    while (b < e && IsBlank(out[b])) ++b;
    while (e > b && IsBlank(out[e - 1])) --e;
    return out.substr(b, e - b);
}

}  // namespace

// ---- filter list --------------------------------------------------------------------------

void ContentChecker::CheckFilterFile() {
    const std::string file = "words/filter.txt";
    filterWords.clear();
    filterLoaded = true;
    std::string text;
    if (!ReadFile(assetsDir / file, text)) {
        Report(file, 0, "missing-file", "the filter list cannot be read");
        return;
    }
    const auto report = [&](int line, const char* rule, const std::string& message) {
        Report(file, line, rule, message);
    };
    const std::vector<std::u32string> lines = CheckLineFormat(text, report);
    std::map<std::u32string, int> seen;
    size_t counts[3] = {0, 0, 0};
    std::vector<std::string> unseen;
    for (size_t i = 0; i < lines.size(); ++i) {
        const int line = static_cast<int>(i) + 1;
        const std::u32string word = Cleaned(lines[i]);
        if (word.empty()) continue;
        const std::string utf8 = Utf8::Encode(word);
        filterWords.push_back(utf8);
        if (auto [it, fresh] = seen.emplace(word, line); !fresh) {
            report(line, "duplicate",
                   Quote(utf8) + " is already on line " + std::to_string(it->second));
        }
        const bool english = std::all_of(word.begin(), word.end(),
                                         [](char32_t c) { return IsLower(c) || IsUpper(c); });
        const bool korean = std::all_of(word.begin(), word.end(), IsHangulSyllable);
        const bool japanese = std::all_of(word.begin(), word.end(),
                                          [](char32_t c) { return IsKana(c) || IsKanji(c); });
        if (!english && !korean && !japanese) {
            report(line, "filter-script",
                   Quote(utf8) +
                       " is not written in one script's letters (a board holds no "
                       "blanks, digits or signs)");
            continue;
        }
        if (english && std::any_of(word.begin(), word.end(), IsUpper)) {
            report(line, "filter-case", Quote(utf8) + " is not in lower case");
        }
        const int language = english ? 0 : korean ? 1 : 2;
        ++counts[language];
        const size_t shortest = english ? 3 : 2;
        if (word.size() < shortest) {
            report(line, "filter-short",
                   Quote(utf8) + " is shorter than " + std::to_string(shortest) +
                       " letters and would block its letters everywhere");
        }
        const std::u32string alphabet = *Utf8::Decode(FillerAlphabet(language));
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
    summary.push_back("filter   " + std::to_string(filterWords.size()) + " words (eng " +
                      std::to_string(counts[0]) + ", kor " + std::to_string(counts[1]) + ", jpn " +
                      std::to_string(counts[2]) + ")");
    if (!unseen.empty()) {
        std::string list;
        for (const auto& w : unseen) list += (list.empty() ? "" : ", ") + w;
        notes.push_back(
            "filter words whose letters only a quiz answer could bring onto a board (a letter "
            "outside the filler alphabet): " +
            list);
    }
}

// ---- word files ---------------------------------------------------------------------------

void ContentChecker::CheckWordFile(int language, std::string_view wordsFile) {
    if (!filterLoaded) CheckFilterFile();
    const std::string file = WordFilePath(language, wordsFile);
    const bool tutorial = wordsFile == kTutorialWordsFile;
    std::string text;
    if (!ReadFile(assetsDir / file, text)) {
        Report(file, 0, "missing-file", "the word file cannot be read");
        return;
    }
    const auto report = [&](int line, const char* rule, const std::string& message) {
        Report(file, line, rule, message);
    };
    const std::vector<std::u32string> lines = CheckLineFormat(text, report);
    const std::u32string alphabet = *Utf8::Decode(FillerAlphabet(language));
    std::vector<std::u32string> filters;
    for (const std::string& f : filterWords) filters.push_back(*Utf8::Decode(f));

    const size_t longest = tutorial ? kLongestTutorialWord : kLongestWord;
    std::map<std::u32string, int> seen;
    std::map<std::u32string, int> seenLetters;
    std::set<size_t> lengths;
    size_t entries = 0;
    size_t minLength = SIZE_MAX;
    size_t maxLength = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        const int line = static_cast<int>(i) + 1;
        const std::u32string word = Cleaned(lines[i]);
        if (word.empty()) continue;
        ++entries;
        const std::string utf8 = Utf8::Encode(word);
        const std::u32string letters = WithoutSpaces(word);
        lengths.insert(letters.size());
        minLength = std::min(minLength, letters.size());
        maxLength = std::max(maxLength, letters.size());

        if (auto [it, fresh] = seen.emplace(word, line); !fresh) {
            report(line, "duplicate",
                   Quote(utf8) + " is already on line " + std::to_string(it->second));
        } else if (auto [lt, freshLetters] = seenLetters.emplace(letters, line); !freshLetters) {
            report(line, "duplicate-letters",
                   Quote(utf8) + " has the same letters as line " + std::to_string(lt->second) +
                       " (blanks do not reach the board)");
        }
        if (letters.size() > longest) {
            report(line, "too-long",
                   Quote(utf8) + " has " + std::to_string(letters.size()) +
                       " letters without blanks; the longest allowed is " +
                       std::to_string(longest));
        }
        if (letters.size() < kShortestWord) {
            report(line, "too-short", Quote(utf8) + " is shorter than 2 letters");
        }
        for (const char32_t c : letters) {
            const bool allowed =
                language == 0 ? IsLower(c) : alphabet.find(c) != std::u32string::npos;
            if (!allowed) {
                std::string why = language == 0   ? "not a lower-case letter a-z"
                                  : language == 1 ? "not in the Korean filler alphabet"
                                                  : "not in the Japanese filler alphabet";
                if (language == 2 && (IsSmallKana(c) || c == 0x30FC)) {
                    why += " (small kana and the long-vowel mark are never filler)";
                }
                report(line, "alphabet",
                       Quote(utf8) + " holds " + Quote(Utf8::Encode(std::u32string(1, c))) + " " +
                           Hex(c) + ", " + why);
                break;
            }
        }
        // As the loader tests it: the cleaned line, lower-cased, contains a filter word.
        const std::u32string lowered = *Utf8::Decode(AsciiLower(utf8));
        bool filtered = false;
        for (size_t f = 0; f < filters.size() && !filtered; ++f) {
            const std::u32string filter = *Utf8::Decode(AsciiLower(filterWords[f]));
            if (Contains(lowered, filter)) {
                report(line, "filter",
                       Quote(utf8) + " contains the filter word " + Quote(filterWords[f]) +
                           "; the loader drops it");
                filtered = true;
            }
        }
        // As the board tests it: the letters without blanks, in both reading directions, so a
        // word that passes the loader can still never be placed.
        std::u32string reversed(letters.rbegin(), letters.rend());
        for (size_t f = 0; f < filters.size() && !filtered; ++f) {
            if (Contains(letters, filters[f]) || Contains(reversed, filters[f])) {
                report(line, "filter-board",
                       Quote(utf8) + " spells the filter word " + Quote(filterWords[f]) +
                           " on the board (without blanks or read backwards), so it is never "
                           "placed");
                filtered = true;
            }
        }
    }
    if (tutorial) {
        if (entries != kTutorialWords) {
            report(0, "count",
                   "the Tutorial has " + std::to_string(entries) + " words, not " +
                       std::to_string(kTutorialWords));
        }
    } else {
        if (entries < MinimumWords(language)) {
            report(0, "count",
                   "the file has " + std::to_string(entries) + " words, fewer than " +
                       std::to_string(MinimumWords(language)));
        }
        if (lengths.size() < kDistinctLengths) {
            report(0, "lengths",
                   "the words come in " + std::to_string(lengths.size()) +
                       " different lengths, fewer than " + std::to_string(kDistinctLengths));
        }
    }
    std::string name(wordsFile);
    name.resize(std::max<size_t>(name.size(), 10), ' ');
    std::string line = std::string(LanguageName(language)) + "  " + name + " " +
                       std::to_string(entries) + " words";
    if (entries > 0) {
        line += ", lengths " + std::to_string(minLength) + "-" + std::to_string(maxLength) + " (" +
                std::to_string(lengths.size()) + " different)";
    }
    summary.push_back(line);
}

void ContentChecker::CheckUnknownWordFiles() {
    for (int language = 0; language < 3; ++language) {
        const std::filesystem::path folder = assetsDir / "words" / LanguageFolder(language);
        std::error_code error;
        if (!std::filesystem::is_directory(folder, error)) continue;
        std::set<std::string> known{std::string(kTutorialWordsFile) + ".txt"};
        for (const CategoryText& category : Categories()) {
            known.insert(std::string(category.wordsFile) + ".txt");
        }
        std::vector<std::string> unknown;
        for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
            const std::string name = entry.path().filename().string();
            if (!known.count(name)) unknown.push_back(name);
        }
        std::sort(unknown.begin(), unknown.end());
        for (const std::string& name : unknown) {
            Report("words/" + std::string(LanguageFolder(language)) + "/" + name, 0, "unknown-file",
                   "no category reads this file");
        }
    }
}

// ---- alphabets ----------------------------------------------------------------------------

void ContentChecker::CheckAlphabets() {
    const std::string file = "src/content/data/alphabet_kor.inc";
    if (FillerAlphabet(0) != "abcdefghijklmnopqrstuvwxyz") {
        Report("src/content/FillerAlphabet.cpp", 0, "alphabet-eng",
               "the English alphabet is not the 26 letters a to z");
    }

    const auto korean = Utf8::Decode(FillerAlphabet(1));
    if (!korean) {
        Report(file, 0, "alphabet-kor", "the Korean alphabet is not valid UTF-8");
    } else {
        const std::u32string& k = *korean;
        if (k.size() != 512) {
            Report(
                file, 0, "alphabet-kor",
                "the Korean alphabet holds " + std::to_string(k.size()) + " characters, not 512");
        }
        const std::u32string start = U"고라니사자호랑이표범치타하에나기린거북조";
        if (k.compare(0, start.size(), start) != 0) {
            Report(file, 0, "alphabet-kor",
                   "the Korean alphabet does not begin with " + Quote(Utf8::Encode(start)));
        }
        std::set<char32_t> seen;
        for (size_t i = 0; i < k.size(); ++i) {
            const std::string ch = Utf8::Encode(std::u32string(1, k[i]));
            if (!IsHangulSyllable(k[i])) {
                Report(file, 0, "alphabet-kor",
                       "character " + std::to_string(i + 1) + " " + Quote(ch) + " " + Hex(k[i]) +
                           " is not a precomposed Hangul syllable");
            } else if (!seen.insert(k[i]).second) {
                Report(file, 0, "alphabet-kor",
                       "character " + std::to_string(i + 1) + " " + Quote(ch) + " is repeated");
            }
        }
    }

    const std::u32string japanese = *Utf8::Decode(FillerAlphabet(2));
    bool japaneseOk = japanese.size() == 142;
    for (size_t i = 0; japaneseOk && i < 71; ++i) {
        japaneseOk = IsHiragana(japanese[i]) && !IsSmallKana(japanese[i]) &&
                     japanese[i + 71] == japanese[i] + 0x60;
    }
    if (japaneseOk) japaneseOk = std::set<char32_t>(japanese.begin(), japanese.end()).size() == 142;
    if (!japaneseOk) {
        Report("src/content/FillerAlphabet.cpp", 0, "alphabet-jpn",
               "the Japanese alphabet is not 71 distinct full-size hiragana followed by the same "
               "in katakana");
    }
    summary.push_back("alphabet eng " + std::to_string(FillerAlphabet(0).size()) + ", kor " +
                      std::to_string(korean ? korean->size() : 0) + ", jpn " +
                      std::to_string(japanese.size()) + " letters");
}

// ---- quiz banks ---------------------------------------------------------------------------

std::string ContentChecker::QuizFile(int language) const {
    return std::string("src/content/data/quiz_") + LanguageName(language) + ".inc";
}

void ContentChecker::LoadQuizLines() {
    for (int language = 0; language < 3; ++language) {
        quizLines[language].clear();
        if (sourceRoot.empty()) continue;
        std::string text;
        if (!ReadFile(sourceRoot / QuizFile(language), text)) continue;
        const std::vector<std::string> lines = SplitLines(text);
        for (size_t i = 0; i < lines.size(); ++i) {
            const int line = static_cast<int>(i) + 1;
            const std::string& raw = lines[i];
            const size_t first = raw.find_first_not_of(" \t");
            if (first == std::string::npos) continue;
            if (raw.compare(first, 2, "//") == 0) continue;
            if (raw.find('\r') != std::string::npos) {
                Report(QuizFile(language), line, "inc-format", "the line holds a carriage return");
            }
            // One entry per line: {"answer", "question"},
            const size_t last = raw.find_last_not_of(" \t\r");
            const bool shape =
                raw[first] == '{' && last > first && raw.compare(last - 1, 2, "},") == 0;
            size_t quotes = 0;
            for (size_t c = first; c <= last; ++c) {
                if (raw[c] == '\\') {
                    ++c;
                } else if (raw[c] == '"') {
                    ++quotes;
                }
            }
            if (!shape || quotes != 4) {
                Report(
                    QuizFile(language), line, "inc-format",
                    "the line is neither a // comment nor one {\"answer\", \"question\"}, entry");
            }
            quizLines[language].push_back(line);
        }
    }
}

int ContentChecker::QuizLine(int language, size_t entry) const {
    const auto& lines = quizLines[language];
    return entry < lines.size() ? lines[entry] : 0;
}

void ContentChecker::CheckQuizBanks(const QuizList& english, const QuizList& korean,
                                    const QuizList& japanese) {
    LoadQuizLines();
    CheckQuizBank(0, english);
    CheckQuizBank(1, korean);
    CheckQuizBank(2, japanese);
}

namespace {

struct QuizRules {
    size_t entries;
    size_t answers;
    size_t answerMin, answerMax;
    size_t questionMin, questionMax;
    std::vector<std::pair<std::string, std::string>> examples;
    std::vector<std::string> firstAnswers;
};

const QuizRules& RulesFor(int language) {
    static const QuizRules english{
        249,
        214,
        3,
        12,
        20,
        134,
        {{"Nairobi", "What is the capital of Kenya?"},
         {"Hydrogen", "What is the first element on the periodic table?"},
         {"Kids", "What are baby goats called?"},
         {"TableTennis", "Ping-pong is an alternative name for which sport?"}},
        {}};
    static const QuizRules korean{
        199,
        195,
        2,
        11,
        6,
        58,
        {{"꺼병이", "꿩의 새끼는?"},
         {"비버", "수중생활을 하며 댐을 만드는 것으로 유명한 동물은?"},
         {"개살구", "빛 좋은 OOO"},
         {"베이징", "중국의 수도 이름은?"}},
        {"꺼병이",   "개미핥기", "웰시코기", "포유류",   "코끼리",       "비버",         "북극곰",
         "두더지",   "고슴도치", "뉴트리아", "코브라",   "갑오징어",     "목도리도마뱀", "가리비",
         "귀뚜라미", "꾀꼬리",   "방아깨비", "사막여우", "코카스파니엘", "터키시앙고라"}};
    static const QuizRules japanese{
        302,
        294,
        1,
        11,
        12,
        75,
        {{"うきわ",
          "なかに くうきを いれると、ドーナツみたいな かたちになる、 プールでつかう "
          "どうぐってなーんだ？"},
         {"とけい", "じかんを おしえてくれる きかいのことを なんていう？"},
         {"牛", "いつも文句を言う動物はなんだ？"},
         {"ブランコ", "どれだけこいでもその場を行ったり来たりする公園の遊び用具はなんだ？"}},
        {"うきわ",   "あくしゅ",           "けむし",   "とけい",   "いびき",
         "あさがお", "あやとり",           "イカ",     "うさぎ",   "おとうと",
         "いじわる", "いねむり",           "うがい",   "すいとう", "うちわ",
         "くも",     "クリーニングやさん", "グローブ", "けいと",   "けしごむ"}};
    return language == 1 ? korean : language == 2 ? japanese : english;
}

bool EndsWith(std::u32string_view text, std::u32string_view tail) {
    return text.size() >= tail.size() && text.substr(text.size() - tail.size()) == tail;
}

}  // namespace

void ContentChecker::CheckQuizBank(int language, const QuizList& bank) {
    const QuizRules& rules = RulesFor(language);
    const std::string file = QuizFile(language);
    const auto where = [&](size_t i) {
        return QuizLine(language, i) > 0 ? std::string() : "entry " + std::to_string(i + 1) + ": ";
    };
    const auto report = [&](size_t i, const char* rule, const std::string& message) {
        Report(file, QuizLine(language, i), rule, where(i) + message);
    };
    if (!quizLines[language].empty() && quizLines[language].size() != bank.size()) {
        Report(file, 0, "inc-format",
               "the file has " + std::to_string(quizLines[language].size()) +
                   " entry lines but the bank holds " + std::to_string(bank.size()) + " entries");
    }
    if (bank.size() != rules.entries) {
        Report(file, 0, "quiz-count",
               "the bank holds " + std::to_string(bank.size()) + " entries, not " +
                   std::to_string(rules.entries));
    }

    std::map<std::string, size_t> wholeSeen;
    std::map<std::string, size_t> questionSeen;
    std::set<std::string> answers;
    std::multiset<std::string> lowerAnswers;
    std::set<std::string> trailingBlank;
    size_t leadingBlank = 0;
    size_t proverbs = 0;
    size_t middleDots = 0;
    size_t questionMin = SIZE_MAX, questionMax = 0;
    for (size_t i = 0; i < bank.size(); ++i) {
        const std::string& answer = bank[i][0];
        const std::string& question = bank[i][1];
        const auto a = Utf8::Decode(answer);
        const auto q = Utf8::Decode(question);
        if (!a || !q) {
            report(i, "utf8", "the entry is not valid UTF-8");
            continue;
        }
        answers.insert(answer);
        if (auto [it, fresh] = wholeSeen.emplace(answer + '\n' + question, i); !fresh) {
            report(i, "quiz-duplicate",
                   "the entry " + Quote(answer) + " / " + Quote(question) + " occurs twice");
        } else if (auto [qt, freshQ] = questionSeen.emplace(question, i); !freshQ) {
            report(i, "quiz-ambiguous",
                   "the question " + Quote(question) + " also has the answer " +
                       Quote(bank[qt->second][0]));
        }
        questionMin = std::min(questionMin, q->size());
        questionMax = std::max(questionMax, q->size());
        if (q->size() < rules.questionMin || q->size() > rules.questionMax) {
            report(i, "quiz-question",
                   "the question " + Quote(question) + " has " + std::to_string(q->size()) +
                       " characters, not " + std::to_string(rules.questionMin) + " to " +
                       std::to_string(rules.questionMax));
        }
        if (a->size() < rules.answerMin || a->size() > rules.answerMax) {
            report(i, "quiz-answer",
                   "the answer " + Quote(answer) + " has " + std::to_string(a->size()) +
                       " characters, not " + std::to_string(rules.answerMin) + " to " +
                       std::to_string(rules.answerMax));
        }

        if (language == 0) {
            const bool letters = std::all_of(a->begin(), a->end(),
                                             [](char32_t c) { return IsLower(c) || IsUpper(c); });
            if (!letters) {
                report(i, "quiz-answer", "the answer " + Quote(answer) + " is not letters only");
            } else if (!a->empty() && !IsUpper(a->front())) {
                if (std::any_of(a->begin(), a->end(), IsUpper)) {
                    report(i, "quiz-answer",
                           "the answer " + Quote(answer) +
                               " is neither capitalised nor all lower case");
                } else {
                    lowerAnswers.insert(answer);
                }
            }
        } else if (language == 1) {
            std::u32string body = *a;
            if (!body.empty() && body.back() == U' ') {
                body.pop_back();
                trailingBlank.insert(answer);
            }
            if (!std::all_of(body.begin(), body.end(), IsHangulSyllable)) {
                report(i, "quiz-answer",
                       "the answer " + Quote(answer) +
                           " is not Hangul syllables only (one trailing blank at most)");
            }
            if (!q->empty() && q->front() == U' ') ++leadingBlank;
            const size_t os = static_cast<size_t>(std::count(q->begin(), q->end(), U'O'));
            if (os > 0) {
                ++proverbs;
                const size_t first = q->find(U'O');
                const size_t last = q->rfind(U'O');
                const bool oneSpan = std::all_of(q->begin() + first, q->begin() + last + 1,
                                                 [](char32_t c) { return c == U'O' || c == U' '; });
                if (os != body.size() || !oneSpan) {
                    report(i, "quiz-proverb",
                           "the question " + Quote(question) + " should hide " + Quote(answer) +
                               " as one group of " + std::to_string(body.size()) +
                               " O's (blanks only at word breaks)");
                }
            }
        } else {
            const bool allowed = std::all_of(a->begin(), a->end(), [](char32_t c) {
                return IsKana(c) || IsKanji(c) || c == 0x30FB;
            });
            if (!allowed) {
                report(i, "quiz-answer",
                       "the answer " + Quote(answer) + " is not hiragana, katakana or kanji");
            }
            if (a->find(0x30FB) != std::u32string::npos) ++middleDots;
            if (a->size() == 1 && answer != "牛") {
                report(i, "quiz-answer",
                       "the answer " + Quote(answer) +
                           " is a single character; only 牛 is meant to be one");
            }
            // Questions for small children: kana, blanks between phrases, a fixed ending.
            if (q->find(U' ') != std::u32string::npos) {
                const bool ending = EndsWith(*q, U"なーんだ？") || EndsWith(*q, U"なんていう？");
                const bool kanji = std::any_of(q->begin(), q->end(), IsKanji);
                if (!ending || kanji) {
                    report(i, "quiz-children",
                           "the question " + Quote(question) +
                               " has blanks between phrases, so it must be in kana and end in "
                               "\"なーんだ？\" or \"なんていう？\"");
                }
            }
        }
        // A question that names its own answer gives it away.
        const std::u32string body = Cleaned(*a);
        if (body.size() >= 2 && Contains(*Utf8::Decode(AsciiLower(question)),
                                         *Utf8::Decode(AsciiLower(Utf8::Encode(body))))) {
            notes.push_back(file + ":" + std::to_string(QuizLine(language, i)) + ": " + where(i) +
                            "the question " + Quote(question) + " contains its answer " +
                            Quote(answer));
        }
        // The board refuses any placement that spells a filter word, either way round and without
        // regard to case (the grid shows capitals).
        std::u32string letters = WithoutSpaces(*a);
        for (char32_t& c : letters)
            if (c >= U'A' && c <= U'Z') c += 32;
        const std::u32string reversed(letters.rbegin(), letters.rend());
        for (const std::string& filter : filterWords) {
            const std::u32string f = *Utf8::Decode(AsciiLower(filter));
            if (Contains(letters, f) || Contains(reversed, f)) {
                report(i, "quiz-filter",
                       "the answer " + Quote(answer) + " spells the filter word " + Quote(filter) +
                           ", so the board never places it");
                break;
            }
        }
    }

    if (language == 1) {
        // Not a rule for the quiz, but worth knowing: such an answer stands out on the board.
        const std::u32string alphabet = *Utf8::Decode(FillerAlphabet(1));
        std::set<std::string> outside;
        for (const std::string& answer : answers) {
            const std::u32string a = WithoutSpaces(Utf8::Decode(answer).value_or(U""));
            if (!alphabet.empty() && std::any_of(a.begin(), a.end(), [&](char32_t c) {
                    return alphabet.find(c) == std::u32string::npos;
                })) {
                outside.insert(answer);
            }
        }
        if (!outside.empty()) {
            notes.push_back(std::to_string(outside.size()) + " of " +
                            std::to_string(answers.size()) +
                            " Korean quiz answers use a syllable the filler never draws");
        }
    }
    if (answers.size() != rules.answers) {
        Report(file, 0, "quiz-distinct",
               "the bank has " + std::to_string(answers.size()) + " distinct answers, not " +
                   std::to_string(rules.answers));
    }
    for (const auto& [answer, question] : rules.examples) {
        const bool found = std::any_of(bank.begin(), bank.end(), [&](const QuizEntry& e) {
            return e[0] == answer && e[1] == question;
        });
        if (!found) {
            Report(file, 0, "quiz-example",
                   "the entry " + Quote(answer) + " / " + Quote(question) + " is missing");
        }
    }
    for (size_t i = 0; i < rules.firstAnswers.size(); ++i) {
        if (i >= bank.size() || bank[i][0] != rules.firstAnswers[i]) {
            report(i, "quiz-first",
                   "answer " + std::to_string(i + 1) + " should be " +
                       Quote(rules.firstAnswers[i]) +
                       (i < bank.size() ? ", not " + Quote(bank[i][0]) : std::string()));
        }
    }
    if (language == 0) {
        const std::multiset<std::string> expected{
            "bear",   "mule",    "fish", "nucleus", "hedgehog", "joey", "butterfly",
            "zebra",  "giraffe", "calf", "dog",     "fish",     "pen",  "lodge",
            "monkey", "python",  "sun",  "knight",  "snake"};
        if (lowerAnswers != expected) {
            std::string got;
            for (const auto& w : lowerAnswers) got += (got.empty() ? "" : ", ") + w;
            Report(file, 0, "quiz-lowercase",
                   "the all-lower-case answers should be the 19 listed ones, found " +
                       std::to_string(lowerAnswers.size()) + ": " + got);
        }
    } else if (language == 1) {
        const std::set<std::string> expected{"남아프리카공화국 ", "뼈 "};
        if (trailingBlank != expected) {
            Report(file, 0, "quiz-blank",
                   "exactly the answers \"남아프리카공화국 \" and \"뼈 \" end in a blank; found " +
                       std::to_string(trailingBlank.size()) + " such answers");
        }
        if (leadingBlank != 7) {
            Report(file, 0, "quiz-blank",
                   std::to_string(leadingBlank) + " questions begin with a blank, not 7");
        }
        if (proverbs != 33) {
            Report(file, 0, "quiz-proverb",
                   std::to_string(proverbs) + " questions hide their answer as O's, not 33");
        }
    } else {
        if (middleDots != 2) {
            Report(file, 0, "quiz-answer",
                   std::to_string(middleDots) + " answers contain \"・\", not 2");
        }
    }
    summary.push_back(
        "quiz " + std::string(LanguageName(language)) + " " + std::to_string(bank.size()) +
        " entries, " + std::to_string(answers.size()) + " distinct answers, questions " +
        (bank.empty() ? std::string("-")
                      : std::to_string(questionMin) + "-" + std::to_string(questionMax)) +
        " characters");
}

// ---- texts --------------------------------------------------------------------------------

void ContentChecker::CheckUIText() {
    const std::string file = "src/content/UIText.cpp";
    const auto& table = UITextTable();
    std::set<std::string_view> slots;
    std::set<std::string_view> labels;
    size_t labelled = 0;
    for (const UITextSlot& row : table) {
        if (!slots.insert(row.slot).second) {
            Report(file, 0, "text-slots", "the slot " + Quote(row.slot) + " is listed twice");
        }
        if (!row.label.empty()) {
            ++labelled;
            if (!labels.insert(row.label).second) {
                Report(file, 0, "text-slots", "the label " + Quote(row.label) + " is listed twice");
            }
        }
        for (size_t l = 0; l < 3; ++l) {
            if (row.text[l].empty() || !Utf8::Decode(row.text[l])) {
                Report(file, 0, "text-slots",
                       "the slot " + Quote(row.slot) + " has no valid " +
                           LanguageName(static_cast<int>(l)) + " text");
            }
        }
    }
    if (labelled != 51) {
        Report(file, 0, "text-slots", std::to_string(labelled) + " slots fill a label, not 51");
    }

    const UITextSlot* help = FindUIText("Text_PopHelp_Contents");
    if (!help) {
        Report(file, 0, "text-slots", "the help text slot is missing");
        return;
    }
    struct HelpRule {
        size_t length;
        std::string_view begin;
        std::string_view end;
        size_t paragraphs;
    };
    const HelpRule rules[3] = {
        {849, "This is a game where you find the word", "", 5},
        {413,
         "랜덤으로 섞인 글자들 속에서 상단에 제시되는 단어를 찾아 첫 글자부터 마지막 글자까지 "
         "드래그하여 맞추는 게임입니다.",
         " \n\n v103", 6},
        {379,
         "ランダムな文字の中で上段に提示される単語を探して初文字から最後の文字までドラッグして合わ"
         "せるゲームです。",
         "", 5}};
    size_t lengths[3] = {0, 0, 0};
    for (int l = 0; l < 3; ++l) {
        const std::string_view text = help->text[static_cast<size_t>(l)];
        const HelpRule& rule = rules[l];
        const size_t length = Utf8::Length(text).value_or(0);
        lengths[l] = length;
        const std::string what = std::string("the ") + LanguageName(l) + " help text";
        if (length != rule.length) {
            Report(file, 0, "help-length",
                   what + " has " + std::to_string(length) + " characters, not " +
                       std::to_string(rule.length));
        }
        if (text.substr(0, rule.begin.size()) != rule.begin) {
            Report(file, 0, "help-text", what + " does not begin as it should");
        }
        if (!rule.end.empty() && (text.size() < rule.end.size() ||
                                  text.substr(text.size() - rule.end.size()) != rule.end)) {
            Report(file, 0, "help-text", what + " does not end in the version mark");
        }
        size_t paragraphs = 1;
        for (size_t at = text.find("\n\n"); at != std::string_view::npos;
             at = text.find("\n\n", at + 2)) {
            ++paragraphs;
        }
        if (paragraphs != rule.paragraphs) {
            Report(file, 0, "help-text",
                   what + " has " + std::to_string(paragraphs) + " blocks, not " +
                       std::to_string(rule.paragraphs));
        }
    }
    summary.push_back("texts    " + std::to_string(table.size()) + " slots (" +
                      std::to_string(labelled) + " with a label), help " +
                      std::to_string(lengths[0]) + " / " + std::to_string(lengths[1]) + " / " +
                      std::to_string(lengths[2]) + " characters");

    std::set<std::string_view> names[3];
    std::set<std::string_view> files;
    for (const CategoryText& category : Categories()) {
        for (int l = 0; l < 3; ++l) {
            if (!names[l].insert(CategoryName(category, l)).second) {
                Report("src/content/Categories.cpp", 0, "categories",
                       "the category name " + Quote(CategoryName(category, l)) + " is used twice");
            }
        }
        if (!files.insert(category.wordsFile).second) {
            Report("src/content/Categories.cpp", 0, "categories",
                   "the word file " + Quote(category.wordsFile) + " is used twice");
        }
    }
}

}  // namespace lexora
