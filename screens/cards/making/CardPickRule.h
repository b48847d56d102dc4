#pragma once
// CardPickRule is what the card making popup and the reveal's draw-again buttons share: the four
// draw offers with their products, and the depot-capacity rule that refuses a draw before it is
// bought. Plain functions over the player's counts.
// Use: if (!CardPickRule::Allows(mine.CardCount(), mine.CardDepotMax(), product.ItemParam1)) ...

#include <cstdint>
#include <string_view>

#include "core/text/ConfirmEnums.h"
#include "core/values/EnumMembers.h"

namespace game {

// The draw offers, as the making popup's buttons name them (MenuCardGacha.endButtonType).
#define GAME_CARD_PICK_OFFER_LIST(X) \
    X(NONE, -1)                      \
    X(NORMAL_BUY_UNIT, 0)            \
    X(NORMAL_BUY_PACKAGE, 1) X(PRIMIUM_BUY_UNIT, 2) X(PRIMIUM_BUY_PACKAGE, 3) X(MAX_COUNT, 4)
GAME_DECLARE_ENUM(endCardPickOffer, GAME_CARD_PICK_OFFER_LIST)

}  // namespace game

namespace game::CardPickRule {

using endOffer = endCardPickOffer;

[[nodiscard]] std::string_view ProductOf(endOffer enOffer);
[[nodiscard]] bool IsPackage(endOffer enOffer);

// A draw of `itGives` cards fits a depot of `itCapacity` holding `itOwned`: there is room for one
// more and for all of them.
[[nodiscard]] constexpr bool Allows(int itOwned, int itCapacity, int itGives) {
    return itOwned < itCapacity && itOwned + itGives <= itCapacity;
}

// The refusal dialog of an offer that does not fit: BUY_CARD_MAX_COUNT for a single draw,
// BUY_CARD_PACKAGE_MAX_COUNT (with the card count) for a package.
[[nodiscard]] endConfirmType RefusalOf(endOffer enOffer);

}  // namespace game::CardPickRule
