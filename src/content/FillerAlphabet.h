#pragma once

// The letters that fill the cells no word covers, one alphabet per game language.

#include <string>

namespace lexora {

// Language index 1 Korean, 2 Japanese; every other index gives English. UTF-8.
const std::string& FillerAlphabet(int languageIndex);

}  // namespace lexora
