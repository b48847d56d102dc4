/*
 * Begin sets up or retargets the one spring on an object, Update feeds it unscaled frame time, and
 * Step moves the object until it arrives.
 */
#include "engine/ui/SpringPanel.h"

#include <cmath>

#include "engine/objects/GameObject.h"
#include "engine/time/Clock.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIScrollView.h"

namespace engine {

SpringPanel* SpringPanel::Begin(GameObject* panelObject, Vec3 to, float s) {
    if (!panelObject) return nullptr;
    auto* sp = panelObject->GetComponent<SpringPanel>();
    if (!sp) sp = panelObject->AddComponent<SpringPanel>();
    sp->target = to;
    sp->strength = s;
    // Drops the callback of an earlier run, so callers must set theirs after Begin.
    sp->onFinished = nullptr;
    sp->SetEnabled(true);
    return sp;
}

void SpringPanel::Update() {
    Step(static_cast<float>(Clock::Main().UnscaledDeltaTime()));
}

void SpringPanel::Step(float seconds) {
    GameObject* o = Owner();
    const Vec3 before = o->LocalPosition();
    // The share of the remaining way covered in this step, whatever the frame rate: strength 13
    // over 0.1 s gives 1 - e^-1.3, about 0.73.
    const float k = 1.0f - std::exp(-strength * std::max(seconds, 0.0f));
    Vec3 next = before + (target - before) * k;
    const bool arrived = (target - next).Length() < 0.01f;
    if (arrived) next = target;
    const Vec3 delta = next - before;
    if (auto* sv = o->GetComponent<UIScrollView>()) {
        sv->MoveRelative(delta);
    } else {
        o->SetLocalPosition(next);
        if (auto* panel = o->GetComponent<UIPanel>()) panel->SetClipOffset(panel->ClipOffset() - delta.XY());
    }
    if (arrived) {
        // Disabled and cleared before the call, so the callback can start a new spring with Begin.
        SetEnabled(false);
        if (auto f = std::move(onFinished)) {
            onFinished = nullptr;
            f();
        }
    }
}

}  // namespace engine
