/*
 * Maps each draw offer to its shop product and to the dialog that refuses it, with no state of its
 * own.
 */
#include "screens/cards/making/CardPickRule.h"

#include "data/shop/Shop.h"

namespace game::CardPickRule {

std::string_view ProductOf(endOffer enOffer) {
    switch (enOffer) {
        case endOffer::NORMAL_BUY_UNIT:
            return Shop::PRODUCT_ID_CARD_PICK_NORMAL;
        case endOffer::NORMAL_BUY_PACKAGE:
            return Shop::PRODUCT_ID_CARD_PICK_NORMAL_PACKAGE;
        case endOffer::PRIMIUM_BUY_UNIT:
            return Shop::PRODUCT_ID_CARD_PICK_PREMIUM;
        case endOffer::PRIMIUM_BUY_PACKAGE:
            return Shop::PRODUCT_ID_CARD_PICK_PREMIUM_PACKAGE;
        default:
            // NONE and MAX_COUNT are no offers and give an empty id.
            return {};
    }
}

bool IsPackage(endOffer enOffer) {
    return enOffer == endOffer::NORMAL_BUY_PACKAGE || enOffer == endOffer::PRIMIUM_BUY_PACKAGE;
}

endConfirmType RefusalOf(endOffer enOffer) {
    // Whatever is not a package gets the single-draw text, NONE included.
    return IsPackage(enOffer) ? endConfirmType::BUY_CARD_PACKAGE_MAX_COUNT
                              : endConfirmType::BUY_CARD_MAX_COUNT;
}

}  // namespace game::CardPickRule
