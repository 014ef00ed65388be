/*
 * Checks conversion between UTF-8 and UTF-16 in both directions. Valid texts must come back
 * unchanged from either side, while malformed input must give nullopt and an exact message. The
 * two table-driven suites each pair a parameter struct with a fixture class and a list of cases;
 * unpaired surrogates are looped over in a plain test. Positions in messages count from zero, in
 * bytes for UTF-8 and in 16-bit units for UTF-16.
 */
#include "board/Utf16.h"

#include <gtest/gtest.h>

namespace lexora {
namespace {

struct RoundTrip {
    const char* name;
    std::string utf8;
    std::u16string utf16;
    // GoogleTest finds this by argument-dependent lookup and prints the case name in place of the
    // struct's raw bytes.
    friend void PrintTo(const RoundTrip& c, std::ostream* os) { *os << c.name; }
};

class Utf16RoundTrip : public ::testing::TestWithParam<RoundTrip> {};

TEST_P(Utf16RoundTrip, ConvertsBothWays) {
    const RoundTrip& c = GetParam();
    EXPECT_EQ(Utf16::FromUtf8(c.utf8), c.utf16);
    EXPECT_EQ(Utf16::ToUtf8(c.utf16), c.utf8);
}

// Boundaries takes the last and first values of neighbouring lengths: U+007F is one byte, U+0080
// and U+07FF two, U+0800 and U+FFFF three. Values beyond that need a surrogate pair: U+1F600 less
// 0x10000 is 0xF600, whose upper ten bits 0x3D give 0xD83D and lower ten 0x200 give 0xDE00. The
// names become test names, so they must be unique and without spaces.
INSTANTIATE_TEST_SUITE_P(
    Texts, Utf16RoundTrip,
    ::testing::Values(RoundTrip{"Empty", "", u""}, RoundTrip{"Ascii", "ice cream", u"ice cream"},
                      RoundTrip{"TwoByte", "caf\xC3\xA9", u"caf\u00E9"},
                      RoundTrip{"Hangul", "\xEA\xB3\xA0\xEB\x9D\xBC\xEB\x8B\x88", u"고라니"},
                      RoundTrip{"KanaAndDot", "\xE3\x82\xA2\xE3\x83\xBB\xE3\x82\xA4", u"ア・イ"},
                      RoundTrip{"Boundaries", "\x7F\xC2\x80\xDF\xBF\xE0\xA0\x80\xEF\xBF\xBF",
                                u"\u007F\u0080\u07FF\u0800\uFFFF"},
                      RoundTrip{"BeyondPlaneZero", "\xF0\x9F\x98\x80\xF4\x8F\xBF\xBF",
                                u"\xD83D\xDE00\xDBFF\xDFFF"}),
    [](const auto& info) { return std::string(info.param.name); });

struct BadUtf8 {
    const char* name;
    std::string bytes;
    std::string message;
    friend void PrintTo(const BadUtf8& c, std::ostream* os) { *os << c.name; }
};

class Utf16RejectsUtf8 : public ::testing::TestWithParam<BadUtf8> {};

TEST_P(Utf16RejectsUtf8, WithAMessageNamingTheByte) {
    const BadUtf8& c = GetParam();
    std::string error;
    EXPECT_EQ(Utf16::FromUtf8(c.bytes, &error), std::nullopt);
    EXPECT_EQ(error, c.message);
}

// A faulty sequence is reported at its lead byte, not where it breaks: "a\xEA\xB3" fails at byte
// 1. In CutShortByAscii the literal is split because a hex escape takes in every hex digit that
// follows, so the letter a would join \x82.
INSTANTIATE_TEST_SUITE_P(
    Bytes, Utf16RejectsUtf8,
    ::testing::Values(
        BadUtf8{"StrayContinuation", "ab\x80",
                "Invalid UTF-8 at byte 2: continuation byte 0x80 without a lead byte."},
        BadUtf8{"NeverUsedByte", "\xFF",
                "Invalid UTF-8 at byte 0: byte 0xFF never occurs in UTF-8."},
        BadUtf8{"OverlongLead", "\xC0\xAF",
                "Invalid UTF-8 at byte 0: byte 0xC0 never occurs in UTF-8."},
        BadUtf8{"CutShortAtEnd", "a\xEA\xB3",
                "Invalid UTF-8 at byte 1: sequence of 3 bytes is cut short."},
        BadUtf8{"CutShortByAscii",
                "\xE3\x82"
                "a",
                "Invalid UTF-8 at byte 0: sequence of 3 bytes is cut short."},
        BadUtf8{"OverlongThreeBytes", "\xE0\x80\xAF",
                "Invalid UTF-8 at byte 0: overlong form of U+002F."},
        BadUtf8{"OverlongFourBytes", "\xF0\x8F\xBF\xBF",
                "Invalid UTF-8 at byte 0: overlong form of U+FFFF."},
        BadUtf8{"EncodedSurrogate", "x\xED\xA0\x80",
                "Invalid UTF-8 at byte 1: encoded surrogate U+D800."},
        BadUtf8{"BeyondLastValue", "\xF4\x90\x80\x80",
                "Invalid UTF-8 at byte 0: value beyond U+10FFFF."}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Utf16, RejectsUnpairedSurrogates) {
    struct Case {
        std::u16string text;
        std::string message;
    };
    // In the last case units 1 and 2 form a valid pair, yet unit 0 is a high surrogate followed by
    // another high one, so the error names unit 0.
    const Case cases[] = {
        {u"a\xD800", "Invalid UTF-16 at unit 1: unpaired surrogate 0xD800."},
        {u"\xDC00"
         u"a",
         "Invalid UTF-16 at unit 0: unpaired surrogate 0xDC00."},
        {u"\xD800\xD800\xDC00", "Invalid UTF-16 at unit 0: unpaired surrogate 0xD800."},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_EQ(Utf16::ToUtf8(c.text, &error), std::nullopt);
        EXPECT_EQ(error, c.message);
    }
}

}  // namespace
}  // namespace lexora
