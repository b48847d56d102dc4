/*
 * Decides where the data of a table reply comes from: the reply itself, the packaged snapshot or
 * the copy kept by Main. Apply looks up the command's row, picks the source and hands the table to
 * the caller's parser; fresh data is also stored for later replies to refer to. The two readers
 * accept loosely typed values and fall back to false or 0.
 */
#include "net/reception/ReceptionTableCache.h"

#include <cmath>
#include <limits>

#include "core/app/Main.h"
#include "core/define/DEFINE_SYSTEM.h"
#include "core/platform/API.h"
#include "net/reception/DatabaseCache.h"

namespace game {
namespace {

using C = endSTOCCommand;

// Each row holds the command, the packaged resource name and the key for Main's cache. An empty
// packaged name means that UseDatabaseCache is ignored for that command.
constexpr ReceptionTableCache::srdTable kTables[] = {
    {C::ACHIEVEMENT_LIST, DEFINE_SYSTEM::DATABASE_CACHE_FILE_ACHIEVEMENT_LIST, "Achievement"},
    {C::ITEM_PRODUCT_LIST, DEFINE_SYSTEM::DATABASE_CACHE_FILE_ITEM_PRODUCT_LIST, "Product"},
    {C::ROOM_WORLD_LIST, DEFINE_SYSTEM::DATABASE_CACHE_FILE_ROOM_WORLD_LIST, "World"},
    {C::ROOM_STAGE_LIST, DEFINE_SYSTEM::DATABASE_CACHE_FILE_ROOM_STAGE_LIST, "Stage"},
    {C::CARD_DEFINITION, "", "Card"},
};

const engine::OrderedJson* Member(const engine::OrderedJson& node, std::string_view key) {
    if (!node.is_object()) return nullptr;
    auto found = node.find(key);
    return found == node.end() ? nullptr : &*found;
}

}  // namespace

const ReceptionTableCache::srdTable* ReceptionTableCache::Find(endSTOCCommand enCommand) {
    for (const srdTable& table : kTables)
        if (table.Command == enCommand) return &table;
    return nullptr;
}

bool ReceptionTableCache::ReadBool(const engine::OrderedJson& jsNode, std::string_view stKey) {
    const engine::OrderedJson* value = Member(jsNode, stKey);
    if (!value) return false;
    if (value->is_boolean()) return value->get<bool>();
    if (value->is_number()) return value->get<double>() != 0;
    if (value->is_string()) {
        const auto& text = value->get_ref<const std::string&>();
        // The text "1" counts as true through StrToInt, and "0" as false.
        return text == "true" || text == "True" || text == "TRUE" || API::StrToInt(text) != 0;
    }
    return false;
}

int ReceptionTableCache::ReadInt(const engine::OrderedJson& jsNode, std::string_view stKey) {
    const engine::OrderedJson* value = Member(jsNode, stKey);
    if (!value) return 0;
    if (value->is_number_integer()) {
        const auto number = value->get<std::int64_t>();
        // A number outside the int range becomes 0 and is not clamped: 3000000000 reads as 0.
        if (number > std::numeric_limits<int>::max() || number < std::numeric_limits<int>::min()) return 0;
        return static_cast<int>(number);
    }
    if (value->is_number_float()) {
        const double number = value->get<double>();
        if (!std::isfinite(number) || std::fabs(number) > std::numeric_limits<int>::max()) return 0;
        // The cast drops the fraction, so 3.9 gives 3.
        return static_cast<int>(number);
    }
    if (value->is_string()) return API::StrToInt(value->get_ref<const std::string&>());
    return 0;
}

bool ReceptionTableCache::Apply(endSTOCCommand enCommand, const engine::OrderedJson& jsEntry,
                                const Parser& parser, const Parser& todayParser) {
    const srdTable* table = Find(enCommand);
    if (!table) return false;

    std::optional<engine::OrderedJson> packaged;
    if (!table->PackagedName.empty() && ReadBool(jsEntry, "UseDatabaseCache")) {
        packaged = DatabaseCache::LoadDatabaseCacheItem(table->PackagedName);
        // An unreadable snapshot ends here, with no parser called and the stored copy unchanged.
        // Otherwise UseLocalCache is forced to false, so that the snapshot is stored and parsed
        // like fresh data.
        if (!packaged) return false;
        (*packaged)["UseLocalCache"] = false;
    }
    const engine::OrderedJson& entry = packaged ? *packaged : jsEntry;

    // Runs before the cache branch because it needs the entry at hand, even when the table itself
    // then comes from the stored copy.
    if (enCommand == endSTOCCommand::ACHIEVEMENT_LIST && todayParser) todayParser(entry);

    if (ReadBool(entry, "UseLocalCache")) {
        const engine::OrderedJson stored = Main::GetCacheData(table->CacheName);
        if (parser) parser(stored);
        return true;
    }
    // An entry without a Version is stored as version 0.
    Main::SetCacheData(table->CacheName, ReadInt(entry, "Version"), entry);
    if (parser) parser(entry);
    return true;
}

}  // namespace game
