#pragma once
// SpriteForm is the drawn form an atlas gives a sprite name in place of art: a shape with fill,
// border and corners, an optional glyph or text on it, a natural size and the slice borders of
// a nine-sliced sprite. Placeholder forms stand in for names an atlas lacks.
// Use: SpriteForm::Draw(renderer, form, rect, tint);

#include <array>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "engine/render/Renderer.h"

namespace engine {

struct SpriteForm {
    Shape shape;
    Vec2 size{64, 64};             // natural size in design units
    std::array<float, 4> slice{};  // left, top, right, bottom borders of a sliced sprite
    std::string glyph;             // a letter, symbol or short text drawn on the shape
    Color glyphColor{1, 1, 1, 1};
    float glyphScale = 0.6f;  // glyph height as a share of the shape's height
    std::string font;
    std::string imageFile;  // drawn instead of the shape when set (resource-relative)
    bool placeholder = false;

    // Reads one form entry ("shape", "fill", "border", "borderWidth", "radius", "rotation", "size",
    // "slice", "glyph", "glyphColor", "glyphScale", "font", "image"); unknown shapes read as a rectangle.
    [[nodiscard]] static SpriteForm FromJson(const nlohmann::ordered_json& node);
    // A loud magenta box with a cross and the missing name, so a gap in an atlas is seen.
    [[nodiscard]] static SpriteForm Placeholder(std::string_view name);
    // Draws the form stretched into rect, every colour multiplied by tint.
    static void Draw(Renderer& renderer, const SpriteForm& form, const Rect& rect, Color tint);
};

[[nodiscard]] inline Color operator*(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

}  // namespace engine
