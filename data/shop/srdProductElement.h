#pragma once
// srdProductElement is one product of the server's catalogue: what it is called, what it gives
// (the count of its first item), how it is paid and at what price. `endPaymentType` says how.
// A plain value; the catalogue keeps one per product id and hands out copies marked as priced
// by the catalogue (PriceSync).
// Use: srdProductElement product; if (shop->TryGetProductInfo("cloud.1", product)) ... product.PaymentPrice

#include <string>

#include "core/values/EnumMembers.h"

namespace game {

#define GAME_PAYMENT_TYPE_LIST(X) \
    X(PAYMENT_TYPE_FREE, 0)       \
    X(PAYMENT_TYPE_MONEY, 1)      \
    X(PAYMENT_TYPE_MONEY_ONCE, 2) \
    X(PAYMENT_TYPE_COIN, 3) X(PAYMENT_TYPE_AD, 4) X(PAYMENT_TYPE_RED_STAR, 5) X(PAYMENT_TYPE_DIAMOND, 10)
GAME_DECLARE_ENUM(endPaymentType, GAME_PAYMENT_TYPE_LIST)

struct srdProductElement {
    std::string ProductID;
    std::string Name;
    std::string Popup;
    std::string ShopDesc;  // the language's item description line when the catalogue arrived
    int DescCount = 0;
    int DescPercent = 0;
    int ItemCount = 0;  // the count of the first item the product gives
    int ItemParam1 = 0;
    int ItemParam2 = 0;
    int ItemParam3 = 0;
    endPaymentType PaymentType = endPaymentType::PAYMENT_TYPE_FREE;
    float PaymentPrice = 0.0f;
    std::string PaymentParam;
    // True on a copy handed out by the catalogue: its price is the catalogue's.
    bool PriceSync = false;

    // Clears the fields the shop screen fills per product; the others are kept.
    void Reset();
};

}  // namespace game
