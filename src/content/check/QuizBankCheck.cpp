/*
 * Checks a language's quiz bank in two stages. LoadQuizSourceLines scans the source text and
 * returns the line number of each entry; CheckQuizBank then tests the compiled entries and uses
 * those numbers to place its messages. Within the bank, a single pass applies the per-entry rules
 * and gathers counts and sets, which the whole-bank rules afterwards compare with the figures in
 * QuizRules. The two stages are tied by position alone: the nth entry line is taken to be the nth
 * entry of the bank.
 */
#include "content/check/QuizBankCheck.h"

// Index: source lines, per-entry rules, whole-bank rules.

#include <algorithm>
#include <climits>
#include <cstdint>
#include <map>
#include <set>

#include "content/FillerAlphabet.h"
#include "content/WordLine.h"
#include "content/check/ContentText.h"
#include "content/check/QuizRules.h"
#include "content/check/ScriptClasses.h"
#include "platform/engine/core/Utf8.h"

namespace lexora {

// For Korean this gives src/content/data/quiz_kor.inc. The same string is the path read below the
// source root and the file name in the reports.
std::string QuizSourceFile(Language language) {
    return std::string("src/content/data/quiz_") + LanguageName(language) + ".inc";
}

// ---- source lines -------------------------------------------------------------------------

std::vector<int> LoadQuizSourceLines(const std::filesystem::path& sourceRoot, Language language,
                                     ContentReport& out) {
    std::vector<int> entryLines;
    // An empty root means that no sources are at hand. The empty result makes CheckQuizBank name
    // entries by number.
    if (sourceRoot.empty()) return entryLines;
    const std::string file = QuizSourceFile(language);
    const ContentFile read = ReadContentFile(sourceRoot / file);
    if (!read.ok) {
        // Without the sources, problems name entry numbers instead; only something at the path
        // that cannot be read is worth a report.
        if (!read.missing) {
            out.Report(file, 0, read.Rule(), "the quiz source cannot be read (" + read.why + ")");
        }
        return entryLines;
    }
    const std::vector<std::string> lines = SplitLines(read.text);
    for (size_t i = 0; i < lines.size(); ++i) {
        const int line = static_cast<int>(i) + 1;
        const std::string& raw = lines[i];
        // Reported but not skipped: the searches below treat the carriage return as a blank, so
        // the entry on the line is still read.
        if (raw.find('\r') != std::string::npos) {
            out.Report(file, line, "inc-format", "the line holds a carriage return");
        }
        // Blanks and carriage returns only: nothing to read.
        const size_t first = raw.find_first_not_of(" \t\r");
        if (first == std::string::npos) continue;
        if (raw.compare(first, 2, "//") == 0) continue;
        // One entry per line: {"answer", "question"},
        const size_t last = raw.find_last_not_of(" \t\r");
        // `last > first` has to come before the compare, since last - 1 would wrap on a line of
        // one character in the first column. The closing comma is required on every entry, the
        // last one included.
        const bool shape = raw[first] == '{' && last > first && raw.compare(last - 1, 2, "},") == 0;
        size_t quotes = 0;
        for (size_t c = first; c <= last; ++c) {
            // A backslash skips the character after it, so an escaped quote isn't counted: {"a",
            // "say \"b\""}, has four quotes that count.
            if (raw[c] == '\\') {
                ++c;
            } else if (raw[c] == '"') {
                ++quotes;
            }
        }
        if (!shape || quotes != 4) {
            out.Report(
                file, line, "inc-format",
                "the line is neither a // comment nor one {\"answer\", \"question\"}, entry");
        }
        // A malformed line is recorded too. Leaving it out would shift the line numbers of all
        // entries after it.
        entryLines.push_back(line);
    }
    return entryLines;
}

// ---- the bank -----------------------------------------------------------------------------

void CheckQuizBank(Language language, const QuizList& bank, const std::vector<int>& sourceLines,
                   const std::vector<std::string>& filterWords, ContentReport& out) {
    const QuizRules& rules = QuizRulesFor(language);
    const std::string file = QuizSourceFile(language);
    const auto lineOf = [&](size_t i) { return i < sourceLines.size() ? sourceLines[i] : 0; };
    const auto where = [&](size_t i) {
        // The entry number is put into the message only when there's no line number to find the
        // entry by.
        return lineOf(i) > 0 ? std::string() : "entry " + std::to_string(i + 1) + ": ";
    };
    const auto report = [&](size_t i, const char* rule, const std::string& message) {
        out.Report(file, lineOf(i), rule, where(i) + message);
    };
    // When the counts differ, the pairing by position is off somewhere, so line numbers in other
    // messages can point to the wrong entry. The check goes on all the same.
    if (!sourceLines.empty() && sourceLines.size() != bank.size()) {
        out.Report(file, 0, "inc-format",
                   "the file has " + std::to_string(sourceLines.size()) +
                       " entry lines but the bank holds " + std::to_string(bank.size()) +
                       " entries");
    }
    if (bank.size() != rules.entries) {
        out.Report(file, 0, "quiz-count",
                   "the bank holds " + std::to_string(bank.size()) + " entries, not " +
                       std::to_string(rules.entries));
    }

    // The key joins answer and question with a line feed, so "ab" + "c" and "a" + "bc" give
    // different keys.
    std::map<std::string, size_t> wholeSeen;
    // Maps each question to the first entry that has it, so that a message can quote that entry's
    // answer.
    std::map<std::string, size_t> questionSeen;
    std::set<std::string> answers;
    // A multiset, because the comparison at the end also counts how often an answer occurs.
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
            // An entry that can't be decoded adds nothing to the sets and counts, so it can also
            // cause a whole-bank report, such as too few distinct answers.
            continue;
        }
        answers.insert(answer);
        // The question is looked up only if the whole entry is new. An exact repeat is thus
        // reported once, as a duplicate, and an ambiguous question always has two different
        // answers.
        if (auto [it, fresh] = wholeSeen.emplace(answer + '\n' + question, i); !fresh) {
            report(i, "quiz-duplicate",
                   "the entry " + Echo(answer) + " / " + Echo(question) + " occurs twice");
        } else if (auto [qt, freshQ] = questionSeen.emplace(question, i); !freshQ) {
            report(i, "quiz-ambiguous",
                   "the question " + Echo(question) + " also has the answer " +
                       Echo(bank[qt->second][0]));
        }
        questionMin = std::min(questionMin, q->size());
        questionMax = std::max(questionMax, q->size());
        // Lengths are in code points, not bytes, and both limits are inclusive.
        if (q->size() < rules.questionMin || q->size() > rules.questionMax) {
            report(i, "quiz-question",
                   "the question " + Echo(question) + " has " + std::to_string(q->size()) +
                       " characters, not " + std::to_string(rules.questionMin) + " to " +
                       std::to_string(rules.questionMax));
        }
        // A trailing blank counts as a character here, as it's taken off only in the Korean branch
        // below.
        if (a->size() < rules.answerMin || a->size() > rules.answerMax) {
            report(i, "quiz-answer",
                   "the answer " + Echo(answer) + " has " + std::to_string(a->size()) +
                       " characters, not " + std::to_string(rules.answerMin) + " to " +
                       std::to_string(rules.answerMax));
        }

