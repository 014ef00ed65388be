// The word list of a hard board as a player sees it at 540 x 960, measured from the pixels of a
// screenshot: its letters are at least 16 px (read from the ink of the upper-case English words),
// every text on the panel stands out at least 4.5:1 from what is right behind it (the words, the
// found ones dimmed too, the difficulty badge, the category, the count), and the found words'
// check marks sit clear of the other words and inside the card.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "E2eHelpers.h"
#include "game/GameNumbers.h"
#include "platform/engine/ui/ColorContrast.h"

namespace lexora {
namespace {

using e2e::AppDriver;
using e2e::FindByName;
using e2e::FindPath;
using nlohmann::json;

// A screenshot's pixels, read back as colours.
class Picture {
  public:
    explicit Picture(const std::string& path) {
        SDL_Surface* loaded = IMG_Load(path.c_str());
        if (!loaded) return;
        surface = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
    }
    ~Picture() {
        if (surface) SDL_FreeSurface(surface);
    }
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;
    bool Ok() const { return surface != nullptr; }
    int Width() const { return surface->w; }
    int Height() const { return surface->h; }
    std::uint32_t Raw(int x, int y) const {
        const auto* row = static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch;
        std::uint32_t v;
        std::memcpy(&v, row + 4 * x, 4);
        return v & 0x00FFFFFFu;
    }
    static Color ToColor(std::uint32_t v) {
        return {static_cast<float>(v & 0xFF) / 255, static_cast<float>((v >> 8) & 0xFF) / 255,
                static_cast<float>((v >> 16) & 0xFF) / 255, 1};
    }

