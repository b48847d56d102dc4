#pragma once
// MenuShop is the lobby's shop popup: one tab per kind of goods (diamonds, coins, hearts and a
// single item), each listing up to ten product slots from the catalogue, and on the heart tab a
// slot that raises the heart capacity. A product paid with in-game currency is confirmed in the
// dialog and then bought through the server; an advertisement product shows a rewarded ad and
// buys its reward. Balances change only when the server's reply arrives. The in-game shop
// panel derives from it. Cloned from "Menu_Shop" on first use; lives with its scene.
// Use: auto* shop = Menu::OpenMenu<MenuShop>(lobby, 9); shop->ShowTab(endShopTab::TAB_COIN,
// endItemIndex::ITEM_INDEX_UNKNOWN, false);

#include <array>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "core/text/ConfirmEnums.h"
#include "data/item/ItemIndex.h"
#include "data/json/JsonNode.h"
#include "data/shop/srdProductElement.h"
#include "engine/objects/Handle.h"
#include "menus/base/Menu.h"
#include "screens/cards/shop/ShopTabPlan.h"

namespace engine {
class GameObject;
class UILabel;
class UISprite;
}  // namespace engine

namespace game {

class MenuShop : public Menu {
  public:
    static constexpr std::string_view kClassName = "MenuShop";
    [[nodiscard]] std::string_view ClassName() const override { return kClassName; }

    using endTabType = endShopTab;
#define GAME_SHOP_BUTTON_LIST(X) \
    X(NONE, -1)                  \
    X(TAB_DIAMOND, 0)            \
    X(TAB_COIN, 1)               \
    X(TAB_CLOUD, 2) X(TAB_ITEM, 3) X(BUY, 4) X(TURN_UPGRADE, 6) X(COIN_EVENT, 8) X(INCREASE_MAX_HEART, 9)
    enum class endButtonType : std::int32_t { GAME_SHOP_BUTTON_LIST(GAME_ENUM_ENUMERATOR) };
    enum class endButtonImageType : std::int32_t {
        NONE = -1,
        BUY_DIAMOND = 1,
        BUY_DIAMOND_SALE = 2,
        BUY_COIN = 3,
        BUY_COIN_SALE = 4,
        BUY_CLOUD = 5,
        BUY_CLOUD_FREE = 6,
        BUY_ITEM = 7,
        BUY_MAX_CLOUD = 8,
        MAX_COUNT = 9
    };

    static constexpr int DEFAULT_BG_HEIGHT = 930;
    static constexpr int MAX_SLOT_COUNT = ShopTabPlan::MAX_SLOT_COUNT;
    static constexpr int CLOUD_SLOT_COUNT = 4;
    static constexpr int ITEM_SLOT_COUNT = 3;
    static constexpr int MAX_UPGRADE_CLOUD_COUNT = ShopTabPlan::MAX_UPGRADE_CLOUD_COUNT;
    static constexpr int DEFAULT_CLOUD_COUNT = ShopTabPlan::DEFAULT_CLOUD_COUNT;
    static constexpr float DEFAULT_CLOUD_INFO_HEIGHT = 294.2f;
    static constexpr int DEFAULT_CLOUD_INFO_BUTTON_Y = -80;
    static constexpr int DEFAULT_CLOUD_INFO_IMAGE_Y = -20;
    static constexpr int DEFAULT_CLOUD_INFO_BG_Y = 40;
    // The slot's buy buttons by image type, as the template names them.
    static constexpr std::array<std::string_view, 9> BUTTON_NAMES = {"",
                                                                     "_btBuy_Diamond",
                                                                     "_btBuy_Diamond_Sale",
                                                                     "_btBuy_Coin",
                                                                     "_btBuy_Coin_Sale",
                                                                     "_btBuy_Cloud",
                                                                     "_btBuy_Cloud_Free",
                                                                     "_btBuy_Item",
                                                                     "_btBuy_MAX_Cloud"};
    // The content groups of a slot, by tab.
    static constexpr std::array<std::string_view, 5> INFO_NAMES = {
        "_obBuy_Diamond", "_obBuy_Coin", "_obBuy_Item", "_obBuy_Cloud", "_obBuy_Max_Cloud"};

    // One product slot.
    struct srdSlot {
        int ParentHashCode = 0;
        std::string ProductIDCode;
        engine::Handle<engine::GameObject> ObjectSlot;
        [[nodiscard]] engine::GameObject* Node() const { return ObjectSlot.Get(); }
        [[nodiscard]] const std::string& GetProductIDCode() const { return ProductIDCode; }
    };

