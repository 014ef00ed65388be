/*
 * Takes bytes straight from the stream's buffer up to a line feed or the end of input, where an
 * unfinished last line still counts.
 */
#include "platform/engine/automation/CommandLineReader.h"

namespace lexora {

std::optional<CommandLine> CommandLineReader::Next() {
    std::streambuf* buf = in.rdbuf();
    if (!buf || !in.good()) return std::nullopt;
    CommandLine line;
    bool any = false;
    for (;;) {
        const int c = buf->sbumpc();
        if (c == std::char_traits<char>::eof()) {
            // Reading the buffer directly leaves the stream's state alone; the next call's good()
            // needs this.
            in.setstate(std::ios::eofbit);
            if (!any) return std::nullopt;
            break;
        }
        any = true;
        if (c == '\n') break;
        if (line.tooLong) continue;
        // Exactly maxBytes bytes still fit.
        if (line.text.size() == maxBytes) {
            line.tooLong = true;
            std::string().swap(line.text);  // let go of what was kept
            continue;
        }
        line.text.push_back(static_cast<char>(c));
    }
    return line;
}

std::string CommandLineReader::TooLongAnswer(size_t maxBytes) {
    return "error: a line longer than " + std::to_string(maxBytes) + " bytes; skipped";
}

}  // namespace lexora
