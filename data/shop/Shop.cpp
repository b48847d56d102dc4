/*
 * Holds the product catalogue and turns purchases into server commands. ParseProductList empties
 * the map and refills it through AddProductInfo, and the lookups then go through Find, which stays
 * silent, while its callers log an unknown id where that matters. The name and description come
 * from Item, not from the catalogue entry. Both purchase methods fill a command record and end in
 * SendPurchase, which passes it to the hook in DataHooks; that hook must be set first, or the
 * request fails locally.
 */
#include "data/shop/Shop.h"

#include <limits>

#include "core/platform/API.h"
#include "core/platform/Debug.h"
#include "core/text/DepotLocalization.h"
#include "core/text/TextFormat.h"
#include "data/json/JsonRecord.h"
#include "data/json/TableKeys.h"
#include "data/text/Item.h"
#include "data/text/TextSplit.h"
#include "engine/objects/GameObject.h"
#include "proto/SandboxReceipt.h"

namespace game {
namespace {

void LogUnknown(std::string_view id) {
    Debug::LogWarning(TextFormat::Format("[경고] 존재하지 않는 상품 코드. (Code : {0})", {id}));
}

std::string LanguageText(std::string_view key) {
    // A missing language key gives empty text, not an error.
    return DepotLocalization::GetLanguageString(key).value_or(std::string());
}

// Counts from texts multiply; a silly pair must not wrap into a small or negative total.
std::int64_t SaturatingProduct(std::int64_t a, std::int64_t b) {
    std::int64_t out = 0;
    // On overflow the builtin leaves a wrapped value in out, so the limit is chosen from the
    // signs: unlike signs give the minimum, like signs the maximum.
    if (__builtin_mul_overflow(a, b, &out))
        return (a < 0) != (b < 0) ? std::numeric_limits<std::int64_t>::min()
                                  : std::numeric_limits<std::int64_t>::max();
    return out;
}

std::string NameWithCount(const srdProductElement& product, bool withCount, std::int64_t count) {
    const Item* items = Item::Instance();
    std::string name = items ? items->GetName(product.ProductID) : std::string();
    // The asked count is multiplied by the units in one product: 2 of a product with ItemCount 5
    // make 10. A total of 1 or less shows the bare name.
    const std::int64_t total = SaturatingProduct(count, product.ItemCount);
    if (!withCount || total <= 1) return name;
    return TextFormat::Format(LanguageText("TEXT_SHOP_PRODUCT_NAME_AND_COUNT"),
                              {std::move(name), static_cast<long long>(total)});
}

}  // namespace

void Shop::Awake() {
    Owner()->DontDestroyOnLoad();
}

// ---- the catalogue ----

void Shop::ParseProductList(const JsonNode& jsData) {
    // Emptied first because AddProductInfo refuses an id that is already listed; without this a
    // second catalogue could not replace old records.
    InitProductList();
    for (const JsonNode::Member& member : jsData.Members()) {
        // Keys that belong to the table itself are not products.
        if (IsTableKey(member.Key)) continue;
        AddProductInfo(member.Key, member.Value);
    }
}

bool Shop::AddProductInfo(const std::string& stProductID, const JsonNode& jsEntry) {
    if (ProductList.contains(stProductID)) {
        Debug::LogWarning(
            TextFormat::Format("[경고] 이미 존재하는 상품 코드. (ProductID : {0})", {stProductID}));
        return false;
    }
    JsonRecord row(jsEntry);
    srdProductElement product;
    product.ProductID = stProductID;
    product.Name = row.String("Name");
    product.Popup = row.String("Popup");
    // One shared language text for all products; the entry has no say in it.
    product.ShopDesc = LanguageText("Text_Item_Desc_Item");
    product.ItemParam1 = row.Int("ItemParam1");
    product.ItemParam2 = row.Int("ItemParam2");
    product.ItemParam3 = row.Int("ItemParam3");
    product.PaymentType = static_cast<endPaymentType>(row.Int("PaymentType"));
    product.PaymentPrice = static_cast<float>(row.Double("PaymentPrice"));
    product.PaymentParam = row.String("PaymentParam");
    product.DescCount = row.Int("DescCount");
    product.DescPercent = row.Int("DescPercent");
    const std::string itemList = row.String("ItemList");

    // "id:count|id:count...": only the first entry's count is kept.
    std::string failure = row.Failure();
    if (failure.empty()) {
        // "a:5|b:2" is cut to "a:5" and then to "a" and "5", so ItemCount becomes 5. An empty list
        // or an entry without ":" gives fewer than two pieces and the product is left out.
        const std::vector<std::string> first = SplitText(SplitText(itemList, '|').front(), ':');
        if (first.size() < 2)
            failure = "ItemList \"" + itemList + "\" gives no count";
        else
            product.ItemCount = API::StrToInt(first[1]);
    }
    if (!failure.empty()) {
        Debug::LogWarning(TextFormat::Format(
            "[경고] 상품 정보를 읽을 수 없어 목록에서 뺌 (ProductID : {0}, {1})", {stProductID, failure}));
        return false;
    }
    ProductList.emplace(stProductID, std::move(product));
    return true;
}

bool Shop::HasProduct(std::string_view stProductID) const {
    return Find(stProductID) != nullptr;
}

const srdProductElement* Shop::Find(std::string_view stProductID) const {
    // The map's std::less<> comparator lets a string_view be looked up without building a string.
    const auto found = ProductList.find(stProductID);
    return found == ProductList.end() ? nullptr : &found->second;
}

// ---- lookups ----

std::optional<srdProductElement> Shop::GetProductInfo(std::string_view stProductID) const {
    const srdProductElement* product = Find(stProductID);
    if (product == nullptr) {
        LogUnknown(stProductID);
        return std::nullopt;
    }
    // The price flag is set on the copy, so the catalogue's own record stays unchanged.
    srdProductElement copy = *product;
    GetSyncPrice(copy);
    return copy;
}

bool Shop::TryGetProductInfo(std::string_view stProductID, srdProductElement& osrProduct) const {
    // Cleared before any check, so a caller that reuses a record never sees the previous product
    // after a false.
    osrProduct = srdProductElement{};
    if (ProductList.empty()) return false;
    const std::optional<srdProductElement> product = GetProductInfo(stProductID);
    if (!product) return false;
    osrProduct = *product;
    return true;
}

float Shop::GetProductPrice(std::string_view stProductID) const {
    // An empty catalogue answers 0 without a log. As a free product can cost 0 too, HasProduct is
    // the way to tell them apart.
    if (ProductList.empty()) return 0.0f;
    const srdProductElement* product = Find(stProductID);
    if (product == nullptr) {
        LogUnknown(stProductID);
        return 0.0f;
    }
    return product->PaymentPrice;
}

std::string Shop::GetProductDesc(std::string_view stProductID) const {
    const Item* items = Item::Instance();
    // Asks Item directly, so the id need not be in the catalogue.
    return items ? items->GetDesc(stProductID) : std::string();
}

std::string Shop::GetProductName(const srdProductElement& srProduct, bool blWithCount, int itCount) const {
    return NameWithCount(srProduct, blWithCount, itCount);
}

std::string Shop::GetProductName(std::string_view stProductID, bool blWithCount, int itCount) const {
    const std::vector<std::string> pieces = SplitText(stProductID, ':');
    std::int64_t count = itCount;
    if (pieces.size() > 1) {
        const int times = API::StrToInt(pieces[1]);
        // "x:3" with itCount 2 gives 6, which NameWithCount multiplies by ItemCount again. A count
        // that is zero or negative is ignored and itCount stands alone.
        if (times > 0) count = SaturatingProduct(count, times);
    }
    // Only the part before ":" is the catalogue id.
    const srdProductElement* product = Find(pieces.front());
    if (product == nullptr) {
        LogUnknown(pieces.front());
        return {};
    }
    return NameWithCount(*product, blWithCount, count);
}

// ---- purchase ----

bool Shop::PurchaseProduct(end_COMMAND_CTOS_ITEM_PURCHASE enAction, std::string_view stProductID,
                           int itParamInt, std::string_view stParamStr, const engine::GameObject* goCaller,
                           DataHooks::FailureCallBack cbFailure) {
    srd_COMMAND_CTOS_ITEM_PURCHASE record;
    record.Store = Main::GetStoreType();
    record.Action = enAction;
    record.ProductID = std::string(stProductID);
    record.PurchaseTime = API::GetStaticTime();
    record.ParamInt = itParamInt;
    record.ParamStr = std::string(stParamStr);
    return SendPurchase(record, goCaller, std::move(cbFailure));
}

bool Shop::PurchaseProductWithReceipt(std::string_view stProductID, std::string_view stOrderID,
                                      const engine::GameObject* goCaller) {
    srd_COMMAND_CTOS_ITEM_PURCHASE record;
    record.Store = Main::GetStoreType();
    record.ProductID = std::string(stProductID);
    record.OrderID = std::string(stOrderID);
    // The payload repeats the product id, and the key is made from the order id and that same
    // product id, so the three have to stay in step.
    record.Payload = record.ProductID;
    record.SecurityKey = proto::SandboxReceipt::KeyOf(stOrderID, stProductID);
    record.PurchaseTime = API::GetStaticTime();
    // No failure callback is passed: a command that cannot be sent shows up only in the log.
    return SendPurchase(record, goCaller, nullptr);
}

bool Shop::SendPurchase(const srd_COMMAND_CTOS_ITEM_PURCHASE& record, const engine::GameObject* goCaller,
                        DataHooks::FailureCallBack cbFailure) {
    // A view into the record, valid only while the caller's record lives; both callers keep theirs
    // until this returns.
    const std::string_view stProductID = record.ProductID;
    const auto& send = DataHooks::Main().Func_COMMAND_CTOS_ITEM_PURCHASE;
    if (!send) {
        Debug::LogError(
            TextFormat::Format("[오류] 상품 구입 명령을 보낼 곳이 없음 (ProductID : {0})", {stProductID}));
        // The caller waits for an answer that will never come: it hears of the failure instead.
        Shop* shop = Instance();
        // The purchase methods are static and can run without a Shop object; the callback's
        // routine needs one to run on, so without it only the error is logged.
        if (cbFailure && shop != nullptr) shop->StartRoutine(cbFailure(std::any()), "PurchaseFailed");
        return false;
    }
    send(record, std::move(cbFailure));
    Debug::Log(
        TextFormat::Format("[안내] 상품 구입 요청 (ProductID : {0}, Object : {1})",
                           {stProductID, goCaller != nullptr ? goCaller->Name() : std::string("null")}));
    // False here does not mean failure: the request has left, but nothing is bought until the
    // reply arrives.
    return false;
}

}  // namespace game
