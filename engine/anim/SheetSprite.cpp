/*
 * Draws one atlas sprite, or a labelled placeholder box, centred on the owner's position. The
 * setters and ApplyFields only store names and values; the atlas lookup happens in each Draw, so a
 * changed name shows at the next draw.
 */
#include "engine/anim/SheetSprite.h"

#include <cmath>

#include "engine/objects/GameObject.h"
#include "engine/render/AtlasLibrary.h"
#include "engine/render/DesignSpace.h"
#include "engine/templates/TemplateFields.h"

namespace engine {

void SheetSprite::SetSprite(std::string atlas, std::string sprite) {
    atlas_ = std::move(atlas);
    sprite_ = std::move(sprite);
    placeholder_.clear();
}

void SheetSprite::Draw(Renderer& renderer) {
    // Tested first, so the box shows even when the sprite name is empty or the colour is
    // transparent. Its side is 100 units before scaling: a scale of 0.8 under an object scale of 2
    // gives 160.
    if (!placeholder_.empty()) {
        const Vec3 lossy = Owner()->LossyScale();
        const float w = 100 * std::abs(scale_.x * lossy.x), h = 100 * std::abs(scale_.y * lossy.y);
        const Vec2 c = DesignSpace::WorldToDesign(Owner()->Position());
        SpriteForm::Draw(renderer, SpriteForm::Placeholder(placeholder_), {c.x - w / 2, c.y - h / 2, w, h},
                         {1, 1, 1, 1});
        return;
    }
    if (!HasCollection() || sprite_.empty() || color_.a <= 0) return;
    GameObject* owner = Owner();
    const SpriteForm& base = AtlasLibrary::Main().Find(atlas_, sprite_);
    const Vec3 lossy = owner->LossyScale();
    const float w = base.size.x * std::abs(scale_.x * lossy.x);
    const float h = base.size.y * std::abs(scale_.y * lossy.y);
    const Vec2 c = DesignSpace::WorldToDesign(owner->Position());
    const float turn = owner->Rotation();
    if (turn == 0) return SpriteForm::Draw(renderer, base, {c.x - w / 2, c.y - h / 2, w, h}, color_);
    // The found form is held by reference, so the turn is added to a copy; unrotated sprites skip
    // that copy.
    SpriteForm form = base;
    form.shape.rotation += turn;
    SpriteForm::Draw(renderer, form, {c.x - w / 2, c.y - h / 2, w, h}, color_);
}

void SheetSprite::ApplyFields(const TemplateFields& fields) {
    atlas_ = fields.String("atlas", atlas_);
    sprite_ = fields.String("sprite", sprite_);
    scale_ = fields.Vector3("scale", scale_);
    color_ = fields.Colour("color", color_);
    sortingOrder_ = fields.Int("sortingOrder", sortingOrder_);
}

}  // namespace engine
