/*
 * Draws a named sprite as an image or a shape, with an optional glyph on top. The look comes from
 * SpriteSource by atlas and sprite name; the setters only store state and call Invalidate. Draw
 * asks for the sprite's info, tints it, cuts a partly filled sprite to DrawnBox, and centres the
 * glyph in the full rectangle.
 */
#include "engine/ui/UISprite.h"

#include <cmath>

#include "engine/ui/SpriteSource.h"
#include "engine/ui/UiFieldReader.h"

namespace engine {

void UISprite::SetAtlas(std::string atlas) {
    atlas_ = std::move(atlas);
    Invalidate();
}
void UISprite::SetSpriteName(std::string name) {
    sprite_ = std::move(name);
    Invalidate();
}
void UISprite::SetType(Type t) {
    type_ = t;
    Invalidate();
}
void UISprite::SetFillDirection(FillDirection d) {
    fillDirection_ = d;
    Invalidate();
}
void UISprite::SetFillAmount(float amount) {
    fillAmount_ = amount < 0 ? 0 : (amount > 1 ? 1 : amount);
    Invalidate();
}
void UISprite::SetInvertFill(bool invert) {
    invert_ = invert;
    Invalidate();
}
void UISprite::SetFlip(Flip f) {
    flip_ = f;
    Invalidate();
}

const SpriteInfo* UISprite::Info() const {
    return SpriteSource::Lookup(atlas_, sprite_);
}

UiBox UISprite::DrawnBox() const {
    UiBox box = WorldBox();
    // Only a partial fill cuts the box: width 200 at 0.25 keeps the left 50, or the right 50 when
    // inverted.
    if (type_ != Type::Filled || fillAmount_ >= 1) return box;
    // Radial fills are shown as a vertical wipe: shapes have no arc to cut.
    if (fillDirection_ == FillDirection::Horizontal) {
        const float w = box.Width() * fillAmount_;
        if (invert_)
            box.minX = box.maxX - w;
        else
            box.maxX = box.minX + w;
    } else {
        const float h = box.Height() * fillAmount_;
        if (invert_)
            box.minY = box.maxY - h;
        else
            box.maxY = box.minY + h;
    }
    return box;
}

void UISprite::MakePixelPerfect() {
    // An unknown sprite has no native size, so the widget keeps its dimensions.
    if (const SpriteInfo* info = Info())
        SetDimensions(static_cast<int>(std::lround(info->nativeSize.x)),
                      static_cast<int>(std::lround(info->nativeSize.y)));
}

void UISprite::Draw(Renderer& renderer, const Rect& screen, float alpha) {
    const SpriteInfo* info = Info();
    if (!info || fillAmount_ <= 0) return;
    const Color tint = GetColor();
    // Only the tint's red, green and blue are used; transparency is scaled by the alpha argument.
    auto tinted = [&](Color c) { return Color{c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * alpha}; };
    Rect rect = screen;
    if (type_ == Type::Filled && fillAmount_ < 1) {
        // DrawnBox is in world space, so it is converted to screen space before it replaces the
        // full rectangle.
        const UiBox drawn = DrawnBox();
        rect = drawn.ToScreen();
    }
    if (!info->imageFile.empty()) {
        renderer.DrawImage(info->imageFile, rect, tinted({1, 1, 1, 1}));
    } else {
        // A copy is changed, as the looked-up info is read-only and must keep its own colours and
        // rotation.
        Shape shape = info->shape;
        shape.fill = tinted(shape.fill);
        shape.border = tinted(shape.border);
        // A simple sprite of native height 50 drawn 100 high gets twice the corner radius; the
        // other types keep theirs.
        if (type_ == Type::Simple && info->nativeSize.y > 0)
            shape.cornerRadius *= screen.h / info->nativeSize.y;  // stretched with the sprite
        if (flip_ == Flip::Vertically || flip_ == Flip::Both) shape.rotation += 180;
        // A drawn shape turns with its object, as a turning tween expects.
        shape.rotation += Owner()->Rotation();
        renderer.DrawShape(rect, shape);
    }
    if (!info->glyph.empty()) {
        TextStyle style;
        style.size = static_cast<int>(std::max(1.0f, std::min(screen.w, screen.h) * info->glyphScale));
        style.color = tinted(info->glyphColor);
        style.align = TextAlign::Center;
        Vec2 size = renderer.MeasureText(info->glyph, style, 0);
        // A long number shrinks to stay inside its sprite.
        if (size.x > screen.w * 0.9f && style.size > 1) {
            // Text 180 wide at size 40 in a sprite 100 wide gets 40 * 90 / 180 = 20.
            style.size =
                static_cast<int>(std::max(1.0f, static_cast<float>(style.size) * screen.w * 0.9f / size.x));
            // Measured again because the vertical centring below needs the height of the smaller
            // text.
            size = renderer.MeasureText(info->glyph, style, 0);
        }
        renderer.DrawText(info->glyph, {screen.x, screen.y + (screen.h - size.y) / 2, screen.w, size.y},
                          style, false);
    }
}

void UISprite::ApplyFields(const TemplateFields& fields) {
    ApplyWidgetFields(fields, "UISprite");
    UiFieldReader r(fields, "UISprite", Owner());
    atlas_ = r.String("atlas", atlas_);
    sprite_ = r.String("sprite", sprite_);
    type_ = static_cast<Type>(
        r.Choice("spriteType", {"Simple", "Sliced", "Tiled", "Filled"}, static_cast<int>(type_)));
    fillDirection_ = static_cast<FillDirection>(
        r.Choice("fillDirection", {"Horizontal", "Vertical", "Radial90", "Radial180", "Radial360"},
                 static_cast<int>(fillDirection_)));
    // The setter is used here for its clamp to 0..1.
    SetFillAmount(r.Float("fillAmount", fillAmount_));
    invert_ = r.Bool("invert", invert_);
    flip_ = static_cast<Flip>(
        r.Choice("flip", {"Nothing", "Horizontally", "Vertically", "Both"}, static_cast<int>(flip_)));
    keepAnchor = r.Bool("keepAnchor", keepAnchor);
    // Comes last because the native size is looked up with the atlas and sprite names read above.
    if (r.Bool("pixelPerfect", false)) MakePixelPerfect();
}

}  // namespace engine
