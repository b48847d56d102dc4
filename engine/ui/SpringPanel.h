#pragma once
// SpringPanel eases a panel's object towards a target local position, exponentially with
// `strength` per second (a very large strength lands in one frame), keeping the panel's clip
// region in place by shifting its clip offset back. It disables itself when it arrives and then
// runs its finished callback once.
// Use: SpringPanel::Begin(panelObject, {0, 300, 0}, 13)->onFinished = [] { ... };

#include <functional>

#include "engine/objects/Component.h"
#include "engine/util/Vec.h"

namespace engine {

class GameObject;

class SpringPanel : public Component {
  public:
    Vec3 target{};
    float strength = 10;
    std::function<void()> onFinished;

    // Starts (or redirects) the spring of `panelObject`; returns it.
    static SpringPanel* Begin(GameObject* panelObject, Vec3 target, float strength);

    void Update() override;
    // One step of `seconds` (the loop calls Update with the frame's delta).
    void Step(float seconds);
};

}  // namespace engine
