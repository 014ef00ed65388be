// The game's clips, each a recipe by file name. The file names are the ones assets/sounds.json
// maps the sound numbers to; the tool refuses a map and a book that disagree.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "SoundBuffer.h"

namespace lexora::sfx {

struct ClipRecipe {
    std::string file;
    std::string description;
    std::function<SoundBuffer()> render;
};

class ClipBook {
  public:
    static const std::vector<ClipRecipe>& All();
    // Null for a name not in the book.
    static const ClipRecipe* Find(const std::string& file);
};

}  // namespace lexora::sfx
