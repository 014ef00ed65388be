// The controller's authored data in the shipped scene agrees with the content it points at: the
// filter list is the filter file, every word file exists, names are unique per language and every
// icon is a sprite.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "content/WordLine.h"
#include "game/SystemLanguage.h"

namespace lexora {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

const fs::path kAssets = fs::path(LEXORA_SOURCE_DIR) / "assets";

std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

json Controller() {
    const json doc = json::parse(ReadAll(kAssets / "scene" / "lexora" / "controllers.json"));
    for (const json& child : doc["root"]["children"])
        if (child.value("name", "") == "WordSearchController")
            for (const json& c : child["components"])
                if (c["type"] == "WordSearchController") return c;
    return {};
}

TEST(ControllerDataTest, AuthoredListsMatchTheShippedContent) {
    const json c = Controller();
    ASSERT_TRUE(c.is_object());

    std::vector<std::string> filter;
    std::istringstream lines(ReadAll(kAssets / "words" / "filter.txt"));
    for (std::string line; std::getline(lines, line);)
        if (const std::string w = CleanWordLine(line); !w.empty()) filter.push_back(w);
    EXPECT_EQ(c["filterWords"].get<std::vector<std::string>>(), filter);

    const json modes = c["modeInfos"];
    ASSERT_EQ(modes.size(), 4u);
    const char* names[] = {"Classic", "Challenge", "Quiz", "Tutorial"};
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(modes[i]["modeName"], names[i]);
    EXPECT_TRUE(modes[1]["isTimed"].get<bool>());
    EXPECT_TRUE(modes[2]["isTimed"].get<bool>() && modes[2]["isSequential"].get<bool>());
    EXPECT_TRUE(!modes[3]["isTimed"].get<bool>() && modes[3]["isSequential"].get<bool>());
    EXPECT_NE(modes[3]["sortType"], "Random") << "the Tutorial's hand follows one fixed order";

    // The help text promises 8 x 8, 10 x 10 and 12 x 12; more words the harder; the Tutorial
    // plays three short words on a small board. Words well short of the board's edge leave room
    // for diagonals (the board-mix report in bench/ measures it).
    struct Level {
        const char* name;
        int size, words, longest;
    };
    const Level want[] = {
        {"easy", 8, 6, 6}, {"normal", 10, 9, 7}, {"hard", 12, 12, 7}, {"tutorial", 6, 3, 6}};
    const json levels = c["difficultyInfos"];
    ASSERT_GE(levels.size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(want[i].name);
        if (i < 3) {
            EXPECT_EQ(levels[i]["difficultyName"], want[i].name);  // the panel tests these
        }
        EXPECT_EQ(levels[i]["boardRowSize"], want[i].size);
        EXPECT_EQ(levels[i]["boardColumnSize"], want[i].size);
        EXPECT_EQ(levels[i]["maxWords"], want[i].words);
        EXPECT_EQ(levels[i]["maxWordLength"], want[i].longest);
    }

    const json sprites = json::parse(ReadAll(kAssets / "sprites" / "sprites.json"));
    const json categories = c["categoryInfos"];
    EXPECT_EQ(categories.size(), 11u);
    std::set<std::string> seen[3];
    for (const json& cat : categories) {
        SCOPED_TRACE(cat["categoryName_ENG"].get<std::string>());
        const char* nameKeys[] = {"categoryName_ENG", "categoryName_KOR", "categoryName_JPN"};
        const char* fileKeys[] = {"wordsFile_ENG", "wordsFile_KOR", "wordsFile_JPN"};
        for (int l = 0; l < 3; ++l) {
            const std::string name = cat[nameKeys[l]];
            EXPECT_FALSE(name.empty());
            EXPECT_TRUE(seen[l].insert(name).second) << "names key the word lists: " << name;
            EXPECT_TRUE(fs::is_regular_file(kAssets / cat[fileKeys[l]].get<std::string>()))
                << cat[fileKeys[l]];
        }
        const std::string icon = cat["categoryIcon"];
        EXPECT_TRUE(sprites.contains(icon) || fs::exists(kAssets / "sprites" / (icon + ".svg")))
            << icon;
    }
    ASSERT_EQ(c["tutorialCategory"].size(), 3u);
    for (const json& f : c["tutorialCategory"])
        EXPECT_TRUE(fs::is_regular_file(kAssets / f.get<std::string>())) << f;
}

TEST(ControllerDataTest, LocaleNamesGiveTheGameLanguage) {
    const std::pair<const char*, int> cases[] = {
        {"ko_KR.UTF-8", 1}, {"ko", 1}, {"ja_JP.eucJP", 2}, {"ja", 2},     {"en_US.UTF-8", 0},
        {"C", 0},           {"", 0},   {"POSIX", 0},       {"kok_IN", 0}, {"jam", 0},
    };
    for (const auto& [locale, index] : cases)
        EXPECT_EQ(LanguageIndexFromLocale(locale), index) << locale;
}

}  // namespace
}  // namespace lexora
