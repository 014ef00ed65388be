/*
 * Tells a sprite's file, size, borders and surface colour without decoding its picture. Find is
 * the way in: it looks in the sprites map first and, on a miss, reads the size from the SVG text
 * or the PNG header, adds border and surface, and stores the result, failures included.
 * sprites.json is read once, before the first such lookup. Files that change on disk after their
 * lookup are not noticed until the catalog is replaced.
 */
#include "platform/engine/io/SpriteCatalog.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/engine/core/Log.h"
#include "platform/engine/io/JsonArchive.h"

namespace lexora {
namespace {

// An unreadable file gives the same empty text as an empty one; SvgSize then finds no tag, and the
// JSON parser rejects it.
std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return {};
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The value of attribute `name` inside one tag's text, or empty.
std::string Attribute(std::string_view tag, std::string_view name) {
    for (size_t at = tag.find(name); at != std::string_view::npos; at = tag.find(name, at + 1)) {
        // The name must follow white space, so in stroke-width="2" width="48" the first match is
        // passed over and 48 is returned.
        const bool startsWord = at > 0 && (tag[at - 1] == ' ' || tag[at - 1] == '\n' ||
                                           tag[at - 1] == '\t' || tag[at - 1] == '\r');
        size_t p = at + name.size();
        while (p < tag.size() && tag[p] == ' ') ++p;
        if (!startsWord || p >= tag.size() || tag[p] != '=') continue;
        ++p;
        while (p < tag.size() && tag[p] == ' ') ++p;
        if (p >= tag.size() || (tag[p] != '"' && tag[p] != '\'')) continue;
        const char quote = tag[p];
        const size_t end = tag.find(quote, p + 1);
        if (end == std::string_view::npos) return {};
        return std::string(tag.substr(p + 1, end - p - 1));
    }
    return {};
}

// A length such as "48" or "48px"; percentages and other units do not give a pixel size.
std::optional<float> PixelLength(const std::string& v) {
    if (v.empty()) return std::nullopt;
    char* end = nullptr;
    const float f = std::strtof(v.c_str(), &end);
    const std::string unit(end);
    // 48px leaves the unit px and passes, while 100% leaves % and gives no length, which sends
    // SvgSize on to the viewBox.
    if (end == v.c_str() || f <= 0 || (!unit.empty() && unit != "px")) return std::nullopt;
    return f;
}

struct BorderRecord {
    SpriteBorder sides;
    void Fields(Archive& ar) {
        Side(ar, "left", sides.left);
        Side(ar, "right", sides.right);
        Side(ar, "top", sides.top);
        Side(ar, "bottom", sides.bottom);
    }
    // A negative border would turn the slices inside out.
    static void Side(Archive& ar, std::string_view name, float& v) {
        Field(ar, name, v);
        // Setting 0 after the refusal lets the entry's other sides still be used, as LoadBorders
        // reads on past faults.
        if (v < 0) {
            ar.Refuse(name, "a number of pixels from 0 to 1000000");
            v = 0;
        }
    }
};

// One sprite of sprites.json.
struct SpriteEntry {
    BorderRecord border;
    Color surface = Color::Clear();
    void Fields(Archive& ar) {
        Field(ar, "border", border);
        Field(ar, "surface", surface);
    }
};

}  // namespace

SpriteCatalog::SpriteCatalog(std::filesystem::path folder) : folder(std::move(folder)) {}

std::optional<Vector2> SpriteCatalog::SvgSize(std::string_view svg) {
    const size_t open = svg.find("<svg");
    if (open == std::string_view::npos) return std::nullopt;
    const size_t close = svg.find('>', open);
    if (close == std::string_view::npos) return std::nullopt;
    const std::string_view tag = svg.substr(open, close - open);
    const auto w = PixelLength(Attribute(tag, "width"));
    const auto h = PixelLength(Attribute(tag, "height"));
    // One length alone is not enough: width="100%" height="32" with viewBox="0 0 64 32" gives 64
    // by 32 from the box. The first two numbers of the box are read only to reach the size.
    if (w && h) return Vector2{*w, *h};
    std::istringstream box(Attribute(tag, "viewBox"));
    float x = 0, y = 0, bw = 0, bh = 0;
    if (box >> x >> y >> bw >> bh && bw > 0 && bh > 0) return Vector2{bw, bh};
    return std::nullopt;
}

std::optional<Vector2> SpriteCatalog::PngSize(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    // A PNG starts with 8 signature bytes, then the header chunk's 4-byte length and 4-byte type,
    // so the width sits at byte 16 and the height at 20. These 24 bytes are all that is read, and
    // a shorter file gives no size.
    unsigned char h[24];
    if (!in.read(reinterpret_cast<char*>(h), sizeof h)) return std::nullopt;
    static const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    for (int i = 0; i < 8; ++i)
        if (h[i] != signature[i]) return std::nullopt;
    auto be32 = [&](int at) {
        // The bytes are big-endian: 00 00 01 2C gives 300. Widening to unsigned 32 bits first
        // keeps the shift by 24 out of an int's sign bit.
        return (uint32_t{h[at]} << 24) | (uint32_t{h[at + 1]} << 16) | (uint32_t{h[at + 2]} << 8) |
               uint32_t{h[at + 3]};
    };
    const uint32_t w = be32(16), hh = be32(20);
    if (w == 0 || hh == 0) return std::nullopt;
    return Vector2{static_cast<float>(w), static_cast<float>(hh)};
}

void SpriteCatalog::LoadBorders() {
    // Set before any return, so a missing or malformed sprites.json is not tried again at each
    // lookup.
    bordersLoaded = true;
    const std::filesystem::path file = folder / "sprites.json";
    std::error_code ec;  // a name the system cannot look up (too long, say) is not there
    if (!std::filesystem::exists(file, ec)) return;
    const std::string fileName = file.filename().string();
    const json doc = json::parse(ReadFile(file), nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        Log::Warning("[SpriteCatalog] " + fileName +
                     " is not a JSON object; sprites are drawn without slice borders");
        return;
    }
    // Borders are a nicety: a bad one is drawn as none, with one warning, and the rest still read.
    JsonArchive ar(doc, fileName, {.stopAtFirstFault = false, .refuseUnknownFields = false});
    std::map<std::string, SpriteEntry, std::less<>> entries;
    Field(ar, {}, entries);
    for (const std::string& fault : ar.faults)
        Log::Warning("[SpriteCatalog] " + fault + "; using 0");
    for (const auto& [name, entry] : entries) {
        borders[name] = entry.border.sides;
        // An alpha of 0 counts as no surface, so SpriteInfo::surface stays empty for it.
        if (entry.surface.a > 0) surfaces[name] = entry.surface;
    }
}

const SpriteInfo* SpriteCatalog::Find(std::string_view name) {
    // An empty optional is a remembered failure and returns null without a second warning.
    // Returned pointers lead into map nodes, which later insertions do not move; replacing the
    // catalog for a new asset root ends them.
    if (auto it = sprites.find(name); it != sprites.end())
        return it->second ? &*it->second : nullptr;
    if (!bordersLoaded) LoadBorders();

    std::optional<SpriteInfo> info;
    const std::filesystem::path svg = folder / (std::string(name) + ".svg");
    const std::filesystem::path png = folder / (std::string(name) + ".png");
    std::error_code ec;  // a name too long for the file system is no sprite, not a crash
    // An SVG wins over a PNG of the same name, and the PNG is not tried even when the SVG has no
    // usable size.
    if (std::filesystem::exists(svg, ec)) {
        if (auto size = SvgSize(ReadFile(svg)))
            info = SpriteInfo{std::string(name), svg, true, *size, {}};
        else
            Log::Warning("[SpriteCatalog] " + svg.filename().string() +
                         " has no pixel width and height");
    } else if (std::filesystem::exists(png, ec)) {
        if (auto size = PngSize(png))
            info = SpriteInfo{std::string(name), png, false, *size, {}};
        else
            Log::Warning("[SpriteCatalog] " + png.filename().string() + " is not a PNG file");
    } else {
        Log::Warning("[SpriteCatalog] No sprite named \"" + std::string(name) + "\" in " +
                     folder.filename().string());
    }
    if (info)
        if (auto b = borders.find(name); b != borders.end()) info->border = b->second;
    if (info)
        if (auto c = surfaces.find(name); c != surfaces.end()) info->surface = c->second;
    auto [it, inserted] = sprites.emplace(std::string(name), std::move(info));
    return it->second ? &*it->second : nullptr;
}

}  // namespace lexora
