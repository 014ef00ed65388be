#include "platform/sdl/text/FontCatalog.h"

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>

#include "platform/engine/core/Log.h"
#include "platform/engine/core/Printable.h"
#include "platform/engine/io/AssetDirectory.h"
#include "platform/engine/io/JsonArchive.h"

namespace lexora {
namespace {

// Each open face holds megabytes of the font's tables, so a face is opened once per file, face
// and synthesised style and set to each pixel size as asked; these few stay open.
constexpr size_t kMaxOpenFaces = 16;
// Faces of a collection are numbered in 16 bits; higher bits of the number mean something else.
constexpr int kMaxFace = 65535;

// One font of fonts.json; its name and the file's package come in already.
struct FontRecord {
    FontFace font;
    void Fields(Archive& ar) {
        Field(ar, "file", font.file);
        if (font.file.empty()) ar.Refuse("file", "the path of a font file");
        Field(ar, "face", font.face);
        // A negative face asks the font library a question instead of naming a face.
        if (font.face < 0 || font.face > kMaxFace)
            ar.Refuse("face", "a face number from 0 to 65535");
        Field(ar, "bold", font.bold);
        Field(ar, "package", font.package);
    }
};

}  // namespace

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
    return AssetDirectory::BuildTree() / "fonts.json";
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
        if (error) *error = "[FontCatalog] " + message;
        return false;
    };
    // Kept in file order, so messages list fonts as the file does.
    const ordered_json doc = ordered_json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) return fail(fileName + ": not a JSON object");
    BasicJsonArchive<ordered_json> ar(doc, fileName, {.refuseUnknownFields = false});
    std::string package;
    Field(ar, "package", package);
    std::vector<FontFace> read;
    for (const std::string& name : ar.BeginMap("fonts", {})) {
        FontRecord record{{name, {}, 0, {}, package}};
        ar.BeginEntry(name);
        Field(ar, {}, record);
        ar.EndEntry();
        read.push_back(std::move(record.font));
    }
    ar.EndMap();
    if (read.empty()) ar.Refuse("fonts", "an object naming at least one font");
    if (!ar.error.empty()) return fail(ar.error);
    for (const FontFace& f : read)
        if (!f.bold.empty() && std::none_of(read.begin(), read.end(),
                                            [&](const FontFace& o) { return o.name == f.bold; }))
            return fail(fileName + ": fonts." + Printable(f.name) + ".bold: no font named " +
                        Quoted(f.bold));

    // One message for every missing file, each with the package that installs it.
    std::set<std::string> reported;
    std::string missing;
    for (const FontFace& f : read) {
        std::error_code ec;  // a path the system cannot look up (too long, say) counts as missing
        if (std::filesystem::exists(f.file, ec) || !reported.insert(f.file).second) continue;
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
    // A file that is there but is no font (a folder, a truncated copy, a face it does not have)
    // would leave every label in it blank: better to stop at once, saying which.
    if (ttfReady) {
        std::set<std::pair<std::string, int>> tried;
        for (const FontFace& f : read) {
            if (!tried.insert({f.file, f.face}).second) continue;
            std::error_code ec;
            const bool regular = std::filesystem::is_regular_file(f.file, ec);
            if (TTF_Font* font =
                    regular ? TTF_OpenFontIndex(f.file.c_str(), 16, f.face) : nullptr) {
                TTF_CloseFont(font);
                continue;
            }
            const std::string why = regular ? TTF_GetError() : "not a regular file";
            if (error)
                *error =
                    "[FontCatalog] Cannot open the font file " + Printable(f.file) + " (face " +
                    std::to_string(f.face) + "): " + Printable(why) +
                    (f.package.empty() ? ""
                                       : " (from the Debian package " + Printable(f.package) + ")");
            return false;
        }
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

    const std::string key =
        face->file + "#" + std::to_string(face->face) + "/" + std::to_string(synthetic);
    for (auto it = open.begin(); it != open.end(); ++it)
        if (it->key == key) {
            open.splice(open.begin(), open, it);
            if (it->pixelSize != pixelSize) {
                if (TTF_SetFontSize(it->font, pixelSize) != 0) {
                    Log::Error("[FontCatalog] Cannot size " + face->file + ": " + TTF_GetError());
                    return nullptr;
                }
                it->pixelSize = pixelSize;
            }
            return it->font;
        }
    TTF_Font* font = TTF_OpenFontIndex(face->file.c_str(), pixelSize, face->face);
    if (!font) {
        Log::Error("[FontCatalog] Cannot open " + face->file + ": " + TTF_GetError());
        return nullptr;
    }
    TTF_SetFontStyle(font, synthetic);
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    open.push_front({key, font, pixelSize});
    if (open.size() > kMaxOpenFaces) {
        TTF_CloseFont(open.back().font);
        open.pop_back();
    }
    return font;
}

}  // namespace lexora
