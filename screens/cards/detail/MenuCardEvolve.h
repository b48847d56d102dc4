#pragma once
// MenuCardEvolve is the evolution popup of a card at its highest level: the normal evolution
// with its success rate and the premium one that always succeeds, each with its price. A choice
// asks first and then buys the evolution of the card's grade; once the answer has changed the card
// (or only taken the price) the popup closes and the reveal shows how it went. Cloned from
// "Menu_Card_Evolve"; the detail opens it.
// Use: MenuCardEvolve::Show(card);

#include <array>
#include <cstdint>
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

#define GAME_CARD_EVOLVE_BUTTON_LIST(X) X(NONE, -1) X(DEFAULT_EVOLVE, 0) X(PRIMIUM_EVOLVE, 1) X(MAX_COUNT, 2)
GAME_DECLARE_ENUM(endCardEvolveButton, GAME_CARD_EVOLVE_BUTTON_LIST)

class MenuCardEvolve : public Menu {
  public:
    static constexpr std::string_view kClassName = "MenuCardEvolve";
    [[nodiscard]] std::string_view ClassName() const override { return kClassName; }

    using endButtonType = endCardEvolveButton;
    enum class endTypeAlignObject : std::int32_t {
        NONE = -1,
        DEFAULT_EVOLVE_PRICE = 0,
        PRIMIUM_EVOLVE_PRICE = 1,
        DEFAULT_EVOLVE_SUCCESS_PERCENT = 2,
        PRIMIUM_EVOLVE_SUCCESS_PERCENT = 3,
        MAX_COUNT = 4,
    };
    static constexpr int PRIMIUM_EVOLVE_RATIO = 100;

    static MenuCardEvolve* Show(const cldCardElement& clCard);

    void Awake() override;
    void Update() override;
    void SetActive(bool blVisible, bool blRefreshFonts) override;
    // A refusal answers with a dialog over the popup and no failure: the next choice is open again.
    void OnFocusOut() override { waiting_ = false; }
    engine::Routine OnClickFunc(engine::GameObject* goCaller) override;

    // "card.evolution.normal.{grade}" or "card.evolution.premium.{grade}" of the shown card.
    [[nodiscard]] std::string ProductOf(endButtonType enButton) const;
    [[nodiscard]] engine::GameObject* Button(endButtonType enButton) const;
    // An evolution was bought and its answer is awaited.
    [[nodiscard]] bool Waiting() const { return waiting_; }

    cldCardElement Data_Card_Element;

  private:
    void Coordinate();
    void Evolve(endButtonType enButton);

    std::array<engine::Handle<engine::GameObject>, 2> Array_Object_Button{};
    bool waiting_ = false;
    int coinBefore_ = 0;
    int diamondBefore_ = 0;
};

}  // namespace game
