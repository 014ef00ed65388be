#include "content/ContentChecker.h"

#include <gtest/gtest.h>

#include <map>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "content/Categories.h"
#include "content/QuizBank.h"
#include "platform/engine/core/Utf8.h"

namespace lexora {
namespace {

namespace fs = std::filesystem;
using enum Language;

// A scratch assets folder holding only the files a case writes.
class ScratchAssets {
  public:
    // The folder name joins the running test's name and the process id, so test processes running
    // side by side do not share a folder. Two instances alive at once in one test would share it,
    // and the second would wipe the first. Anything left there by an earlier run is removed before
    // use.
    ScratchAssets() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        root = fs::temp_directory_path() /
               ("lexora_content_" + std::string(info->name()) + "_" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root / "words");
        // A small filter list for all three languages, which the filter cases below depend on. A
        // test may overwrite it with its own.
        Write("words/filter.txt", "badword\nnasty\n욕설\nばか");
    }
    ~ScratchAssets() {
        // The overload taking an error_code is used because an exception leaving a destructor
        // would end the test program.
        std::error_code ignored;
        fs::remove_all(root, ignored);
    }
    // Creates missing parent folders and replaces an existing file. Binary mode keeps carriage
    // returns and stray bytes exactly as the case spells them.
    void Write(const std::string& relative, const std::string& text) const {
        fs::create_directories((root / relative).parent_path());
        std::ofstream(root / relative, std::ios::binary) << text;
    }
    fs::path root;
};

// Looks for one issue with exactly this file, line and rule; the message is not compared and
// further issues do not matter.
bool HasIssue(const ContentChecker& checker, const std::string& file, int line,
              const std::string& rule) {
    const auto& issues = checker.Issues();
    return std::any_of(issues.begin(), issues.end(), [&](const ContentIssue& i) {
        return i.file == file && i.line == line && i.rule == rule;
    });
}

// Accepts the rule on any line, which makes it the stronger helper for showing that a rule did not
// fire.
bool HasRule(const ContentChecker& checker, const std::string& file, const std::string& rule) {
    const auto& issues = checker.Issues();
    return std::any_of(issues.begin(), issues.end(),
                       [&](const ContentIssue& i) { return i.file == file && i.rule == rule; });
}

struct BrokenWordFile {
    const char* name;
    Language language;
    const char* wordsFile;
    std::string broken;
    std::string clean;  // the same file with the fault mended
    int line;
    const char* rule;
};

TEST(ContentCheckerTest, BrokenWordFilesNameFileLineAndRule) {
    // Lengths are counted without blanks: "strawberry jam" has 13 letters and is refused, "banana
    // split" has 11 and passes; in the tutorial 7 letters fail and 6 pass. The board filter also
    // joins words and reads backwards, so "bad word" gives "badword" and "ytsan" gives "nasty".
    // The byte-order mark stands in a literal of its own because the "c" of "cat" would otherwise
    // be read as another hex digit of the escape.
    const BrokenWordFile cases[] = {
        {"carriage return", English, "animal", "cat\ndog\r\nhorse", "cat\ndog\nhorse", 2,
         "carriage-return"},
        {"duplicate", English, "animal", "cat\ndog\ncat", "cat\ndog\ncow", 3, "duplicate"},
        {"blanks differ only", English, "food", "ice cream\nicecream", "ice cream\ncreamcake", 2,
         "duplicate-letters"},
        {"too long", English, "animal", "cat\nhippopotamuses", "cat\nrhinoceros", 2, "too-long"},
        {"phrase counted without blanks", English, "food", "ice cream\nstrawberry jam",
         "ice cream\nbanana split", 2, "too-long"},
        {"too long for the tutorial", English, "tutorial", "cat\nrabbits\ndog", "cat\nrabbit\ndog",
         2, "too-long"},
        {"filter word", English, "animal", "cat\nmybadwordcat", "cat\nmybadcat", 2, "filter"},
        {"filter word across a blank", English, "animal", "cat\nbad word", "cat\nbad sword", 2,
         "filter-board"},
        {"filter word backwards", English, "animal", "cat\nytsan", "cat\nytsam", 2, "filter-board"},
        {"a jamo is no syllable", Korean, "animal", "고라니\nㅋㅋ", "고라니\n갈매기", 2, "script"},
        {"kanji", Japanese, "animal", "あいう\n猫", "あいう\nきっぷ", 2, "script"},
        {"the middle dot", Japanese, "food", "あいう\nカレー・ライス", "あいう\nカレーライス", 2,
         "script"},
        {"capital letter", English, "animal", "cat\nDog", "cat\ndog", 2, "script"},
        {"final line feed", English, "animal", "cat\ndog\n", "cat\ndog", 3, "empty-line"},
        {"empty line", English, "animal", "cat\n\ndog", "cat\ndog", 2, "empty-line"},
        {"byte-order mark", English, "animal",
         "\xEF\xBB\xBF"
         "cat\ndog",
         "cat\ndog", 1, "bom"},
        {"trailing blank", English, "animal", "cat\ndog ", "cat\ndog", 2, "blank-edge"},
        {"double blank", English, "food", "hot  dog\ncat", "hot dog\ncat", 1, "blank-inside"},
        {"invalid UTF-8", English, "animal", "cat\nd\xC3og", "cat\ndog", 2, "utf8"},
    };
    for (const BrokenWordFile& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = WordFilePath(c.language, c.wordsFile);
        for (const bool broken : {true, false}) {
            // Built anew for each run, so the mended file is never checked beside the broken one.
            // The destructor clears the folder before the next round uses the same path.
            ScratchAssets assets;
            assets.Write(file, broken ? c.broken : c.clean);
            ContentChecker checker(assets.root);
            checker.CheckFilterFile();
            checker.CheckWordFile(c.language, c.wordsFile);
            if (broken) {
                EXPECT_TRUE(HasIssue(checker, file, c.line, c.rule));
            } else {
                // Only this rule must be absent. The mended texts are a few words long and may
                // still break others, such as the word count.
                EXPECT_FALSE(HasRule(checker, file, c.rule));
            }
        }
    }
}

TEST(ContentCheckerTest, FilterListRules) {
    const struct {
        const char* name;
        std::string text;
        int line;
        const char* rule;
    } cases[] = {
        {"English word of two letters", "badword\nxx", 2, "filter-short"},
        {"Korean word of one syllable", "badword\n욕", 2, "filter-short"},
        {"capitals", "badword\nNasty", 2, "filter-case"},
        {"blank inside", "badword\nbad word", 2, "filter-script"},
        {"duplicate", "badword\nnasty\nbadword", 3, "duplicate"},
        {"too few words", "badword\nnasty", 0, "filter-count"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchAssets assets;
        assets.Write("words/filter.txt", c.text);
        ContentChecker checker(assets.root);
        checker.CheckFilterFile();
        EXPECT_TRUE(HasIssue(checker, "words/filter.txt", c.line, c.rule));
    }
}

TEST(ContentCheckerTest, CategoryFilesNeedEnoughWordsOfEnoughLengths) {
    ScratchAssets assets;
    std::string fourLengths;
    for (int i = 0; i < 60; ++i) {
        // Gives 60 distinct words of 3 to 6 letters: the length follows from i % 4 and the last
        // letter from i / 4. For i = 5 that is three times "a" and then "b", so "aaab"; the last
        // letters run from "a" to "o".
        fourLengths += (i ? "\n" : "") + std::string(2 + i % 4, 'a') + std::string(1, 'a' + i / 4);
    }
    assets.Write("words/eng/animal.txt", "cat\nbird\nhorse\nrabbit");
    assets.Write("words/eng/food.txt", fourLengths);
    assets.Write("words/eng/tutorial.txt", "cat\ndog");
    ContentChecker checker(assets.root);
    checker.CheckFilterFile();
    checker.CheckWordFile(English, "animal");
    checker.CheckWordFile(English, "food");
    checker.CheckWordFile(English, "tutorial");
    // Four words are too few, yet their lengths 3, 4, 5 and 6 are varied enough. The two rules are
    // therefore seen to work apart from each other.
    EXPECT_TRUE(HasIssue(checker, "words/eng/animal.txt", 0, "count"));
    EXPECT_FALSE(HasRule(checker, "words/eng/animal.txt", "lengths"));
    EXPECT_FALSE(HasRule(checker, "words/eng/food.txt", "count"));
    EXPECT_FALSE(HasRule(checker, "words/eng/food.txt", "lengths"));
    EXPECT_TRUE(HasIssue(checker, "words/eng/tutorial.txt", 0, "count"));
}

TEST(ContentCheckerTest, QuizConventionsAreEnforcedPerEntry) {
    // In the proverb cases the O's stand for the answer: 방귀뀐놈 has four syllables but the text has
    // only three O's, while 개살구 has the right three, split by another word. The two filter cases
    // show that a filter word is found inside a longer answer and whatever its capitals.
    const struct {
        const char* name;
        Language language;
        QuizEntry entry;
        const char* rule;
    } cases[] = {
        {"proverb with too few O's", Korean, {"방귀뀐놈", "OO O이 성낸다"}, "quiz-proverb"},
        {"proverb split in two", Korean, {"개살구", "OO 좋은 O"}, "quiz-proverb"},
        {"Korean answer with a blank inside",
         Korean,
         {"북 극곰", "북쪽 얼음 위에 사는 곰은?"},
         "quiz-answer"},
        {"English answer with a blank",
         English,
         {"New Zealand", "Which country has Wellington as its capital?"},
         "quiz-answer"},
        {"English answer mixing case",
         English,
         {"newZealand", "Which country has Wellington as its capital?"},
         "quiz-answer"},
        {"English question too short", English, {"Paris", "Capital of France?"}, "quiz-question"},
        {"children's question with kanji",
         Japanese,
         {"とけい", "じかんを 教えてくれる きかいは なーんだ？"},
         "quiz-children"},
        {"children's question without its ending",
         Japanese,
         {"とけい", "じかんを おしえてくれる きかいは？"},
         "quiz-children"},
        {"Japanese answer with a Latin letter",
         Japanese,
         {"Tシャツ", "夏によく着る、首まわりが丸い服はなんだ？"},
         "quiz-answer"},
        {"answer spelling a filter word",
         English,
         {"Thebadword", "Which made-up word is named here?"},
         "quiz-filter"},
        {"answer spelling a filter word in capitals, as the grid shows it",
         English,
         {"NastyCat", "Which made-up animal is named here?"},
         "quiz-filter"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchAssets assets;
        ContentChecker checker(assets.root);
        checker.CheckFilterFile();
        QuizList banks[3];
        // The entry under test comes second, behind a harmless one, so the number in the message
        // is shown to count entries. The banks of the other two languages stay empty.
        banks[IndexOf(c.language)] = {{"Filler", "An entry that is fine in every language."},
                                      c.entry};
        checker.CheckQuizBanks(banks[0], banks[1], banks[2]);
        const std::string file = std::string("src/content/data/quiz_") +
                                 (c.language == Korean     ? "kor"
                                  : c.language == Japanese ? "jpn"
                                                           : "eng") +
                                 ".inc";
        const auto& issues = checker.Issues();
        const bool found = std::any_of(issues.begin(), issues.end(), [&](const ContentIssue& i) {
            // rfind with position 0 can match only at the start of the message, so this asks
            // whether it begins with "entry 2:".
            return i.file == file && i.rule == c.rule && i.message.rfind("entry 2:", 0) == 0;
        });
        EXPECT_TRUE(found);
    }
}

TEST(ContentCheckerTest, AnEntryBrokenOverTwoLinesIsReportedNotACrash) {
    ScratchAssets assets;  // doubles as the project root for the quiz sources
    assets.Write("src/content/data/quiz_eng.inc",
                 "// English\n{\n\"Nairobi\", \"What is the capital of Kenya?\"},\n");
    ContentChecker checker(assets.root, assets.root);
    checker.CheckFilterFile();
    checker.CheckQuizBanks({{"Nairobi", "What is the capital of Kenya?"}}, {}, {});
    EXPECT_TRUE(HasIssue(checker, "src/content/data/quiz_eng.inc", 2, "inc-format"));
}

TEST(ContentCheckerTest, RepeatedFamiliesOfOneWordFail) {
    const struct {
        const char* name;
        Language language;
        std::string repeated;
        std::string mended;  // three members of one family are fine
        int line;
    } cases[] = {
        {"one word inside three others", Korean, "김치\n김치찌개\n김치전\n김치볶음밥",
         "김치\n김치찌개\n김치전\n갈비", 1},
        {"four phrases ending in one word", English, "apple pie\ncherry pie\npecan pie\nmince pie",
         "apple pie\ncherry pie\npecan pie\nmince tart", 4},
        {"kana word inside three others", Japanese, "パイ\nミンスパイ\nレモンパイ\nマロンパイ",
         "パイ\nミンスパイ\nレモンパイ\nマロン", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = WordFilePath(c.language, "food");
        for (const bool repeated : {true, false}) {
            ScratchAssets assets;
            assets.Write(file, repeated ? c.repeated : c.mended);
            ContentChecker checker(assets.root);
            checker.CheckFilterFile();
            checker.CheckWordFile(c.language, "food");
            // Compared with the flag itself, so one line covers both runs: the issue must be there
            // for the repeated text and missing for the mended one.
            EXPECT_EQ(HasIssue(checker, file, c.line, "repeat"), repeated);
            EXPECT_EQ(HasRule(checker, file, "repeat"), repeated);
        }
    }
}

// A report names each family's first members and counts the rest; a runaway file (thousands of
// one line) gives a short report: each rule lists at most 20 lines of a file and says so.
TEST(ContentCheckerTest, RepeatReportsNameAFewAndARunawayFileStaysShort) {
    const std::string file = WordFilePath(English, "food");
    // Matching is by letters and not by whole words: "pie" is also found in "spied" and "magpie".
    // With four matches, all of them are named.
    std::vector<std::pair<std::string, std::string>> cases = {
        {"pie\napple pies\npies\nspied\nmagpie\n",
         "\"pie\" recurs inside 4 other entries (\"apple pies\", \"pies\", \"spied\", \"magpie\"); "
         "keep at most 2 variations of one word"},
    };
    std::string many = "ab\n";
    // Adds "abcc" to "abjj", eight entries that contain "ab". The message names the first five and
    // counts the other 3.
    for (char c = 'c'; c <= 'j'; ++c) many += std::string("ab") + c + c + "\n";
    cases.push_back({many,
                     "\"ab\" recurs inside 8 other entries (\"abcc\", \"abdd\", \"abee\", "
                     "\"abff\", \"abgg\" and 3 more); keep at most 2 variations of one word"});
    for (const auto& [text, message] : cases) {
        ScratchAssets assets;
        assets.Write(file, text);
        ContentChecker checker(assets.root);
        checker.CheckFilterFile();
        checker.CheckWordFile(English, "food");
        const auto& issues = checker.Issues();
        EXPECT_TRUE(std::any_of(issues.begin(), issues.end(), [&](const ContentIssue& i) {
            return i.rule == "repeat" && i.line == 1 && i.message == message;
        })) << message;
    }

    std::string runaway;
    // 4000 equal lines would give thousands of findings if each were listed.
    for (int i = 0; i < 4000; ++i) runaway += "kimchi\n";
    ScratchAssets assets;
    assets.Write(file, runaway);
    ContentChecker checker(assets.root);
    checker.CheckFilterFile();
    checker.CheckWordFile(English, "food");
    std::map<std::string, size_t> perRule;
    size_t bytes = 0;
    for (const ContentIssue& i : checker.Issues()) {
        ++perRule[i.rule];
        bytes += ContentReport::Format(i).size();
    }
    // 20 listed issues plus one closing note make 21 for each of the two rules.
    EXPECT_EQ(perRule["duplicate"], 21u);
    EXPECT_EQ(perRule["repeat"], 21u);
    // Bounds the formatted report as a whole, so that neither many issues nor long messages can
    // make it swell.
    EXPECT_LT(bytes, 20000u);
    const ContentIssue& last = checker.Issues().back();
    EXPECT_EQ(last.message,
              "more than 20 issues of this rule in the file; the rest are not listed");
}

TEST(ContentCheckerTest, KoreanAndJapaneseListsNeedFortyFiveWords) {
    // Indexed by IndexOf(language); the loop uses only the Korean and Japanese slots.
    const std::u32string syllables[3] = {U"", U"고라니사자호랑이표범치", U"あいうえおかきくけこ"};
    for (const Language language : {Korean, Japanese}) {
        for (const size_t count : {44u, 45u}) {
            SCOPED_TRACE(std::to_string(IndexOf(language)) + ": " + std::to_string(count));
            std::u32string text;
            for (size_t i = 0; i < count; ++i) {
                // Distinct words of two to five letters, so only the count can fail.
                std::u32string word(2 + i % 4, syllables[IndexOf(language)][i % 10]);
                // The repeated letter comes from i % 10 and the last one from i / 10, so no two
                // words are the same. For i = 13 the word is three times letter 3 followed by
                // letter 1, counting letters from 0.
                word += syllables[IndexOf(language)][i / 10];
                text += (i ? U"\n" : U"") + word;
            }
            ScratchAssets assets;
            const std::string file = WordFilePath(language, "animal");
            assets.Write(file, Utf8::Encode(text));
            ContentChecker checker(assets.root);
            checker.CheckFilterFile();
            checker.CheckWordFile(language, "animal");
            EXPECT_EQ(HasIssue(checker, file, 0, "count"), count < 45);
        }
    }
}

TEST(ContentCheckerTest, AFullWidthBlankIsCleanedAsTheLoaderCleansIt) {
    ScratchAssets assets;
    const std::string file = WordFilePath(Japanese, "animal");
    assets.Write(file, "ねこ\nねこ\xE3\x80\x80");
    ContentChecker checker(assets.root);
    checker.CheckFilterFile();
    checker.CheckWordFile(Japanese, "animal");
    EXPECT_TRUE(HasIssue(checker, file, 2, "blank-edge"));
    EXPECT_TRUE(HasIssue(checker, file, 2, "duplicate"));  // the loader keeps one ねこ
    EXPECT_FALSE(HasRule(checker, file, "script"));        // the blank is not taken for a letter
}

TEST(ContentCheckerTest, OnlyRegularFilesAreRead) {
    ScratchAssets assets;
    // A folder takes the place of a word file. This also creates words/eng, which mkfifo below
    // needs because it makes no parent folders.
    fs::create_directories(assets.root / "words/eng/animal.txt");
    fs::create_directories(assets.root / "words/eng");
    ASSERT_EQ(::mkfifo((assets.root / "words/eng/food.txt").c_str(), 0600), 0);
    // The regular file written by the constructor has to go first, as a folder cannot be created
    // over it.
    fs::remove(assets.root / "words/filter.txt");
    fs::create_directories(assets.root / "words/filter.txt");
    ContentChecker checker(assets.root);
    checker.CheckFilterFile();
    checker.CheckWordFile(English, "animal");
    checker.CheckWordFile(English, "food");  // a FIFO: refused at once, no wait for a writer
    // Nothing was created at this path, so it must be told apart from a path that exists but is no
    // regular file.
    checker.CheckWordFile(English, "brand");
    const struct {
        const char* file;
        const char* rule;
        const char* message;
    } expected[] = {
        {"words/filter.txt", "unreadable-file",
         "the filter list cannot be read (not a regular file)"},
        {"words/eng/animal.txt", "unreadable-file",
         "the word file cannot be read (not a regular file)"},
        {"words/eng/food.txt", "unreadable-file",
         "the word file cannot be read (not a regular file)"},
        {"words/eng/brand.txt", "missing-file", "the word file cannot be read (no such file)"},
    };
    for (const auto& e : expected) {
        SCOPED_TRACE(e.file);
        const auto& issues = checker.Issues();
        const auto count = std::count_if(issues.begin(), issues.end(),
                                         [&](const ContentIssue& i) { return i.file == e.file; });
        EXPECT_EQ(count, 1);  // and nothing read from it, such as an empty line
        EXPECT_TRUE(std::any_of(issues.begin(), issues.end(), [&](const ContentIssue& i) {
            return i.file == e.file && i.line == 0 && i.rule == e.rule && i.message == e.message;
        }));
    }
}

TEST(ContentCheckerTest, ARunawayLineIsQuotedShortAndEscaped) {
    ScratchAssets assets;
    // An escape sequence that clears a terminal, followed by 1048576 letters. Copied raw into a
    // message, it would act on the screen of whoever reads the report.
    const std::string runaway = "\x1b[2J" + std::string(1 << 20, 'a');
    assets.Write("words/eng/animal.txt", "cat\n" + runaway);
    ContentChecker checker(assets.root);
    checker.CheckFilterFile();
    checker.CheckWordFile(English, "animal");
    EXPECT_TRUE(HasIssue(checker, "words/eng/animal.txt", 2, "too-long"));
    for (const ContentIssue& issue : checker.Issues()) {
        SCOPED_TRACE(issue.rule);
        // Applies to all issues and not only to "too-long", since another rule may quote the same
        // line.
        EXPECT_LT(issue.message.size(), 600u);
        EXPECT_EQ(issue.message.find('\x1b'), std::string::npos) << issue.message.substr(0, 80);
    }
}

TEST(ContentCheckerTest, QuizSourceLinesOfBlanksAndACarriageReturnAreReportedNotACrash) {
    ScratchAssets assets;  // doubles as the project root for the quiz sources
    assets.Write("src/content/data/quiz_eng.inc",
                 "// English\n\r\n \t\r\n{\"Nairobi\", \"Capital of Kenya?\"},\n");
    ContentChecker checker(assets.root, assets.root);
    checker.CheckFilterFile();
    checker.CheckQuizBanks({{"Nairobi", "Capital of Kenya?"}}, {}, {});
    const std::string file = "src/content/data/quiz_eng.inc";
    EXPECT_TRUE(HasIssue(checker, file, 2, "inc-format"));
    EXPECT_TRUE(HasIssue(checker, file, 3, "inc-format"));
    EXPECT_TRUE(HasIssue(checker, file, 4, "quiz-question"));  // blank lines hold no entry
    EXPECT_FALSE(HasIssue(checker, file, 4, "inc-format"));
}

TEST(ContentCheckerTest, CompiledTextsAndAlphabetsPass) {
    ScratchAssets assets;
    ContentChecker checker(assets.root);
    checker.CheckUIText();
    checker.CheckAlphabets();
    // Each issue becomes a failure of its own, so one run shows all of them with their text.
    for (const ContentIssue& issue : checker.Issues())
        ADD_FAILURE() << ContentChecker::Format(issue);
}

// The tool itself: exit status and output, run as CI runs it.
std::string Tool() {
    return LEXORA_BINARY_DIR "/tools/lexora-content/lexora-content";
}

// Returns the exit status, or -1 if the pipe could not be opened or the tool did not exit
// normally, for instance when a signal ended it. Output is appended to what the string already
// holds, with the error stream mixed in. The arguments go through a shell, so the caller must
// quote paths.
int RunTool(const std::string& arguments, std::string& output) {
    const std::string command = "\"" + Tool() + "\" " + arguments + " 2>&1";
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return -1;
    char buffer[4096];
    size_t got = 0;
    while ((got = fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, got);
    // Called after the output has been read to its end; pclose waits for the process and returns
    // its wait status, which still has to be unpacked.
    const int status = ::pclose(pipe);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(ContentToolTest, FailsOnABrokenCopyNamingFileLineAndRule) {
    ASSERT_TRUE(fs::exists(Tool())) << "build the lexora-content target first";
    ScratchAssets assets;
    assets.Write("words/eng/animal.txt", "cat\ndog\r\nhorse");
    std::string output;
    EXPECT_EQ(RunTool("--quiet --assets \"" + assets.root.string() + "\"", output), 1);
    // Status 1 alone would not tell which problem was found, so the report line is looked for as
    // well.
    EXPECT_NE(output.find("words/eng/animal.txt:2: [carriage-return]"), std::string::npos)
        << output;
}

TEST(ContentToolTest, DumpsTheThreeBanksAsJsonPairs) {
    ASSERT_TRUE(fs::exists(Tool())) << "build the lexora-content target first";
    std::string output;
    ASSERT_EQ(RunTool("--dump quiz", output), 0) << output;
    // With exceptions off, a parse error gives a discarded value, which the next check turns into
    // a failure showing the output. Text on the error stream would spoil the JSON, as RunTool
    // merges both streams. The ordered type keeps the keys as written, so their order can be
    // tested.
    const auto dump = nlohmann::ordered_json::parse(output, nullptr, false);
    ASSERT_TRUE(dump.is_object()) << output.substr(0, 200);
    const char* keys[] = {"quiz_word_eng", "quiz_word_kor", "quiz_word_jpn"};
    // Must stay an ASSERT: more than three keys would run past the end of the keys array in the
    // loop.
    ASSERT_EQ(dump.size(), 3u);
    size_t at = 0;
    for (const auto& [key, value] : dump.items()) {
        SCOPED_TRACE(key);
        EXPECT_EQ(key, keys[at]);
        const QuizList& bank = QuizBank(kLanguages[at]);
        const auto entries = value.get<QuizList>();
        // Multisets ignore the order of the entries but still notice one that is missing, added or
        // repeated.
        EXPECT_EQ(std::multiset<QuizEntry>(entries.begin(), entries.end()),
                  std::multiset<QuizEntry>(bank.begin(), bank.end()));
        ++at;
    }
}

}  // namespace
}  // namespace lexora
