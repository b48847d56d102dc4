#pragma once
// NullRenderer draws nothing: it records the calls of the last frame so headless runs and tests
// can see what would have been drawn. Text is measured with a fixed-advance estimate.
// Use: NullRenderer r; r.BeginFrame({}); sprite.Draw(r); EXPECT_EQ(r.Commands().size(), 1u);

#include <vector>

#include "engine/render/Renderer.h"

namespace engine {

class NullRenderer final : public Renderer {
  public:
    enum class Kind { Rect, Shape, Line, Text, Image };
    struct Command {
        Kind kind;
        Rect rect;
        Color color;
        ShapeKind shape = ShapeKind::Rect;
        std::string text;  // text, or the image file
        std::optional<Rect> clip;
    };

    void BeginFrame(Color clear) override;
    void EndFrame() override { ++frames_; }
    void SetClip(std::optional<Rect> clip) override { clip_ = clip; }
    void FillRect(const Rect& rect, Color color) override;
    void DrawShape(const Rect& rect, const Shape& shape) override;
    void DrawLine(Vec2 from, Vec2 to, Color color, float width) override;
    void DrawText(std::string_view text, const Rect& box, const TextStyle& style, bool wrap) override;
    [[nodiscard]] Vec2 MeasureText(std::string_view text, const TextStyle& style, float maxWidth) override;
    bool DrawImage(const std::string& file, const Rect& rect, Color tint) override;
    bool SavePng(const std::string& file) override;

    [[nodiscard]] const std::vector<Command>& Commands() const { return commands_; }
    [[nodiscard]] int FrameCount() const { return frames_; }
    [[nodiscard]] Color ClearColor() const { return clear_; }

  private:
    std::vector<Command> commands_;
    std::optional<Rect> clip_;
    Color clear_{};
    int frames_ = 0;
};

}  // namespace engine
