#pragma once
// SheetSprite is the sprite toolkit's sprite: one atlas sprite (its "collection" and name) drawn
// at its object's place with its own scale and colour. A SpriteAnimator on the same object
// changes its sprite frame by frame. An empty sprite name (a blank clip) or no atlas draws nothing.
// Template fields: "atlas", "sprite", "scale" [x, y, z], "color", "sortingOrder".
// Use: sprite->SetSprite("Board", "Ice_Low_0"); sprite->SetScale({0.8f, 0.8f, 1});

#include <string>

#include "engine/objects/Component.h"
#include "engine/render/Drawable.h"
#include "engine/util/Vec.h"

namespace engine {

class SheetSprite final : public Component, public Drawable {
  public:
    void SetSprite(std::string atlas, std::string sprite);
    void SetSpriteName(std::string sprite) {
        sprite_ = std::move(sprite);
        placeholder_.clear();
    }
    // Shows a placeholder box labelled `what` until a sprite is set again (a clip that failed).
    void ShowPlaceholder(std::string what) { placeholder_ = std::move(what); }
    [[nodiscard]] bool ShowsPlaceholder() const { return !placeholder_.empty(); }
    [[nodiscard]] const std::string& Atlas() const { return atlas_; }
    [[nodiscard]] const std::string& SpriteName() const { return sprite_; }
    // Whether the sprite names an atlas at all.
    [[nodiscard]] bool HasCollection() const { return !atlas_.empty(); }

    [[nodiscard]] Vec3 Scale() const { return scale_; }
    void SetScale(Vec3 scale) { scale_ = scale; }
    [[nodiscard]] Color GetColor() const { return color_; }
    void SetColor(Color color) { color_ = color; }
    [[nodiscard]] int SortingOrder() const override { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }

    void Draw(Renderer& renderer) override;
    void ApplyFields(const TemplateFields& fields) override;

  private:
    std::string atlas_;
    std::string sprite_;
    std::string placeholder_;
    Vec3 scale_ = Vec3::One();
    Color color_{};
    int sortingOrder_ = 0;
};

}  // namespace engine
