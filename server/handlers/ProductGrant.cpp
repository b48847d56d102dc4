/*
 * Turns a reward text into changes to the player's wallet, stamina and items. A reward names a
 * product and perhaps a multiplier; the product's item list is then split into index and count
 * pairs, and each pair goes to the store its index belongs to. The result's flags tell the caller
 * which kinds changed, and so which lists to send.
 */
#include "server/handlers/ProductGrant.h"

#include "server/content/ContentPack.h"
#include "server/db/ItemStore.h"
#include "server/db/StaminaStore.h"
#include "server/db/WalletStore.h"
#include "server/rules/Stamina.h"
#include "server/util/Logger.h"
#include "server/util/Text.h"
#include "server/wire/WireNames.h"

namespace server {

GrantResult ProductGrant::Grant(Context& ctx, const std::string& reward) {
    const std::size_t colon = reward.find(':');
    // Without a colon the whole text is the product id, because substr with npos takes everything.
    const ProductDef* product = ctx.content.Product(reward.substr(0, colon));
    int times = 1;
    if (colon != std::string::npos) {
        const auto count = Request::ParseInteger(reward.substr(colon + 1));
        // Multipliers from 1 to 999 are used as given; anything else, such as 1000 or a word,
        // counts as 1.
        times = count && *count > 0 && *count < 1000 ? static_cast<int>(*count) : 1;
    }
    if (!product) {
        ctx.log.Error(ctx.request.Id() + " reward \"" + reward + "\" names no product; nothing granted");
        return {};
    }
    return Grant(ctx, *product, times);
}

GrantResult ProductGrant::Grant(Context& ctx, const ProductDef& product, int times) {
    return GrantItems(ctx, product.itemList, times, "product \"" + product.id + "\"");
}

GrantResult ProductGrant::GrantItems(Context& ctx, std::string_view itemList, int times,
                                     std::string_view what) {
    GrantResult result;
    const std::int64_t id = ctx.Player().id;
    for (const std::string_view part : Text::Split(itemList, '|')) {
        const std::string entry(part);
        const std::size_t colon = entry.find(':');
        const auto index = Request::ParseInteger(entry.substr(0, colon));
        const auto count =
            colon == std::string::npos ? std::nullopt : Request::ParseInteger(entry.substr(colon + 1));
        // A bad entry is logged and skipped, and the rest of the list is still granted.
        if (!index || !count || *count <= 0) {
            ctx.log.Error(ctx.request.Id() + " " + std::string(what) + " entry \"" + entry +
                          "\" grants nothing");
            continue;
        }
        // An entry "200:2" granted three times adds 6 of item 200.
        const std::int64_t amount = *count * times;
        if (*index == item::kCoin || *index == item::kDiamond) {
            WalletStore(ctx.db).Add(id, *index == item::kCoin ? Currency::Coin : Currency::Diamond, amount);
            result.currency = true;
        } else if (*index == item::kCloud) {
            StaminaStore staminas(ctx.db);
            StaminaState s = staminas.Get(id);
            Stamina::Gift(s, static_cast<int>(amount), ctx.now);
            staminas.Put(id, s);
            result.stamina = true;
        } else if (item::IsBooster(static_cast<int>(*index)) || item::IsInGame(static_cast<int>(*index))) {
            ItemStore(ctx.db).Add(id, static_cast<int>(*index), static_cast<int>(amount));
            result.items = true;
        } else {
            ctx.log.Error(ctx.request.Id() + " " + std::string(what) + " names item " +
                          std::to_string(*index) + ", which this server cannot grant");
            continue;
        }
        // Reached only by entries that were granted, since both failures continue the loop.
        result.granted = true;
    }
    return result;
}

}  // namespace server
