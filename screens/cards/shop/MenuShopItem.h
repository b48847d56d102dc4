#pragma once
// MenuShopItem is the booster popup: one pack of a single item, its price beside the player's
// coins, and one button that buys it at once (no confirmation: the server decides, and a
// refusal comes back as the dialog it names). It waits under the reply overlay until the item
// refresh closes it. Opened over the highest menu by the start popup's booster slots and the
// room's item buttons, by Show or by class name with the item as the open parameter.
// Use: MenuShopItem::Show(Menu::HighestMenu(), endItemIndex::ITEM_INDEX_SPRAY);

#include <string>
#include <string_view>

#include "data/item/ItemIndex.h"
#include "menus/base/Menu.h"

namespace game {

class MenuShopItem : public Menu {
  public:
    static constexpr std::string_view kClassName = "MenuShopItem";
    [[nodiscard]] std::string_view ClassName() const override { return kClassName; }

    enum class endButtonType : std::int32_t { NONE = -1, PURCHASE = 0 };

    static MenuShopItem* Show(Menu* cmOpener, endItemIndex enItem);
    // The description form: a picture, a count and a text, and a confirm button.
    static MenuShopItem* ShowDescription(Menu* cmOpener, const std::string& stIcon,
                                         const std::string& stCount, const std::string& stText);

    void Awake() override;
    // An item index as the open parameter fills the popup for it (opening by class name).
    void SetOpenParameter(std::any vaParameter) override;
    engine::Routine OnClickFunc(engine::GameObject* goCaller) override;
    void OnUpdatePlayerStatus();

    void Coordinate();
    void CoordinateDescription(const std::string& stIcon, const std::string& stCount,
                               const std::string& stText);
    [[nodiscard]] endItemIndex GetItemIndex() const { return ItemIndex; }
    [[nodiscard]] const std::string& GetProductCode() const { return ProductCode; }
    [[nodiscard]] bool IsForSale() const { return forSale_; }

  private:
    void CoordinatePlayerCoin();

    endItemIndex ItemIndex = endItemIndex::ITEM_INDEX_UNKNOWN;
    std::string ProductCode;
    bool forSale_ = false;
};

}  // namespace game