  private:
    SDL_Surface* surface = nullptr;
};

struct Box {
    int x0, y0, x1, y1;
};

// A canvas rect in frame pixels, kept inside the picture.
Box ToPixels(const json& rect, double scale, const Picture& p) {
    const auto at = [&](size_t i) { return rect[i].get<double>() * scale; };
    return {std::clamp(static_cast<int>(at(0)), 0, p.Width() - 1),
            std::clamp(static_cast<int>(at(1)), 0, p.Height() - 1),
            std::clamp(static_cast<int>(at(0) + at(2)), 1, p.Width()),
            std::clamp(static_cast<int>(at(1) + at(3)), 1, p.Height())};
}

// What is behind a text: the commonest colour of its box; its ink: the pixel that stands out
// most from it. The contrast of the two is how well the text reads there.
struct Reading {
    double contrast = 0;
    int inkHeight = 0;  // rows holding ink that stands out at least half as much
};

Reading Read(const Picture& p, const Box& b) {
    std::map<std::uint32_t, int> counts;
    for (int y = b.y0; y < b.y1; ++y)
        for (int x = b.x0; x < b.x1; ++x) ++counts[p.Raw(x, y)];
    if (counts.empty()) return {};
    const auto back = std::max_element(counts.begin(), counts.end(),
                                       [](auto& a, auto& c) { return a.second < c.second; });
    const Color under = Picture::ToColor(back->first);
    Reading r;
    for (const auto& [v, n] : counts)
        r.contrast = std::max<double>(r.contrast, ContrastRatio(Picture::ToColor(v), under));
    const double half = 1 + (r.contrast - 1) / 2;
    int first = -1, last = -1;
    for (int y = b.y0; y < b.y1; ++y)
        for (int x = b.x0; x < b.x1; ++x)
            if (ContrastRatio(Picture::ToColor(p.Raw(x, y)), under) >= half) {
                if (first < 0) first = y;
                last = y;
                break;
            }
    r.inkHeight = first < 0 ? 0 : last - first + 1;
    return r;
}

bool Overlap(const json& a, const json& b) {
    const double ax = a[0], ay = a[1], aw = a[2], ah = a[3];
    const double bx = b[0], by = b[1], bw = b[2], bh = b[3];
    return ax < bx + bw - 1 && bx < ax + aw - 1 && ay < by + bh - 1 && by < ay + ah - 1;
}

bool Inside(const json& outer, const json& inner) {
    const double ox = outer[0], oy = outer[1], ow = outer[2], oh = outer[3];
    const double ix = inner[0], iy = inner[1], iw = inner[2], ih = inner[3];
    return ix >= ox - 1 && iy >= oy - 1 && ix + iw <= ox + ow + 1 && iy + ih <= oy + oh + 1;
}

class WordListReadabilityTest : public ::testing::TestWithParam<int> {
  protected:
    void SetUp() override {
        dir = std::filesystem::path(::testing::TempDir()) /
              ("lexora-wordlist-" + std::to_string(getpid()) + "-" + std::to_string(GetParam()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir / "data");
    }
    void TearDown() override {
        if (app) {
            app->Send("quit");
            app->Finish();
        }
        if (!HasFailure()) std::filesystem::remove_all(dir);
    }
    std::filesystem::path dir;
    std::unique_ptr<AppDriver> app;
};

TEST_P(WordListReadabilityTest, HardBoardsListReadsAt540x960) {
    const int language = GetParam();
    app = std::make_unique<AppDriver>(
        std::vector<std::string>{"--headless", "--automation", "--data-dir",
                                 (dir / "data").string(), "--width", "540", "--height", "960"},
        (dir / "stderr.txt").string());
    ASSERT_TRUE(app->Started());
    const auto game = [&] { return e2e::StateOf(*app)["game"]; };
    const auto until = [&](const std::function<bool(const json&)>& done, double seconds) {
        return e2e::AdvanceUntil(
            *app, [&](const json& s) { return done(s["game"]); }, seconds);
    };
    // The first start's Tutorial, skipped; the language picked on the main screen's flag.
    ASSERT_TRUE(until([](const json& g) { return g["mode"] == "Tutorial"; }, 10));
    app->Send("wait 1");
    e2e::TapButton(*app, "OnClicked_Skip");
    ASSERT_TRUE(until([](const json& g) { return g["screen"] == "main"; }, 5));
    app->Send("wait 1");
    if (language != 0) {
        e2e::TapButton(*app, "OnClick_Language");
        app->Send("wait 0.6");
        e2e::TapButton(*app, "OnClick_Language_Select", language);
        app->Send("wait 0.6");
    }
    for (const int category : {2, 3, 6}) {  // celebrities, characters, IT: the longest names
        SCOPED_TRACE("category " + std::to_string(category));
        e2e::TapButton(*app, "OnClick_StartButton", ModeChoice::Classic);
        ASSERT_TRUE(until([](const json& g) { return g["screen"] == "option"; }, 5));
        e2e::TapButton(*app, "OnClick_Select_Level", 2);
        e2e::TapButton(*app, "OnClick_Select_Category", category);
        ASSERT_TRUE(until(
            [](const json& g) { return g["screen"] == "game" && g["boardState"] == "BoardActive"; },
            10));
        app->Send("wait 1.5");
        json g = game();
        ASSERT_EQ(g["language"], language);
        for (size_t i = 0; i < 4 && i < g["usedWords"].size(); ++i)
            e2e::FindWord(*app, g, g["usedWords"][i].get<std::string>());
        app->Send("wait 1.5");  // the floating words are gone
        // So are the toasts of the first finds, which stand over the list.
        for (int i = 0; i < 100; ++i) {
            const json tree = e2e::StateOf(*app)["tree"];
            const json* toast = FindByName(tree, "Toast");
            if (!toast || !toast->value("active", false)) break;
            app->Send("wait 0.2");
        }

        const json state = e2e::StateOf(*app);
        const double scale = state["screen"][0].get<double>() / state["canvas"][0].get<double>();
        const std::string shot = (dir / ("list-" + std::to_string(category) + ".png")).string();
        ASSERT_EQ(app->Send("shot " + shot), "ok");
        const Picture picture(shot);
        ASSERT_TRUE(picture.Ok()) << IMG_GetError();

        const json* panel = FindByName(state["tree"], "WordList");
        ASSERT_TRUE(panel);
        const json* card = FindPath(*panel, "WordCard");
        const json* list = FindPath(*panel, "WordCard/WordListContainer");
        ASSERT_TRUE(card && list);
        std::vector<int> capHeights;
        std::vector<json> words, checks;
        for (const json& entry : (*list)["children"]) {
            if (!entry.value("active", false)) continue;
            words.push_back(entry["rect"]);
            const Reading r = Read(picture, ToPixels(entry["rect"], scale, picture));
            EXPECT_GE(r.contrast, 4.5) << entry.value("text", "");
            capHeights.push_back(r.inkHeight);
            for (const json& c : entry.value("children", json::array()))
                if (c.value("name", "") == "Check" && c.value("active", false))
                    checks.push_back(c["rect"]);
        }
        ASSERT_FALSE(words.empty());
        // Noto Sans CJK's capitals stand 0.73 em tall: 16 px letters have caps of 11.7 px.
        if (language == 0) {
            std::sort(capHeights.begin(), capHeights.end());
            EXPECT_GE(capHeights[capHeights.size() / 2], 11) << "letters of at least 16 px";
        }
        EXPECT_FALSE(checks.empty());
        for (const json& c : checks) {
            EXPECT_TRUE(Inside((*card)["rect"], c)) << c.dump();
            int touching = 0;
            for (const json& w : words) touching += Overlap(w, c);
            EXPECT_LE(touching, 0) << "a check mark stands clear of every word " << c.dump();
        }
        for (const char* path :
             {"UI_Classic/Mode/Text", "UI_Classic/Category", "UI_Classic/Word_Counter"}) {
            const json* e = FindPath(*panel, path);
            ASSERT_TRUE(e) << path;
            EXPECT_GE(Read(picture, ToPixels((*e)["rect"], scale, picture)).contrast, 4.5)
                << path << " " << e->value("text", "");
        }
        const json* badge = FindPath(*panel, "UI_Classic/Mode");
        const json* name = FindPath(*panel, "UI_Classic/Category");
        EXPECT_FALSE(Overlap((*badge)["rect"], (*name)["rect"]));

        e2e::TapButton(*app, "OnClick_Pause");
        app->Send("wait 0.5");
        e2e::TapButton(*app, "Onclick_Main");
        ASSERT_TRUE(until([](const json& g) { return g["screen"] == "main"; }, 5));
        app->Send("wait 1");
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, WordListReadabilityTest, ::testing::Values(0, 1, 2));

}  // namespace
}  // namespace lexora
