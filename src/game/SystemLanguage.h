// The device's language as a game language index: Korean 1, Japanese 2, anything else 0. Used
// once, on the very first start, before the player has picked a language.
#pragma once

#include <string_view>

namespace lexora {

// From a POSIX locale name such as "ko_KR.UTF-8", "ja", "en_US"; "C" and "" give 0.
int LanguageIndexFromLocale(std::string_view locale);

// The device's answer when device services are installed; else the user's locale: LC_ALL, then
// LC_MESSAGES, then LANG (the first one set and not empty).
int SystemLanguageIndex();

}  // namespace lexora
