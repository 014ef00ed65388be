// Automation input, one line at a time, each kept up to a cap: a line longer than that (a
// runaway script, a file piped in by mistake) is read to its end and dropped as it goes, so it
// costs no memory, and answers one error instead of growing the game.
#pragma once

#include <cstddef>
#include <istream>
#include <optional>
#include <string>

namespace lexora {

struct CommandLine {
    std::string text;      // without its line feed; empty when too long
    bool tooLong = false;  // longer than the cap: skipped
};

class CommandLineReader {
  public:
    // Far past the longest command (a screenshot's path, a state query): a mebibyte.
    static constexpr size_t kMaxLineBytes = size_t{1} << 20;

    explicit CommandLineReader(std::istream& in, size_t maxBytes = kMaxLineBytes)
        : in(in), maxBytes(maxBytes) {}

    // The next line, or none at the end of input (a last line without a line feed counts).
    std::optional<CommandLine> Next();

    // The one answer to a line that was too long.
    static std::string TooLongAnswer(size_t maxBytes = kMaxLineBytes);

  private:
    std::istream& in;
    size_t maxBytes;
};

}  // namespace lexora
