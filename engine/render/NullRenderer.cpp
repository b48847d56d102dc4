/*
 * Appends one command per draw call, stamped with the clip in force at that moment, so a later
 * SetClip leaves earlier commands as they were. BeginFrame empties the list and drops the clip; a
 * frame's commands stay readable after EndFrame until then. Measuring text touches none of this
 * state.
 */
#include "engine/render/NullRenderer.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/render/TextLayout.h"

namespace engine {

void NullRenderer::BeginFrame(Color clear) {
    commands_.clear();
    clip_.reset();
    clear_ = clear;
}

void NullRenderer::FillRect(const Rect& rect, Color color) {
    commands_.push_back({Kind::Rect, rect, color, ShapeKind::Rect, {}, clip_});
}

void NullRenderer::DrawShape(const Rect& rect, const Shape& shape) {
    commands_.push_back({Kind::Shape, rect, shape.fill, shape.kind, {}, clip_});
}

void NullRenderer::DrawLine(Vec2 from, Vec2 to, Color color, float width) {
    // Only the box around the two ends is kept, so the line's direction is lost and a level line
    // has height 0.
    const Rect box{std::min(from.x, to.x), std::min(from.y, to.y), std::abs(to.x - from.x),
                   std::abs(to.y - from.y)};
    (void)width;
    commands_.push_back({Kind::Line, box, color, ShapeKind::Rect, {}, clip_});
}

void NullRenderer::DrawText(std::string_view text, const Rect& box, const TextStyle& style, bool /*wrap*/) {
    commands_.push_back({Kind::Text, box, style.color, ShapeKind::Rect, std::string(text), clip_});
}

Vec2 NullRenderer::MeasureText(std::string_view text, const TextStyle& style, float maxWidth) {
    // Latin letters take about half the font size, Hangul and other wide letters the full size.
    const auto measure = [&style](std::string_view line) {
        float w = 0;
        for (size_t i = 0; i < line.size();) {
            const auto lead = static_cast<unsigned char>(line[i]);
            // The lead byte gives the UTF-8 length, so a three-byte Hangul syllable counts as one
            // letter.
            const size_t len = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
            // At size 20 with no spacing, "A" adds 11 and a Hangul syllable 20.
            w += (len >= 3 ? 1.0f : 0.55f) * static_cast<float>(style.size) + style.spacingX;
            i += len;
        }
        return w;
    };
    const auto lines = TextLayout::Wrap(text, maxWidth, measure);
    float width = 0;
    for (const auto& line : lines) width = std::max(width, measure(line));
    const float lineHeight = static_cast<float>(style.size) * 1.2f;
    const auto n = static_cast<float>(lines.size());
    // Spacing falls only between lines: two lines at size 20 with spacingY 4 are 2 * 24 + 4 = 52
    // high. The max keeps zero lines from giving a negative gap.
    return {width, n * lineHeight + std::max(0.0f, n - 1) * style.spacingY};
}

bool NullRenderer::DrawImage(const std::string& file, const Rect& rect, Color tint) {
    // The file is not opened, so a missing one also reports success.
    commands_.push_back({Kind::Image, rect, tint, ShapeKind::Rect, file, clip_});
    return true;
}

bool NullRenderer::SavePng(const std::string& file) {
    Log::Warning("renderer: the headless renderer keeps no pixels, so no screenshot was written to " + file);
    return false;
}

}  // namespace engine