    // The item whose pack the single-item tab sells (shared with the in-game shop).
    static endItemIndex& PresentItemIndex();

    // Stores the tab and item; from a click the tab is redrawn at once, otherwise the tab's
    // button is clicked, which redraws it (the single-item tab has no button).
    virtual void ShowTab(endTabType enTab, endItemIndex enItem, bool blIsClick);
    [[nodiscard]] endTabType GetPresentTab() const {
        return PresentTabType;
    }
    [[nodiscard]] bool GetKeepMenuAfterPurchase() const {
        return IsKeepMenuAfterPurchase;
    }
    [[nodiscard]] const std::string& GetProductCodeName() const {
        return ProductCodeName;
    }
    [[nodiscard]] const std::optional<srdProductElement>& GetProgressProduct() const {
        return ProgressProductElement;
    }
    // The exchange reply of a purchase, by the present scene.
    static void OnExchange(const JsonNode& jsReply);
    void OnExchangeOfSceneLobby(const JsonNode& jsReply);
    void OnExchangeOfSceneRoomPrivate(const JsonNode& jsReply);
    ConfirmTypes::endConfirmReturnType ConfirmCallbackBuyItem(bool blAnswer,
                                                              ConfirmTypes::endButtonType enButton);
    // The product id of the slot a clicked buy button sits in; empty (logged) for no slot.
    [[nodiscard]] std::string GetCodeID(engine::GameObject* goCaller) const;
    [[nodiscard]] static bool IsHeartRewardAdsAvailable();
    // The shown slots' product ids, in slot order (empty for a slot without a product).
    [[nodiscard]] std::vector<std::string> ShownProductIDs() const;
    [[nodiscard]] const std::array<srdSlot, MAX_SLOT_COUNT>& Slots() const {
        return SlotArray;
    }
    [[nodiscard]] int CloudInfoSlotIndex() const {
        return CloudInfoSlot;
    }

    void Awake() override;
    void Update() override;
    void OnBeforeVisible() override;
    engine::Routine OnClickFunc(engine::GameObject* goCaller) override;
    void OnChangeMineStatus() override;

  protected:
    virtual void InitializeComponents();
    virtual void UpdateData();
    void CoordinateTab();
    virtual void CoordinateSlot();
    void UpdateCloudInfo();
    // Fills a slot for a product of a tab (TAB_CLOUD_INFO: the capacity slot).
    void CoordinateSlotContent(int itSlot, endTabType enTab, const srdProductElement* srProduct, int itHeight,
                               int itMargin, float flTop);
    void CoordinateButton(engine::GameObject* goSlot, endTabType enTab, endPaymentType enPayment,
                          const std::string& stPrice, const std::string& stUnit);
    void OpenPurchaseConfirm(endConfirmType enType);
    void BuyRewardedHeart();
    // A money product: the simulated store's overlay, then the purchase with its receipt.
    void BuyInStore();

    bool IsKeepMenuAfterPurchase = false;
    endTabType PresentTabType = endTabType::NONE;
    std::optional<srdProductElement> ProgressProductElement;
    endConfirmType ConfirmType = endConfirmType::NONE;
    std::string ProductCodeName;
    std::string IconName;
    std::string ItemName;
    std::string ItemDesc;
    std::string ItemBGName;
    std::array<srdSlot, MAX_SLOT_COUNT> SlotArray{};
    std::map<int, std::string> ProductIDList;  // slot key to product id
    int CloudInfoSlot = -1;
    engine::Handle<engine::GameObject> content_;
    engine::Handle<engine::UISprite> SpriteBG;
    engine::Handle<engine::UILabel> LabelTitle;
    engine::Handle<engine::GameObject> tabList_;
    engine::Handle<engine::UILabel> FooterLabel;
    engine::Handle<engine::GameObject> arrow_;
    std::array<engine::Handle<engine::GameObject>, 4> tabButtons_{};  // diamond, coin, cloud; none for item
    std::array<engine::Handle<engine::GameObject>, 4> tabGroups_{};   // diamond, coin, item, cloud
};

template <>
struct EnumMembers<MenuShop::endButtonType> {
    using Type = MenuShop::endButtonType;
    static constexpr std::pair<Type, std::string_view> kList[] = {
        GAME_SHOP_BUTTON_LIST(GAME_ENUM_NAME_ENTRY)};
};

}  // namespace game
