#pragma once
// ProductGrant hands a player what a catalogue product holds: its "ItemList" entries
// ("index:count", by item index: 100 diamonds, 110 coins, 120 stamina, 200-360 items), each
// times the count a reward names ("item.200.1:2" grants the product twice).
// Use: GrantResult g = ProductGrant::Grant(ctx, "item.200.1:2");

#include <string>
#include <string_view>

#include "server/handlers/Context.h"

namespace server {

struct ProductDef;

struct GrantResult {
    bool granted = false;  // the product exists and held something to grant
    bool items = false;    // items changed, so the item list must be sent
    bool stamina = false;
    bool currency = false;
};

class ProductGrant {
  public:
    // `reward` is a product id with an optional ":count".
    static GrantResult Grant(Context& ctx, const std::string& reward);
    static GrantResult Grant(Context& ctx, const ProductDef& product, int times);
    // "index:count|..." granted `times` over; `what` names the source in the logs.
    static GrantResult GrantItems(Context& ctx, std::string_view itemList, int times, std::string_view what);
};

}  // namespace server
