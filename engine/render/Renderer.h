#pragma once
// Renderer is the drawing interface the UI kit and the animation runtimes draw through, in
// design units (768 x 1366, y down from the top-left). Backends: SDL (window or offscreen
// surface with PNG screenshots) and Null (tests, headless). Logic never depends on a backend.
// Use: renderer.FillRect({10, 10, 100, 40}, {1, 0, 0, 1});

#include <optional>
#include <string>
#include <string_view>

#include "engine/util/Vec.h"

namespace engine {

struct Rect {
    float x = 0, y = 0, w = 0, h = 0;
    [[nodiscard]] bool Contains(Vec2 p) const { return p.x >= x && p.y >= y && p.x < x + w && p.y < y + h; }
    friend bool operator==(const Rect&, const Rect&) = default;
};

enum class TextAlign { Left, Center, Right };

struct TextStyle {
    std::string font;  // logical font name; the backend maps it to a font file
    int size = 24;
    Color color{};
    TextAlign align = TextAlign::Left;
    bool outline = false;
    Color outlineColor{0, 0, 0, 1};
    bool shadow = false;
    Color shadowColor{0, 0, 0, 0.5f};
    float spacingX = 0;
    float spacingY = 0;
    bool bold = false;
};

enum class ShapeKind { Rect, RoundedRect, Ellipse, Diamond, Triangle, Star };

struct Shape {
    ShapeKind kind = ShapeKind::Rect;
    Color fill{};
    Color border{0, 0, 0, 0};
    float borderWidth = 0;
    float cornerRadius = 0;
    float rotation = 0;  // degrees about the rect's centre
};

class Renderer {
  public:
    virtual ~Renderer() = default;

    virtual void BeginFrame(Color clear) = 0;
    virtual void EndFrame() = 0;

    // Clipping rectangle in design units; nullopt draws everywhere.
    virtual void SetClip(std::optional<Rect> clip) = 0;

    virtual void FillRect(const Rect& rect, Color color) = 0;
    virtual void DrawShape(const Rect& rect, const Shape& shape) = 0;
    virtual void DrawLine(Vec2 from, Vec2 to, Color color, float width) = 0;
    // Text laid out inside `box` (wrapping at its width when wrap is set).
    virtual void DrawText(std::string_view text, const Rect& box, const TextStyle& style, bool wrap) = 0;
    // Size the text takes in design units (wrapping at maxWidth when > 0).
    [[nodiscard]] virtual Vec2 MeasureText(std::string_view text, const TextStyle& style, float maxWidth) = 0;
    // An image file (PNG, JPEG) drawn stretched into rect; false when it can't be loaded.
    virtual bool DrawImage(const std::string& file, const Rect& rect, Color tint) = 0;

    // Writes what was drawn last as a PNG; false (and a log line) when this backend can't.
    virtual bool SavePng(const std::string& file) = 0;
};

}  // namespace engine
