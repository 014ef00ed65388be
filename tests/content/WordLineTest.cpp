/*
 * Checks that CleanWordLine drops carriage returns wherever they stand and trims ASCII and Unicode
 * blanks from both ends, while blanks inside and bytes it cannot decode stay.
 */
#include "content/WordLine.h"

#include <gtest/gtest.h>

#include <string>

namespace lexora {
namespace {

TEST(WordLineTest, CleansAsTheLoaderTestsALine) {
    // Some literals are split after a hex escape because the escape takes in every hex digit that
    // follows: unsplit, the d of "dog" or the c of "cat" would become part of it.
    const struct {
        const char* name;
        std::string line;
        std::string clean;
    } cases[] = {
        {"carriage returns anywhere", "ice\r cream\r", "ice cream"},
        {"ASCII blanks at the edges", " \tcat \v\f", "cat"},
        {"ideographic space typed by a Japanese input method", "\xE3\x80\x80ねこ\xE3\x80\x80",
         "ねこ"},
        {"no-break and thin spaces",
         "\xC2\xA0"
         "dog"
         "\xE2\x80\x89",
         "dog"},
        {"blanks inside stay", "hot  dog", "hot  dog"},
        {"ideographic space inside stays", "ねこ\xE3\x80\x80いぬ", "ねこ\xE3\x80\x80いぬ"},
        {"a byte-order mark is no blank",
         "\xEF\xBB\xBF"
         "cat",
         "\xEF\xBB\xBF"
         "cat"},
        {"nothing but blanks", " \r\xE3\x80\x80 ", ""},
        {"a broken byte at the end stops the trimming", "cat \x80", "cat \x80"},
        {"a truncated sequence after a blank", "cat \xE3\x80", "cat \xE3\x80"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CleanWordLine(c.line), c.clean);
    }
}

}  // namespace
}  // namespace lexora