        if (language == Language::Korean) {
            std::u32string body = *a;
            if (!body.empty() && body.back() == U' ') {
                // Only one blank is removed. A second one stays in the body and fails the syllable
                // test.
                body.pop_back();
                trailingBlank.insert(answer);
            }
            if (!std::all_of(body.begin(), body.end(), IsHangulSyllable)) {
                report(i, "quiz-answer",
                       "the answer " + Echo(answer) +
                           " is not Hangul syllables only (one trailing blank at most)");
            }
            if (!q->empty() && q->front() == U' ') ++leadingBlank;
            // Any capital Latin O marks the question as a proverb with a hidden answer, so a
            // Korean question can't use that letter for anything else.
            const size_t os = static_cast<size_t>(std::count(q->begin(), q->end(), U'O'));
            if (os > 0) {
                ++proverbs;
                const size_t first = q->find(U'O');
                const size_t last = q->rfind(U'O');
                // The range runs from the first O to the last, inclusive. For an answer of three
                // syllables "OO O" passes: three O's with only a blank between them. "OO, O" fails
                // because of the comma.
                const bool oneSpan = std::all_of(q->begin() + first, q->begin() + last + 1,
                                                 [](char32_t c) { return c == U'O' || c == U' '; });
                // The body is without its trailing blank, so its size is the number of syllables
                // to hide.
                if (os != body.size() || !oneSpan) {
                    report(i, "quiz-proverb",
                           "the question " + Echo(question) + " should hide " + Echo(answer) +
                               " as one group of " + std::to_string(body.size()) +
                               " O's (blanks only at word breaks)");
                }
            }
        } else if (language == Language::Japanese) {
            // U+30FB is the middle dot "・", which separates the parts of a name or phrase in
            // katakana.
            const bool allowed = std::all_of(a->begin(), a->end(), [](char32_t c) {
                return IsKana(c) || IsKanji(c) || c == 0x30FB;
            });
            if (!allowed) {
                report(i, "quiz-answer",
                       "the answer " + Echo(answer) + " is not hiragana, katakana or kanji");
            }
            // Counts answers that hold a middle dot, not the dots themselves.
            if (a->find(0x30FB) != std::u32string::npos) ++middleDots;
            if (a->size() == 1 && answer != rules.singleCharacterAnswer) {
                report(i, "quiz-answer",
                       "the answer " + Echo(answer) + " is a single character; only " +
                           rules.singleCharacterAnswer + " is meant to be one");
            }
            // Questions for small children: kana, blanks between phrases, a fixed ending.
            if (q->find(U' ') != std::u32string::npos) {
                // The question mark in both endings is the full-width one, so a question ending in
                // an ASCII "?" doesn't match.
                const bool ending = EndsWith(*q, U"なーんだ？") || EndsWith(*q, U"なんていう？");
                const bool kanji = std::any_of(q->begin(), q->end(), IsKanji);
                if (!ending || kanji) {
                    report(i, "quiz-children",
                           "the question " + Echo(question) +
                               " has blanks between phrases, so it must be in kana and end in "
                               "\"なーんだ？\" or \"なんていう？\"");
                }
            }
        } else {
            const bool letters = std::all_of(a->begin(), a->end(),
                                             [](char32_t c) { return IsLower(c) || IsUpper(c); });
            if (!letters) {
                report(i, "quiz-answer", "the answer " + Echo(answer) + " is not letters only");
            } else if (!a->empty() && !IsUpper(a->front())) {
                // Only answers that begin with a small letter get here. "Paris" and "DNA" pass on
                // their first letter, "aBc" is reported, and "river" is kept for the comparison
                // with the listed lower-case answers.
                if (std::any_of(a->begin(), a->end(), IsUpper)) {
                    report(i, "quiz-answer",
                           "the answer " + Echo(answer) +
                               " is neither capitalised nor all lower case");
                } else {
                    lowerAnswers.insert(answer);
                }
            }
        }
        // A question that names its own answer gives it away.
        const std::string body = CleanWordLine(answer);
        // One-character answers are left out, as a single character turns up in questions by
        // chance. The answer was trimmed first, so a trailing blank doesn't hide a match. This is
        // a note and doesn't fail the check.
        if (Utf8::Length(body).value_or(0) >= 2 &&
            Contains(Utf8::Decode(AsciiLower(question)).value_or(U""),
                     Utf8::Decode(AsciiLower(body)).value_or(U""))) {
            out.Note(file + ":" + std::to_string(lineOf(i)) + ": " + where(i) + "the question " +
                     Echo(question) + " contains its answer " + Echo(answer));
        }
        // The board refuses any placement that spells a filter word, either way round and without
        // regard to case (the grid shows capitals).
        const std::u32string letters =
            WithoutSpaces(Utf8::Decode(AsciiLower(answer)).value_or(U""));
        // Reversed by code point, so multi-byte characters stay whole. The answer "Drab" gives
        // "drab" and "bard", and the filter word "bard" is found in the second.
        const std::u32string reversed(letters.rbegin(), letters.rend());
        for (const std::string& filter : filterWords) {
            // A filter word that can't be decoded becomes empty, which Contains never finds.
            const std::u32string f = Utf8::Decode(AsciiLower(filter)).value_or(U"");
            if (Contains(letters, f) || Contains(reversed, f)) {
                report(i, "quiz-filter",
                       "the answer " + Echo(answer) + " spells the filter word " + Echo(filter) +
                           ", so the board never places it");
                // The first filter word found is enough; an answer that spells several is reported
                // once per entry.
                break;
            }
        }
    }

    // ---- whole-bank rules ---------------------------------------------------------------------

    if (language == Language::Korean) {
        // Not a rule for the quiz, but worth knowing: such a syllable reaches the filler only as a
        // decoy of its board.
        const std::u32string alphabet =
            Utf8::Decode(FillerAlphabet(Language::Korean)).value_or(U"");
        // Counts distinct answers, not entries. Blanks are removed first, since a trailing blank
        // would otherwise count as a missing syllable.
        size_t outside = 0;
        for (const std::string& answer : answers) {
            const std::u32string a = WithoutSpaces(Utf8::Decode(answer).value_or(U""));
            if (!alphabet.empty() && std::any_of(a.begin(), a.end(), [&](char32_t c) {
                    return alphabet.find(c) == std::u32string::npos;
                })) {
                ++outside;
            }
        }
        if (outside > 0) {
            out.Note(std::to_string(outside) + " of " + std::to_string(answers.size()) +
                     " Korean quiz answers use a syllable the filler alphabet lacks (drawn as a "
                     "decoy on their boards)");
        }
    }
    // Answers are compared as written, so the same word with and without a trailing blank counts
    // as two.
    if (answers.size() != rules.answers) {
        out.Report(file, 0, "quiz-distinct",
                   "the bank has " + std::to_string(answers.size()) + " distinct answers, not " +
                       std::to_string(rules.answers));
    }
    for (const auto& example : rules.examples) {
        // Named, not a structured binding: the lambda below captures them.
        const auto& answer = example.first;
        const auto& question = example.second;
        // Answer and question must match exactly within one entry; finding them in two different
        // entries isn't enough.
        const bool found = std::any_of(bank.begin(), bank.end(), [&](const QuizEntry& e) {
            return e[0] == answer && e[1] == question;
        });
        if (!found) {
            out.Report(file, 0, "quiz-example",
                       "the entry " + Echo(answer) + " / " + Echo(question) + " is missing");
        }
    }
    // Order matters here: the bank has to begin with these answers in this sequence. If the bank
    // is too short, each missing position is reported without a "not" part.
    for (size_t i = 0; i < rules.firstAnswers.size(); ++i) {
        if (i >= bank.size() || bank[i][0] != rules.firstAnswers[i]) {
            report(i, "quiz-first",
                   "answer " + std::to_string(i + 1) + " should be " + Echo(rules.firstAnswers[i]) +
                       (i < bank.size() ? ", not " + Echo(bank[i][0]) : std::string()));
        }
    }
    if (language == Language::English) {
        // The order of the list is irrelevant but the number of occurrences isn't: an answer used
        // in two entries must be listed twice.
        const std::multiset<std::string> expected(rules.lowerCaseAnswers.begin(),
                                                  rules.lowerCaseAnswers.end());
        if (lowerAnswers != expected) {
            std::string got;
            for (const auto& w : lowerAnswers) got += (got.empty() ? "" : ", ") + w;
            out.Report(file, 0, "quiz-lowercase",
                       "the all-lower-case answers should be the " +
                           std::to_string(expected.size()) + " listed ones, found " +
                           std::to_string(lowerAnswers.size()) + ": " + got);
        }
    } else if (language == Language::Korean) {
        // Sets on both sides, so an answer with a trailing blank that occurs in several entries
        // counts once. The leading blanks below are counted per entry instead.
        const std::set<std::string> expected(rules.trailingBlankAnswers.begin(),
                                             rules.trailingBlankAnswers.end());
        if (trailingBlank != expected) {
            std::string names;
            for (const auto& w : rules.trailingBlankAnswers) {
                names += (names.empty() ? "" : " and ") + Echo(w);
            }
            out.Report(file, 0, "quiz-blank",
                       "exactly the answers " + names + " end in a blank; found " +
                           std::to_string(trailingBlank.size()) + " such answers");
        }
        if (leadingBlank != rules.leadingBlankQuestions) {
            out.Report(file, 0, "quiz-blank",
                       std::to_string(leadingBlank) + " questions begin with a blank, not " +
                           std::to_string(rules.leadingBlankQuestions));
        }
        // Malformed proverbs are in this count too, so a badly hidden answer gives its own report
        // without also upsetting the total.
        if (proverbs != rules.proverbs) {
            out.Report(file, 0, "quiz-proverb",
                       std::to_string(proverbs) + " questions hide their answer as O's, not " +
                           std::to_string(rules.proverbs));
        }
    } else if (middleDots != rules.middleDotAnswers) {
        out.Report(file, 0, "quiz-answer",
                   std::to_string(middleDots) + " answers contain \"・\", not " +
                       std::to_string(rules.middleDotAnswers));
    }
    // Written whether or not problems were reported. An empty bank shows "-", as the minimum would
    // still hold its starting value SIZE_MAX.
    out.Summarize("quiz " + std::string(LanguageName(language)) + " " +
                  std::to_string(bank.size()) + " entries, " + std::to_string(answers.size()) +
                  " distinct answers, questions " +
                  (bank.empty() ? std::string("-")
                                : std::to_string(questionMin) + "-" + std::to_string(questionMax)) +
                  " characters");
}

}  // namespace lexora
