#pragma once
// UIInput is a text field: a click selects it (the field is touchable by itself), typed text is
// appended (up to the character limit), Backspace takes off the last character (a whole Hangul
// syllable), Enter submits it. Text an input method is still composing shows after the value
// without being part of it. Its label shows the value, or the default text while the value is
// empty and the field not selected. Change callbacks run after every change of value, submit
// callbacks on Enter.
// Use: input->onSubmit.push_back([](const std::string& text) { ... });

#include <functional>
#include <string>
#include <vector>

#include "engine/objects/Component.h"
#include "engine/objects/Handle.h"
#include "engine/ui/UITouchHandler.h"

namespace engine {

class UILabel;

class UIInput : public Component, public UITouchHandler {
  public:
    std::string defaultText;
    int characterLimit = 0;  // in characters; 0: no limit
    std::vector<std::function<void(const std::string&)>> onChange;
    std::vector<std::function<void(const std::string&)>> onSubmit;

    ~UIInput() override;
    [[nodiscard]] const std::string& Value() const { return value_; }
    void SetValue(const std::string& value);
    void Append(const std::string& text);
    // Takes the last character (code point) off the value.
    void DeleteBack();
    // The input method's text in the making; empty ends it.
    void SetComposition(const std::string& text);
    [[nodiscard]] const std::string& Composition() const { return composition_; }
    void Submit();
    [[nodiscard]] bool IsSelected() const { return selected_; }
    void SetLabel(UILabel* label);
    // Called by the input router when the field gains or loses the keyboard.
    void OnSelect(bool selected);

    void OnTouchClick() override;
    void ApplyFields(const TemplateFields& fields) override;
    void Awake() override;
    void OnDisable() override;

  private:
    void ShowValue();

    std::string value_;
    std::string composition_;
    bool selected_ = false;
    Handle<UILabel> label_;
    std::string labelPath_;
};

}  // namespace engine
