#pragma once
// MenuCardSelection is the card chooser: the depot grid alone, used to pick the card that goes
// into a given equip slot (a tile click sends the change; the chooser closes on the server's
// reply). Its material mode ticks cards into the run-wide choice list. Cloned from
// "Menu_Card_Selection"; closed by the back key.
// Use: MenuCardSelection::Show(MenuCardSelection::endSeletionType::EQUIP_CARD, cldCardSortCondition{},
// {slot});

#include <optional>
#include <string_view>
#include <vector>

#include "data/card/cldCardSortCondition.h"
#include "engine/objects/Handle.h"
#include "menus/base/Menu.h"
#include "screens/cards/collection/CardDepotList.h"

namespace game {

class MenuCardSelection : public Menu {
  public:
    static constexpr std::string_view kClassName = "MenuCardSelection";
    [[nodiscard]] std::string_view ClassName() const override { return kClassName; }

    enum class endSeletionType : std::int32_t {
        NONE = -1,
        EQUIP_CARD = 0,
        CHOICE_MATERIAL_CARD = 1,
        MAX_COUNT = 2
    };
#define GAME_CARD_SELECTION_BUTTON_LIST(X) \
    X(NONE, -1)                            \
    X(INCREASE_CASE, 0) X(SORT_GRADE, 1) X(SORT_OBTAIN, 2) X(SORT_CATERORY, 3) X(SORT_NAME, 4) X(CONFIRM, 5)
    enum class endButtonType : std::int32_t { GAME_CARD_SELECTION_BUTTON_LIST(GAME_ENUM_ENUMERATOR) };

    // The background by capacity (8 or not) and mode.
    struct srdBackground {
        int Height = 0;
        int OffsetY = 0;
        bool Description = false;
    };
    [[nodiscard]] static srdBackground BackgroundOf(int itCapacity, endSeletionType enMode);

    static MenuCardSelection* Show(endSeletionType enMode, std::optional<cldCardSortCondition> condition,
                                   std::vector<int> aitParams);
    // The material choice, one list for the whole run.
    static std::vector<int>& List_SelectCardIndex();
    static void AddChoiceIndex(int itCardIndex);
    static void RemoveChoiceIndex(int itCardIndex);

    void Awake() override;
    void CoordinatePanelDepth() override;
    void OnBeforeVisible() override;
    engine::Routine OnClickFunc(engine::GameObject* goCaller) override;

    [[nodiscard]] endSeletionType SelectionType() const {
        return Data_SeletionType;
    }
    [[nodiscard]] const std::vector<int>& Params() const {
        return DataParams;
    }
    [[nodiscard]] CardDepotList& Depot() {
        return depotList_;
    }
    [[nodiscard]] int BackgroundHeight() const;

  private:
    void CoordinateBackground();
    void CoordinateTileType();

    endSeletionType Data_SeletionType = endSeletionType::NONE;
    std::vector<int> DataParams;
    cldCardSortCondition Data_CardSortCondition;
    CardDepotList depotList_;
    engine::Handle<engine::GameObject> Object_Desc;
    engine::Handle<engine::GameObject> Sprite_BG;
};

template <>
struct EnumMembers<MenuCardSelection::endButtonType> {
    using Type = MenuCardSelection::endButtonType;
    static constexpr std::pair<Type, std::string_view> kList[] = {
        GAME_CARD_SELECTION_BUTTON_LIST(GAME_ENUM_NAME_ENTRY)};
};

}  // namespace game
