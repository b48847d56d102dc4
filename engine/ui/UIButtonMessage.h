#pragma once
// UIButtonMessage sends a named message to a target object when its button is clicked (or
// pressed, or released): the message carries the clicked object and the button's tag texts
// (main, second, third, integer and boolean), so one click routine per screen can switch on the
// tag. A disabled message sends nothing; a target without that method ignores it.
// Use: msg->target = Handle<GameObject>(menu); msg->functionName = "OnClickFunc"; msg->tag = "CLOSE";

#include <string>

#include "engine/objects/Component.h"
#include "engine/objects/Handle.h"
#include "engine/ui/UITouchHandler.h"

namespace engine {

class GameObject;

// The argument of a button message.
struct UIClickEvent {
    Handle<GameObject> caller;
    std::string tag;
    std::string tag2;
    std::string tag3;
    int tagInt = 0;
    bool tagBool = false;
};

// The clicked object a click handler is handed: a button message's caller, or an object passed
// as the message itself by code that forwards a click; none for any other message.
// Use: SetHandler("OnClickFunc", [this](const Message& m) { StartRoutine(OnClickFunc(ClickCaller(m))); });
[[nodiscard]] GameObject* ClickCaller(const Message& message);

class UIButtonMessage : public Component, public UITouchHandler {
  public:
    enum class Trigger { OnClick, OnPress, OnRelease };

    Handle<GameObject> target;  // none: the button's own object
    std::string functionName;
    Trigger trigger = Trigger::OnClick;
    bool includeChildren = false;  // broadcast to the target's subtree
    std::string tag;
    std::string tag2;
    std::string tag3;
    int tagInt = 0;
    bool tagBool = false;

    // Sends the message now (as a click would); false when disabled or nothing received it.
    bool Send();

    void OnTouchPress(bool pressed) override;
    void OnTouchClick() override;
    void ApplyFields(const TemplateFields& fields) override;
    void Awake() override;

  private:
    std::string targetPath_;
};

}  // namespace engine
