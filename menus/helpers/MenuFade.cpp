/*
 * Drives an alpha fade and a scale pop, one step per repeated call. Each step checks its target,
 * asks Progress for the share done, and either sets a value in between or sets the end value and
 * goes through Finish. Both fades share the same start time, duration and finish callback, so one
 * MenuFade times one fade at a time.
 */
#include "menus/helpers/MenuFade.h"

#include <algorithm>

#include "engine/objects/Component.h"
#include "engine/objects/GameObject.h"
#include "engine/time/Clock.h"
#include "engine/ui/UIRect.h"

namespace game {
namespace {

float Now() {
    return static_cast<float>(engine::Clock::Main().Time());
}

}  // namespace

// Fade_TimeStart keeps its value after the end, so it must be set to -1 again before the next
// fade, or that one is measured from the old start. With a duration of 0.3 started at 10, the step
// at 10.15 gives 0.5.
float MenuFade::Progress(float flNow) {
    if (Fade_TimeStart == -1) {
        Fade_TimeStart = flNow;
        Fade_TimeEnd = flNow + Fade_Duration;
    }
    // A fade of no length is over at its first step.
    if (Fade_Duration <= 0) return 1;
    const float elapsed = std::min(flNow - Fade_TimeStart, Fade_Duration);
    return flNow >= Fade_TimeEnd || elapsed == Fade_Duration ? 1 : elapsed / Fade_Duration;
}

void MenuFade::Finish(engine::Component& owner, std::string_view method) {
    // Cancelled before the callback runs, so that a repetition the callback starts under the same
    // name survives.
    owner.CancelInvoke(method);
    // Moved out first: the callback may start the next fade.
    InstanceOnFadeFinish finish = std::move(OnFadeFinish);
    OnFadeFinish = nullptr;
    if (finish) finish();
}

void MenuFade::StepFadeAlpha(engine::Component& owner, std::string_view method) {
    engine::UIRect* rect = FadeAlphaRect.Get();
    // A lost target ends the repetition without running OnFadeFinish.
    if (!rect) {
        owner.CancelInvoke(method);
        return;
    }
    const float share = Progress(Now());
    if (share >= 1) {
        rect->SetAlpha(FadeAlpha_End);
        // Released before Finish, since the callback may set the target of a new fade.
        FadeAlphaRect = {};
        Finish(owner, method);
        return;
    }
    rect->SetAlpha(FadeAlpha_Start + share * (FadeAlpha_End - FadeAlpha_Start));
}

void MenuFade::StepFadeScale(engine::Component& owner, std::string_view method) {
    engine::GameObject* object = FadeSclaeObject.Get();
    if (!object) {
        owner.CancelInvoke(method);
        return;
    }
    const float share = Progress(Now());
    if (share >= 1) {
        object->SetLocalScale(FadeScale_End);
        FadeSclaeObject = {};
        Finish(owner, method);
        return;
    }
    // The cube makes the pop start slowly and end fast: half the time gives 0.125 of the way.
    const float factor = share * share * share;
    object->SetLocalScale(FadeScale_Start + (FadeScale_End - FadeScale_Start) * factor);
}

}  // namespace game
