#pragma once
// UIToggle is an on/off switch: a click flips it (in a group, a click turns it on and the others
// of the group off, unless the group may be all off). Its checkmark widget shows at full alpha
// when on and hides when off; change callbacks run after every change of value.
// Use: toggle->group = 3; toggle->onChange.push_back([](bool on) { ... }); toggle->SetValue(true);

#include <functional>
#include <string>
#include <vector>

#include "engine/objects/Component.h"
#include "engine/objects/Handle.h"
#include "engine/ui/UITouchHandler.h"

namespace engine {

class GameObject;

class UIToggle : public Component, public UITouchHandler {
  public:
    int group = 0;  // 0: no group
    bool optionCanBeNone = false;
    std::vector<std::function<void(bool)>> onChange;

    ~UIToggle() override;
    [[nodiscard]] bool Value() const { return value_; }
    void SetValue(bool on);
    void SetCheckmark(GameObject* checkmark);
    // The toggle of the group that is on, or nullptr.
    [[nodiscard]] static UIToggle* GetActiveToggle(int group);

    void OnTouchClick() override;
    void ApplyFields(const TemplateFields& fields) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    void ShowCheckmark();

    bool value_ = false;
    Handle<GameObject> checkmark_;
    std::string checkmarkPath_;
};

}  // namespace engine
