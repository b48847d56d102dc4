// Item use in a game, and purchases with in-game currency or a claimed advertisement.
#include "proto/SandboxReceipt.h"
#include "server/content/ContentPack.h"
#include "server/db/CounterStore.h"
#include "server/db/Database.h"
#include "server/db/ItemStore.h"
#include "server/db/ProgressStore.h"
#include "server/db/RoomStore.h"
#include "server/db/StaminaStore.h"
#include "server/db/WalletStore.h"
#include "server/handlers/FeaturePurchases.h"
#include "server/handlers/Handlers.h"
#include "server/handlers/Payment.h"
#include "server/handlers/PlayerSetup.h"
#include "server/handlers/ProductGrant.h"
#include "server/replies/PlayerReplies.h"
#include "server/rules/AdLimits.h"
#include "server/rules/Stamina.h"
#include "server/util/Logger.h"

namespace server {

namespace {

Json Exchange(int action, int itemIndex) {
    return Json{{"Action", action}, {"ItemIndex", itemIndex}};
}

enum class Family { Cloud, AdCloud, CoinSale, Item, Turn, AdTurn, Revert, Continue, Other };

// Prefixes match at the start of the id, so "ad.cloud.1" is not taken for a cloud product. The ad
// and function products match as whole ids; "ad.cloud.2" would be Other.
Family FamilyOf(const std::string& id) {
    if (id.starts_with("cloud.")) return Family::Cloud;
    if (id == "ad.cloud.1") return Family::AdCloud;
    if (id.starts_with("coin.sale.")) return Family::CoinSale;
    if (id.starts_with("item.")) return Family::Item;
    if (id == "function.turn.1") return Family::Turn;
    if (id == "ad.turn.1") return Family::AdTurn;
    if (id == "function.revert.1") return Family::Revert;
    if (id == "function.continue.1") return Family::Continue;
    return Family::Other;
}

// "item.<index>.<n>": the item index, when it is one of the eleven.
std::optional<int> ItemOfProduct(const std::string& id) {
    // Position 5 is just past "item.", so the id must already have that prefix, as FamilyOf
    // ensures. For "item.210.3" the second dot is at 8 and the three characters from 5 give "210".
    // The last part only has to be there: the amount comes from the product.
    const std::size_t second = id.find('.', 5);
    if (second == std::string::npos) return std::nullopt;
    const auto index = Request::ParseInteger(id.substr(5, second - 5));
    if (!index || (!item::IsBooster(static_cast<int>(*index)) && !item::IsInGame(static_cast<int>(*index))))
        return std::nullopt;
    return static_cast<int>(*index);
}

// The refresh goes last, so the client already has the new balances when it redraws the item
// named.
Reply StatusAndRefresh(Context& ctx, Reply reply, int refreshed) {
    reply.Add(STOC::PLAYER_MY_STATUS, PlayerReplies::Status(ctx));
    reply.Add(STOC::ITEM_REFRESH, Json{{"ParamInt", refreshed}});
    return reply;
}

// The parameters depend on the action: an extension sends the added turns and 0, a revert 1 and 0,
// a continue the added turns and the reason the game had ended for. Callers pay and store the
// reopened room first, so the status shows the balance after the price.
Reply GameAction(Context& ctx, int exchanged, std::string_view action, int param1, int param2) {
    Reply reply;
    // The purchase closes the result screen first; then the board resumes.
    reply.Add(STOC::ITEM_PURCHASE, Exchange(kPurchaseExchange, exchanged));
    reply.Add(STOC::PLAYER_MY_STATUS, PlayerReplies::Status(ctx));
    reply.Add(STOC::GAME_ACTION,
              Json{{"Action", std::string(action)}, {"Param1", param1}, {"Param2", param2}});
    return reply;
}

// The items a diamond pack holds ItemParam1 of each: the shop shows eight item counts.
constexpr int kPackItems[] = {200, 210, 220, 230, 300, 310, 320, 330};

// A money product paid in the client's simulated store. Granted only in sandbox mode, for a
// receipt of that store whose order has not been granted before.
Reply GrantMoneyPack(Context& ctx, const ProductDef& product) {
    const Request& r = ctx.request;
    const std::int64_t id = ctx.Player().id;
    // All four refusals come before the first write, so a refused purchase leaves no mark and
    // grants nothing.
    if (!ctx.settings.sandboxMoney)
        throw PlayerSetup::PurchaseRefusal(ctx,
                                           product.id + ": money products are granted in sandbox mode only");
    const std::string orderId = r.TextOr("OrderID", "");
    // The receipt is checked against this product's id, so the order id alone is not enough.
    if (!proto::SandboxReceipt::IsValid(orderId, product.id, r.TextOr("Payload", ""),
                                        r.TextOr("SecurityKey", "")))
        throw PlayerSetup::PurchaseRefusal(ctx, product.id + ": no receipt of the simulated store");
    CounterStore counters(ctx.db);
    const std::string order = "SANDBOX_ORDER|" + orderId;
    if (counters.Get(id, order) > 0)
        throw PlayerSetup::PurchaseRefusal(ctx, orderId + " was granted already");
    // A kMoneyOnce product carries a second mark under its own id, so a fresh order for it is
    // refused as well. A kMoney product can be bought again with another order.
    const std::string once = "SANDBOX_ONCE|" + product.id;
    if (product.paymentType == payment::kMoneyOnce && counters.Get(id, once) > 0)
        throw PlayerSetup::PurchaseRefusal(ctx, product.id + " is sold once");
    // Both marks are set ahead of the grants, so the same order sent again is refused above.
    counters.Add(id, order, 1);
    if (product.paymentType == payment::kMoneyOnce) counters.Add(id, once, 1);

    const GrantResult grant = ProductGrant::Grant(ctx, product, 1);
    // Stamina is read only after the grant above, because the product's item list may itself add
    // stamina; a state read earlier would overwrite that when it is put back.
    if (product.itemParam2 > 0 || product.itemParam3 > 0) {
        StaminaStore staminas(ctx.db);
        StaminaState s = staminas.Get(id);
        if (product.itemParam2 > 0) Stamina::Gift(s, product.itemParam2, ctx.now);
        // The parameter is in minutes and is widened before the multiplication, so a long duration
        // does not overflow an int: 30 becomes 1800000 milliseconds.
        if (product.itemParam3 > 0)
            Stamina::AddUnlimited(s, std::int64_t{product.itemParam3} * 60'000, ctx.now);
        staminas.Put(id, s);
    }
    // The amount is added to each pack item: 2 gives two of all eight, sixteen in total.
    if (product.itemParam1 > 0) {
        ItemStore items(ctx.db);
        for (int item : kPackItems) items.Add(id, item, product.itemParam1);
    }
    ctx.log.Info("sandbox: " + product.id + " granted for order " + orderId);
    Reply reply;
    reply.Add(STOC::ITEM_PURCHASE, Exchange(kPurchaseExchange, item::kDiamond));
    // The item list is sent only when the grant or the pack changed it.
    if (grant.items || product.itemParam1 > 0) reply.Add(STOC::PLAYER_MY_ITEM, PlayerReplies::Items(ctx));
    return StatusAndRefresh(ctx, std::move(reply), item::kDiamond);
}

// The endings a paid continue accepts. Turn and time endings are left to the turn products, and a
// success goes on for free.
bool IsContinuable(int reason) {
    return reason == reason::kHurdle || reason == reason::kBlock || reason == reason::kMove ||
           reason == reason::kLoop || reason == reason::kBomb;
}

}  // namespace

// Spends one item on a board cell. Taking the item is the last check and the first change, so a
// use refused for the room, the item, the stage or the cell costs nothing.
Reply HandleItemUse(Context& ctx) {
    const std::int64_t id = ctx.Player().id;
    const int itemIndex = ctx.request.Int("ItemIndex");
    const int x = ctx.request.Int("ItemX");
    const int y = ctx.request.Int("ItemY");
    RoomStore rooms(ctx.db);
    std::optional<Room> room = rooms.Get(id);
    const auto refuse = [&](const std::string& why) {
        return Refusal::Message(MiscKind::ERROR, "item", "item " + std::to_string(itemIndex) + ": " + why);
    };
    if (!room || room->state != RoomState::Playing) throw refuse("no game is being played");
    const ItemPropertyDef* property = ctx.content.ItemProperty(itemIndex);
    // Also guards the next test, which reads the property.
    if (!item::IsInGame(itemIndex) || !property) throw refuse("not an in-game item");
    // The display opens an item by how far the player has come, not by the stage on the board:
    // an item open at the frontier is usable on every earlier stage too.
    if (property->useStage > ProgressStore(ctx.db).Get(id).stage) throw refuse("not open yet");
    // The board is five by five, with cells numbered 0 to 4 both ways.
    if (x < 0 || x > 4 || y < 0 || y > 4) throw refuse("the cell lies outside the board");
    if (!ItemStore(ctx.db).Take(id, itemIndex, 1)) throw refuse("none owned");
    CounterStore(ctx.db).Add(id, "USE_ITEM|" + std::to_string(itemIndex), 1);
    room->touched = true;
    rooms.Put(id, *room);
    Reply reply;
    reply.Add(STOC::ITEM_USE, Json{{"ItemIndex", itemIndex}, {"ItemX", x}, {"ItemY", y}});
    // After the use: the local count was lowered already, the server's count overwrites it.
    reply.Add(STOC::PLAYER_MY_ITEM, PlayerReplies::Items(ctx));
    return reply;
}

// Checks the request and the product, sends money products to GrantMoneyPack, and handles the rest
// by family. Each paid family tests its own conditions first, then pays, then grants, so a refusal
// at any test or at the payment leaves the goods ungranted and the room as it was.
Reply HandleItemPurchase(Context& ctx) {
    const Request& r = ctx.request;
    const std::int64_t id = ctx.Player().id;
    const std::string& productId = r.Text("ProductID");
    const int paramInt = r.Int("ParamInt");
    if (r.Int("Action") != 0 || r.Int("Store") != kStoreType)
        throw PlayerSetup::PurchaseRefusal(ctx, "unknown purchase action or store");
    const ProductDef* product = ctx.content.Product(productId);
    // An unknown product and one that is not on sale get the same answer.
    if (!product || !product->sold) throw PlayerSetup::PurchaseRefusal(ctx, "no such product: " + productId);

    // Has to branch off before the families, because Payment::Pay refuses the money types.
    if (product->paymentType == payment::kMoney || product->paymentType == payment::kMoneyOnce)
        return GrantMoneyPack(ctx, *product);
    const Family family = FamilyOf(productId);
    RoomStore rooms(ctx.db);
    std::optional<Room> room = rooms.Get(id);
    // False without a room, so the cases below that test it first may then read the room.
    const bool ended = room && room->state == RoomState::Ended;
    const auto refuse = [&](const std::string& why) {
        return PlayerSetup::PurchaseRefusal(ctx, productId + ": " + why);
    };

    switch (family) {
        case Family::Cloud:
        case Family::AdCloud: {
            StaminaStore staminas(ctx.db);
            StaminaState s = staminas.Get(id);
            if (family == Family::AdCloud) {
                // Fullness is tested before the claim, so a player with full or unlimited stamina
                // is refused without claiming an advertisement.
                if (Stamina::IsUnlimited(s, ctx.now) || Stamina::Current(s, ctx.now) >= s.cloudMax)
                    throw refuse("stamina is full");
                if (!AdLimits(ctx.db).TryClaim(id, AdSlot::Heart, "", ctx.now, ctx.Player().tzOffsetMin))
                    throw refuse("advertisement beyond its limits");
            }
            // The flag tells Payment that the advertisement claim was checked just above; for the
            // plain cloud product it is false and the price is debited.
            Payment::Pay(ctx, *product, family == Family::AdCloud);
            // A product with no count still gives one.
            Stamina::Gift(s, std::max(product->ItemCount(), 1), ctx.now);
            staminas.Put(id, s);
            Reply reply;
            reply.Add(STOC::ITEM_PURCHASE, Exchange(kPurchaseExchange, item::kCloud));
            return StatusAndRefresh(ctx, std::move(reply), item::kCloud);
        }
        case Family::CoinSale: {
            Payment::Pay(ctx, *product);
            WalletStore(ctx.db).Add(id, Currency::Coin, product->ItemCount());
            Reply reply;
            reply.Add(STOC::ITEM_PURCHASE, Exchange(kPurchaseExchange, item::kCoin));
            return StatusAndRefresh(ctx, std::move(reply), item::kCoin);
        }
        case Family::Item: {
            // The id is resolved before the payment, so a product that names no usable item is
            // refused without taking the price.
            const std::optional<int> itemIndex = ItemOfProduct(productId);
            if (!itemIndex) throw refuse("names no item");
            Payment::Pay(ctx, *product);
            ItemStore(ctx.db).Add(id, *itemIndex, std::max(product->ItemCount(), 1));
            Reply reply;
            // The item list precedes the refresh, so the bought item is already counted when the
            // refresh presses it.
            reply.Add(STOC::PLAYER_MY_ITEM, PlayerReplies::Items(ctx));
            // In the room this presses a bought in-game item at once.
            return StatusAndRefresh(ctx, std::move(reply), *itemIndex);
        }
        case Family::Turn:
        case Family::AdTurn: {
            if (!ended || (room->lastReason != reason::kTurn && room->lastReason != reason::kTime))
                throw refuse("the game did not end by turns or time");
            // The room's own flag is tested first: a second advertisement in the same room is
            // refused without trying another claim.
            if (family == Family::AdTurn &&
                (room->turnAdUsed ||
                 !AdLimits(ctx.db).TryClaim(id, AdSlot::Turn, "", ctx.now, ctx.Player().tzOffsetMin)))
                throw refuse("advertisement beyond its limits");
            Payment::Pay(ctx, *product, family == Family::AdTurn);
            const int extra = std::max(product->itemParam1, 1);
            // Reopens the ended game. The added turns raise the bound HandleGameResult puts on the
            // turns played, so a limit of 20 with 5 bought allows 25 plus the allowance. Dropping
            // the stored reply lets the next result be judged as a new one instead of being
            // answered as a repeat.
            room->state = RoomState::Playing;
            room->grantedExtra += extra;
            room->turnAdUsed = room->turnAdUsed || family == Family::AdTurn;
            room->lastResultReply.clear();
            rooms.Put(id, *room);
            return GameAction(ctx, item::kTurnAdd, kGameActionExtendTurn, extra, 0);
        }
        case Family::Revert: {
            // Every ending but turns, time and success can be reverted. No turns are added; the
            // room only counts the revert.
            if (!ended || room->lastReason == reason::kTurn || room->lastReason == reason::kTime ||
                room->lastReason == reason::kSuccess)
                throw refuse("the game did not end in a way a revert undoes");
            Payment::Pay(ctx, *product);
            room->state = RoomState::Playing;
            ++room->revertCount;
            room->lastResultReply.clear();
            rooms.Put(id, *room);
            return GameAction(ctx, item::kTurnRevert, kGameActionRevertTurn, 1, 0);
        }
        case Family::Continue: {
            // Both the stored reason and the client's must say success. The room is closed rather
            // than reopened, and nothing is paid.
            if (ended && room->lastReason == reason::kSuccess && paramInt == reason::kSuccess) {
                // Going on after a clear: free, back to the lobby and its next stage.
                room->state = RoomState::Closed;
                rooms.Put(id, *room);
                Reply reply;
                reply.Add(STOC::ROOM_CLOSE, Json::object());
                reply.Add(STOC::PLAYER_MY_STATUS, PlayerReplies::Status(ctx));
                return reply;
            }
            // The client must name the reason the server stored, so that a continue is not sold
            // for a different ending than the one on the screen.
            if (!ended || paramInt != room->lastReason || !IsContinuable(room->lastReason))
                throw refuse("the game did not end in a way a continue goes on from");
            Payment::Pay(ctx, *product);
            const int turns = std::max(product->itemParam1, 1);
            room->state = RoomState::Playing;
            room->grantedExtra += turns;
            room->lastResultReply.clear();
            rooms.Put(id, *room);
            return GameAction(ctx, item::kContinue, kGameActionContinue, turns, paramInt);
        }
        case Family::Other:
            // An empty answer means the product is no feature either, and control reaches the
            // refusal after the switch. The other cases all return or throw.
            if (std::optional<Reply> reply = FeaturePurchases::Buy(ctx, *product)) return std::move(*reply);
            break;
    }
    throw refuse("not sold by this server");
}

// Missing or unreadable fields become an empty id or slot 0, so the client gets its entry back
// even for a bad form.
Reply SafeFriendInvite(Context& ctx) {
    Reply reply;
    reply.Add(STOC::FRIEND_INVITE,
              Json{{"FriendID", ctx.request.TextOr("FriendID", "")},
                   {"FriendSlot", Request::ParseInteger(ctx.request.TextOr("FriendSlot", "0")).value_or(0)},
                   {"Success", false}});
    return reply;
}

}  // namespace server
