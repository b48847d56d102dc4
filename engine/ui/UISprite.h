#pragma once
// UISprite draws one sprite of an atlas in its widget rectangle: simple (stretched), sliced
// (borders kept), tiled, or filled (a share of the sprite by fill amount, horizontally,
// vertically or radially), optionally flipped; a drawn shape turns with its object. The drawn
// form comes from the SpriteSource.
// Use: sprite->SetSpriteName("Image_Trophy_01"); sprite->SetFillAmount(0.5f);

#include <string>

#include "engine/ui/UIWidget.h"

namespace engine {

struct SpriteInfo;

class UISprite : public UIWidget {
  public:
    enum class Type { Simple, Sliced, Tiled, Filled };
    enum class FillDirection { Horizontal, Vertical, Radial90, Radial180, Radial360 };
    enum class Flip { Nothing, Horizontally, Vertically, Both };

    // Screens that clear the anchors of every sprite when they open leave this one anchored.
    bool keepAnchor = false;

    [[nodiscard]] const std::string& AtlasName() const { return atlas_; }
    void SetAtlas(std::string atlas);
    [[nodiscard]] const std::string& SpriteName() const { return sprite_; }
    void SetSpriteName(std::string name);
    [[nodiscard]] Type GetType() const { return type_; }
    void SetType(Type t);
    [[nodiscard]] FillDirection GetFillDirection() const { return fillDirection_; }
    void SetFillDirection(FillDirection d);
    [[nodiscard]] float FillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount);
    [[nodiscard]] bool InvertFill() const { return invert_; }
    void SetInvertFill(bool invert);
    [[nodiscard]] Flip GetFlip() const { return flip_; }
    void SetFlip(Flip f);

    // The sprite as the atlas gives it, or nullptr.
    [[nodiscard]] const SpriteInfo* Info() const;
    // The part of the widget that shows, for a filled sprite (all of it otherwise), world space.
    [[nodiscard]] UiBox DrawnBox() const;

    void MakePixelPerfect() override;
    void Draw(Renderer& renderer, const Rect& screen, float alpha) override;
    void ApplyFields(const TemplateFields& fields) override;

  private:
    std::string atlas_;
    std::string sprite_;
    Type type_ = Type::Simple;
    FillDirection fillDirection_ = FillDirection::Horizontal;
    float fillAmount_ = 1;
    bool invert_ = false;
    Flip flip_ = Flip::Nothing;
};

}  // namespace engine
