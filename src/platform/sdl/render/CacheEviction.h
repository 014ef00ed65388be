// The drawing caches keep what was drawn lately and let go of what has not been for a while.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

namespace lexora {

// Once a second (every 60th frame), hands each entry unused for more than `keepFrames` frames to
// `release`, which frees it and says whether it may go (an entry it keeps stays).
template <class Map, class Release>
void EvictUnused(Map& cache, int64_t frame, int64_t keepFrames, Release release) {
    if (frame % 60 != 0) return;
    for (auto it = cache.begin(); it != cache.end();) {
        if (frame - it->second.lastUsed > keepFrames && release(it->second)) {
            it = cache.erase(it);
        } else {
            ++it;
        }
    }
}

// While the entries hold more than `budget` bytes, hands the least recently used of those not drawn
// in `frame` to `release` (which lowers `bytes`): an animation that rasterises something new every
// frame, a zoom through many sizes, lets go of its old rasters at once instead of seconds later.
template <class Map, class Release>
void EvictOverBudget(Map& cache, int64_t frame, const int64_t& bytes, int64_t budget,
                     Release release) {
    if (bytes <= budget) return;
    std::vector<typename Map::iterator> old;
    for (auto it = cache.begin(); it != cache.end(); ++it)
        if (it->second.lastUsed < frame) old.push_back(it);
    std::sort(old.begin(), old.end(),
              [](const auto& a, const auto& b) { return a->second.lastUsed < b->second.lastUsed; });
    for (auto it : old) {
        if (bytes <= budget) break;
        if (release(it->second)) cache.erase(it);
    }
}

}  // namespace lexora
