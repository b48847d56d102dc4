#pragma once
// TweenRunner advances every enabled widget tween once per frame, in the frame's tweens phase.
// It holds weak handles, walks a copy, and skips any tween that was destroyed, disabled or whose
// object went inactive meanwhile, so a tween is never touched after its object is gone.
// Use: TweenRunner::Main().Tick();  (UiKit runs it each frame)

#include <vector>

#include "engine/objects/Handle.h"

namespace engine {

class UITweener;

class TweenRunner {
  public:
    static TweenRunner& Main();

    void Add(UITweener* tween);
    void Remove(UITweener* tween);
    void Tick();
    [[nodiscard]] size_t Count() const { return tweens_.size(); }
    void Reset() { tweens_.clear(); }

  private:
    std::vector<Handle<UITweener>> tweens_;
};

}  // namespace engine
