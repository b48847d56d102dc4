#pragma once
// Payment takes a product's price by its payment type, or refuses with the message that resets
// the screen that asked: NO_COIN, NO_DIAMOND, NO_RED_STAR (in the room a server error), with the
// balances first. An advertisement pays only for the ad claims, whose limits the caller checked;
// nothing free is sold, and money is never taken here.
// Use: Payment::Pay(ctx, *product); // throws Refusal when short

#include <cstdint>

#include "server/handlers/Context.h"

namespace server {

struct ProductDef;

class Payment {
  public:
    static void Pay(Context& ctx, const ProductDef& product, bool adClaimChecked = false);
    // The same with a price the server worked out itself (a finish-now price).
    static void PayPrice(Context& ctx, const ProductDef& product, std::int64_t price,
                         bool adClaimChecked = false);
};

}  // namespace server
