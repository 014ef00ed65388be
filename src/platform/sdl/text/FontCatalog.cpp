#include "platform/sdl/text/FontCatalog.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "platform/engine/core/Log.h"
#include "platform/engine/core/Printable.h"

namespace lexora {
namespace {
constexpr size_t kMaxOpenFaces = 48;
}

FontCatalog::FontCatalog() {
    ttfReady = TTF_Init() == 0;
    if (!ttfReady) Log::Error(std::string("[FontCatalog] Text is unavailable: ") + TTF_GetError());
}

FontCatalog::~FontCatalog() {
    CloseAll();
    if (ttfReady) TTF_Quit();
}

void FontCatalog::CloseAll() {
    for (OpenFace& f : open) TTF_CloseFont(f.font);
    open.clear();
}

std::filesystem::path FontCatalog::DefaultFile() {
    return std::filesystem::path(LEXORA_ASSETS_DIR) / "fonts.json";
}

bool FontCatalog::Load(const std::filesystem::path& file, std::string* error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        if (error) *error = "[FontCatalog] Cannot read " + file.string();
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    return LoadFromString(text.str(), file.filename().string(), error);
}

bool FontCatalog::LoadFromString(const std::string& text, const std::string& fileName,
                                 std::string* error) {
    auto fail = [&](const std::string& message) {
        if (error) *error = "[FontCatalog] " + fileName + ": " + message;
        return false;
    };
    // Kept in file order, so messages list fonts as the file does.
    const nlohmann::ordered_json doc = nlohmann::ordered_json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) return fail("not a JSON object");
    if (doc.contains("package") && !doc["package"].is_string())
        return fail("\"package\" must be a string");
    const std::string package = doc.value("package", std::string());
    auto list = doc.find("fonts");
    if (list == doc.end() || !list->is_object() || list->empty())
        return fail("\"fonts\" must name at least one font");

    std::vector<FontFace> read;
    for (const auto& [name, j] : list->items()) {
        if (!j.is_object() || !j.contains("file") || !j["file"].is_string())
            return fail("font " + Quoted(name) + " needs a \"file\"");
        if (j.contains("face") && !j["face"].is_number_integer())
            return fail("font " + Quoted(name) + ": \"face\" must be a whole number");
        for (const char* key : {"bold", "package"})
            if (j.contains(key) && !j[key].is_string())
                return fail("font " + Quoted(name) + ": \"" + key + "\" must be a string");
        FontFace f{name, j["file"].get<std::string>(), j.value("face", 0),
                   j.value("bold", std::string()), j.value("package", package)};
        read.push_back(std::move(f));
    }
    for (const FontFace& f : read)
        if (!f.bold.empty() && std::none_of(read.begin(), read.end(),
                                            [&](const FontFace& o) { return o.name == f.bold; }))
            return fail("font " + Quoted(f.name) + " names an unknown bold font " + Quoted(f.bold));

    // One message for every missing file, each with the package that installs it.
    std::set<std::string> reported;
    std::string missing;
    for (const FontFace& f : read) {
        if (std::filesystem::exists(f.file) || !reported.insert(f.file).second) continue;
        if (!missing.empty()) missing += "; ";
        // Names from the file are shown escaped: a line break in one must not forge a log line.
        missing += Printable(f.file);
        if (!f.package.empty())
            missing += " (install the Debian package " + Printable(f.package) + ")";
    }
    if (!missing.empty()) {
        if (error) *error = "[FontCatalog] Missing font file: " + missing;
        return false;
    }
    CloseAll();
    fonts = std::move(read);
    return true;
}

const FontFace* FontCatalog::Find(const std::string& name) {
    for (const FontFace& f : fonts)
        if (f.name == name) return &f;
    if (std::find(warnedNames.begin(), warnedNames.end(), name) == warnedNames.end()) {
        warnedNames.push_back(name);
        Log::Warning("[FontCatalog] No font named \"" + name + "\"; using \"regular\"");
    }
    for (const FontFace& f : fonts)
        if (f.name == "regular") return &f;
    return fonts.empty() ? nullptr : &fonts.front();
}

TTF_Font* FontCatalog::Open(const std::string& name, FontStyle style, int pixelSize) {
    if (!ttfReady || pixelSize <= 0) return nullptr;
    const FontFace* face = Find(name);
    if (!face) return nullptr;
    const bool bold = style == FontStyle::Bold || style == FontStyle::BoldItalic;
    const bool italic = style == FontStyle::Italic || style == FontStyle::BoldItalic;
    int synthetic = TTF_STYLE_NORMAL;
    if (bold && !face->bold.empty())
        face = Find(face->bold);
    else if (bold)
        synthetic |= TTF_STYLE_BOLD;
    if (italic) synthetic |= TTF_STYLE_ITALIC;  // the CJK faces have no italic cut

    const std::string key = face->file + "#" + std::to_string(face->face) + "@" +
                            std::to_string(pixelSize) + "/" + std::to_string(synthetic);
    for (auto it = open.begin(); it != open.end(); ++it)
        if (it->key == key) {
            open.splice(open.begin(), open, it);
            return it->font;
        }
    TTF_Font* font = TTF_OpenFontIndex(face->file.c_str(), pixelSize, face->face);
    if (!font) {
        Log::Error("[FontCatalog] Cannot open " + face->file + ": " + TTF_GetError());
        return nullptr;
    }
    TTF_SetFontStyle(font, synthetic);
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    open.push_front({key, font});
    if (open.size() > kMaxOpenFaces) {
        TTF_CloseFont(open.back().font);
        open.pop_back();
    }
    return font;
}

}  // namespace lexora
