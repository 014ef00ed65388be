// The generator runs on worker threads and in the board tool; it must not reach into the engine.
// Every header it includes, and every header those include, is a board header or a standard one.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace lexora {
namespace {

TEST(BoardGenerator, IncludesNoEngineHeader) {
    const std::string src = std::string(LEXORA_SOURCE_DIR) + "/src/";
    const std::regex include(R"re(^\s*#\s*include\s*"([^"]+)")re");
    std::vector<std::string> open = {"board/BoardGenerator.cpp", "board/FilterIndex.cpp",
                                     "board/BoardRandom.cpp"};
    std::set<std::string> seen(open.begin(), open.end());
    while (!open.empty()) {
        const std::string file = open.back();
        open.pop_back();
        std::ifstream in(src + file);
        ASSERT_TRUE(in) << "cannot read " << file;
        std::string line;
        while (std::getline(in, line)) {
            std::smatch match;
            if (!std::regex_search(line, match, include)) continue;
            const std::string header = match[1];
            EXPECT_TRUE(header.starts_with("board/")) << file << " includes " << header;
            if (header.starts_with("board/") && seen.insert(header).second) open.push_back(header);
        }
    }
    EXPECT_TRUE(seen.contains("board/Board.h"));
    EXPECT_FALSE(seen.contains("board/AsyncTask.h"));
}

}  // namespace
}  // namespace lexora
