#pragma once
// Drawable is the drawing side of a component that shows itself in the world (skeletons,
// sprite clips, particles). RenderSystem's world pass draws every active, enabled Drawable,
// ordered by sorting order, then back to front by world depth (lower z is in front). Each one
// is on a list from its construction to its destruction, so the draw passes look at the few
// there are instead of walking every object of the world.
// Use: class SkeletonAnimation : public Component, public Drawable { void Draw(Renderer&) override; };

#include <vector>

namespace engine {

class Renderer;

class Drawable {
  public:
    Drawable();
    Drawable(const Drawable&);
    Drawable& operator=(const Drawable&) = default;
    virtual ~Drawable();
    // Every Drawable alive, in no particular order.
    [[nodiscard]] static const std::vector<Drawable*>& All();

    virtual void Draw(Renderer& renderer) = 0;
    // Larger orders draw later (in front), whatever the depth.
    [[nodiscard]] virtual int SortingOrder() const { return 0; }
};

}  // namespace engine
