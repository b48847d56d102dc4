#pragma once
// UIPopupList is a drop-down choice: a click opens a list of its items below its widget (one
// touchable row each, on a panel above the screen's own), a click on a row chooses that item,
// shows it on the list's label and closes the list; change callbacks get the new value. The
// rows take the colour of the list's label.
// Use: popup->items = {"ENG", "KOR"}; popup->onChange.push_back([](const std::string& v) { ... });

#include <functional>
#include <string>
#include <vector>

#include "engine/objects/Component.h"
#include "engine/objects/Handle.h"
#include "engine/ui/UITouchHandler.h"

namespace engine {

class GameObject;
class UILabel;

class UIPopupList : public Component, public UITouchHandler {
  public:
    std::vector<std::string> items;
    std::vector<std::function<void(const std::string&)>> onChange;
    std::string font;
    int fontSize = 24;
    float rowHeight = 40;
    // Room between a row's text and its box's left and right edges.
    float padding = 12;
    std::string atlas, backgroundSprite;

    [[nodiscard]] const std::string& Value() const { return value_; }
    void SetValue(const std::string& value);
    [[nodiscard]] bool IsOpen() const { return list_.IsAlive(); }
    void Open();
    void Close();
    // The row object of an open list, for item `index` (tests, tutorials).
    [[nodiscard]] GameObject* Row(int index) const;
    void SetLabel(UILabel* label);

    void OnTouchClick() override;
    void ApplyFields(const TemplateFields& fields) override;
    void Awake() override;
    void OnDisable() override;

  private:
    std::string value_;
    Handle<GameObject> list_;
    Handle<UILabel> label_;
    std::string labelPath_;
};

}  // namespace engine
