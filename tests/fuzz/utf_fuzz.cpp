// The UTF-8 and UTF-16 codecs: strict decoding accepts only what encodes back to the same bytes,
// both codecs agree, and the lenient reader never stalls or reads out of bounds.
#include "FuzzInput.h"
#include "board/Utf16.h"
#include "platform/engine/core/Utf8.h"

using namespace lexora;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text = fuzz::AsText(data, size);
    const auto points = Utf8::Decode(text);
    const auto units = Utf16::FromUtf8(text);
    fuzz::Require(points.has_value() == units.has_value(), "both decoders agree on validity");
    if (points) {
        fuzz::Require(Utf8::Encode(*points) == text, "UTF-8 round trip");
        const auto back = Utf16::ToUtf8(*units);
        fuzz::Require(back && *back == text, "UTF-16 round trip");
        fuzz::Require(Utf8::Length(text) == points->size(), "length counts code points");
    }
    size_t at = 0, steps = 0;
    while (at < text.size()) {
        const size_t before = at;
        Utf8::Next(text, at);
        fuzz::Require(at > before && at <= text.size(), "the lenient reader always advances");
        ++steps;
    }
    if (points) fuzz::Require(steps == points->size(), "lenient and strict agree on valid text");

    // Any sequence of UTF-16 units: lone surrogates are refused, the rest round-trips.
    std::u16string raw(size / 2, u'\0');
    for (size_t i = 0; i < raw.size(); ++i)
        raw[i] = static_cast<char16_t>(data[2 * i] | (data[2 * i + 1] << 8));
    if (const auto utf8 = Utf16::ToUtf8(raw)) {
        const auto again = Utf16::FromUtf8(*utf8);
        fuzz::Require(again && *again == raw, "UTF-16 to UTF-8 and back");
    }
    return 0;
}
