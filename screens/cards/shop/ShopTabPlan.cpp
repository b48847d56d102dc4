/*
 * Works out the contents of a shop tab in two steps. Shape picks the slot size, footer and
 * candidate numbers from the tab and the purchase history, then Plan turns each number into a
 * product code and keeps those the catalogue has and, for advertisement products, those
 * IsOfferedAd accepts. No state is kept between calls, so the same arguments and catalogue give
 * the same plan.
 */
#include "screens/cards/shop/ShopTabPlan.h"

#include <algorithm>

#include "core/ads/AdsTypes.h"
#include "core/platform/Debug.h"

namespace game {
namespace {

// Both ends are included and the direction follows their order: Count(6, 2) gives 6, 5, 4, 3, 2,
// and equal ends give one number.
std::vector<int> Count(int from, int to) {
    std::vector<int> numbers;
    const int step = from <= to ? 1 : -1;
    for (int n = from;; n += step) {
        numbers.push_back(n);
        if (n == to) break;
    }
    return numbers;
}

// Removes "_1" wherever it stands, not just at the end; "REWARDED_HEART_1" becomes
// "REWARDED_HEART".
std::string WithoutSuffix(std::string text) {
    for (std::size_t at = text.find("_1"); at != std::string::npos; at = text.find("_1")) text.erase(at, 2);
    return text;
}

}  // namespace

ShopTabPlan::srdTabShape ShopTabPlan::Shape(endShopTab enTab, bool blIsPurchased, int itPurchaseFlag) {
    srdTabShape shape;
    switch (enTab) {
        case endShopTab::TAB_DIAMOND:
            shape.Height = SLOT_HEIGHT_FOR_PACKAGE;
            shape.Margin = SLOT_MARGIN_FOR_PACKAGE;
            // A returning buyer sees the big packs first, and no starter pack once it is used.
            shape.Numbers = !blIsPurchased ? Count(1, 6) : (itPurchaseFlag & 1) ? Count(6, 2) : Count(6, 1);
            shape.Footer = endFooter::SALE_NOTICE;
            break;
        case endShopTab::TAB_COIN:
            shape.Numbers = blIsPurchased ? Count(6, 1) : Count(1, 6);
            shape.Footer = endFooter::SALE_NOTICE;
            break;
        case endShopTab::TAB_ITEM:
            shape.Numbers = Count(1, 5);
            shape.Footer = endFooter::HIDDEN;
            break;
        case endShopTab::TAB_CLOUD:
            // The free heart of an advertisement is pack 0; the paid packs follow.
            shape.Height = SLOT_HEIGHT_FOR_CLOUD;
            shape.Numbers = Count(0, 2);
            shape.Scroll = false;
            shape.Footer = endFooter::ARROW_ONLY;
            break;
        default:
            shape.Numbers = Count(1, MAX_SLOT_COUNT);
            break;
    }
    // Counts the candidates before the catalogue is consulted; the Slots of a plan can be fewer.
    shape.Shown = static_cast<int>(shape.Numbers.size());
    return shape;
}

bool ShopTabPlan::IsOfferedAd(const srdProductElement& srProduct, bool blHeartAdAvailable) {
    const std::string kind = WithoutSuffix(srProduct.PaymentParam);
    const std::optional<endAds> ad = ParseMember<endAds>(kind);
    if (!ad) {
        Debug::LogWarning("[경고] 광고 상품의 광고 종류를 알 수 없음 (ProductID : " + srProduct.ProductID +
                          ", PaymentParam : " + srProduct.PaymentParam + ")");
        return false;
    }
    // A known advertisement of another kind is left out without a warning.
    return *ad == endAds::REWARDED_HEART && blHeartAdAvailable;
}

ShopTabPlan::srdPlan ShopTabPlan::Plan(endShopTab enTab, std::string_view stPrefix, bool blIsPurchased,
                                       int itPurchaseFlag, const Shop& clShop, bool blHeartAdAvailable) {
    srdPlan plan;
    plan.Shape = Shape(enTab, blIsPurchased, itPurchaseFlag);
    int used = 0;
    for (int number : plan.Shape.Numbers) {
        srdSlot slot;
        slot.Code = std::string(stPrefix) + std::to_string(number);
        // Tested first because the lookup result below is dereferenced unchecked.
        if (!clShop.HasProduct(slot.Code)) {
            Debug::LogWarning("[경고] 상점 탭의 상품이 목록에 없어 빠짐 (Code : " + slot.Code + ")");
            continue;
        }
        slot.Product = *clShop.GetProductInfo(slot.Code);
        if (slot.Product.PaymentType == endPaymentType::PAYMENT_TYPE_AD &&
            !IsOfferedAd(slot.Product, blHeartAdAvailable))
            continue;
        // Reached only by products that stay, so a skipped one takes up no height.
        used += plan.Shape.Height + 2 * plan.Shape.Margin;
        plan.Slots.push_back(std::move(slot));
    }
    if (enTab == endShopTab::TAB_CLOUD) {
        plan.CloudInfoSlot = static_cast<int>(plan.Slots.size());
        // The capacity slot fills what the packs leave. Each pack takes 135 + 2 * 10 = 155, so
        // three leave 739 + 20 - 465 = 294, and two leave 449.
        plan.CloudInfoHeight = ITEM_TAB_BG_HEIGHT + 2 * SLOT_MARGIN - used;
    }
    return plan;
}

std::string ShopTabPlan::CloudUpgradeProduct(int itCloudMax) {
    if (itCloudMax >= MAX_UPGRADE_CLOUD_COUNT) return {};
    // Capacity 5 gives number 1 and capacity 9 gives 5; below 5 the max keeps it at 1.
    return std::string(Shop::PRODUCT_ID_CLOUD_UPGRADE) +
           std::to_string(std::max(0, itCloudMax - DEFAULT_CLOUD_COUNT) + 1);
}

}  // namespace game
