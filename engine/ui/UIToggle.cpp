/*
 * Holds the on/off value and keeps toggles of one group exclusive through the shared UiRegistry.
 * Toggles are registered while enabled, so a disabled one is neither found as the active toggle
 * nor switched off by the others. Clicks go through SetValue, which updates the group, then the
 * checkmark, then runs the callbacks.
 */
#include "engine/ui/UIToggle.h"

#include "engine/objects/GameObject.h"
#include "engine/ui/UIWidget.h"
#include "engine/ui/UiFieldReader.h"
#include "engine/ui/UiObjectPath.h"
#include "engine/ui/UiRegistry.h"

namespace engine {

UIToggle::~UIToggle() {
    UiRegistry<UIToggle>::Remove(this);
}
void UIToggle::OnEnable() {
    UiRegistry<UIToggle>::Add(this);
}
void UIToggle::OnDisable() {
    UiRegistry<UIToggle>::Remove(this);
}

UIToggle* UIToggle::GetActiveToggle(int g) {
    if (g == 0) return nullptr;
    for (UIToggle* t : UiRegistry<UIToggle>::Items())
        if (t->group == g && t->value_) return t;
    return nullptr;
}

void UIToggle::SetValue(bool on) {
    if (on == value_) return;
    // The active toggle of a group that must have one on refuses to go off; turning on another
    // toggle is the way to change it.
    if (!on && group != 0 && !optionCanBeNone && GetActiveToggle(group) == this) return;
    value_ = on;
    if (on && group != 0) {
        const auto others = UiRegistry<UIToggle>::Items();
        for (UIToggle* t : others)
            if (t != this && t->group == group && t->value_) {
                // Written directly, because SetValue(false) could be refused by the rule above
                // while this toggle still counts as the active one.
                t->value_ = false;
                t->ShowCheckmark();
                const auto callbacks = t->onChange;
                for (const auto& f : callbacks)
                    if (f) f(false);
            }
    }
    ShowCheckmark();
    const Handle<UIToggle> self(this);
    const auto callbacks = onChange;
    for (const auto& f : callbacks) {
        // A callback may destroy this toggle, so the handle is checked before value_ is read
        // again.
        if (!self.IsAlive()) return;
        if (f) f(value_);
    }
}

void UIToggle::SetCheckmark(GameObject* checkmark) {
    checkmark_ = Handle<GameObject>(checkmark);
    ShowCheckmark();
}

void UIToggle::ShowCheckmark() {
    if (GameObject* c = checkmark_.Get())
        if (auto* w = c->GetComponent<UIWidget>()) w->SetAlpha(value_ ? 1.0f : 0.0f);
}

void UIToggle::OnTouchClick() {
    if (group != 0 && !optionCanBeNone)
        SetValue(true);
    else
        SetValue(!value_);
}

void UIToggle::ApplyFields(const TemplateFields& fields) {
    UiFieldReader r(fields, "UIToggle", Owner());
    group = r.Int("group", group);
    optionCanBeNone = r.Bool("optionCanBeNone", optionCanBeNone);
    // Sets the value without callbacks or group handling; Awake then brings the checkmark in line.
    value_ = r.Bool("startsActive", value_);
    checkmarkPath_ = r.String("checkmark", checkmarkPath_);
}

void UIToggle::Awake() {
    // A path that does not resolve leaves a checkmark set earlier in place.
    if (!checkmarkPath_.empty())
        if (GameObject* c = UiObjectPath::Resolve(Owner(), checkmarkPath_))
            checkmark_ = Handle<GameObject>(c);
    ShowCheckmark();
}

}  // namespace engine
