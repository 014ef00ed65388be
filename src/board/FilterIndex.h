// The filter test's lookup: answers "can some filter word be read along a straight line through
// this cell?" without walking every filter word for every cell.
//
// A filter word of two or more letters read through a cell P puts one of its neighbouring letters
// on the cell next to P along the line: the next letter, or the previous one when P holds the
// word's last letter. So the index files every filter word under the pairs (letter, next letter)
// and (last letter, letter before it), and a test looks at P's eight neighbours, one pair each,
// and spells out only the few words filed under a pair that is really there. Letters are compared
// with Latin capitals folded to lower case, as everywhere in the filter test.
//
// Built once per request; the buffers are kept for the next build, so a kept index allocates
// nothing once it has seen a filter list as large.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace lexora {

class FilterIndex {
  public:
    FilterIndex();

    // Files every filter word; an empty one never matches and is left out. The game sends the
    // same list with every request, so a list equal to the one already filed is not filed again.
    void Build(const std::vector<std::u16string>& filterWords);

    // True when some filter word can be read through cell (row, col) of the rows x cols grid,
    // stored row by row. A blank cell never completes a filter word.
    bool ReadableThrough(const char16_t* grid, int rows, int cols, int row, int col) const;

    // No filter word at all: every test is false.
    bool Empty() const { return words == 0; }

    // Latin capitals to lower case; every other character (Hangul, kana) has no case and stays.
    static char16_t Fold(char16_t c) {
        return static_cast<char16_t>(static_cast<unsigned>(c - u'A') < 26u ? c + (u'a' - u'A') : c);
    }

  private:
    // One filter word as seen from one of its letters: that letter is letter `at` of the word, and
    // the pair it is filed under lies along the line when `backwards` is false, against it when
    // true (the letter is the word's last one and its pair is the letter before it).
    struct Entry {
        std::uint32_t offset;  // into text
        std::uint32_t length;
        std::uint32_t at;
        bool backwards;
    };
    struct Slot {
        std::uint32_t pair = 0;
        std::uint32_t begin = 0;
        std::uint32_t count = 0;
        bool used = false;
    };

    static bool Marked(const std::vector<std::uint64_t>& bits, char16_t c) {
        return (bits[c >> 6] >> (c & 63)) & 1u;
    }
    static std::uint32_t Pair(char16_t a, char16_t b) {
        return (static_cast<std::uint32_t>(a) << 16) | b;
    }
    // Multiplicative hashing; the high bits of the product mix every bit of both letters.
    static std::uint32_t Hash(std::uint32_t pair) { return pair * 2654435761u; }
    std::uint32_t Home(std::uint32_t pair) const { return Hash(pair) >> shift; }
    Slot& SlotFor(std::uint32_t pair);
    const Slot* Find(std::uint32_t pair) const;
    bool Spells(const Entry& entry, const char16_t* grid, int rows, int cols, int row, int col,
                int rowStep, int colStep) const;

    int words = 0;
    // Every letter of any filter word, and the one-letter filter words, as bit sets over all 65536
    // code units; `marked` remembers which bits to clear at the next build.
    std::vector<std::uint64_t> inAnyWord;
    std::vector<std::uint64_t> singleLetter;
    // One bit per hash of a filed pair: most pairs of neighbouring letters in a grid are in no
    // filter word, and this answers that from one small table before any probing.
    std::vector<std::uint64_t> pairSeen;
    std::vector<char16_t> marked;
    std::u16string text;      // the filter words, folded, one after another
    std::vector<Slot> slots;  // open addressing, a power of two long
    std::uint32_t mask = 0;
    std::uint32_t shift = 32;
    std::vector<Entry> entries;  // grouped by slot
    std::vector<std::pair<std::uint32_t, Entry>> pending;
    std::vector<std::u16string> builtFrom;
};

}  // namespace lexora
