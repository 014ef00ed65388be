// Word files: one per category and language, plus the Tutorial's, under assets/words/<lang>/.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "content/Language.h"
#include "content/check/ContentReport.h"

namespace lexora {

// One category file (or the Tutorial file) of a language: line format, duplicates, lengths,
// the filler alphabet, filter words as the loader and the board test them, the number of words
// and of lengths, and families of near-repeats.
void CheckWordFile(const std::filesystem::path& assetsDir, Language language,
                   std::string_view wordsFile, const std::vector<std::string>& filterWords,
                   ContentReport& report);

// Flags files in the language folders that no category reads.
void CheckUnknownWordFiles(const std::filesystem::path& assetsDir, ContentReport& report);

}  // namespace lexora
