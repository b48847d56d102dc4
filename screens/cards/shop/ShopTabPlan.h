#pragma once
// ShopTabPlan decides what one tab of the lobby shop lists: the slot size, the running product
// numbers in slot order, how many slots show, and then, against the catalogue, which products
// really stay (an advertisement product only while its slot may be offered now, a product the
// catalogue lacks never). Pure rules, no window: the shop screen lays its slots out from it.
// Plain values; the catalogue is read, never kept.
// Use: ShopTabPlan::srdPlan plan = ShopTabPlan::Plan(endShopTab::TAB_CLOUD, "cloud.", false, 0,
// *Shop::Instance(), adReady);

#include <string>
#include <string_view>
#include <vector>

#include "core/values/EnumMembers.h"
#include "data/shop/Shop.h"

namespace game {

#define GAME_SHOP_TAB_LIST(X) \
    X(NONE, -1)               \
    X(TAB_DIAMOND, 0) X(TAB_COIN, 1) X(TAB_ITEM, 2) X(TAB_CLOUD, 3) X(TAB_CLOUD_INFO, 4) X(MAX_COUNT, 5)
GAME_DECLARE_ENUM(endShopTab, GAME_SHOP_TAB_LIST)

class ShopTabPlan {
  public:
    static constexpr int MAX_SLOT_COUNT = 10;
    static constexpr int SLOT_HEIGHT = 130;
    static constexpr int SLOT_MARGIN = 10;
    static constexpr int SLOT_HEIGHT_FOR_CLOUD = 135;
    static constexpr int SLOT_HEIGHT_FOR_PACKAGE = 195;
    static constexpr int SLOT_MARGIN_FOR_PACKAGE = 15;
    static constexpr int ITEM_TAB_BG_HEIGHT = 739;
    static constexpr int DEFAULT_CLOUD_COUNT = 5;
    static constexpr int MAX_UPGRADE_CLOUD_COUNT = 10;

    enum class endFooter { UNCHANGED, SALE_NOTICE, ARROW_ONLY, HIDDEN };

    // The fixed part of a tab: sizes, numbers in slot order, shown slots, scrolling, footer.
    struct srdTabShape {
        int Height = SLOT_HEIGHT;
        int Margin = SLOT_MARGIN;
        std::vector<int> Numbers;  // every candidate number, in slot order
        int Shown = MAX_SLOT_COUNT;
        bool Scroll = true;
        endFooter Footer = endFooter::UNCHANGED;
    };

    struct srdSlot {
        std::string Code;  // prefix + number
        srdProductElement Product;
    };

    struct srdPlan {
        srdTabShape Shape;
        std::vector<srdSlot> Slots;  // the products that stay, in slot order
        // The heart tab's capacity slot: its slot index and height; -1 on other tabs.
        int CloudInfoSlot = -1;
        int CloudInfoHeight = 0;
    };

    [[nodiscard]] static srdTabShape Shape(endShopTab enTab, bool blIsPurchased, int itPurchaseFlag);

    // Whether an advertisement product may be listed: its payment parameter, without "_1",
    // must name the heart advertisement, and that advertisement must be offered now. A
    // parameter that names no advertisement is logged and the product left out.
    [[nodiscard]] static bool IsOfferedAd(const srdProductElement& srProduct, bool blHeartAdAvailable);

    // The tab against the catalogue. A product that does not stay gives its slot to the next
    // number, and the tab shows one slot less.
    [[nodiscard]] static srdPlan Plan(endShopTab enTab, std::string_view stPrefix, bool blIsPurchased,
                                      int itPurchaseFlag, const Shop& clShop, bool blHeartAdAvailable);

    // The capacity product offered at a capacity: "function.upgradecloud.n"; empty from 10 on.
    [[nodiscard]] static std::string CloudUpgradeProduct(int itCloudMax);
};

}  // namespace game
