#pragma once

// The letters that fill the cells no word covers, one alphabet per game language.

#include <string>

#include "content/Language.h"

namespace lexora {

// UTF-8.
const std::string& FillerAlphabet(Language language);

}  // namespace lexora
