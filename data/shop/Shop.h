#pragma once
// Shop keeps the server's product catalogue (everything bought with in-game currency or
// unlocked by an advertisement), answers the screens' questions about a product (record, price,
// name, description) and sends a purchase to the server. A purchase only asks: the server
// prices it from its own catalogue, decides, and answers with the player's new state, so
// nothing here changes a balance and a refused or failed purchase leaves everything as it was.
// A manager singleton that lives for the run; every record it hands out is a copy.
// Use: Shop::Instance()->ParseProductList(reply);
//      Shop::PurchaseProduct(ACTION_CTOS_ITEM_PURCHASE_NORMAL, "cloud.1", 0, "", Owner(), onFailed);

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "core/app/Singleton.h"
#include "data/json/JsonNode.h"
#include "data/mine/DataHooks.h"
#include "data/shop/srdProductElement.h"
#include "data/shop/srd_COMMAND_CTOS_ITEM_PURCHASE.h"

namespace engine {
class GameObject;
}

namespace game {

class Shop : public Singleton<Shop> {
  public:
    // Catalogue ids and prefixes; a value ending in "." takes numbers the screens append, and
    // "{0}" is filled by the caller.
    static constexpr std::string_view PRODUCT_CODE_NAME_CLOUD = "cloud.";
    static constexpr std::string_view PRODUCT_CODE_NAME_COIN = "coin.sale.";
    static constexpr std::string_view PRODUCT_CODE_NAME_DIAMOND = "diamond.sale.";
    static constexpr std::string_view PRODUCT_CODE_NAME_ITEM = "item.";
    static constexpr std::string_view PRODUCT_ID_CLOUD_UPGRADE = "function.upgradecloud.";
    static constexpr std::string_view PRODUCT_ID_CONTINUE = "function.continue.1";
    static constexpr std::string_view PRODUCT_ID_TURN_EXTEND = "function.turn.1";
    static constexpr std::string_view PRODUCT_ID_TURN_EXTEND_FAILURE_5 = "function.turn.2";
    static constexpr std::string_view PRODUCT_ID_TURN_EXTEND_FAILURE_20 = "function.turn.3";
    static constexpr std::string_view PRODUCT_ID_TURN_REVERT = "function.revert.1";
    static constexpr std::string_view PRODUCT_ID_WORLD_OPEN = "function.world.1";
    static constexpr std::string_view PRODUCT_ID_WORLD_OPEN_KEY = "function.world.{0}";
    static constexpr std::string_view PRODUCT_ID_CARD_COUNT_SLOT = "card.slot.1";
    static constexpr std::string_view PRODUCT_ID_CARD_COUNT_INVENTORY = "card.inventory.1";
    static constexpr std::string_view PRODUCT_ID_CARD_PICK_NORMAL = "card.pick.normal.1";
    static constexpr std::string_view PRODUCT_ID_CARD_PICK_NORMAL_PACKAGE = "card.pick.normal.2";
    static constexpr std::string_view PRODUCT_ID_CARD_PICK_PREMIUM = "card.pick.premium.1";
    static constexpr std::string_view PRODUCT_ID_CARD_PICK_PREMIUM_PACKAGE = "card.pick.premium.2";
    static constexpr std::string_view PRODUCT_ID_CARD_PICK_FREE_PARAM = "FREE";
    static constexpr std::string_view PRODUCT_ID_CARD_UPGRADE_NORMAL = "card.upgrade.normal.1";
    static constexpr std::string_view PRODUCT_ID_CARD_UPGRADE_PREMIUM = "card.upgrade.premium.1";
    static constexpr std::string_view PRODUCT_ID_CARD_UPGRADE_BONUS = "card.upgrade.bonus.1";
    static constexpr std::string_view PRODUCT_ID_CARD_EVOLUTION_NORMAL = "card.evolution.normal.{0}";
    static constexpr std::string_view PRODUCT_ID_CARD_EVOLUTION_PREMIUM = "card.evolution.premium.{0}";
    static constexpr std::string_view PRODUCT_ID_BALL_BAG = "function.ballbag.";
    static constexpr std::string_view PRODUCT_ID_BALL_RESET = "function.ballreset.1";
    static constexpr std::string_view PRODUCT_ID_BALL_REMAKE = "function.ballremake.1";
    static constexpr std::string_view PRODUCT_ID_BALL_PICK = "function.ballpick.1";
    static constexpr std::string_view PRODUCT_ID_BALL_COMPLETE = "function.ballcomplete.1";
    static constexpr std::string_view PRODUCT_ID_STAR_BONUS = "function.starbonus.1";
    static constexpr int PRODUCT_PARAM_STAR_BONUS_NORMAL = 1;
    static constexpr int PRODUCT_PARAM_STAR_BONUS_AD = 2;
    static constexpr std::string_view PRODUCT_ID_STAGE_RESET = "function.stagereset.1";

