/*
 * Breaks text into lines at line feeds and, when the wrap width is above 0, also at the break
 * opportunities Segments finds. BreakLines fills each line greedily: it adds pieces while the
 * caller's measure function says they fit, then pushes the line and starts the next with the piece
 * left over. A piece too wide for a line of its own is split between characters. Lines go through
 * TrimRight before they are measured and stored.
 */
#include "platform/engine/ui/TextLayout.h"

#include "platform/engine/core/Utf8.h"

#include <algorithm>

namespace lexora {
namespace {

// Characters kept off the start of a line where text may break between letters. A space overrides
// this: after one, Segments breaks whatever follows.
bool NoBreakBefore(char32_t c) {
    static constexpr std::u32string_view closing =
        U",.!?:;)]}%"
        U"、。，．・：；？！ー）」』】〕〉》ぁぃぅぇぉっゃゅょゎァィゥェォッャュョヮヵヶ々〜";
    return closing.find(c) != std::u32string_view::npos;
}

bool NoBreakAfter(char32_t c) {
    static constexpr std::u32string_view opening = U"([{（「『【〔〈《";
    return opening.find(c) != std::u32string_view::npos;
}

bool IsSpace(char32_t c) {
    return c == ' ' || c == '\t' || c == 0x3000;
}

std::string_view TrimRight(std::string_view s) {
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    // The ideographic space U+3000 is three bytes in UTF-8, so the single-byte test above cannot
    // see it.
    if (s.size() >= 3 && s.substr(s.size() - 3) == "\xE3\x80\x80") s.remove_suffix(3);
    return s;
}

// Pieces between break opportunities; trailing spaces stay with the piece before them.
std::vector<std::string_view> Segments(std::string_view p) {
    std::vector<std::string_view> out;
    size_t start = 0, at = 0;
    char32_t prev = 0;
    bool prevSpace = false;
    while (at < p.size()) {
        const size_t here = at;
        const char32_t c = Utf8::Next(p, at);
        const bool space = IsSpace(c);
        bool breakHere = false;
        // A break needs something before it, so no piece is empty, and it falls after spaces, not
        // before them. "to be" gives "to " and "be"; "日本。" gives "日" and "本。", as the full stop
        // may not start a line.
        if (here > start && !space) {
            if (prevSpace)
                breakHere = true;
            else if ((TextLayout::IsCharacterBreaking(c) ||
                      TextLayout::IsCharacterBreaking(prev)) &&
                     !NoBreakBefore(c) && !NoBreakAfter(prev))
                breakHere = true;
        }
        if (breakHere) {
            out.push_back(p.substr(start, here - start));
            start = here;
        }
        prev = c;
        prevSpace = space;
    }
    if (start < p.size()) out.push_back(p.substr(start));
    return out;
}

}  // namespace

bool TextLayout::IsCharacterBreaking(char32_t c) {
    return (c >= 0x1100 && c <= 0x11FF) ||  // Hangul jamo
           (c >= 0x2E80 && c <= 0x303F) ||  // CJK radicals, symbols and punctuation
           (c >= 0x3040 && c <= 0x30FF) ||  // hiragana, katakana
           (c >= 0x3130 && c <= 0x318F) ||  // Hangul compatibility jamo
           (c >= 0x31F0 && c <= 0x9FFF) ||  // katakana extensions, CJK ideographs
           (c >= 0xAC00 && c <= 0xD7AF) ||  // Hangul syllables
           (c >= 0xF900 && c <= 0xFAFF) ||  // CJK compatibility ideographs
           (c >= 0xFF00 && c <= 0xFFEF) ||  // full-width forms
           (c >= 0x20000 && c <= 0x3FFFF);  // CJK extensions
}

std::vector<TextLine> TextLayout::BreakLines(std::string_view text, float wrapWidth,
                                             const MeasureFn& measure) {
    std::vector<TextLine> lines;
    auto push = [&](std::string_view s) {
        s = TrimRight(s);
        lines.push_back({std::string(s), s.empty() ? 0 : measure(s)});
    };
    size_t from = 0;
    while (true) {
        const size_t nl = text.find('\n', from);
        std::string_view para = text.substr(from, nl == std::string_view::npos ? nl : nl - from);
        if (!para.empty() && para.back() == '\r') para.remove_suffix(1);
        if (wrapWidth <= 0) {
            push(para);
        } else {
            std::string line;
            for (std::string_view seg : Segments(para)) {
                // The joined line is measured without its trailing space, so a space after the
                // last word cannot push that word down. An empty line takes any piece, even one
                // too wide, and leaves the loop below to split it.
                if (line.empty() || measure(TrimRight(line + std::string(seg))) <= wrapWidth) {
                    line += seg;
                } else {
                    push(line);
                    line = std::string(seg);
                }
                // A piece wider than the line on its own: break it between letters.
                while (measure(TrimRight(line)) > wrapWidth) {
                    size_t at = 0, fit = 0;
                    while (at < line.size()) {
                        size_t next = at;
                        Utf8::Next(line, next);
                        // The first character is taken even if it is wider than the line, so each
                        // round shortens the line and the loop ends.
                        if (fit > 0 && measure(std::string_view(line).substr(0, next)) > wrapWidth)
                            break;
                        fit = at = next;
                    }
                    if (fit >= line.size()) break;
                    push(std::string_view(line).substr(0, fit));
                    line.erase(0, fit);
                }
            }
            // Pushes the remainder, and an empty line for an empty paragraph: "a\n\nb" gives three
            // lines.
            push(line);
        }
        if (nl == std::string_view::npos) break;
        from = nl + 1;
    }
    return lines;
}

}  // namespace lexora
