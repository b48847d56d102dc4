#pragma once
// UIDrawer draws the live UI each frame: every enabled widget on an active object, grouped by
// panel, panels in camera-depth then panel-depth order, widgets by depth inside their panel,
// each cut to its panel's clip region and faded by its final alpha. A widget's panel is kept
// between frames (UIRect), and the order is sorted again only when a depth, a panel or the set
// of what is drawn changed. UiKit runs it as a draw pass of the RenderSystem. The current
// renderer (for drawing and text measuring) is the one set here, else the RenderSystem's; with
// none nothing is drawn and text is measured by estimate.
// Use: UIDrawer::Draw(renderer);  tests: UIDrawer::SetRenderer(&recording);

#include <cstddef>

namespace engine {

class Component;

class Renderer;

class UIDrawer {
  public:
    // Overrides the RenderSystem's renderer for the UI (tests, tools); null goes back to it.
    static void SetRenderer(Renderer* renderer);
    [[nodiscard]] static Renderer* CurrentRenderer();

    // Draws the UI into `renderer`; returns the number of widgets drawn.
    static size_t Draw(Renderer& renderer);
    // A figure (skeleton, clip, particles) inside a panel is drawn with that panel's widgets,
    // its sorting order standing for a widget depth, and clipped like them.
    [[nodiscard]] static bool DrawsInPanel(const Component& component);
    // Draws into the current renderer, if any.
    static size_t DrawCurrent();
};

}  // namespace engine
