// The drawing caches keep what was drawn lately and let go of what has not been for a while.
#pragma once

#include <cstdint>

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

}  // namespace lexora
