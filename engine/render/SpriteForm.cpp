/*
 * Builds sprite forms from JSON entries or from a bare name, and draws them through a Renderer.
 * FromJson starts from the struct's defaults and replaces what the entry gives, so a sparse entry
 * still yields a usable form. Draw keeps nothing between calls: it tints a copy of the shape,
 * draws the image or the shape, then a placeholder's cross, and the glyph last so that it lies on
 * top.
 */
#include "engine/render/SpriteForm.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/render/DataFile.h"
#include "engine/render/DesignSpace.h"
#include "engine/templates/TemplateFields.h"

namespace engine {
namespace {

// A glyph's text size: at least 8 and at most the design height (a larger one is never seen),
// whatever the shape's size and the atlas's scale (NaN and infinities included).
int GlyphSize(float size) {
    // Written as a negation because NaN fails the comparison and so returns 8 here; `size <= 8`
    // would let it through to the int cast, which is undefined for NaN.
    if (!(size > 8.0f)) return 8;
    return static_cast<int>(std::min(size, DesignSpace::kHeight));
}

}  // namespace

SpriteForm SpriteForm::Placeholder(std::string_view name) {
    SpriteForm form;
    form.shape.kind = ShapeKind::Rect;
    form.shape.fill = {1, 0, 1, 0.55f};
    form.shape.border = {0.3f, 0, 0.3f, 1};
    form.shape.borderWidth = 2;
    form.glyph = std::string(name);
    form.glyphColor = {1, 1, 1, 1};
    form.glyphScale = 0.2f;
    form.placeholder = true;
    return form;
}

SpriteForm SpriteForm::FromJson(const nlohmann::ordered_json& node) {
    const TemplateFields f(node);
    SpriteForm form;
    const std::string kind = f.String("shape", "Rect");
    static const std::pair<const char*, ShapeKind> kKinds[] = {
        {"Rect", ShapeKind::Rect},       {"RoundedRect", ShapeKind::RoundedRect},
        {"Ellipse", ShapeKind::Ellipse}, {"Circle", ShapeKind::Ellipse},
        {"Diamond", ShapeKind::Diamond}, {"Triangle", ShapeKind::Triangle},
        {"Star", ShapeKind::Star}};
    for (const auto& [name, k] : kKinds)
        if (kind == name) form.shape.kind = k;
    form.shape.fill = f.Colour("fill", {1, 1, 1, 1});
    form.shape.border = f.Colour("border", {0, 0, 0, 0});
    // An entry that names a border but no width gets 2; with neither, the width is 0.
    form.shape.borderWidth = f.Float("borderWidth", f.Has("border") ? 2.0f : 0.0f);
    form.shape.cornerRadius = f.Float("radius", 0);
    form.shape.rotation = f.Float("rotation", 0);
    form.size = f.Vector2("size", form.size);
    // Only an array of exactly four is taken, otherwise the borders keep their zeros; an element
    // that is not a number becomes 0 without spoiling the others.
    if (f.Has("slice") && node["slice"].is_array() && node["slice"].size() == 4)
        for (size_t i = 0; i < 4; ++i)
            form.slice[i] = node["slice"][i].is_number() ? node["slice"][i].get<float>() : 0.0f;
    form.glyph = f.String("glyph");
    form.glyphColor = f.Colour("glyphColor", {1, 1, 1, 1});
    form.glyphScale = f.Float("glyphScale", form.glyphScale);
    form.font = f.String("font");
    if (const std::string image = f.String("image"); !image.empty()) {
        if (DataFile::IsSafeLogicalPath(image))
            form.imageFile = (DataFile::Root() / image).string();
        else
            Log::Warning("atlas: image '" + image +
                         "' is not a path inside the resource folder; the shape is drawn");
    }
    return form;
}

void SpriteForm::Draw(Renderer& renderer, const SpriteForm& form, const Rect& rect, Color tint) {
    if (rect.w <= 0 || rect.h <= 0 || tint.a <= 0) return;
    Shape shape = form.shape;
    shape.fill = shape.fill * tint;
    shape.border = shape.border * tint;
    // When DrawImage returns false the shape is drawn after all, so a form with a failing image
    // still shows.
    if (form.imageFile.empty() || !renderer.DrawImage(form.imageFile, rect, tint))
        renderer.DrawShape(rect, shape);
    if (form.placeholder) {
        const Color cross = shape.border;
        renderer.DrawLine({rect.x, rect.y}, {rect.x + rect.w, rect.y + rect.h}, cross, 2);
        renderer.DrawLine({rect.x + rect.w, rect.y}, {rect.x, rect.y + rect.h}, cross, 2);
    }
    if (!form.glyph.empty()) {
        TextStyle style;
        style.font = form.font;
        // The 1.2 lets the width limit the glyph in narrow rects: at scale 0.6, a 100 by 50 rect
        // gives 50 * 0.6 = 30, while 40 by 100 gives 48 * 0.6 = 28.8, cut to 28.
        style.size = GlyphSize(std::min(rect.h, rect.w * 1.2f) * form.glyphScale);
        style.color = form.glyphColor * tint;
        style.align = TextAlign::Center;
        style.bold = true;
        style.outline = !form.placeholder;
        style.outlineColor = Color{0, 0, 0, 0.6f} * Color{1, 1, 1, tint.a};
        if (!form.placeholder) {
            // A long number shrinks to stay inside its shape.
            const float width = renderer.MeasureText(form.glyph, style, 0).x;
            // Scales the size down by the overshoot: size 30 measuring 180 in a rect 100 wide
            // becomes 30 * 90 / 180 = 15. GlyphSize still holds the result at 8 or more.
            if (width > rect.w * 0.9f && width > 0)
                style.size = GlyphSize(static_cast<float>(style.size) * rect.w * 0.9f / width);
        }
        renderer.DrawText(form.glyph, rect, style, form.placeholder);
    }
}

}  // namespace engine
