#pragma once
// MenuShopInGame is the compact shop panel of the game room: one tab's products in fixed-height
// rows (numbered from 1, none left out), a title picture per tab, the single item's name and
// description on the item tab, and a box with the balance of the currency the tab is paid in.
// Its clicks and confirmations are the lobby shop's; it stays open after a purchase and follows
// the balances on every player-status reply. Cloned from "Menu_Shop_In_Game".
// Use: auto* shop = Menu::OpenMenu<MenuShopInGame>(room, 15); shop->ShowTab(endShopTab::TAB_DIAMOND,
// endItemIndex::ITEM_INDEX_UNKNOWN, false);

#include <string>
#include <string_view>

#include "screens/cards/shop/MenuShop.h"

namespace game {

class MenuShopInGame : public MenuShop {
  public:
    static constexpr std::string_view kClassName = "MenuShopInGame";
    [[nodiscard]] std::string_view ClassName() const override { return kClassName; }

    enum class endMenuPaymentType : std::int32_t { NONE = -1, DIAMOND = 0, COIN = 1, MAX_COUNT = 2 };

    static constexpr int DEFAULT_BG_HEIGHT = 786;
    static constexpr int DIAMOND_BG_HEIGHT = 676;
    static constexpr int ITEM_TAB_BG_HEIGHT = 578;
    static constexpr int IN_GAME_SLOT_HEIGHT = 110;

    // Redraws the panel for the tab; the panel has no tab buttons, so the flag is not read.
    void ShowTab(endTabType enTab, endItemIndex enItem, bool blIsClick = true) override;
    void OnChangeMineStatus() override;
    [[nodiscard]] const std::string& GetTitleImageName() const { return TitleImageName; }
    // The balance box shown, or NONE.
    [[nodiscard]] endMenuPaymentType ShownPayment() const;

  protected:
    void InitializeComponents() override;
    void UpdateData() override;
    void CoordinateSlot() override;

  private:
    void CoordinateRow(int itRow, bool blShown, const std::string& stCode);
    void CoordinateTitle();
    void CoordinateSubPanel();
    void CoordinatePaymentPanel();

    std::string TitleImageName;
};

}  // namespace game
