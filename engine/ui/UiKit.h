#pragma once
// UiKit plugs the UI kit into the frame loop: touches and keys from the input phase go to the
// input router, widget tweens and table tweens advance in the tweens phase, and the UI is a
// draw pass of the RenderSystem, after the world. Install again after the loop was reset (it
// replaces its own hooks); Reset puts every UI singleton back to its start state.
// Use: RegisterUiComponents(); UiKit::Install();   tests: UiKit::Reset(); UiKit::Install();

namespace engine {

class UiKit {
  public:
    // The UI draws over the world's drawables (pass 0).
    static constexpr int kUiPassOrder = 100;

    static void Install();
    static void Uninstall();
    // Forgets input state, tweens, the installed renderer, sprite source and image fetcher.
    static void Reset();
};

}  // namespace engine
