#pragma once
// MenuCardSelection_Equip is the equip-slot chooser: the three equip slots, used to pick the
// slot for a given card (a slot click sends the change; the chooser closes on the server's
// reply). It also places the tutorial's highlights on its slots and their buttons. Cloned from
// "Menu_Card_Selection_Equip"; closed by the back key.
// Use: MenuCardSelection_Equip::Show(MenuCardSelection_Equip::endSeletionType::EQUIP_SLOT, {card.Index});

#include <string_view>
#include <vector>

#include "menus/base/Menu.h"
#include "screens/cards/collection/CardEquipStrip.h"

namespace game {

class MenuCardSelection_Equip : public Menu {
  public:
    static constexpr std::string_view kClassName = "MenuCardSelection_Equip";
    [[nodiscard]] std::string_view ClassName() const override { return kClassName; }
    static constexpr int BACKGROUND_HEIGHT = 405;
    static constexpr int BACKGROUND_OFFSET_Y = -260;

    enum class endSeletionType : std::int32_t { NONE = -1, EQUIP_SLOT = 0, MAX_COUNT = 1 };
    enum class endButtonType : std::int32_t {
        NONE = -1,
        BUY = 0,
        BUY_PREMIUM = 1,
        SORT_GRADE = 2,
        SORT_OBTAIN = 3,
        SORT_CATERORY = 4
    };

    static MenuCardSelection_Equip* Show(endSeletionType enMode, std::vector<int> aitParams);

    void Awake() override;
    void Update() override;
    engine::Routine OnClickFunc(engine::GameObject* goCaller) override;
    Menu* CoordinateTutorialForDesc(const srdTutorialElement& srElement) override;
    Menu* CoordinateTutorialForClick(const srdTutorialElement& srElement) override;

    [[nodiscard]] CardEquipStrip& EquipStrip() { return equipStrip_; }
    [[nodiscard]] endSeletionType SelectionType() const { return Data_SeletionType; }

  private:
    Menu* CoordinateTutorialTargets(const srdTutorialElement& srElement, bool blClickStep);

    endSeletionType Data_SeletionType = endSeletionType::NONE;
    std::vector<int> DataParams;
    CardEquipStrip equipStrip_;
    engine::Handle<engine::GameObject> Object_Desc;
    engine::Handle<engine::GameObject> Sprite_BG;
};

}  // namespace game
