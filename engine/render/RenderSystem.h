#pragma once
// RenderSystem draws a frame in the loop's draw phase: it clears the renderer, runs the draw
// passes in their order (the world's Drawable components are the pass at order 0; the UI kit
// and others add their own), ends the frame and hands it to the presenter (the window). It
// does not own the renderer; whoever sets it (the app, a test) keeps it alive while attached.
// Use: RenderSystem::Main().SetRenderer(&renderer); RenderSystem::Main().Attach();

#include <functional>
#include <string>
#include <vector>

#include "engine/render/Renderer.h"

namespace engine {

class Component;
class Drawable;

class RenderSystem {
  public:
    using Pass = std::function<void(Renderer&)>;
    static constexpr int kWorldPassOrder = 0;

    static RenderSystem& Main();

    void SetRenderer(Renderer* renderer) { renderer_ = renderer; }
    [[nodiscard]] Renderer* CurrentRenderer() const { return renderer_; }
    void SetClearColor(Color color) { clear_ = color; }
    // Called after each finished frame (the window shows it).
    void SetPresenter(std::function<void()> present) { present_ = std::move(present); }

    // Passes run in ascending order, equal orders in the order added; passes up to order 0 run
    // before the world's Drawables, the others after them. Returns the pass id.
    int AddPass(int order, Pass pass);
    void RemovePass(int id);

    // Hooks DrawFrame into the loop's draw phase (again after Application::Reset).
    void Attach();
    void DrawFrame();
    // Draws every active, enabled Drawable of the world: by sorting order, then far to near.
    static void DrawWorld(Renderer& renderer);
    // Every active, enabled Drawable with its component, in the order a walk of the object tree
    // meets them (roots in creation order, children in child order); valid until the next call.
    struct Found {
        Drawable* drawable;
        Component* component;
    };
    static const std::vector<Found>& ActiveDrawables();
    // Drawables another pass draws itself (the UI draws those inside its panels) are skipped.
    void SetWorldSkip(std::function<bool(const Component&)> skip) { worldSkip_ = std::move(skip); }

    [[nodiscard]] long FramesDrawn() const { return frames_; }
    // Drops renderer, passes and presenter (between tests).
    void Reset();

  private:
    struct Entry {
        int id;
        int order;
        Pass pass;
    };
    Renderer* renderer_ = nullptr;
    std::vector<Entry> passes_;
    std::function<void()> present_;
    std::function<bool(const Component&)> worldSkip_;
    Color clear_{0.1f, 0.1f, 0.14f, 1};
    int nextId_ = 1;
    int hookId_ = 0;
    long frames_ = 0;
};

}  // namespace engine
