// Where the game's read-only files (scenes, sprites, words, fonts.json, sound clips) are: the
// --assets flag, else the installed folder beside the binary (../share/lexora, so /usr/games/lexora
// reads /usr/share/lexora), else, for a build from source, the checkout's assets folder.
#pragma once

#include <filesystem>
#include <string>

namespace lexora {

class AssetDirectory {
  public:
    struct Found {
        std::filesystem::path folder;  // empty when none was found
        std::string error;             // why, when none was
    };

    // `flagValue` is the --assets argument (empty when absent), `binaryFolder` the folder the
    // running binary is in (empty when unknown), `buildTree` what BuildTree() gives.
    static Found Resolve(const std::string& flagValue, const std::filesystem::path& binaryFolder,
                         const std::filesystem::path& buildTree);

    // Whether `folder` holds the game's files: its fonts.json and its scene folder.
    static bool Holds(const std::filesystem::path& folder);

    // The checkout's assets folder this build was made from; empty in a build for a package,
    // which never reads a path of the machine it was built on.
    static std::filesystem::path BuildTree();
};

}  // namespace lexora
