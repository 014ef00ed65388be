// lexora-icon: draws the game's SVG icon at the pixel sizes desktop menus ask for, through the same
// SDL_image path the game draws its sprites with.
//
//   lexora-icon ICON.svg OUT_DIR NAME SIZE...
//
// writes OUT_DIR/<SIZE>x<SIZE>/apps/NAME.png for each size (the icon theme's layout). Exit status
// 0 when every picture was written, 1 otherwise, 2 on bad usage.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <charconv>
#include <filesystem>
#include <iostream>
#include <string>
#include <string_view>

namespace {

bool Write(const std::string& svg, const std::filesystem::path& file, int size) {
    SDL_RWops* rw = SDL_RWFromFile(svg.c_str(), "rb");
    SDL_Surface* surface = rw ? IMG_LoadSizedSVG_RW(rw, size, size) : nullptr;
    if (rw) SDL_RWclose(rw);
    if (!surface) {
        std::cerr << "lexora-icon: cannot draw " << svg << ": " << IMG_GetError() << '\n';
        return false;
    }
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    const bool ok = surface->w == size && surface->h == size &&
                    IMG_SavePNG(surface, file.string().c_str()) == 0;
    if (!ok) std::cerr << "lexora-icon: cannot write " << file.string() << '\n';
    SDL_FreeSurface(surface);
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 5) {
        std::cerr << "usage: lexora-icon ICON.svg OUT_DIR NAME SIZE...\n";
        return 2;
    }
    const std::string svg = argv[1];
    const std::filesystem::path out = argv[2];
    const std::string name = argv[3];
    bool ok = true;
    for (int i = 4; i < argc; ++i) {
        const std::string_view arg = argv[i];
        int size = 0;
        const auto [end, ec] = std::from_chars(arg.data(), arg.data() + arg.size(), size);
        if (ec != std::errc() || end != arg.data() + arg.size() || size < 8 || size > 1024) {
            std::cerr << "lexora-icon: a size is a whole number from 8 to 1024, not " << arg
                      << '\n';
            return 2;
        }
        const std::string dir = std::to_string(size) + "x" + std::to_string(size);
        ok = Write(svg, out / dir / "apps" / (name + ".png"), size) && ok;
    }
    return ok ? 0 : 1;
}
