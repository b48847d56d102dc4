// Frames at 768 x 1366 offscreen. One of 1,500 shapes and labels, as a busy screen would draw:
// rounded panels, icons, and labels in Korean and English, again and again; after the first
// frame every look is a texture and nothing changes, so what is timed is the frame's draws
// recorded, looked up and found to need no redrawing. A new screen's first frame: 60 looks
// never drawn before (panels, icons, lines of text) over a kept picture. A fade: the same
// picture under a full-screen box whose alpha changes every frame. A flash: the same under a
// full-screen rounded panel whose alpha changes every frame.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/render/PixelRenderer.h"

namespace {

struct Scene {
    std::vector<engine::Rect> rects;
    std::vector<engine::Shape> shapes;
    std::vector<std::string> texts;
};

Scene MakeScene(int items) {
    Scene s;
    const engine::ShapeKind kinds[] = {engine::ShapeKind::RoundedRect, engine::ShapeKind::Rect,
                                       engine::ShapeKind::Ellipse, engine::ShapeKind::Diamond,
                                       engine::ShapeKind::Star};
    const char* words[] = {"안녕하세요", "Stage", "코인", "Level", "친구", "Shop", "보상", "Mail"};
    for (int i = 0; i < items; ++i) {
        const float x = static_cast<float>((i * 37) % 700), y = static_cast<float>((i * 53) % 1300);
        s.rects.push_back({x, y, 40 + static_cast<float>(i % 5) * 12, 24 + static_cast<float>(i % 3) * 10});
        engine::Shape shape;
        shape.kind = kinds[i % 5];
        shape.fill = {0.2f + 0.1f * static_cast<float>(i % 7), 0.5f, 0.8f, i % 4 == 0 ? 0.7f : 1.0f};
        shape.border = {0, 0, 0, 1};
        shape.borderWidth = i % 2 == 0 ? 2.0f : 0.0f;
        shape.cornerRadius = 8;
        s.shapes.push_back(shape);
        s.texts.push_back(std::string(words[i % 8]) + " " + std::to_string(i % 40));
    }
    return s;
}

std::unique_ptr<engine::PixelRenderer> Offscreen(benchmark::State& state) {
    auto renderer = engine::PixelRenderer::Create(768, 1366);
    if (!renderer) state.SkipWithError("no SDL renderer");
    return renderer;
}

void BM_FrameOf1500ShapesAndLabels(benchmark::State& state) {
    auto renderer = Offscreen(state);
    if (!renderer) return;
    const Scene scene = MakeScene(750);
    engine::TextStyle style;
    style.size = 22;
    style.color = {1, 1, 1, 1};
    style.outline = false;
    const auto frame = [&] {
        renderer->BeginFrame({0.1f, 0.1f, 0.15f, 1});
        for (size_t i = 0; i < scene.rects.size(); ++i) {
            renderer->DrawShape(scene.rects[i], scene.shapes[i]);
            renderer->DrawText(scene.texts[i], scene.rects[i], style, false);
        }
        renderer->EndFrame();
    };
    frame();  // fills the text cache, as the first frame of a screen does
    for (auto _ : state) frame();
    state.counters["cached_texts"] = static_cast<double>(renderer->CachedTextCount());
    state.SetItemsProcessed(state.iterations() * 1500);
}
BENCHMARK(BM_FrameOf1500ShapesAndLabels)->Unit(benchmark::kMillisecond);

// A screen's worth of looks; `fresh` makes every text and colour one no earlier frame drew.
void DrawScreen(engine::Renderer& r, int fresh) {
    const float k = static_cast<float>(fresh % 97) / 400;
    engine::Shape panel;
    panel.kind = engine::ShapeKind::RoundedRect;
    panel.fill = {0.25f + k, 0.2f, 0.45f, 1};
    panel.border = {0.9f, 0.8f, 0.5f, 1};
    panel.borderWidth = 3;
    panel.cornerRadius = 18;
    engine::TextStyle style;
    style.size = 30;
    style.color = {1, 1, 1, 1};
    style.outline = true;
    style.outlineColor = {0, 0, 0, 0.6f};
    const std::string tag = std::to_string(fresh);
    for (int i = 0; i < 20; ++i) {
        const float y = 60 + static_cast<float>(i) * 64;
        panel.fill.g = 0.2f + static_cast<float>(i) / 100;
        r.DrawShape({30, y, 708, 56}, panel);
        engine::Shape icon{i % 2 ? engine::ShapeKind::Star : engine::ShapeKind::Ellipse,
                           {1, 0.8f - k, 0.2f, 1}};
        r.DrawShape({44, y + 6, 44, 44}, icon);
        r.DrawText((i % 2 ? "보상 받기 " : "Stage reward ") + tag + " #" + std::to_string(i),
                   {100, y, 620, 56}, style, false);
    }
}

// What lies over DrawScreen's screen with a new alpha each frame, as a fade's tween gives.
enum class Over { Nothing, Box, RoundedPanel };

// Frames of DrawScreen: each a new screen's looks (`fresh`), or the same screen under `over`.
void ScreenFrames(benchmark::State& state, bool fresh, Over over) {
    auto renderer = Offscreen(state);
    if (!renderer) return;
    int frame = 0;
    for (auto _ : state) {
        renderer->BeginFrame({0.1f, 0.1f, 0.15f, 1});
        ++frame;
        DrawScreen(*renderer, fresh ? frame : 0);
        const float alpha = static_cast<float>(20 + frame % 200) / 255;
        if (over == Over::Box) renderer->FillRect({0, 0, 768, 1366}, {0, 0, 0, alpha});
        if (over == Over::RoundedPanel)
            renderer->DrawShape({0, 0, 768, 1366},
                                {engine::ShapeKind::RoundedRect, {1, 1, 1, alpha}, {}, 0, 10});
        renderer->EndFrame();
    }
}

void BM_NewScreensFirstFrame(benchmark::State& state) {
    ScreenFrames(state, true, Over::Nothing);
}
BENCHMARK(BM_NewScreensFirstFrame)->Unit(benchmark::kMillisecond);

void BM_FadeOverAFullScreen(benchmark::State& state) {
    ScreenFrames(state, false, Over::Box);
}
BENCHMARK(BM_FadeOverAFullScreen)->Unit(benchmark::kMillisecond);

void BM_FlashOverAFullScreen(benchmark::State& state) {
    ScreenFrames(state, false, Over::RoundedPanel);
}
BENCHMARK(BM_FlashOverAFullScreen)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
