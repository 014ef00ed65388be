/*
 * Turns JSON text into a checked BoardRequest and hands it to the board generator.
 * ParseBoardRequest tests the size and calls Parse, which goes through the fields and has Text,
 * TextList and Integer hold each value to the limits below. A value that breaks a rule throws
 * BadInput, which ParseBoardRequest turns into a one-line error and an empty result. Quoted makes
 * input text printable for those messages. MakeBoard takes the finished request, lowers its time
 * budget if the caller set a cap, and picks the tutorial or the normal generator.
 */
#include "BoardRequest.h"

#include <algorithm>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <vector>

#include "board/Utf16.h"
#include "platform/engine/core/Utf8.h"

namespace lexora {
namespace {

using nlohmann::json;

// Limits: far beyond any board of the game (at most 15 x 15 with 20 words and a filter list of a
// hundred words), and small enough that one attempt at the largest request stays within seconds.
constexpr int kLargestSide = 50;
constexpr size_t kMostWords = 200;
constexpr size_t kLongestWord = 50;  // characters, spaces included
constexpr size_t kMostFilterWords = 1000;
// Applies to each question, while kMostWords limits how many there are.
constexpr size_t kLongestQuestion = 1000;
constexpr size_t kLargestAlphabet = 1024;
constexpr size_t kLongestModeName = 64;
// A budget of five times the game's own (2000 ms): ten seconds, past which no player waits for a
// board. Longer only kept a core busy (a hopeless request once ran 17 minutes).
const std::int64_t kLongestBudget = 5 * BoardConfig{}.algoTimeoutInMilliseconds;  // ms

// A bad request: its one line.
struct BadInput {
    // The struct does not derive from std::exception, so it needs a catch of its own in
    // ParseBoardRequest.
    std::string message;
};

std::string Hex(unsigned value, int digits) {
    char buffer[16];
    // `digits` is a minimum width filled with zeros: 0x1B with 4 digits gives "001B".
    std::snprintf(buffer, sizeof buffer, "%0*X", digits, value);
    return buffer;
}

bool IsControl(char32_t c) {
    // Covers the C0 controls, DEL (0x7F) and the C1 controls up to 0x9F.
    return c < 0x20 || (c >= 0x7F && c <= 0x9F);
}

std::string Field(const std::string& name) {
    return "field \"" + name + "\"";
}

std::u16string Text(const json& value, const std::string& field, size_t longest) {
    if (!value.is_string()) throw BadInput{Field(field) + " must be a string"};
    std::string error;
    std::optional<std::u16string> text = Utf16::FromUtf8(value.get<std::string>(), &error);
    if (!text) throw BadInput{Field(field) + ": " + error};
    for (size_t i = 0; i < text->size(); ++i) {
        // U+1F600, for example, arrives as the pair D83D DE00 and is refused at its first half.
        const char16_t c = (*text)[i];
        // A cell holds one UTF-16 code unit, so a character beyond U+FFFF cannot stand in the
        // grid.
        if (c >= 0xD800 && c <= 0xDFFF) {
            throw BadInput{Field(field) +
                           " holds a character beyond U+FFFF, which no cell can hold"};
        }
        // A NUL or an escape sequence in a cell would print as nothing or as terminal commands.
        if (IsControl(c)) {
            throw BadInput{Field(field) + " holds the control character U+" + Hex(c, 4) +
                           " at character " + std::to_string(i + 1) +
                           "; only printable characters are allowed"};
        }
    }
    // Surrogates were refused above, so each code unit left is one code point and size() can be
    // reported as a number of characters. A text that is both too long and holds a control
    // character is reported for the character.
    if (text->size() > longest) {
        throw BadInput{Field(field) + " is " + std::to_string(text->size()) +
                       " characters long; at most " + std::to_string(longest) + " are allowed"};
    }
    return *text;
}

std::vector<std::u16string> TextList(const json& value, const std::string& field, size_t most,
                                     size_t longest) {
    if (!value.is_array()) throw BadInput{Field(field) + " must be an array of strings"};
    // The count is checked before any entry is converted, so an oversized list is turned down
    // without that work.
    if (value.size() > most) {
        throw BadInput{Field(field) + " holds " + std::to_string(value.size()) +
                       " entries; at most " + std::to_string(most) + " are allowed"};
    }
    std::vector<std::u16string> out;
    out.reserve(value.size());
    // The index becomes part of the field name, so an error in the third word speaks of
    // "words[2]".
    for (size_t i = 0; i < value.size(); ++i)
        out.push_back(Text(value[i], field + "[" + std::to_string(i) + "]", longest));
    return out;
}

std::int64_t Integer(const json& value, const std::string& field, std::int64_t lo,
                     std::int64_t hi) {
    // The parser stores non-negative integers as unsigned. They are compared with `hi` as unsigned
    // first, because 18446744073709551615 read as signed would be -1; once below `hi` the cast
    // keeps the value. This needs `hi` to be zero or more. A number written as 5.0 is a
    // floating-point value and is refused.
    const bool inRange = value.is_number_unsigned()
                             ? value.get<std::uint64_t>() <= static_cast<std::uint64_t>(hi) &&
                                   static_cast<std::int64_t>(value.get<std::uint64_t>()) >= lo
                             : value.is_number_integer() && value.get<std::int64_t>() >= lo &&
                                   value.get<std::int64_t>() <= hi;
    if (!inRange) {
        throw BadInput{Field(field) + " must be an integer from " + std::to_string(lo) + " to " +
                       std::to_string(hi)};
    }
    return value.get<std::int64_t>();
}

// The parser's own words without its exception tag, and with the input it quotes made printable.
std::string ParserMessage(const json::exception& e) {
    std::string text = e.what();
    // The tag looks like "[json.exception.parse_error.101] "; the erase removes it with its
    // trailing space.
    if (text.starts_with("[json.exception.")) {
        const size_t end = text.find("] ");
        if (end != std::string::npos) text.erase(0, end + 2);
    }
    const std::string quoted = Quoted(text);
    // Quoted puts a quote mark at both ends, so there are at least two characters to cut off. Its
    // escapes inside the text stay.
    return quoted.substr(1, quoted.size() - 2);
}

BoardRequest Parse(std::string_view text) {
    json in;
    try {
        in = json::parse(text);
    } catch (const json::parse_error& e) {
        throw BadInput{"the request is not valid JSON: " + ParserMessage(e)};
    } catch (const json::out_of_range& e) {
        // Only a number beyond every integer and double type gets here, e.g. 1e400.
        throw BadInput{"the request holds a number too large to read (" + ParserMessage(e) + ")"};
    } catch (const json::exception& e) {
        // The base class of the two handlers above, so it must stay last or it would catch their
        // cases.
        throw BadInput{"the request cannot be read: " + ParserMessage(e)};
    }
    if (!in.is_object()) throw BadInput{"the request must be a JSON object"};

    BoardRequest request;
    BoardConfig& config = request.config;
    // Set before the loop, so a "modeName" field replaces it and a request without one is
    // "Classic".
    config.modeName = "Classic";
    bool hasRows = false, hasColumns = false;
    // The json object keeps its keys sorted, so the fields do not come in the order they were
    // written. With several bad fields, the first by name is the one reported.
    for (const auto& [key, value] : in.items()) {
        if (key == "rowSize") {
            // The range of 1 to kLargestSide is checked before the cast, so narrowing to 32 bits
            // loses nothing.
            config.rowSize = static_cast<std::int32_t>(Integer(value, key, 1, kLargestSide));
            hasRows = true;
        } else if (key == "columnSize") {
            config.columnSize = static_cast<std::int32_t>(Integer(value, key, 1, kLargestSide));
            hasColumns = true;
        } else if (key == "words") {
            config.words = TextList(value, key, kMostWords, kLongestWord);
        } else if (key == "words_question") {
            config.words_question = TextList(value, key, kMostWords, kLongestQuestion);
        } else if (key == "filterWords") {
            config.filterWords = TextList(value, key, kMostFilterWords, kLongestWord);
        } else if (key == "randomCharacters") {
            config.randomCharacters = Text(value, key, kLargestAlphabet);
        } else if (key == "algoTimeoutInMilliseconds") {
            config.algoTimeoutInMilliseconds = Integer(value, key, 0, kLongestBudget);
        } else if (key == "modeName") {
            const std::u16string name = Text(value, key, kLongestModeName);
            // Text has refused surrogates, the only code units that UTF-8 cannot express.
            config.modeName = Utf16::ToUtf8(name).value_or("");
        } else if (key == "tutorial") {
            if (!value.is_boolean()) throw BadInput{Field(key) + " must be true or false"};
            request.tutorial = value.get<bool>();
        } else if (key == "seed") {
            // Does not go through Integer, whose signed bounds would cut off the upper half of the
            // 64-bit range. Negative numbers and fractions are not stored as unsigned and are
            // refused.
            if (!value.is_number_unsigned())
                throw BadInput{Field(key) + " must be a non-negative integer"};
            config.seed = value.get<std::uint64_t>();
        } else {
            // Refusing unknown names makes a misspelt field show up instead of leaving its default
            // in force unnoticed. The key is input text, hence Quoted.
            throw BadInput{"unknown field " + Quoted(key)};
        }
    }
    // Separate flags record that a field was given, whatever value the config starts with. Only
    // the two sizes are required.
    if (!hasRows) throw BadInput{Field("rowSize") + " is missing"};
    if (!hasColumns) throw BadInput{Field("columnSize") + " is missing"};
    // Waits until the loop is done, as it compares two fields. Three words with two questions are
    // refused; spare questions are accepted.
    if (config.modeName == "Quiz" && config.words_question.size() < config.words.size()) {
        throw BadInput{Field("words_question") + " must hold a question for each of the " +
                       std::to_string(config.words.size()) + " words in Quiz mode"};
    }
    return request;
}

}  // namespace

std::string Quoted(std::string_view text) {
    std::string out = "\"";
    for (size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The lead byte gives the length of the UTF-8 sequence: 0xC3 means 2 bytes, 0xE2 means 3,
        // 0xF0 means 4.
        const size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
        // Bytes from 0x80 to 0xC1 cannot begin a valid sequence, so they go straight to the \x
        // form.
        const std::optional<std::u32string> decoded =
            lead >= 0x80 && lead < 0xC2 ? std::nullopt : Utf8::Decode(text.substr(i, length));
        if (!decoded || decoded->size() != 1) {
            out += "\\x" + Hex(lead, 2);
            // Only one byte is skipped, so good text after a bad byte is kept: FF followed by "A"
            // comes out as \xFF and then A.
            ++i;
            continue;
        }
        const char32_t c = (*decoded)[0];
        if (c == U'"' || c == U'\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (IsControl(c)) {
            out += "\\u" + Hex(static_cast<unsigned>(c), 4);
        } else {
            out.append(text.substr(i, length));
        }
        i += length;
    }
    return out + "\"";
}

std::optional<BoardRequest> ParseBoardRequest(std::string_view text, std::string* error) {
    // Tested before parsing, so an oversized text costs no parsing time or memory.
    if (text.size() > kLargestBoardRequest) {
        if (error)
            *error =
                "the request is larger than " + std::to_string(kLargestBoardRequest >> 20) + " MiB";
        return std::nullopt;
    }
    try {
        return Parse(text);
    } catch (const BadInput& bad) {
        // `error` may be null when the caller wants only the yes or no.
        if (error) *error = bad.message;
    } catch (const std::exception& e) {
        // Catches what Parse does not turn into BadInput itself, such as a failed allocation.
        if (error) *error = std::string("the request cannot be read: ") + e.what();
    }
    return std::nullopt;
}

std::optional<Board> MakeBoard(const BoardRequest& request, BoardCreator::Stats* stats,
                               std::int64_t budgetCapMilliseconds) {
    const BoardConfig* config = &request.config;
    // Declared outside the block because `config` may point to it until the generator returns.
    BoardConfig capped;
    // A negative cap means no cap, and a cap never raises the budget: with a cap of 3000, a budget
    // of 10000 becomes 3000 and one of 2000 stays. The config is copied only when the cap applies,
    // and the caller's request is left as it was.
    if (budgetCapMilliseconds >= 0 && config->algoTimeoutInMilliseconds > budgetCapMilliseconds) {
        capped = request.config;
        capped.algoTimeoutInMilliseconds = budgetCapMilliseconds;
        config = &capped;
    }
    return request.tutorial ? BoardCreator::TutorialGenerateBoard(*config, stats)
                            : BoardCreator::GenerateBoard(*config, stats);
}

}  // namespace lexora
