#pragma once
// Drawable is the drawing side of a component that shows itself in the world (skeletons,
// sprite clips, particles). RenderSystem's world pass draws every active, enabled Drawable,
// ordered by sorting order, then back to front by world depth (lower z is in front).
// Use: class SkeletonAnimation : public Component, public Drawable { void Draw(Renderer&) override; };

namespace engine {

class Renderer;

class Drawable {
  public:
    virtual ~Drawable() = default;
    virtual void Draw(Renderer& renderer) = 0;
    // Larger orders draw later (in front), whatever the depth.
    [[nodiscard]] virtual int SortingOrder() const { return 0; }
};

}  // namespace engine
