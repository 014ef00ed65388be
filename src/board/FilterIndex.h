// The filter test's lookup: answers "can some filter word be read along a straight line through
// this cell?" without walking every filter word for every cell.
//
// A filter word of three or more letters read through a cell P puts two more of its letters on
// cells next to P along the line: the two after P, the two before P (when P holds one of the last
// two letters), or one on each side (a three-letter word with P in the middle). So the index files
// every word under those letter triples, and a test reads the triples around P in the eight
// directions and spells out only the words filed under a triple that is really there. Two-letter
// words are filed under letter pairs the same way. Most triples of neighbouring letters are in no
// filter word; a bit table answers that before any probing, without a branch per direction.
// Letters are compared with Latin capitals folded to lower case, as everywhere in the filter test.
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
    bool ReadableThrough(const char16_t* grid, int rows, int cols, int row, int col);

    // The same test on a grid stored with a frame of kFrame cells on every side, best holding
    // FrameLetter(), and `stride` = cols + 2 * kFrame code units per row: the test reads the
    // letters around a cell without asking whether they are on the board.
    static constexpr int kFrame = 2;
    bool ReadableThroughFramed(const char16_t* grid, int stride, int rows, int cols, int row,
                               int col) const;
    // A letter of no filter word, for the frame (any letter is correct; this one is fastest).
    char16_t FrameLetter() const { return frameLetter; }

    // No filter word at all: every test is false.
    bool Empty() const { return words == 0; }

    // Latin capitals to lower case; every other character (Hangul, kana) has no case and stays.
    static char16_t Fold(char16_t c) {
        return static_cast<char16_t>(static_cast<unsigned>(c - u'A') < 26u ? c + (u'a' - u'A') : c);
    }

  private:
    // How the letters of a key lie around P along a direction E.
    enum class Shape : std::uint64_t {
        Pair = 1,    // P, P+E: two-letter words
        Ahead = 2,   // P, P+E, P+2E
        Around = 3,  // P-E, P, P+E: three-letter words with P in the middle
    };

    // One filter word as seen from one of its letters: that letter is letter `at` of the word, and
    // the word runs along the direction of the key, or against it when `backwards`.
    struct Entry {
        std::uint32_t offset;  // into text
        std::uint32_t length;
        std::uint32_t at;
        bool backwards;
    };
    struct Slot {
        std::uint64_t key = 0;
        std::uint32_t begin = 0;
        std::uint32_t count = 0;
    };

    static std::uint64_t Key(Shape shape, char16_t a, char16_t b, char16_t c = 0) {
        return (static_cast<std::uint64_t>(shape) << 48) | (static_cast<std::uint64_t>(a) << 32) |
               (static_cast<std::uint64_t>(b) << 16) | c;
    }
    // Multiplicative hashing; the high bits of the product mix every bit of the key.
    static std::uint64_t Hash(std::uint64_t key) { return key * 0x9E3779B97F4A7C15ull; }
    static bool Marked(const std::vector<std::uint64_t>& bits, std::uint32_t c) {
        return (bits[c >> 6] >> (c & 63)) & 1u;
    }
    static void Mark(std::vector<std::uint64_t>& bits, std::uint32_t c) {
        bits[c >> 6] |= std::uint64_t{1} << (c & 63);
    }
    std::uint32_t Home(std::uint64_t key) const {
        return static_cast<std::uint32_t>(Hash(key) >> shift);
    }
    bool MaybeFiled(std::uint64_t key) const {
        return Marked(keySeen, static_cast<std::uint32_t>(Hash(key) >> 48));
    }
    // Letters a and b stand next to each other, in either order, in some filter word of two or
    // more letters. Every filed key holds the cell's letter and one of its neighbours along the
    // key's direction as such a pair, so a direction without one needs no key at all.
    static std::uint32_t PairBit(char16_t a, char16_t b) {
        return static_cast<std::uint32_t>(Hash((static_cast<std::uint64_t>(a) << 16) | b) >> 48);
    }
    bool MaybeNeighbours(char16_t a, char16_t b) const { return Marked(pairSeen, PairBit(a, b)); }
    Slot& SlotFor(std::uint64_t key);
    const Slot* Find(std::uint64_t key) const;
    void File(std::uint64_t key, const Entry& entry);
    bool SameAsBuilt(const std::vector<std::u16string>& filterWords) const;
    bool SpellsAny(std::uint64_t key, const char16_t* cell, int stride, int rows, int cols, int row,
                   int col, int rowStep, int colStep) const;
    bool Spells(const Entry& entry, const char16_t* cell, int stride, int rows, int cols, int row,
                int col, int rowStep, int colStep) const;

    int words = 0;
    char16_t frameLetter = 0xFFFF;
    std::u16string framed;  // scratch for tests on a grid without a frame
    // Bit sets over all 65536 code units: letters of any filter word, one-letter words, letters of
    // two-letter words, of longer words, middle letters of three-letter words, one bit per hash
    // of a filed key, and one per hash of a pair of neighbouring letters.
    // `marked` remembers which letter bits to clear at the next build.
    std::vector<std::uint64_t> inAnyWord;
    std::vector<std::uint64_t> singleLetter;
    std::vector<std::uint64_t> inPairWord;
    std::vector<std::uint64_t> inLongerWord;
    std::vector<std::uint64_t> middleOfThree;
    // Letters with at most kFewNeighbours distinct neighbours in the filter words: around those
    // the neighbour pairs rule out most cells (see ReadableThroughFramed).
    static constexpr size_t kFewNeighbours = 4;
    std::vector<std::uint64_t> fewNeighbours;
    std::vector<std::pair<char16_t, char16_t>> neighbourPairs;  // scratch for Build
    std::vector<std::uint64_t> keySeen;
    std::vector<std::uint64_t> pairSeen;
    std::vector<char16_t> marked;
    std::u16string text;      // the filter words, folded, one after another
    std::vector<Slot> slots;  // open addressing, a power of two long; count 0 marks a free slot
    std::uint32_t mask = 0;
    std::uint32_t shift = 60;
    std::vector<Entry> entries;  // grouped by slot
    std::vector<std::pair<std::uint64_t, Entry>> pending;
    // The list last filed, end to end, and where each word ends in it.
    std::u16string builtFrom;
    std::vector<std::uint32_t> builtEnds;
};

}  // namespace lexora
