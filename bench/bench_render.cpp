// Draws one frame of 1,500 shapes and labels at 768 x 1366 offscreen, as a busy screen would:
// rounded panels, icons, and labels in Korean and English, again and again. After the first
// frame every look is a texture and nothing changes, so what is timed is the frame's draws
// recorded, looked up and found to need no redrawing.

#include <benchmark/benchmark.h>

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

void BM_FrameOf1500ShapesAndLabels(benchmark::State& state) {
    auto renderer = engine::PixelRenderer::Create(768, 1366);
    if (!renderer) {
        state.SkipWithError("no SDL renderer");
        return;
    }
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

}  // namespace

BENCHMARK_MAIN();
