#pragma once
// FeaturePurchases sells what the lobby's feature screens buy: heart capacity, a world opened
// for coins, the red-star chest and its advertisement bonus, card draws, card slots and store,
// card upgrades, bonus abilities and evolutions, magic-ball picks and finishes, and the reset of
// a stage's leaderboard row. The caller has checked the product exists, is sold and is no money
// product. Refusals roll the purchase back whole.
// Use: if (auto reply = FeaturePurchases::Buy(ctx, *product)) return *reply;

#include <optional>

#include "server/handlers/Context.h"

namespace server {

struct ProductDef;

class FeaturePurchases {
  public:
    // Nothing when the product is of no family sold here.
    [[nodiscard]] static std::optional<Reply> Buy(Context& ctx, const ProductDef& product);
};

}  // namespace server