    void Awake() override;

    // ---- the catalogue ----
    // The ITEM_PRODUCT_LIST entry (or its cached copy): rebuilds the catalogue; a product that
    // cannot be read is logged and left out, the others still listed.
    void ParseProductList(const JsonNode& jsData);
    void InitProductList() { ProductList.clear(); }
    // False (logged) when the id is already listed (the first record stays) or the entry
    // cannot be read (no "ItemList", or its first entry without ":").
    bool AddProductInfo(const std::string& stProductID, const JsonNode& jsEntry);
    [[nodiscard]] bool HasProduct(std::string_view stProductID) const;

    // ---- lookups; an id that is not listed is logged and answers the neutral value ----
    [[nodiscard]] std::optional<srdProductElement> GetProductInfo(std::string_view stProductID) const;
    // Before the first catalogue: false and an empty record, without a log.
    bool TryGetProductInfo(std::string_view stProductID, srdProductElement& osrProduct) const;
    static void GetSyncPrice(srdProductElement& rsrProduct) { rsrProduct.PriceSync = true; }
    [[nodiscard]] float GetProductPrice(std::string_view stProductID) const;
    [[nodiscard]] std::string GetProductDesc(std::string_view stProductID) const;
    // The item name of the product; with the count asked for and more than one in total,
    // "TEXT_SHOP_PRODUCT_NAME_AND_COUNT" with the name and the total.
    [[nodiscard]] std::string GetProductName(const srdProductElement& srProduct, bool blWithCount,
                                             int itCount) const;
    // The same for an id, which may carry ":" and a count that multiplies the count; empty
    // text (logged) for an id that is not listed.
    [[nodiscard]] std::string GetProductName(std::string_view stProductID, bool blWithCount,
                                             int itCount) const;
    [[nodiscard]] static int GetItemLastStage() { return -1; }

    // ---- purchase ----
    // Sends the purchase and returns false: it is done only when the server's reply brings the
    // new state. A request that fails reaches `cbFailure`; so does one that cannot be sent.
    static bool PurchaseProduct(end_COMMAND_CTOS_ITEM_PURCHASE enAction, std::string_view stProductID,
                                int itParamInt, std::string_view stParamStr,
                                const engine::GameObject* goCaller, DataHooks::FailureCallBack cbFailure);
    // A money product paid in the simulated store: the same command, carrying the store's
    // receipt (its order id, the product as payload, the receipt's check code).
    static bool PurchaseProductWithReceipt(std::string_view stProductID, std::string_view stOrderID,
                                           const engine::GameObject* goCaller);

    std::map<std::string, srdProductElement, std::less<>> ProductList;

  private:
    static bool SendPurchase(const srd_COMMAND_CTOS_ITEM_PURCHASE& record, const engine::GameObject* goCaller,
                             DataHooks::FailureCallBack cbFailure);
    [[nodiscard]] const srdProductElement* Find(std::string_view stProductID) const;
};

}  // namespace game
