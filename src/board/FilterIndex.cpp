#include "board/FilterIndex.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "board/Direction.h"

namespace lexora {

FilterIndex::FilterIndex()
    : inAnyWord(1024, 0),
      singleLetter(1024, 0),
      inPairWord(1024, 0),
      inLongerWord(1024, 0),
      middleOfThree(1024, 0),
      fewNeighbours(1024, 0),
      keySeen(1024, 0),
      pairSeen(1024, 0) {
    Build({});
}

FilterIndex::Slot& FilterIndex::SlotFor(std::uint64_t key) {
    for (std::uint32_t i = Home(key);; i = (i + 1) & mask) {
        Slot& slot = slots[i];
        if (slot.count == 0) {
            slot.key = key;
            return slot;
        }
        if (slot.key == key) return slot;
    }
}

const FilterIndex::Slot* FilterIndex::Find(std::uint64_t key) const {
    for (std::uint32_t i = Home(key);; i = (i + 1) & mask) {
        const Slot& slot = slots[i];
        if (slot.count == 0) return nullptr;
        if (slot.key == key) return &slot;
    }
}

void FilterIndex::File(std::uint64_t key, const Entry& entry) {
    pending.push_back({key, entry});
    Mark(keySeen, static_cast<std::uint32_t>(Hash(key) >> 48));
}

bool FilterIndex::SameAsBuilt(const std::vector<std::u16string>& filterWords) const {
    if (slots.empty() || filterWords.size() != builtEnds.size()) return false;
    std::uint32_t begin = 0;
    for (size_t i = 0; i < filterWords.size(); ++i) {
        const std::u16string& word = filterWords[i];
        // Filter words are short: a plain loop beats a call to memcmp for each (which is what
        // std::equal on code units becomes).
        if (word.size() != builtEnds[i] - begin) return false;
        const char16_t* const built = builtFrom.data() + begin;
        const char16_t* const letters = word.data();
        // Four code units to a word, then the rest one by one.
        std::uint64_t differ = 0;
        size_t j = 0;
        for (; j + 4 <= word.size(); j += 4) {
            std::uint64_t a, b;
            std::memcpy(&a, letters + j, sizeof a);
            std::memcpy(&b, built + j, sizeof b);
            differ |= a ^ b;
        }
        for (; j < word.size(); ++j) differ |= static_cast<std::uint64_t>(letters[j] ^ built[j]);
        if (differ != 0) return false;
        begin = builtEnds[i];
    }
    return true;
}

void FilterIndex::Build(const std::vector<std::u16string>& filterWords) {
    if (SameAsBuilt(filterWords)) return;
    builtFrom.clear();
    builtEnds.clear();
    for (const std::u16string& word : filterWords) {
        builtFrom += word;
        builtEnds.push_back(static_cast<std::uint32_t>(builtFrom.size()));
    }
    for (char16_t c : marked) {
        inAnyWord[c >> 6] = 0;
        singleLetter[c >> 6] = 0;
        inPairWord[c >> 6] = 0;
        inLongerWord[c >> 6] = 0;
        middleOfThree[c >> 6] = 0;
        fewNeighbours[c >> 6] = 0;
    }
    marked.clear();
    std::fill(keySeen.begin(), keySeen.end(), 0);
    std::fill(pairSeen.begin(), pairSeen.end(), 0);
    neighbourPairs.clear();
    text.clear();
    entries.clear();
    pending.clear();
    words = 0;

    // Folded, and each word once: a list with the same word twice, or once in capitals, would
    // only make every test spell it twice.
    std::vector<std::u16string> folded;
    folded.reserve(filterWords.size());
    for (const std::u16string& word : filterWords) {
        if (word.empty()) continue;
        std::u16string& f = folded.emplace_back(word);
        for (char16_t& c : f) c = Fold(c);
    }
    std::sort(folded.begin(), folded.end());
    folded.erase(std::unique(folded.begin(), folded.end()), folded.end());

    for (const std::u16string& word : folded) {
        ++words;
        const auto offset = static_cast<std::uint32_t>(text.size());
        const auto length = static_cast<std::uint32_t>(word.size());
        text += word;
        for (char16_t c : word) {
            Mark(inAnyWord, c);
            marked.push_back(c);
        }
        const char16_t* w = text.data() + offset;
        const std::uint32_t last = length - 1;
        for (std::uint32_t k = 0; k < last; ++k) {
            Mark(pairSeen, PairBit(w[k], w[k + 1]));
            Mark(pairSeen, PairBit(w[k + 1], w[k]));
            neighbourPairs.emplace_back(w[k], w[k + 1]);
            neighbourPairs.emplace_back(w[k + 1], w[k]);
        }
        if (length == 1) {
            Mark(singleLetter, w[0]);
        } else if (length == 2) {
            Mark(inPairWord, w[0]);
            Mark(inPairWord, w[1]);
            File(Key(Shape::Pair, w[0], w[1]), Entry{offset, length, 0, false});
            File(Key(Shape::Pair, w[1], w[0]), Entry{offset, length, 1, true});
        } else {
            for (char16_t c : word) Mark(inLongerWord, c);
            // Every letter gets the two after it, and the last two letters the two before them;
            // only the middle of a three-letter word has neither, and gets one on each side.
            for (std::uint32_t k = 0; k + 2 < length; ++k)
                File(Key(Shape::Ahead, w[k], w[k + 1], w[k + 2]), Entry{offset, length, k, false});
            for (std::uint32_t k = std::max<std::uint32_t>(2, length - 2); k <= last; ++k)
                File(Key(Shape::Ahead, w[k], w[k - 1], w[k - 2]), Entry{offset, length, k, true});
            if (length == 3) {
                Mark(middleOfThree, w[1]);
                File(Key(Shape::Around, w[0], w[1], w[2]), Entry{offset, length, 1, false});
            }
        }
    }

    std::sort(neighbourPairs.begin(), neighbourPairs.end());
    neighbourPairs.erase(std::unique(neighbourPairs.begin(), neighbourPairs.end()),
                         neighbourPairs.end());
    for (size_t i = 0; i < neighbourPairs.size();) {
        size_t j = i;
        while (j < neighbourPairs.size() && neighbourPairs[j].first == neighbourPairs[i].first) ++j;
        if (j - i <= kFewNeighbours) Mark(fewNeighbours, neighbourPairs[i].first);
        i = j;
    }

    // At most one slot per pending entry; twice that keeps the probes short.
    const std::size_t size = std::bit_ceil(std::max<std::size_t>(16, 2 * pending.size()));
    slots.assign(size, Slot{});
    mask = static_cast<std::uint32_t>(size - 1);
    shift = static_cast<std::uint32_t>(64 - std::countr_zero(size));
    for (const auto& [key, entry] : pending) ++SlotFor(key).count;
    std::vector<std::uint32_t> filled(size, 0);
    std::uint32_t begin = 0;
    for (Slot& slot : slots) {
        slot.begin = begin;
        begin += slot.count;
    }
    // Any letter would do, as every word is spelled out within the board's bounds; one that is
    // in no filter word keeps keys that reach off the board out of the lookups.
    frameLetter = 0xFFFF;
    for (int tries = 0;
         tries < 0xFFFF && (frameLetter == u' ' || Marked(inAnyWord, Fold(frameLetter))); ++tries)
        --frameLetter;

    entries.resize(pending.size());
    for (const auto& [key, entry] : pending) {
        Slot& slot = SlotFor(key);
        entries[slot.begin + filled[static_cast<size_t>(&slot - slots.data())]++] = entry;
    }
}

bool FilterIndex::Spells(const Entry& entry, const char16_t* cell, int stride, int rows, int cols,
                         int row, int col, int rowStep, int colStep) const {
    // Letter `at` of the word falls on (row, col); the whole word must lie inside the grid.
    const int at = static_cast<int>(entry.at);
    const int length = static_cast<int>(entry.length);
    const int startRow = row - at * rowStep;
    const int startCol = col - at * colStep;
    const int endRow = startRow + (length - 1) * rowStep;
    const int endCol = startCol + (length - 1) * colStep;
    if (startRow < 0 || startCol < 0 || startRow >= rows || startCol >= cols || endRow < 0 ||
        endCol < 0 || endRow >= rows || endCol >= cols)
        return false;
    const char16_t* word = text.data() + entry.offset;
    const int step = rowStep * stride + colStep;
    const char16_t* letter = cell - at * step;
    for (int j = 0; j < length; ++j, letter += step)
        if (Fold(*letter) != word[j]) return false;
    return true;
}

bool FilterIndex::SpellsAny(std::uint64_t key, const char16_t* cell, int stride, int rows, int cols,
                            int row, int col, int rowStep, int colStep) const {
    const Slot* slot = Find(key);
    if (!slot) return false;
    for (std::uint32_t i = slot->begin; i < slot->begin + slot->count; ++i) {
        const Entry& entry = entries[i];
        const int sign = entry.backwards ? -1 : 1;
        if (Spells(entry, cell, stride, rows, cols, row, col, sign * rowStep, sign * colStep))
            return true;
    }
    return false;
}

bool FilterIndex::ReadableThrough(const char16_t* grid, int rows, int cols, int row, int col) {
    const int stride = cols + 2 * kFrame;
    framed.assign(static_cast<size_t>((rows + 2 * kFrame) * stride), frameLetter);
    for (int r = 0; r < rows; ++r)
        std::copy_n(grid + r * cols, cols, framed.begin() + (r + kFrame) * stride + kFrame);
    return ReadableThroughFramed(framed.data(), stride, rows, cols, row, col);
}

bool FilterIndex::ReadableThroughFramed(const char16_t* grid, int stride, int rows, int cols,
                                        int row, int col) const {
    const char16_t* const cell = grid + (row + kFrame) * stride + col + kFrame;
    const char16_t c = Fold(*cell);
    if (c == u' ' || !Marked(inAnyWord, c)) return false;
    if (Marked(singleLetter, c)) return true;

    // The letter n steps from the cell along d; off the board it is the frame's letter, which is
    // in no filter word, so no key holding it is filed.
    const auto letterAt = [&](const Direction d, int n) {
        return Fold(cell[n * (d.row * stride + d.col)]);
    };
    const auto spells = [&](std::uint64_t key, const Direction d) {
        return MaybeFiled(key) && SpellsAny(key, cell, stride, rows, cols, row, col, d.row, d.col);
    };

    // A letter with few neighbours in the filter words seldom has one of them next to it on the
    // board; then no direction can spell a word, and one branch answers for all eight. (Around
    // a common Latin letter most pairs are in some word, so there the keys themselves decide.)
    if (Marked(fewNeighbours, c)) {
        bool neighbours = false;
        for (const Direction d : kDirections) neighbours |= MaybeNeighbours(c, letterAt(d, 1));
        if (!neighbours) return false;
    }

    if (Marked(inLongerWord, c)) {
        for (const Direction d : kDirections)
            if (spells(Key(Shape::Ahead, c, letterAt(d, 1), letterAt(d, 2)), d)) return true;
    }
    if (Marked(middleOfThree, c)) {
        for (const Direction d : kDirections)
            if (spells(Key(Shape::Around, letterAt(d, -1), c, letterAt(d, 1)), d)) return true;
    }
    if (Marked(inPairWord, c)) {
        for (const Direction d : kDirections)
            if (spells(Key(Shape::Pair, c, letterAt(d, 1)), d)) return true;
    }
    return false;
}

}  // namespace lexora
