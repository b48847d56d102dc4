#pragma once
// MenuFade is a menu's alpha fade and scale pop: a screen sets the start and end values, the
// duration and the rectangle or object to drive, and asks the engine to run UpdateAlpha or
// UpdateScale by name again and again; each run is one step by engine time, and the last one
// sets the end value, cancels the repetition and runs the finish callback once. A part of Menu
// (its base); the driven rectangle and object are weak handles, so a fade whose target is gone
// stops itself.
// Use: Fade_Duration = 0.3f; Fade_TimeStart = -1; FadeAlphaRect = Handle<UIRect>(panel);
//      InvokeRepeating("UpdateAlpha", 0, 0.033);

#include <functional>
#include <string_view>

#include "engine/objects/Handle.h"
#include "engine/util/Vec.h"

namespace engine {
class Component;
class GameObject;
class UIRect;
}  // namespace engine

namespace game {

class MenuFade {
  public:
    using InstanceOnFadeFinish = std::function<void()>;

    engine::Vec3 FadeScale_Start{0.001f, 0.001f, 0.001f};
    engine::Vec3 FadeScale_End{1, 1, 1};
    float FadeAlpha_Start = 0;
    float FadeAlpha_End = 1;
    float Fade_Duration = 0;
    // -1: the fade starts at its next step.
    float Fade_TimeStart = -1;
    float Fade_TimeEnd = 0;
    engine::Handle<engine::GameObject> FadeSclaeObject;
    engine::Handle<engine::UIRect> FadeAlphaRect;
    InstanceOnFadeFinish OnFadeFinish;

  protected:
    // One step of each fade; `owner` runs the repetition named `method`, which the end cancels.
    void StepFadeAlpha(engine::Component& owner, std::string_view method);
    void StepFadeScale(engine::Component& owner, std::string_view method);

  private:
    // The share of the fade done now, starting it when it has not started; 1 at the end.
    float Progress(float flNow);
    void Finish(engine::Component& owner, std::string_view method);
};

}  // namespace game
