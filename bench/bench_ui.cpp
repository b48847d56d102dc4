// UI kit costs on a screen of about 1,500 widgets: hit-testing 10,000 touches, dispatching taps
// through the input router, and building one frame's draw list through a counting renderer
// (the real backend's cost is measured with the renderer).

#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

#include "engine/app/EngineReset.h"
#include "engine/objects/GameObject.h"
#include "engine/render/Renderer.h"
#include "engine/ui/SpriteSource.h"
#include "engine/ui/UIDrawer.h"
#include "engine/ui/UIInputRouter.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITouchArea.h"
#include "engine/ui/UiKit.h"

namespace {

using namespace engine;

// Draws nothing and only counts, so the benchmark times the building of the draw list. Clip
// changes are counted apart from draws, which keeps them out of the calls/frame figure.
class CountingRenderer : public Renderer {
  public:
    void BeginFrame(Color) override {}
    void EndFrame() override {}
    void SetClip(std::optional<Rect>) override { ++clips; }
    void FillRect(const Rect&, Color) override { ++calls; }
    void DrawShape(const Rect&, const Shape&) override { ++calls; }
    void DrawLine(Vec2, Vec2, Color, float) override { ++calls; }
    void DrawText(std::string_view, const Rect&, const TextStyle&, bool) override { ++calls; }
    // A fixed estimate in place of font metrics: half the font size per byte, on one line,
    // ignoring the width limit. Six bytes at size 20 measure 60 x 20.
    Vec2 MeasureText(std::string_view t, const TextStyle& s, float) override {
        return {static_cast<float>(t.size()) * static_cast<float>(s.size) * 0.5f, static_cast<float>(s.size)};
    }
    bool DrawImage(const std::string&, const Rect&, Color) override { return ++calls, true; }
    bool SavePng(const std::string&) override { return false; }
    long calls = 0, clips = 0;
};

// Answers every lookup with the same entry and never with null, so no atlas has to be loaded for
// the sprites.
class OneSprite : public SpriteSource {
  public:
    const SpriteInfo* Find(std::string_view, std::string_view) override { return &info; }
    SpriteInfo info;
};

// Static lifetime matters here: BuildScreen hands out its address, which must stay valid after
// that function returns.
OneSprite g_sprites;

// Ten menus of 150 widgets (a background, rows of icons and labels); every other menu is a
// clipping scroll list, as on the card and friend screens. Returns the widget count.
int BuildScreen() {
    // The benchmark library may call a benchmark function several times while it settles the
    // iteration count, so each build starts from reset state.
    ResetEngineState();
    UiKit::Reset();
    SpriteSource::SetCurrent(&g_sprites);
    int widgets = 0;
    for (int m = 0; m < 10; ++m) {
        GameObject* menu = GameObject::Create("Menu_" + std::to_string(m));
        auto* panel = menu->AddComponent<UIPanel>();
        // Panels get depths 0, 10, ... 90, which gives each menu its own depth though the menus
        // overlap on screen.
        panel->SetDepth(10 * m);
        if (m % 2 == 1) {
            panel->SetClipping(UIPanel::Clipping::Clip);
            panel->SetBaseClipRegion({0, 0}, {600, 900});
            menu->AddComponent<UIScrollView>();
        }
        // Shifts the menus so that they overlap without all lining up: x cycles through -40, 0, 40
        // and y through -45, -15, 15, 45. Menu 5 lands at (40, -15).
        menu->SetLocalPosition({static_cast<float>(m % 3) * 40 - 40, static_cast<float>(m % 4) * 30 - 45, 0});
        auto* bg = GameObject::Create("00. BG", menu)->AddComponent<UISprite>();
        bg->SetDimensions(700, 1200);
        ++widgets;
        // 149 rows and the background make 150 widgets a menu, 1,500 in all.
        for (int i = 0; i < 149; ++i) {
            GameObject* row = GameObject::Create("_btRow" + std::to_string(i), menu);
            row->SetLocalPosition(
                {static_cast<float>((i % 5) * 130 - 260), static_cast<float>(550 - (i / 5) * 40), 0});
            // Every third row is a label, so a menu has 50 labels and 99 row sprites.
            if (i % 3 == 0) {
                auto* label = row->AddComponent<UILabel>();
                label->SetDimensions(120, 36);
                label->SetText("Row " + std::to_string(i));
                label->SetDepth(2);
            } else {
                auto* sprite = row->AddComponent<UISprite>();
                sprite->SetDimensions(120, 36);
                sprite->SetDepth(1);
            }
            // Rows take touches, but the background gets no touch area.
            row->AddComponent<UITouchArea>();
            ++widgets;
        }
    }
    return widgets;
}

// The fixed seed gives every run the same points, so results can be compared. They spread evenly
// over a 768 x 1366 area centred on the origin.
std::vector<Vec2> Touches(size_t n) {
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> x(-384, 384), y(-683, 683);
    std::vector<Vec2> out(n);
    for (auto& p : out) p = {x(rng), y(rng)};
    return out;
}

void BM_HitTest10000Touches(benchmark::State& state) {
    const int widgets = BuildScreen();
    const auto touches = Touches(10000);
    long hits = 0;
    for (auto _ : state) {
        for (const Vec2& p : touches) hits += UIInputRouter::Main().HitTest(p) != nullptr;
        benchmark::ClobberMemory();
    }
    state.counters["widgets"] = widgets;
    state.counters["touches/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * 10000, benchmark::Counter::kIsRate);
    // The hits add up over all iterations, so they are divided by all touches tested; the result
    // lies between 0 and 1.
    state.counters["hit share"] =
        static_cast<double>(hits) / (static_cast<double>(state.iterations()) * 10000);
    ResetEngineState();
}
BENCHMARK(BM_HitTest10000Touches)->Unit(benchmark::kMillisecond);

// Press and release through the router: hit test, weak handles and delivery.
void BM_Tap10000Times(benchmark::State& state) {
    BuildScreen();
    const auto touches = Touches(10000);
    for (auto _ : state) {
        for (const Vec2& p : touches) {
            // HitTest is given the points as they are, while Handle takes events in design
            // coordinates, so each point is converted first. The conversion is part of the
            // measured time.
            const Vec2 d = UIRoot::WorldToDesign(p);
            UIInputRouter::Main().Handle(TouchBegan{0, d});
            // Ends at the same point and with the same touch id as the press, so the pair is a tap
            // with no movement.
            UIInputRouter::Main().Handle(TouchEnded{0, d});
        }
    }
    state.counters["taps/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * 10000, benchmark::Counter::kIsRate);
    ResetEngineState();
}
BENCHMARK(BM_Tap10000Times)->Unit(benchmark::kMillisecond);

void BM_DrawList1500Widgets(benchmark::State& state) {
    const int widgets = BuildScreen();
    CountingRenderer renderer;
    UIDrawer::SetRenderer(&renderer);
    size_t drawn = 0;
    // Keeps the count of the last frame only, while renderer.calls grows over all frames and is
    // divided by the iterations below.
    for (auto _ : state) drawn = UIDrawer::Draw(renderer);
    state.counters["widgets"] = widgets;
    state.counters["drawn"] = static_cast<double>(drawn);
    state.counters["calls/frame"] =
        static_cast<double>(renderer.calls) / static_cast<double>(state.iterations());
    // The renderer is a local object, so the drawer's pointer to it is cleared before it goes out
    // of scope.
    UIDrawer::SetRenderer(nullptr);
    ResetEngineState();
}
BENCHMARK(BM_DrawList1500Widgets)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
