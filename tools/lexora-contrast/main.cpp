// Measures, from the pixels of the gallery's pictures, how far each text on show stands out from
// what is behind it, and fails when one falls short of its goal (4.5:1, 7:1 in high contrast).
//
//   lexora-contrast FOLDER     every NAME.png with a NAME.texts.json beside it (lexora-gallery
//                              --themes writes both)
//
// For each text's rect: the backdrop is the colour most of the rect's pixels have (a label covers
// far less of its box than the panel behind it), the ink the pixel that differs from it most; the
// ratio of their relative luminances is the text's contrast. It prints the lowest per picture and
// per theme, and every text below its goal.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

double Linear(double v) {
    v /= 255;
    return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
}

double Luminance(std::uint32_t rgb) {
    return 0.2126 * Linear((rgb >> 16) & 0xff) + 0.7152 * Linear((rgb >> 8) & 0xff) +
           0.0722 * Linear(rgb & 0xff);
}

double Contrast(double a, double b) {
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

struct Measure {
    double ratio = 0;
    bool ok = false;  // something to measure
};

Measure TextContrast(SDL_Surface* s, const json& rect) {
    const int x0 = std::max(0, static_cast<int>(std::floor(rect[0].get<double>())));
    const int y0 = std::max(0, static_cast<int>(std::floor(rect[1].get<double>())));
    const int x1 =
        std::min(s->w, static_cast<int>(std::ceil(rect[0].get<double>() + rect[2].get<double>())));
    const int y1 =
        std::min(s->h, static_cast<int>(std::ceil(rect[1].get<double>() + rect[3].get<double>())));
    if (x1 - x0 < 2 || y1 - y0 < 2) return {};
    std::unordered_map<std::uint32_t, int> counts;
    const auto* pixels = static_cast<const std::uint8_t*>(s->pixels);
    auto at = [&](int x, int y) {
        const std::uint8_t* p = pixels + y * s->pitch + x * 4;
        return (static_cast<std::uint32_t>(p[0]) << 16) | (static_cast<std::uint32_t>(p[1]) << 8) |
               p[2];
    };
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) ++counts[at(x, y)];
    std::uint32_t back = 0;
    int most = -1;
    for (const auto& [c, n] : counts)
        if (n > most) most = n, back = c;
    const double lb = Luminance(back);
    double best = 1;
    for (const auto& [c, n] : counts) best = std::max(best, Contrast(Luminance(c), lb));
    return {best, true};
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: lexora-contrast FOLDER\n";
        return 2;
    }
    const fs::path folder = argv[1];
    std::vector<fs::path> pictures;
    for (const auto& e : fs::directory_iterator(folder))
        if (e.path().extension() == ".png" &&
            fs::exists(fs::path(e.path()).replace_extension(".texts.json")))
            pictures.push_back(e.path());
    std::sort(pictures.begin(), pictures.end());
    if (pictures.empty()) {
        std::cerr << "lexora-contrast: no pictures with texts in " << folder.string() << "\n";
        return 2;
    }
    int failures = 0, measured = 0;
    std::map<std::string, double> lowestByTheme;
    std::cout << std::fixed << std::setprecision(2);
    for (const fs::path& png : pictures) {
        SDL_Surface* loaded = IMG_Load(png.string().c_str());
        SDL_Surface* s =
            loaded ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
        if (loaded) SDL_FreeSurface(loaded);
        if (!s) {
            std::cerr << "lexora-contrast: cannot read " << png.string() << "\n";
            return 2;
        }
        std::ifstream in(fs::path(png).replace_extension(".texts.json"));
        const json texts = json::parse(in, nullptr, false);
        const std::string name = png.stem().string();
        const std::string theme = name.substr(name.rfind('_') + 1);
        double lowest = 99;
        SDL_LockSurface(s);
        for (const json& t : texts.is_array() ? texts : json::array()) {
            const Measure m = TextContrast(s, t["rect"]);
            if (!m.ok) continue;
            ++measured;
            lowest = std::min(lowest, m.ratio);
            if (m.ratio < t["goal"].get<double>()) {
                ++failures;
                std::cout << "  below " << t["goal"].get<double>() << ": " << name << " \""
                          << t["text"].get<std::string>().substr(0, 40) << "\" " << m.ratio
                          << ":1\n";
            }
        }
        SDL_UnlockSurface(s);
        SDL_FreeSurface(s);
        std::cout << name << " lowest " << lowest << ":1\n";
        auto [it, fresh] = lowestByTheme.emplace(theme, lowest);
        if (!fresh) it->second = std::min(it->second, lowest);
    }
    for (const auto& [theme, lowest] : lowestByTheme)
        std::cout << "theme " << theme << ": lowest " << lowest << ":1\n";
    std::cout << measured << " texts in " << pictures.size() << " pictures, " << failures
              << " below their goal\n";
    return failures == 0 ? 0 : 1;
}
