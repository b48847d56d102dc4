#include "server/replies/ListReplies.h"

#include <cstdio>

#include "server/content/ContentPack.h"

namespace server {

namespace {

Json CacheHeader(std::int64_t version, bool useLocal) {
    Json table = Json::object();
    table["UseDatabaseCache"] = false;
    table["UseLocalCache"] = useLocal;
    table["Version"] = version;
    return table;
}

std::string MemberName(char prefix, int index) {
    char name[16];
    std::snprintf(name, sizeof name, "%c%02d", prefix, index);
    return name;
}

}  // namespace

ListReplies::ListReplies(const ContentPack& pack) : version_(pack.Version()) {
    worlds_ = CacheHeader(version_, false);
    for (const WorldDef& w : pack.Worlds()) {
        Json world = Json::object();
        world["Index"] = w.index;
        world["Active"] = true;
        world["OpenCondition"] = w.openCondition;
        world["OpenParam"] = w.openParam;
        world["ImageIndex"] = w.imageIndex;
        world["ImageFlip"] = w.imageFlip;
        world["ImageCloud"] = w.imageCloud;
        world["ImageRoom"] = w.imageRoom;
        world["ImageRoomOffset"] = w.imageRoomOffset;
        world["ImageRoomAlpha"] = w.imageRoomAlpha;
        world["PassStar"] = w.passStar;
        worlds_[MemberName('w', w.index)] = std::move(world);
    }

    stages_ = CacheHeader(version_, false);
    for (const auto& [index, s] : pack.Stages()) {
        Json stage = Json::object();
        stage["i"] = s.index;
        stage["w"] = s.world;
        stage["c"] = s.boss ? 1 : 0;
        stage["tn"] = s.clearType == 0 ? s.limit : 0;
        stage["ti"] = s.clearType == 1 ? s.limit : 0;
        stage["p"] = s.position;
        const auto main = s.MainGoals();
        for (std::size_t k = 0; k < 3; ++k)
            stage["hm" + std::to_string(k + 1)] = k < main.size() ? main[k]->RawData() : std::string();
        stage["t"] = s.clearType;
        stages_["s" + std::to_string(s.index)] = std::move(stage);
    }

    products_ = CacheHeader(version_, false);
    for (const ProductDef& p : pack.ProductList()) {
        Json product = Json::object();
        product["Name"] = p.name;
        product["Popup"] = p.popup;
        product["ItemParam1"] = p.itemParam1;
        product["ItemParam2"] = p.itemParam2;
        product["ItemParam3"] = p.itemParam3;
        product["PaymentType"] = p.paymentType;
        product["PaymentPrice"] = p.paymentPrice;
        product["PaymentParam"] = p.paymentParam;
        product["DescCount"] = p.descCount;
        product["DescPercent"] = p.descPercent;
        product["ItemList"] = p.itemList;
        products_[p.id] = std::move(product);
    }

    properties_ = Json::object();
    properties_["ti"] = pack.ItemProperties().size();
    int n = 0;
    for (const ItemPropertyDef& p : pack.ItemProperties())
        properties_[std::to_string(n++)] = Json{{"i", p.item}, {"p", p.param}, {"s", p.useStage}};
}

Json ListReplies::Table(STOC table, std::int64_t clientVersion, bool trustClientCache) const {
    if (table == STOC::ITEM_PROPERTY_LIST) return properties_;
    if (trustClientCache && clientVersion == version_) return CacheHeader(version_, true);
    switch (table) {
        case STOC::ROOM_WORLD_LIST:
            return worlds_;
        case STOC::ROOM_STAGE_LIST:
            return stages_;
        case STOC::ITEM_PRODUCT_LIST:
            return products_;
        default:
            return Json::object();
    }
}

}  // namespace server
