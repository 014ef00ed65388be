/*
 * Checks that Echo turns arbitrary bytes into one quoted, printable string: readable text of any
 * script passes through, while control characters, invalid bytes, quotes and backslashes are
 * escaped.
 */
#include "content/check/ContentText.h"

#include <gtest/gtest.h>

#include <string>

namespace lexora {
namespace {

TEST(ContentTextTest, EchoQuotesEscapesAndCaps) {
    const struct {
        const char* name;
        std::string text;
        std::string echo;
    } cases[] = {
        {"plain", "ice cream", "\"ice cream\""},
        {"other scripts as they are", "김치 ねこ", "\"김치 ねこ\""},
        {"terminal escape", "a\x1b[31mb", "\"a\\x1B[31mb\""},
        {"tab, NUL and DEL", std::string("a\tb\0c\x7f", 6), "\"a\\tb\\x00c\\x7F\""},
        {"raw bytes that are not UTF-8", "a\xC3z\xFF", "\"a\\xC3z\\xFF\""},
        {"quotes and backslashes", "say \"hi\\\"", "\"say \\\"hi\\\\\\\"\""},
        {"line separator",
         "a\xE2\x80\xA8"
         "b",
         "\"a\\u2028b\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Echo(c.text), c.echo);
    }

    // 1 << 20 is 1048576 bytes. The echo keeps the first kEchoCharacters, puts the ellipsis inside
    // the quotes and reports the full size after them.
    const std::string huge(1 << 20, 'x');
    const std::string echo = Echo(huge);
    EXPECT_EQ(echo, "\"" + std::string(kEchoCharacters, 'x') + "…\" (1048576 bytes)");
}

}  // namespace
}  // namespace lexora
