#include "platform/engine/automation/CommandLineReader.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace lexora {
namespace {

// Each line read from an input, with a cap of 8 bytes: "!" stands for a line that was too long.
std::vector<std::string> Lines(const std::string& input) {
    std::istringstream in(input);
    CommandLineReader reader(in, 8);
    std::vector<std::string> out;
    while (auto line = reader.Next()) {
        EXPECT_TRUE(!line->tooLong || line->text.empty());
        out.push_back(line->tooLong ? "!" : line->text);
    }
    return out;
}

TEST(CommandLineReaderTest, ALineOverTheCapIsSkippedToItsEndAndTheNextReadsWhole) {
    using L = std::vector<std::string>;
    const struct {
        std::string input;
        L lines;
    } cases[] = {
        {"", {}},
        {"state\nquit\n", {"state", "quit"}},
        {"state\nquit", {"state", "quit"}},  // the last line needs no line feed
        {"\n\n", {"", ""}},
        {"12345678\n", {"12345678"}},  // at the cap: kept
        {"123456789\nstate\n", {"!", "state"}},
        {std::string(100000, 'x') + "\nwait 1\n" + std::string(9, 'y'), {"!", "wait 1", "!"}},
    };
    for (const auto& c : cases) EXPECT_EQ(Lines(c.input), c.lines) << c.input.substr(0, 20);
    EXPECT_EQ(CommandLineReader::TooLongAnswer(),
              "error: a line longer than 1048576 bytes; skipped");
}

}  // namespace
}  // namespace lexora
