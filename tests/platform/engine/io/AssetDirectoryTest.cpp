// The order the game's files are looked for in: --assets, else ../share/lexora beside the binary,
// else the checkout's assets folder; and the message when none holds them.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/engine/io/AssetDirectory.h"

namespace lexora {
namespace {

namespace fs = std::filesystem;

TEST(AssetDirectoryTest, LooksAtTheFlagThenBesideTheBinaryThenTheCheckout) {
    const fs::path root = fs::temp_directory_path() / ("lexora-assets-" + std::to_string(getpid()));
    fs::remove_all(root);
    auto game = [&](const std::string& dir) {
        fs::create_directories(root / dir / "scene");
        std::ofstream(root / dir / "fonts.json") << "{}";
    };
    game("mine");              // a folder named with --assets
    game("usr/share/lexora");  // an installed game's files
    game("src/assets");        // a checkout's
    fs::create_directories(root / "usr/games");
    fs::create_directories(root / "build/app");
    fs::create_directories(root / "empty");
    fs::create_directories(root / "half");  // fonts.json but no scene folder
    std::ofstream(root / "half" / "fonts.json") << "{}";
    const std::string r = root.string();

    struct Case {
        std::string flag, binaryFolder, buildTree;
        std::string folder;  // found, relative to root; empty: none
        std::string error;
    };
    const Case cases[] = {
        // A named folder wins, and one without the game's files is an error, not a fallback.
        {r + "/mine", r + "/usr/games", r + "/src/assets", "mine", ""},
        {r + "/empty", r + "/usr/games", r + "/src/assets", "",
         "No game files in " + r + "/empty, given with --assets (fonts.json and a scene folder)"},
        {r + "/half", "", "", "",
         "No game files in " + r + "/half, given with --assets (fonts.json and a scene folder)"},
        // Installed: /usr/games/lexora reads /usr/share/lexora, before any checkout.
        {"", r + "/usr/games", r + "/src/assets", "usr/share/lexora", ""},
        {"", r + "/usr/games/", "", "usr/share/lexora", ""},
        // Run from a build tree, the checkout's folder.
        {"", r + "/build/app", r + "/src/assets", "src/assets", ""},
        {"", "", r + "/src/assets", "src/assets", ""},
        // A package's build names no checkout; a moved checkout is gone.
        {"", r + "/build/app", "", "",
         "No game files in " + r +
             "/build/share/lexora (fonts.json and a scene folder); name "
             "their folder with --assets DIR"},
        {"", r + "/build/app", r + "/moved", "",
         "No game files in " + r + "/build/share/lexora and " + r +
             "/moved (fonts.json and a scene folder); name their folder with --assets DIR"},
        {"", "", "", "", "No folder to look for the game files in; name it with --assets DIR"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flag + " | " + c.binaryFolder + " | " + c.buildTree);
        const AssetDirectory::Found found =
            AssetDirectory::Resolve(c.flag, c.binaryFolder, c.buildTree);
        if (c.folder.empty()) {
            EXPECT_TRUE(found.folder.empty()) << found.folder;
            EXPECT_EQ(found.error, c.error);
        } else {
            EXPECT_EQ(found.folder, (root / c.folder).lexically_normal());
            EXPECT_EQ(found.error, "");
        }
    }
    fs::remove_all(root);
}

}  // namespace
}  // namespace lexora
