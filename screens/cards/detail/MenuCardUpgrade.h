#pragma once
// MenuCardUpgrade is the card upgrade popup: below the highest level the normal and the premium
// level-up, at it the two evolutions, each bought at once with a click. One purchase at a time:
// a click while one is on its way does nothing; the card list of the answer lays the popup out
// again (a card that is gone closes it). Cloned from "Menu_Card_Upgrade"; the detail's UPGRADE
// opens it.
// Use: MenuCardUpgrade::Show(card);

#include <array>
#include <string>
#include <string_view>

#include "core/values/EnumMembers.h"
#include "data/card/cldCardElement.h"
#include "engine/objects/Handle.h"
#include "menus/base/Menu.h"

namespace engine {
class GameObject;
}

namespace game {

#define GAME_CARD_UPGRADE_BUTTON_LIST(X) \
    X(NONE, -1)                          \
    X(DEFAULT_UPGRADE, 0)                \
    X(PRIMIUM_UPGRADE, 1)                \
    X(PRIMIUM_UPGRADE_PRICE, 2) X(DEFAULT_EVOLVE, 3) X(PRIMIUM_EVOLVE, 4) X(CHANGE_BONUS, 5) X(MAX_COUNT, 6)
GAME_DECLARE_ENUM(endCardUpgradeButton, GAME_CARD_UPGRADE_BUTTON_LIST)

class MenuCardUpgrade : public Menu {
  public:
    static constexpr std::string_view kClassName = "MenuCardUpgrade";
    [[nodiscard]] std::string_view ClassName() const override { return kClassName; }

    using endButtonType = endCardUpgradeButton;
    static constexpr int BUTTON_COUNT = static_cast<int>(endButtonType::MAX_COUNT);

    static MenuCardUpgrade* Show(const cldCardElement& clCard);

    void Awake() override;
    void Update() override;
    void SetActive(bool blVisible, bool blRefreshFonts) override;
    // A refusal answers with a dialog over the popup and no failure: the next choice is open again.
    void OnFocusOut() override { waiting_ = false; }
    engine::Routine OnClickFunc(engine::GameObject* goCaller) override;

    // The product a button buys for the shown card; empty for one that buys nothing.
    [[nodiscard]] std::string ProductOf(endButtonType enButton) const;
    [[nodiscard]] engine::GameObject* Button(endButtonType enButton) const;
    [[nodiscard]] bool Waiting() const { return waiting_; }

    cldCardElement Data_Card_Element;

  private:
    void Coordinate();

    std::array<engine::Handle<engine::GameObject>, BUTTON_COUNT> Array_Object_Button{};
    bool waiting_ = false;
};

}  // namespace game
