// The filter list, assets/words/filter.txt: words no board may show.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "content/check/ContentReport.h"

namespace lexora {

inline constexpr const char* kFilterFile = "words/filter.txt";

// Checks the list (line format, one script per word, lower case, length, count) and returns
// the words it holds, as written, for the word and quiz checks to test against.
std::vector<std::string> CheckFilterList(const std::filesystem::path& assetsDir,
                                         ContentReport& report);

}  // namespace lexora
