// Saves what a renderer has drawn as a PNG file.
#pragma once

#include <SDL2/SDL.h>

#include <string>

namespace lexora {

class Screenshot {
  public:
    // Reads the renderer's current frame (call before presenting it) and writes it to `file`.
    static bool Save(SDL_Renderer* renderer, const std::string& file, std::string* error);
};

}  // namespace lexora
