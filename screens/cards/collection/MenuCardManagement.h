#pragma once
// MenuCardManagement is the card collection: the strip of the three equip slots, the depot grid
// of owned cards with its header (count and capacity, sort buttons), and the two buttons that
// open card making for coins or for diamonds. Cloned from "Menu_Card_Management"; the lobby
// opens it; closed by the back key. It redraws when the server changes the cards or the slots,
// and brings up its tutorial steps while it is on top.
// Use: MenuCardManagement::Show(lobby, Scene::GetMenuCameraLayer(), endMenuCardManagementType::NORMAL,
// std::nullopt);

#include <optional>
#include <string_view>

#include "data/card/cldCardSortCondition.h"
#include "menus/base/Menu.h"
#include "screens/cards/collection/CardDepotList.h"
#include "screens/cards/collection/CardEquipStrip.h"

namespace game {

class MenuCardManagement : public Menu {
  public:
    static constexpr std::string_view kClassName = "MenuCardManagement";
    [[nodiscard]] std::string_view ClassName() const override { return kClassName; }
    static constexpr std::string_view PRODUCT_PICK_NORMAL = "card.pick.normal.1";
    static constexpr std::string_view PRODUCT_PICK_PREMIUM = "card.pick.premium.1";
    static constexpr std::string_view PRODUCT_INCREASE_CASE = "card.inventory.1";

    enum class endMenuCardManagementType : std::int32_t { NORMAL = 0, WITH_OUT_BUTTON = 1 };
#define GAME_CARD_MANAGEMENT_BUTTON_LIST(X) \
    X(NONE, -1)                             \
    X(INCREASE_CASE, 0)                     \
    X(BUY, 1)                               \
    X(BUY_PREMIUM, 2)                       \
    X(SORT_GRADE, 3)                        \
    X(SORT_OBTAIN, 4)                       \
    X(SORT_CATERORY, 5)                     \
    X(SORT_NAME, 6)
    enum class endButtonType : std::int32_t { GAME_CARD_MANAGEMENT_BUTTON_LIST(GAME_ENUM_ENUMERATOR) };

    struct srdBackground {
        int Height = 0;
        int OffsetY = 0;
        bool Buttons = true;
    };
    [[nodiscard]] static srdBackground BackgroundOf(endMenuCardManagementType enType);

    static MenuCardManagement* Show(Menu* cmOpener, int itLayer, endMenuCardManagementType enType,
                                    std::optional<cldCardSortCondition> condition);

    void Awake() override;
    void CoordinatePanelDepth() override;
    void OnBeforeVisible() override;
    void Update() override;
    engine::Routine OnClickFunc(engine::GameObject* goCaller) override;
    Menu* CoordinateTutorialForDesc(const srdTutorialElement& srElement) override;
    Menu* CoordinateTutorialForClick(const srdTutorialElement& srElement) override;

    // Lays the screen out for the display type.
    void Coordinate(endMenuCardManagementType enType);
    // The server changed the cards or the slots: the strip, the depot and the header again.
    void Refresh();

    [[nodiscard]] CardDepotList& Depot() {
        return depotList_;
    }
    [[nodiscard]] CardEquipStrip& EquipStrip() {
        return equipStrip_;
    }
    [[nodiscard]] endMenuCardManagementType DisplayType() const {
        return TypeCardManagement;
    }
    [[nodiscard]] int BackgroundHeight() const;

  private:
    void CoordinatePrices();
    // The buy buttons and the equip slots the tutorial's highlights name.
    Menu* PointTutorial(const srdTutorialElement& srElement);

    endMenuCardManagementType TypeCardManagement = endMenuCardManagementType::NORMAL;
    cldCardSortCondition Data_CardSortCondition;
    CardEquipStrip equipStrip_;
    CardDepotList depotList_;
    engine::Handle<engine::GameObject> Object_Button;
    engine::Handle<engine::GameObject> Sprite_BG;
};

template <>
struct EnumMembers<MenuCardManagement::endButtonType> {
    using Type = MenuCardManagement::endButtonType;
    static constexpr std::pair<Type, std::string_view> kList[] = {
        GAME_CARD_MANAGEMENT_BUTTON_LIST(GAME_ENUM_NAME_ENTRY)};
};

}  // namespace game
