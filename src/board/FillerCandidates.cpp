#include "board/FillerCandidates.h"

#include <algorithm>
#include <cmath>

namespace lexora {
namespace {

// Decoys together never take more than this share of the draws, whatever the words hold, so a
// board of odd letters still reads as the language.
constexpr double kMaxDecoyShare = 0.5;
// Filler cells each decoy should take on average, at least.
constexpr double kMinDecoyCells = 3.0;

}  // namespace

std::u16string FillerCandidates(std::u16string_view alphabet,
                                const std::vector<std::u16string>& words, int rowSize,
                                int columnSize) {
    std::u16string out(alphabet);
    // No alphabet is a broken request; the generator reports it, decoys must not hide it.
    if (alphabet.empty()) return out;

    std::u16string decoys;
    std::vector<int> count;
    int letters = 0;
    for (const std::u16string& word : words) {
        for (char16_t c : word) {
            if (c == u' ') continue;
            ++letters;
            if (alphabet.find(c) != std::u16string_view::npos) continue;
            const size_t at = decoys.find(c);
            if (at == std::u16string::npos) {
                decoys.push_back(c);
                count.push_back(1);
            } else {
                ++count[at];
            }
        }
    }
    if (decoys.empty()) return out;

    // The filler cells, as if no two words crossed (crossings only leave more).
    const double cells = static_cast<double>(rowSize) * std::max(columnSize, 0);
    const double filler = std::max(1.0, cells - letters);
    // Its share of the draws: as many filler cells as it has letters in the words, three at least.
    std::vector<double> share(decoys.size());
    double total = 0;
    for (size_t i = 0; i < decoys.size(); ++i) {
        share[i] = std::max(static_cast<double>(count[i]), kMinDecoyCells) / filler;
        total += share[i];
    }
    const double scale = total > kMaxDecoyShare ? kMaxDecoyShare / total : 1.0;
    // With the alphabet's letters once each, a decoy of share s among all draws needs s * N / (1 -
    // total share) copies.
    const double draws = static_cast<double>(alphabet.size()) / (1.0 - total * scale);
    for (size_t i = 0; i < decoys.size(); ++i) {
        // Rounded up, so "at least" holds for a short alphabet too; to the nearest once capped.
        const double want = share[i] * scale * draws;
        const long copies =
            std::max(1L, scale < 1.0 ? std::lround(want) : static_cast<long>(std::ceil(want)));
        out.append(static_cast<size_t>(copies), decoys[i]);
    }
    return out;
}

}  // namespace lexora
