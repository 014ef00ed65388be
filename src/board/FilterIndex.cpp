#include "board/FilterIndex.h"

#include <algorithm>
#include <bit>

#include "board/Direction.h"

namespace lexora {

FilterIndex::FilterIndex() : inAnyWord(1024, 0), singleLetter(1024, 0), pairSeen(1024, 0) {
    Build({});
}

FilterIndex::Slot& FilterIndex::SlotFor(std::uint32_t pair) {
    for (std::uint32_t i = Home(pair);; i = (i + 1) & mask) {
        Slot& slot = slots[i];
        if (!slot.used) {
            slot.used = true;
            slot.pair = pair;
            return slot;
        }
        if (slot.pair == pair) return slot;
    }
}

const FilterIndex::Slot* FilterIndex::Find(std::uint32_t pair) const {
    for (std::uint32_t i = Home(pair);; i = (i + 1) & mask) {
        const Slot& slot = slots[i];
        if (!slot.used) return nullptr;
        if (slot.pair == pair) return &slot;
    }
}

void FilterIndex::Build(const std::vector<std::u16string>& filterWords) {
    if (!slots.empty() && filterWords == builtFrom) return;
    builtFrom = filterWords;
    for (char16_t c : marked) {
        inAnyWord[c >> 6] = 0;
        singleLetter[c >> 6] = 0;
    }
    marked.clear();
    std::fill(pairSeen.begin(), pairSeen.end(), 0);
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
            inAnyWord[c >> 6] |= std::uint64_t{1} << (c & 63);
            marked.push_back(c);
        }
        const char16_t* w = text.data() + offset;
        if (length == 1) {
            singleLetter[w[0] >> 6] |= std::uint64_t{1} << (w[0] & 63);
            continue;
        }
        for (std::uint32_t k = 0; k + 1 < length; ++k)
            pending.push_back({Pair(w[k], w[k + 1]), Entry{offset, length, k, false}});
        const std::uint32_t last = length - 1;
        pending.push_back({Pair(w[last], w[last - 1]), Entry{offset, length, last, true}});
    }

    // At most one slot per pending entry; twice that keeps the probes short.
    const std::size_t size = std::bit_ceil(std::max<std::size_t>(16, 2 * pending.size()));
    slots.assign(size, Slot{});
    mask = static_cast<std::uint32_t>(size - 1);
    shift = static_cast<std::uint32_t>(32 - std::countr_zero(size));
    for (const auto& [pair, entry] : pending) {
        ++SlotFor(pair).count;
        const std::uint32_t bit = Hash(pair) >> 16;
        pairSeen[bit >> 6] |= std::uint64_t{1} << (bit & 63);
    }
    std::uint32_t begin = 0;
    for (Slot& slot : slots) {
        slot.begin = begin;
        begin += slot.count;
        slot.count = 0;
    }
    entries.resize(pending.size());
    for (const auto& [pair, entry] : pending) {
        Slot& slot = SlotFor(pair);
        entries[slot.begin + slot.count++] = entry;
    }
}

bool FilterIndex::Spells(const Entry& entry, const char16_t* grid, int rows, int cols, int row,
                         int col, int rowStep, int colStep) const {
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
    const int step = rowStep * cols + colStep;
    const char16_t* cell = grid + startRow * cols + startCol;
    for (int j = 0; j < length; ++j, cell += step)
        if (Fold(*cell) != word[j]) return false;
    return true;
}

bool FilterIndex::ReadableThrough(const char16_t* grid, int rows, int cols, int row,
                                  int col) const {
    const int here = row * cols + col;
    const char16_t c = Fold(grid[here]);
    if (c == u' ' || !Marked(inAnyWord, c)) return false;
    if (Marked(singleLetter, c)) return true;

    // First the eight neighbours' pairs against the bit table, without a branch: about half of
    // the pairs in an English grid are in some filter word, which no branch predictor guesses.
    const std::uint32_t high = static_cast<std::uint32_t>(c) << 16;
    unsigned hits = 0;
    for (int e = 0; e < 8; ++e) {
        const Direction d = kDirections[static_cast<std::size_t>(e)];
        const int nextRow = row + d.row;
        const int nextCol = col + d.col;
        const bool inside = static_cast<unsigned>(nextRow) < static_cast<unsigned>(rows) &&
                            static_cast<unsigned>(nextCol) < static_cast<unsigned>(cols);
        const int next = inside ? nextRow * cols + nextCol : here;
        const std::uint32_t bit = Hash(high | Fold(grid[next])) >> 16;
        hits |= static_cast<unsigned>((pairSeen[bit >> 6] >> (bit & 63)) & inside) << e;
    }

    for (; hits != 0; hits &= hits - 1) {
        const int e = std::countr_zero(hits);
        const Direction d = kDirections[static_cast<std::size_t>(e)];
        const Slot* slot = Find(high | Fold(grid[(row + d.row) * cols + col + d.col]));
        if (!slot) continue;
        for (std::uint32_t i = slot->begin; i < slot->begin + slot->count; ++i) {
            const Entry& entry = entries[i];
            const int sign = entry.backwards ? -1 : 1;
            if (Spells(entry, grid, rows, cols, row, col, sign * d.row, sign * d.col)) return true;
        }
    }
    return false;
}

}  // namespace lexora
