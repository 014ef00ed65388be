// Drawing cost of the game's busiest screen: a 12 x 12 letter grid (144 labels that size
// themselves) under 10 rotated nine-sliced bars, on a 720 x 1280 frame with the software renderer.
// Reports the time of a steady frame (tick + draw) and how many labels it rasterised (goal: 0),
// and, for comparison, a cold frame with empty caches.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "platform/engine/core/Engine.h"
#include "platform/engine/io/SpriteCatalog.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/GridLayoutGroup.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"
#include "platform/sdl/render/HeadlessSurface.h"
#include "platform/sdl/render/SceneRenderer.h"
#include "platform/sdl/text/FontCatalog.h"
#include "platform/sdl/text/SdlTextMeasurer.h"

namespace lexora {
namespace {

// Serves as both the row and the column count, so the grid holds kRows * kRows = 144 cells.
constexpr int kRows = 12, kBars = 10;

void BuildGrid(Engine& engine) {
    Element& canvas = engine.CreateElement("Canvas");
    canvas.AddComponent<Canvas>();
    Element& bg = canvas.CreateChild("Background");
    bg.StretchToParent();
    bg.AddComponent<Image>().color = {0.96f, 0.94f, 0.90f, 1};

    Element& board = canvas.CreateChild("Board");
    board.SetSizeDelta({700, 700});
    Image& panel = board.AddComponent<Image>();
    panel.sprite = "panel";
    panel.type = Image::Type::Sliced;

    Element& overlay = board.CreateChild("Overlay");
    overlay.StretchToParent();
    // The 40 is the 20-unit padding on both sides, so a cell is 660 / 12 = 55 units. The bars
    // below and the grid layout both work from this size and the same padding, which keeps them
    // aligned; change the padding in all three places together.
    const float cell = (700 - 40) / static_cast<float>(kRows);
    for (int i = 0; i < kBars; ++i) {
        Element& bar = overlay.CreateChild("highlight");
        bar.SetAnchors({0, 1}, {0, 1});
        const int row = i, col = i % 3;
        const float angle = (i % 4) * 45.0f;
        // Anchored to the top left corner, so a negative y moves down into the board. Bar 4 has
        // row 4 and column 1: x = 20 + 55 * 4 = 240, y = -20 - 55 * 4.5 = -267.5.
        bar.SetAnchoredPosition({20 + cell * (col + 3), -20 - cell * (row + 0.5f)});
        bar.SetSizeDelta({cell * 5, cell * 0.85f});
        bar.SetRotation(angle);
        Image& image = bar.AddComponent<Image>();
        image.sprite = "highlight";
        image.type = Image::Type::Sliced;
        // Each bar gets its own tint. The last one, i = 9, has red 0.93 and blue 0.28; from i = 11
        // on red would pass 1.
        image.color = {0.3f + 0.07f * i, 0.6f, 1 - 0.08f * i, 0.6f};
    }

    Element& grid = board.CreateChild("Grid");
    grid.StretchToParent();
    auto& layout = grid.AddComponent<GridLayoutGroup>();
    layout.cellSize = {cell, cell};
    layout.padding = {20, 20, 20, 20};
    layout.constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    layout.constraintCount = kRows;
    const std::string letters = "LEXORAWORDSEARCHFINDTHEHIDDENLETTERSINTWELVEBYTWELVE";
    for (int i = 0; i < kRows * kRows; ++i) {
        Element& item = grid.CreateChild("character_grid_item");
        item.AddComponent<Image>().color = {1, 1, 1, 0};  // the cell's hit area
        Element& letter = item.CreateChild("character_text");
        Text& t = letter.AddComponent<Text>();
        // The 52 letters repeat, so cell 52 starts again at the first one.
        t.text = std::string(1, letters[static_cast<size_t>(i) % letters.size()]);
        t.font = "bold";
        t.fontSize = 40;
        t.color = {0.17f, 0.18f, 0.26f, 1};
        letter.AddComponent<ContentSizeFitter>();
    }
}

// Member order matters: the measurer refers to fonts, and the engine is handed a pointer to the
// measurer. Declared last, the engine is destroyed first, while both still exist.
struct Setup {
    Setup() {
        std::string error;
        if (!fonts.Load(FontCatalog::DefaultFile(), &error)) throw std::runtime_error(error);
        engine.SetService<TextMeasurer>(&measurer);
        engine.SetScreenSize({720, 1280});
        BuildGrid(engine);
        // The first tick over the new tree happens here, outside the timed loops.
        engine.Tick(1.0f / 60);
    }
    FontCatalog fonts;
    SdlTextMeasurer measurer{fonts};
    HeadlessSurface surface{720, 1280};
    Engine engine;
};

void BM_SteadyGridFrame(benchmark::State& state) {
    Setup s;
    SceneRenderer renderer(s.surface.Renderer(), s.measurer, Sprites(s.engine));
    for (int i = 0; i < 3; ++i) {  // fill the caches
        s.engine.Tick(1.0f / 60);
        renderer.Render(s.engine);
    }
    int64_t rasterised = 0;
    for (auto _ : state) {
        s.engine.Tick(1.0f / 60);
        renderer.Render(s.engine);
        // Summed over the run and divided by the iterations below, so a single label redrawn in
        // one frame still shows as a value above 0.
        rasterised += renderer.LastFrame().textRasterizations;
    }
    state.counters["text_rasterisations_per_frame"] = benchmark::Counter(
        static_cast<double>(rasterised) / static_cast<double>(state.iterations()));
    state.counters["draw_calls"] = renderer.LastFrame().drawCalls;
}
BENCHMARK(BM_SteadyGridFrame)->Unit(benchmark::kMillisecond);

void BM_ColdGridFrame(benchmark::State& state) {
    Setup s;
    int rasterised = 0;
    for (auto _ : state) {
        // Built anew in each iteration so that no cache survives from the last one; its
        // construction and destruction are therefore timed too. The engine and the measurer are
        // shared by all iterations.
        SceneRenderer renderer(s.surface.Renderer(), s.measurer, Sprites(s.engine));
        s.engine.Tick(1.0f / 60);
        renderer.Render(s.engine);
        // Overwritten, not summed: the counter reports the last cold frame alone.
        rasterised = renderer.LastFrame().textRasterizations;
    }
    state.counters["text_rasterisations_per_frame"] = rasterised;
}
BENCHMARK(BM_ColdGridFrame)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace lexora

BENCHMARK_MAIN();
