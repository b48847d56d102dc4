/*
 * Clears a product record in place, leaving no id, the free payment type and an unsynced price.
 */
#include "data/shop/srdProductElement.h"

namespace game {

void srdProductElement::Reset() {
    ProductID.clear();
    Name.clear();
    ShopDesc.clear();
    ItemCount = 0;
    ItemParam1 = 0;
    ItemParam2 = 0;
    PaymentType = endPaymentType::PAYMENT_TYPE_FREE;
    PaymentPrice = 0.0f;
    PriceSync = false;
}

}  // namespace game
