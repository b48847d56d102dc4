/*
 * Turns a touch on its object into a named message that carries a UIClickEvent with the sender and
 * its tags. The touch handlers compare the event with trigger and call Send, which picks the
 * receiver and returns false when the message is held back. Receivers can use ClickCaller to get
 * the sender back out of the message.
 */
#include "engine/ui/UIButtonMessage.h"

#include "engine/log/Log.h"
#include "engine/objects/GameObject.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UiFieldReader.h"
#include "engine/ui/UiObjectPath.h"

namespace engine {

GameObject* ClickCaller(const Message& message) {
    // The pointer form of any_cast gives null on a type mismatch, so other payloads fall through
    // to the null return.
    if (const auto* click = std::any_cast<UIClickEvent>(&message)) return click->caller.Get();
    if (const auto* object = std::any_cast<GameObject*>(&message)) return *object;
    return nullptr;
}

bool UIButtonMessage::Send() {
    if (!IsActiveAndEnabled() || functionName.empty()) return false;
    if (auto* button = Owner()->GetComponent<UIButton>(); button && !button->IsEnabled()) return false;
    // A null id means no target was set and the own object receives; a target that was set but is
    // gone gives null and nothing is sent.
    GameObject* receiver = target.Id().IsNull() ? Owner() : target.Get();
    if (!receiver) return false;  // the target is gone
    const UIClickEvent event{Handle<GameObject>(Owner()), tag, tag2, tag3, tagInt, tagBool};
    return includeChildren ? receiver->BroadcastMessage(functionName, Message(event))
                           : receiver->SendMessage(functionName, Message(event));
}

void UIButtonMessage::OnTouchPress(bool pressed) {
    if ((pressed && trigger == Trigger::OnPress) || (!pressed && trigger == Trigger::OnRelease)) Send();
}

void UIButtonMessage::OnTouchClick() {
    if (trigger == Trigger::OnClick) Send();
}

void UIButtonMessage::ApplyFields(const TemplateFields& fields) {
    UiFieldReader r(fields, "UIButtonMessage", Owner());
    targetPath_ = r.String("target", targetPath_);
    functionName = r.String("functionName", functionName);
    trigger = static_cast<Trigger>(
        r.Choice("trigger", {"OnClick", "OnPress", "OnRelease"}, static_cast<int>(trigger)));
    includeChildren = r.Bool("includeChildren", includeChildren);
    tag = r.String("tag", tag);
    tag2 = r.String("tag2", tag2);
    tag3 = r.String("tag3", tag3);
    tagInt = r.Int("tagInt", tagInt);
    tagBool = r.Bool("tagBool", tagBool);
    SetEnabled(r.Bool("enabled", Enabled()));
}

void UIButtonMessage::Awake() {
    if (targetPath_.empty()) return;
    GameObject* t = UiObjectPath::Resolve(Owner(), targetPath_);
    if (!t) {
        Log::Warning("UIButtonMessage " + Owner()->Path() + ": target \"" + targetPath_ +
                     "\" not found; the message goes to the button itself");
        return;
    }
    // A resolved path replaces a target set earlier from code.
    target = Handle<GameObject>(t);
}

}  // namespace engine
