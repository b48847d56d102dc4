#pragma once
// AnimatedAlpha is an alpha value that animations and tweens drive on an object whose UI
// rectangles (its panel and widgets) should follow it: setting it applies it to every UI
// rectangle on the same object at once, and again each frame so a value written behind its
// back (an animation clip) still shows. Tweens of alpha find it like any UI rectangle.
// Use: root->AddComponent<AnimatedAlpha>()->SetAlpha(0.75f);

#include "engine/objects/Component.h"

namespace engine {

class AnimatedAlpha : public Component {
  public:
    [[nodiscard]] float Alpha() const { return alpha_; }
    void SetAlpha(float alpha);

    void ApplyFields(const TemplateFields& fields) override;
    void OnEnable() override { Apply(); }
    void LateUpdate() override { Apply(); }

  private:
    void Apply();
    float alpha_ = 1;
};

}  // namespace engine
