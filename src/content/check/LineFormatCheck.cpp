/*
 * Checks the lines of a text one by one and builds their cleaned forms in parallel. A line can
 * break several rules and be reported for each.
 */
#include "content/check/LineFormatCheck.h"

#include "content/WordLine.h"
#include "content/check/ContentText.h"
#include "content/check/ScriptClasses.h"
#include "platform/engine/core/Utf8.h"

namespace lexora {

std::vector<std::u32string> CheckLineFormat(const std::string& text, const LineReporter& report) {
    std::vector<std::string> lines = SplitLines(text);
    // Sized in advance so that index i stays line i + 1; a line skipped below keeps its empty
    // string.
    std::vector<std::u32string> cleaned(lines.size());
    if (text.size() >= 3 && text.compare(0, 3, "\xEF\xBB\xBF") == 0) {
        report(1, "bom", "the file begins with a byte-order mark");
        // Removed so that the mark doesn't count as a character of the first word.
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
            // Carriage returns have their own rule, so the tests below judge the line without
            // them. A line holding nothing else counts as empty.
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
        // The first and last characters belong to blank-edge. Stopping one short of the end also
        // keeps clean[k + 1] in range.
        for (size_t k = 1; k + 1 < clean.size(); ++k) {
            if (IsBlank(clean[k]) && (clean[k] != U' ' || clean[k + 1] == U' ')) {
                report(line, "blank-inside",
                       "words are separated by more than one plain space (" + Hex(clean[k]) + ")");
                // One report per line is enough, however many gaps it has.
                break;
            }
        }
        cleaned[i] = Utf8::Decode(CleanWordLine(raw)).value_or(U"");
    }
    return cleaned;
}

}  // namespace lexora
