#pragma once
// MenuTemplate and PrefabTemplate are the empty starting points of a new screen and of a new
// screen part: the hooks a screen fills in, each running only the base step. No template names
// them and nothing opens them.
// Use: copy, rename, fill in.

#include <string_view>

#include "engine/objects/Component.h"
#include "menus/base/Menu.h"

namespace game {

class MenuTemplate : public Menu {
  public:
    static constexpr std::string_view kClassName = "MenuTemplate";
    enum class endButtonType : std::int32_t { NONE = -1 };

    [[nodiscard]] std::string_view ClassName() const override { return kClassName; }
    void InitializeComponents() {}
    engine::Routine OnClickFunc(engine::GameObject* goCaller) override;
};

class PrefabTemplate : public engine::Component {
  public:
    struct cldComponentsBase {};

    void Awake() override {}
    virtual void Initialize() {}
    virtual void Coordinate() {}
    void OnDisable() override {}
    void SetActive(bool blVisible);
    [[nodiscard]] bool GetActive() const;
    virtual engine::Routine OnClickFunc(engine::GameObject* goCaller);

    cldComponentsBase Components;
};

}  // namespace game
