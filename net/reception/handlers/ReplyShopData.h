#pragma once
// What the reply handlers hand to the product catalogue. PENDING: the catalogue is not on main yet.

#include "engine/json/Json.h"
#include "net/reception/ReceptionTableCache.h"

namespace game {

struct ReplyShopData {
    static void ApplyProductList(const engine::OrderedJson& jsEntry) {
        (void)ReceptionTableCache::Apply(endSTOCCommand::ITEM_PRODUCT_LIST, jsEntry, {});
    }
};

}  // namespace game
