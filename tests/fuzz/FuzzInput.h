// Helpers shared by the fuzz targets.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <string>
#include <string_view>

#include "platform/engine/core/Log.h"

namespace lexora::fuzz {

inline std::string_view AsText(const uint8_t* data, size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// A fuzz target states what must hold for every input; a broken promise is a finding.
inline void Require(bool holds, const char* what) {
    if (!holds) {
        std::fprintf(stderr, "fuzz: broken promise: %s\n", what);
        std::abort();
    }
}

// Log lines are expected (bad input is reported); keep them off the fuzzer's output.
struct QuietLog {
    LogCapture capture;
};

}  // namespace lexora::fuzz
