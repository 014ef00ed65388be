/*
 * Finds the folder with the game files by testing candidates in order: the command-line folder,
 * the installed share folder beside the binary's folder, then the build tree. A folder from the
 * command line settles the matter, found or not. The result carries either a path with an empty
 * message or an empty path with a message naming the places tried.
 */
#include "platform/engine/io/AssetDirectory.h"

#include <system_error>

namespace lexora {
namespace {
constexpr const char* kWhat = "fonts.json and a scene folder";
}  // namespace

// The error_code overloads turn a missing or unreadable path into false instead of an exception.
bool AssetDirectory::Holds(const std::filesystem::path& folder) {
    std::error_code ec;
    return std::filesystem::is_regular_file(folder / "fonts.json", ec) &&
           std::filesystem::is_directory(folder / "scene", ec);
}

AssetDirectory::Found AssetDirectory::Resolve(const std::string& flagValue,
                                              const std::filesystem::path& binaryFolder,
                                              const std::filesystem::path& buildTree) {
    // A folder named on the command line is the one wanted: never another behind the player's back.
    if (!flagValue.empty()) {
        if (Holds(flagValue)) return {flagValue, ""};
        return {{}, "No game files in " + flagValue + ", given with --assets (" + kWhat + ")"};
    }
    std::string looked;
    if (!binaryFolder.empty()) {
        // Works on the path text alone: /opt/x/bin becomes /opt/x/share/lexora, without resolving
        // symbolic links.
        const std::filesystem::path installed =
            (binaryFolder / ".." / "share" / "lexora").lexically_normal();
        if (Holds(installed)) return {installed, ""};
        looked = installed.string();
    }
    if (!buildTree.empty()) {
        if (Holds(buildTree)) return {buildTree, ""};
        looked += (looked.empty() ? "" : " and ") + buildTree.string();
    }
    // Reached with nothing looked at when both folders were empty.
    if (looked.empty())
        return {{}, "No folder to look for the game files in; name it with --assets DIR"};
    return {{},
            "No game files in " + looked + " (" + kWhat + "); name their folder with --assets DIR"};
}

// Fixed at compile time; without the macro the path is empty, which Resolve skips.
std::filesystem::path AssetDirectory::BuildTree() {
#ifdef LEXORA_ASSETS_DIR
    return LEXORA_ASSETS_DIR;
#else
    return {};
#endif
}

}  // namespace lexora
