// The sprite catalog: its border list and an SVG's size come from authored files. Input: the
// catalog file, a NUL byte, then an SVG.
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "FuzzInput.h"
#include "platform/engine/io/SpriteCatalog.h"

using namespace lexora;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::QuietLog quiet;
    const std::string_view text = fuzz::AsText(data, size);
    // Only the first NUL splits: "ab\0cd" gives catalog "ab" and SVG "cd", and later NULs stay in
    // the SVG. With none, the whole input is the catalog and the SVG is empty.
    const size_t split = text.find('\0');
    const std::string_view catalog = text.substr(0, split);
    const std::string_view svg =
        split == std::string_view::npos ? std::string_view() : text.substr(split + 1);

    if (const auto s = SpriteCatalog::SvgSize(svg))
        fuzz::Require(s->x > 0 && s->y > 0, "a sprite's size is positive");

    // Named once per process; the process id keeps fuzzers running side by side from overwriting
    // each other's files.
    static const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("lexora-fuzz-sprites-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    // Each temporary stream closes at the end of its statement, so both files are written out
    // before the catalog below is built on the directory.
    std::ofstream(dir / "sprites.json", std::ios::binary | std::ios::trunc) << catalog;
    std::ofstream(dir / "a.svg", std::ios::binary | std::ios::trunc) << svg;
    SpriteCatalog sprites(dir);
    if (const SpriteInfo* a = sprites.Find("a")) {
        fuzz::Require(a->size.x > 0 && a->size.y > 0, "a found sprite has a size");
        const SpriteBorder& b = a->border;
        fuzz::Require(b.left >= 0 && b.right >= 0 && b.top >= 0 && b.bottom >= 0,
                      "borders are never negative");
    }
    // No missing.svg is written here; the result is ignored, since only a crash would count.
    sprites.Find("missing");
    return 0;
}
