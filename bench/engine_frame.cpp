// One engine frame (starts, component updates, the tweening library, layout, deferred destroys)
// over a scene of 2,000 elements shaped like the game's: a canvas, four screens each with a
// header of labels and buttons, a letter grid in a grid layout, a word list in a vertical layout,
// nested decorative panels, and 200 running tweens across them. Goal: under 0.5 ms.
//
// Rows: the whole frame; the same frame without tweens; the tween update alone; layout alone (a
// frame with nothing to tick). Their differences show where the time goes.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/core/Engine.h"
#include "platform/engine/tween/TweenRunner.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "platform/engine/ui/GridLayoutGroup.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/VerticalLayoutGroup.h"

namespace lexora {
namespace {

constexpr int kElements = 2000;
constexpr int kTweens = 200;
constexpr float kFrame = 1.0f / 60;

// A clock label: rewrites its text every frame, as the game's timers do.
struct ClockLabel : Component {
    Text* label = nullptr;
    float seconds = 0;
    void Start() override { label = GetComponent<Text>(); }
    void Update(float dt) override {
        seconds += dt;
        if (label) label->text = std::to_string(static_cast<int>(seconds));
    }
};

struct Scene {
    Engine engine;
    std::vector<Element*> animated;  // what the tweens move
    std::vector<CanvasGroup*> groups;
    std::vector<Image*> images;
    int count = 0;

    Element& Make(const std::string& name, Element& parent) {
        ++count;
        return parent.CreateChild(name);
    }
    Element& Label(const std::string& name, Element& parent, const std::string& text) {
        Element& e = Make(name, parent);
        e.AddComponent<Text>().text = text;
        return e;
    }
    Element& Picture(const std::string& name, Element& parent) {
        Element& e = Make(name, parent);
        images.push_back(&e.AddComponent<Image>());
        return e;
    }

    void Panels(Element& parent, int depth) {
        for (int i = 0; i < 2; ++i) {
            Element& p = Picture("Panel" + std::to_string(i), parent);
            p.SetAnchors({0.1f * i, 0.1f}, {0.5f + 0.1f * i, 0.9f});
            if (depth > 1)
                Panels(p, depth - 1);
            else
                Label("Caption", p, "Caption text");
        }
    }

    void Screen(Element& canvas, int index, int cells, int rows) {
        Element& screen = Picture("Screen" + std::to_string(index), canvas);
        screen.StretchToParent();
        groups.push_back(&screen.AddComponent<CanvasGroup>());

        Element& header = Picture("Header", screen);
        header.SetAnchors({0, 1}, {1, 1});
        header.SetSizeDelta({0, 120});
        Element& title = Label("Title", header, "Level 12");
        title.AddComponent<ContentSizeFitter>();
        title.AddComponent<ClockLabel>();
        for (int b = 0; b < 2; ++b) {
            Element& button = Picture("Button" + std::to_string(b), header);
            button.AddComponent<Button>();
            button.GetComponent<Image>()->raycastTarget = true;
            Label("Label", button, b == 0 ? "Pause" : "Hint");
            animated.push_back(&button);
        }

        Element& body = Make("Body", screen);
        body.StretchToParent();
        Element& grid = Picture("Grid", body);
        grid.SetSizeDelta({600, 600});
        auto& layout = grid.AddComponent<GridLayoutGroup>();
        layout.cellSize = {60, 60};
        layout.constraint = GridLayoutGroup::Constraint::FixedColumnCount;
        layout.constraintCount = 10;
        for (int c = 0; c < cells; ++c) {
            Element& cell = Picture("Cell", grid);
            Label("Letter", cell, "A");
            if (c % 3 == 0) animated.push_back(&cell);
        }

        Element& list = Make("List", body);
        auto& stack = list.AddComponent<VerticalLayoutGroup>();
        stack.spacing = 4;
        stack.fitContentHeight = true;
        for (int r = 0; r < rows; ++r) {
            Element& row = Picture("Row", list);
            row.SetSizeDelta({300, 40});
            Label("Word", row, "WORD");
            Picture("Tick", row);
        }
        Panels(body, 3);
    }

    Scene() {
        Element& canvas = engine.CreateElement("Canvas");
        ++count;
        canvas.AddComponent<Canvas>();
        for (int s = 0; s < 4; ++s) Screen(canvas, s, 100, 89);
        Element& spare = Make("Spare", canvas);
        while (count < kElements) Make("Filler", spare);
        engine.Tick(kFrame);  // starts and a first layout
    }

    // 200 tweens that outlast any run of the benchmark, spread over the kinds the game uses.
    void StartTweens() {
        TweenRunner& t = Tweens(engine);
        constexpr float kLong = 1e6f;
        for (int i = 0; i < kTweens; ++i) {
            Element& e = *animated[static_cast<size_t>(i) % animated.size()];
            switch (i % 4) {
                case 0:
                    t.MoveAnchored(e, {0, 100}, kLong).SetEase(Ease::OutBack);
                    break;
                case 1:
                    t.Scale(e, 1.2f, kLong).SetEase(Ease::InOutQuad);
                    break;
                case 2:
                    t.Fade(*groups[static_cast<size_t>(i) % groups.size()], 0, kLong);
                    break;
                default:
                    t.Blend(*images[static_cast<size_t>(i) % images.size()], Color::Clear(), kLong)
                        .SetEase(Ease::OutBounce);
                    break;
            }
        }
        engine.Tick(kFrame);
    }
};

void BM_EngineFrame(benchmark::State& state) {
    Scene scene;
    scene.StartTweens();
    for (auto _ : state) scene.engine.Tick(kFrame);
    state.counters["elements"] = scene.count;
    state.counters["tweens"] = static_cast<double>(Tweens(scene.engine).ActiveCount());
}
BENCHMARK(BM_EngineFrame)->Unit(benchmark::kMicrosecond);

void BM_EngineFrameWithoutTweens(benchmark::State& state) {
    Scene scene;
    for (auto _ : state) scene.engine.Tick(kFrame);
    state.counters["elements"] = scene.count;
}
BENCHMARK(BM_EngineFrameWithoutTweens)->Unit(benchmark::kMicrosecond);

void BM_TweenUpdateOnly(benchmark::State& state) {
    Scene scene;
    scene.StartTweens();
    for (auto _ : state) Tweens(scene.engine).Update(kFrame);
    state.counters["tweens"] = static_cast<double>(Tweens(scene.engine).ActiveCount());
}
BENCHMARK(BM_TweenUpdateOnly)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace lexora

BENCHMARK_MAIN();
