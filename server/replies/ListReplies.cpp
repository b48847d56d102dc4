/*
 * Turns a content pack into JSON tables once, in the constructor; afterwards the const methods
 * only hand them out. Table chooses between a whole table and a short header telling the client to
 * keep its cached one. Snapshot and ExportSnapshot both fetch their tables through Table with
 * version 0 and no trust in the cache, so they get full tables. Nothing is rebuilt later, so a
 * different pack needs a new object.
 */
#include "server/replies/ListReplies.h"

#include <cstdio>
#include <fstream>
#include <utility>

#include "proto/Base64.h"
#include "server/content/ContentPack.h"
#include "server/wire/ReplyEncoder.h"

namespace server {

namespace {

// The same three keys open a full table and make up the entire answer when the client may use its
// cache; useLocal is false in the first case and true in the second. Version is the number Table
// compares with the client's.
Json CacheHeader(std::int64_t version, bool useLocal) {
    Json table = Json::object();
    table["UseDatabaseCache"] = false;
    table["UseLocalCache"] = useLocal;
    table["Version"] = version;
    return table;
}

// Pads to at least two digits: ('w', 3) gives "w03" and ('w', 120) gives "w120". The 16 bytes hold
// the prefix, the longest 32-bit int with its sign and the closing zero.
std::string MemberName(char prefix, int index) {
    char name[16];
    std::snprintf(name, sizeof name, "%c%02d", prefix, index);
    return name;
}

}  // namespace

// version_ is set in the initializer list because every CacheHeader call below reads it. The pack
// is read only here and no reference to it is kept.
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
        // Rows lie in the same object as the header keys. The name comes from the world's own
        // index, not its place in the list, so indexes must be unique or the later world replaces
        // the earlier.
        worlds_[MemberName('w', w.index)] = std::move(world);
    }

    stages_ = CacheHeader(version_, false);
    for (const auto& [index, s] : pack.Stages()) {
        Json stage = Json::object();
        stage["i"] = s.index;
        stage["w"] = s.world;
        stage["c"] = s.boss ? 1 : 0;
        // The limit goes into one of the two keys by clear type: a limit of 25 gives tn 25 and ti
        // 0 for type 0, tn 0 and ti 25 for type 1. Any other type leaves both at 0.
        stage["tn"] = s.clearType == 0 ? s.limit : 0;
        stage["ti"] = s.clearType == 1 ? s.limit : 0;
        stage["p"] = s.position;
        const auto main = s.MainGoals();
        // All three keys are written for every stage. With two main goals, hm3 is an empty text; a
        // fourth main goal would not be listed.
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

    // This table has no cache header, only the count in "ti" and entries named "0", "1" and so on,
    // so Table has no version to offer for it.
    properties_ = Json::object();
    properties_["ti"] = pack.ItemProperties().size();
    int n = 0;
    for (const ItemPropertyDef& p : pack.ItemProperties())
        properties_[std::to_string(n++)] = Json{{"i", p.item}, {"p", p.param}, {"s", p.useStage}};

    // The card tables: [grade - 1][level - 1] grids, complete, since a missing place reads 0.
    const CardContent& c = pack.Cards();
    cards_ = CacheHeader(version_, false);
    const auto grid = [](const auto& table) {
        Json rows = Json::array();
        for (const auto& row : table) rows.push_back(Json(row));
        return rows;
    };
    cards_["RegenTurn"] = grid(c.regenTurn);
    cards_["SellMana"] = grid(c.sellMana);
    cards_["UpgradeMana"] = grid(c.upgradeMana);
    cards_["EvolutionPercent"] = Json(c.evolutionPercent);
    Json icons = Json::object();
    for (const auto& [key, icon] : c.icons)
        icons[key] = Json{{"Icon_Monster", icon.first}, {"Icon_Skill", icon.second}};
    cards_["Icon"] = std::move(icons);

    achievements_ = CacheHeader(version_, false);
    achievements_["TodayAchievement"] = Json(pack.TodayAchievements());
    // The counter is reused from the item properties, so it must go back to 0. Here it is raised
    // before use, making the first name "a01", where the properties start at "0". The number is
    // the place in the pack's list, not an id.
    n = 0;
    for (const AchievementDef& a : pack.Achievements()) {
        Json def = Json::object();
        def["Type"] = a.type;
        def["Target"] = a.target;
        def["Order"] = a.order;
        def["MaxStar"] = a.MaxStar();
        def["ConditionStage"] = a.conditionStage;
        def["ConditionAchievement"] = a.condition;
        def["Instance"] = a.instance;
        def["Point"] = Json(a.points);
        def["Reward"] = Json(a.rewards);
        achievements_[MemberName('a', ++n)] = std::move(def);
    }
}

// Returns a copy, so a caller may change it without touching the stored table. The two tables that
// ignore the client's version must be answered before the version test, or a matching version
// would get a bare header in their place.
Json ListReplies::Table(STOC table, std::int64_t clientVersion, bool trustClientCache) const {
    if (table == STOC::ITEM_PROPERTY_LIST) return properties_;
    // The client keeps no version of the card tables to send, so they always go whole.
    if (table == STOC::CARD_DEFINITION) return cards_;
    // With version_ 7, a trusted client at 7 gets the header alone, with UseLocalCache true; one
    // at 6, or any client when caches are not trusted, goes on to the full table.
    if (trustClientCache && clientVersion == version_) return CacheHeader(version_, true);
    switch (table) {
        case STOC::ROOM_WORLD_LIST:
            return worlds_;
        case STOC::ROOM_STAGE_LIST:
            return stages_;
        case STOC::ITEM_PRODUCT_LIST:
            return products_;
        case STOC::ACHIEVEMENT_LIST:
            return achievements_;
        default:
            return Json::object();
    }
}

namespace {

// The snapshot's tables and the file names the app reads them from.
constexpr std::pair<STOC, const char*> kSnapshotTables[] = {
    {STOC::ITEM_PRODUCT_LIST, "item_product_list"},
    {STOC::ITEM_PROPERTY_LIST, "item_property_list"},
    {STOC::ROOM_WORLD_LIST, "room_world_list"},
    {STOC::ROOM_STAGE_LIST, "room_stage_list"},
};

}  // namespace

Json ListReplies::Snapshot() const {
    Json reply = Json::object();
    for (const auto& [table, file] : kSnapshotTables)
        reply[std::string(proto::MemberName(table))] = Table(table, 0, false);
    return reply;
}

// Stops at the first file that fails; files written before it stay in the folder, so false can
// mean a partly renewed export.
bool ListReplies::ExportSnapshot(const std::filesystem::path& folder, std::string& error) const {
    std::error_code ignored;
    // The result can be ignored: if the folder could not be made, opening the first file in it
    // fails and is reported below.
    std::filesystem::create_directories(folder, ignored);
    for (const auto& [table, file] : kSnapshotTables) {
        const std::filesystem::path path = folder / (std::string(file) + ".txt");
        // Binary mode keeps the line end a single byte on Windows too, and trunc drops the content
        // of an earlier export.
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << proto::Base64::Encode(ReplyEncoder::Text(Table(table, 0, false))) << '\n';
        // Closing comes before the test because buffered data may reach the disk only now. The one
        // check then covers a failed open, write or flush.
        out.close();
        if (!out) {
            error = path.string() + ": cannot be written";
            return false;
        }
    }
    return true;
}

}  // namespace server
