// The layers of the tree, checked: every #include in src/, app/ and tools/ goes from a folder to
// one it may use, as the table below says. A new edge fails here with the file, the line and the
// rule; an edge the design does not want yet cannot do without is listed as an exception, with
// why, and an exception nothing needs any more fails too, so the list only shrinks.
//
// A file belongs to the longest folder of the table that holds it; a folder may always include
// from itself. Quoted includes are found beside the file, then below src/, then in the automation
// client's folder (the tools' one shared library); <SDL2/...> counts as the folder "SDL2".
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace lexora {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kCore = "src/platform/engine/core";
constexpr std::string_view kIo = "src/platform/engine/io";
constexpr std::string_view kScene = "src/platform/engine/scene";
constexpr std::string_view kUi = "src/platform/engine/ui";
constexpr std::string_view kTween = "src/platform/engine/tween";
constexpr std::string_view kAnimation = "src/platform/engine/animation";
constexpr std::string_view kAudio = "src/platform/engine/audio";
constexpr std::string_view kAutomation = "src/platform/engine/automation";
constexpr std::string_view kEngine = "src/platform/engine";  // its assembly: the own components
constexpr std::string_view kSdl = "src/platform/sdl";
constexpr std::string_view kDevice = "src/platform/device";
constexpr std::string_view kDesktop = "src/platform/device/desktop";
constexpr std::string_view kWeb = "src/platform/device/web";
constexpr std::string_view kBoard = "src/board";
constexpr std::string_view kContent = "src/content";
constexpr std::string_view kGame = "src/game";
constexpr std::string_view kGrid = "src/grid";
constexpr std::string_view kScreens = "src/screens";
constexpr std::string_view kServices = "src/services";
constexpr std::string_view kApp = "app";
constexpr std::string_view kAppDriver = "tools/appdriver";
constexpr std::string_view kSdlLibrary = "SDL2";

using Uses = std::vector<std::string_view>;

struct Layer {
    std::string_view folder;
    Uses uses;
};

// Folder -> the folders it includes from today, lowest first: an edge to any other is a new
// one, to be added here on purpose (or undone).
const std::vector<Layer>& Layers() {
    static const std::vector<Layer> layers = {
        // The engine, no SDL: core at the bottom; the frame loop runs what registers with it.
        {kCore, {}},
        {kUi, {kCore}},
        {kIo, {kCore, kUi}},  // the display settings file stores ui's settings
        {kScene, {kCore, kIo}},
        {kTween, {kCore, kUi}},
        {kAnimation, {kCore}},
        {kAudio, {kCore, kIo}},
        {kAutomation, {kCore, kUi}},
        {kEngine, {kCore, kUi, kAnimation, kAudio}},
        // SDL2 draws, sounds and windows the engine; nothing else of src/ sees SDL.
        {kSdl, {kCore, kIo, kUi, kAudio, kSdlLibrary}},
        // The phone's services: interfaces, and the desktop build of each beside them.
        {kDevice, {kCore}},
        {kDesktop, {kCore, kIo, kUi, kAutomation, kDevice}},
        // The browser's build: the desktop's simulations, with the browser's own hooks.
        {kWeb, {kDesktop}},
        // The game, from the bottom up.
        {kBoard, {kCore}},
        {kContent, {kCore, kIo}},
        {kGrid, {kCore, kIo, kUi, kTween, kAnimation, kBoard}},
        {kGame, {kCore, kIo, kUi, kTween, kAnimation, kBoard, kContent, kDevice, kGrid}},
        {kServices,
         {kCore, kIo, kTween, kAudio, kContent, kDevice, kGame}},  // content: unlock toasts
        {kScreens, {kCore, kIo, kUi, kTween, kContent, kDevice, kGame, kGrid, kServices}},
        // The composition root: which components and which device build a run gets.
        {kApp,
         {kCore, kIo, kScene, kUi, kTween, kAudio, kAutomation, kEngine, kSdl, kSdlLibrary, kDevice,
          kDesktop, kWeb, kBoard, kGame, kGrid, kScreens, kServices}},
        // Tools: the automation client knows the app only through its protocol.
        {kAppDriver, {}},
        {"tools/lexora-bot", {kAppDriver}},
        {"tools/lexora-gallery", {kAppDriver}},
        {"tools/lexora-firstrun", {kAppDriver}},
        {"tools/lexora-icon", {kSdlLibrary}},
        {"tools/lexora-contrast", {kSdlLibrary}},
        {"tools/lexora-board", {kCore, kBoard}},
        {"tools/lexora-content", {kCore, kContent}},
        {"tools/lexora-sfx", {kCore, kAudio}},
    };
    return layers;
}

struct Exception {
    std::string_view file;
    std::string_view include;  // as written
    std::string_view why;
};

// Why the edges below stay. Each would close a loop between folders, so none can be a row.
// The controller itself talks out only through its views interface (game/GameViews.h).
constexpr std::string_view kWordList =
    "the word list, the game layer's one named exception: it plays its sounds, slides its items "
    "with the own tween, reads the interface texts, asks the screen controller, shows toasts";
constexpr std::string_view kGridToController =
    "the grid hands a finished selection straight to the controller";
constexpr std::string_view kOwnTween =
    "the grid's floating words use the game's own tween component, which lives with the screens";

// Edges the table does not allow that stay, each with its reason.
const std::vector<Exception>& Exceptions() {
    static const std::vector<Exception> exceptions = {
        {"src/game/WordList.cpp", "screens/Tween.h", kWordList},
        {"src/game/WordList.cpp", "services/EffectSound.h", kWordList},
        {"src/game/WordList_Modes.cpp", "screens/LanguageController.h", kWordList},
        {"src/game/WordList_Modes.cpp", "screens/UIScreenController.h", kWordList},
        {"src/game/WordList_Modes.cpp", "services/EffectSound_ing.h", kWordList},
        {"src/game/WordList_Modes.cpp", "services/Global.h", kWordList},
        {"src/grid/CharacterGrid.cpp", "game/WordSearchController.h", kGridToController},
        {"src/grid/CharacterGrid.cpp", "screens/Tween.h", kOwnTween},
        {"src/grid/CharacterGrid_Selection.cpp", "game/WordSearchController.h", kGridToController},
        {"src/grid/CharacterGrid_Selection.cpp", "screens/Tween.h", kOwnTween},
    };
    return exceptions;
}

struct Edge {
    std::string file;
    int line = 0;
    std::string include;  // as written
    std::string target;   // the folder of the table it lands in
};

const Layer* LayerOf(std::string_view path) {
    const Layer* best = nullptr;
    for (const Layer& l : Layers())
        if (path.starts_with(l.folder) && path.size() > l.folder.size() &&
            path[l.folder.size()] == '/' && (!best || l.folder.size() > best->folder.size()))
            best = &l;
    return best;
}

std::string Relative(const fs::path& root, const fs::path& p) {
    return fs::relative(p, root).lexically_normal().generic_string();
}

// Where a quoted include lands, as a path below the root; nothing when it is not ours.
std::optional<std::string> Resolve(const fs::path& root, const fs::path& file,
                                   const std::string& include) {
    for (const fs::path& base : {file.parent_path(), root / "src", root / kAppDriver})
        if (fs::exists(base / include)) return Relative(root, base / include);
    return std::nullopt;
}

std::vector<Edge> IncludeEdges(const fs::path& root, std::vector<std::string>& unplaced) {
    static const std::regex quoted(R"(^\s*#\s*include\s*"([^"]+)\")");
    static const std::regex angled(R"(^\s*#\s*include\s*<(SDL2?/[^>]+|SDL[^>]*\.h)>)");
    std::vector<Edge> edges;
    for (const char* top : {"src", "app", "tools"}) {
        for (const auto& entry : fs::recursive_directory_iterator(root / top)) {
            const fs::path& p = entry.path();
            if (!entry.is_regular_file() || (p.extension() != ".h" && p.extension() != ".cpp"))
                continue;
            const std::string file = Relative(root, p);
            std::ifstream in(p);
            std::string text;
            for (int line = 1; std::getline(in, text); ++line) {
                std::smatch m;
                if (std::regex_search(text, m, quoted)) {
                    const std::optional<std::string> target = Resolve(root, p, m[1]);
                    if (!target) {
                        unplaced.push_back(file + ":" + std::to_string(line) + " " + m[1].str());
                        continue;
                    }
                    const Layer* to = LayerOf(*target);
                    edges.push_back({file, line, m[1], to ? std::string(to->folder) : *target});
                } else if (std::regex_search(text, m, angled)) {
                    edges.push_back({file, line, m[1], std::string(kSdlLibrary)});
                }
            }
        }
    }
    return edges;
}

fs::path Root() {
    return fs::path(LEXORA_SOURCE_DIR);
}

TEST(LayersTest, EveryIncludeGoesWhereTheTableAllows) {
    std::vector<std::string> unplaced;
    const std::vector<Edge> edges = IncludeEdges(Root(), unplaced);
    ASSERT_GT(edges.size(), 100u) << "the walk found the tree";
    EXPECT_TRUE(unplaced.empty()) << "includes of ours the walk cannot find:\n"
                                  << [&] {
                                         std::string s;
                                         for (const std::string& u : unplaced) s += "  " + u + "\n";
                                         return s;
                                     }();
    std::set<std::pair<std::string, std::string>> used;
    for (const Edge& e : edges) {
        const Layer* from = LayerOf(e.file);
        ASSERT_NE(from, nullptr) << e.file << " is in no folder of the table: give it a row";
        if (e.target == from->folder) continue;
        if (std::find(from->uses.begin(), from->uses.end(), e.target) != from->uses.end()) continue;
        const auto& ex = Exceptions();
        if (std::any_of(ex.begin(), ex.end(), [&](const Exception& x) {
                return x.file == e.file && x.include == e.include;
            })) {
            used.insert({e.file, e.include});
            continue;
        }
        ADD_FAILURE() << e.file << ":" << e.line << " includes \"" << e.include << "\" of "
                      << e.target << ", which " << from->folder
                      << " does not use: add it to the folder's row if the design wants the edge";
    }
    for (const Exception& x : Exceptions())
        EXPECT_TRUE(used.count({std::string(x.file), std::string(x.include)}))
            << "the exception " << x.file << " -> " << x.include
            << " is needed no more: take it out of the table";
}

// The table itself: every folder it allows is a row of it, and each row uses only rows above it,
// so the folders form no loop (a loop would make two folders one).
TEST(LayersTest, TheTableIsALadder) {
    std::map<std::string_view, const Layer*> rows;
    for (const Layer& l : Layers()) rows[l.folder] = &l;
    for (const Layer& l : Layers())
        for (std::string_view u : l.uses)
            EXPECT_TRUE(rows.count(u) || u == kSdlLibrary) << l.folder << " uses unknown " << u;
    // Each row may only use rows above it in the table.
    std::map<std::string_view, size_t> order;
    for (size_t i = 0; i < Layers().size(); ++i) order[Layers()[i].folder] = i;
    for (const Layer& l : Layers())
        for (std::string_view u : l.uses)
            if (u != kSdlLibrary) {
                EXPECT_LT(order[u], order[l.folder]) << l.folder << " uses " << u << " below it";
            }
}

}  // namespace
}  // namespace lexora
