#pragma once
// ReceptionTableCache is the table cache of the list replies (achievements, products, worlds,
// stages, cards): a reply may carry its table, or tell the client to use the snapshot packaged
// with the app ("UseDatabaseCache") or its own copy kept from an earlier login
// ("UseLocalCache"). A new table is stored as the local copy under its "Version", which the
// login command sends back. The list handlers call Apply with their parser. Static operations.
// Use: ReceptionTableCache::Apply(endSTOCCommand::ROOM_STAGE_LIST, data,
//                                 [](const engine::OrderedJson& table) { mine.ParseStageList(table); });

#include <functional>
#include <optional>
#include <string_view>

#include "engine/json/Json.h"
#include "net/comm/CommTypes.h"

namespace game {

class ReceptionTableCache {
  public:
    using Parser = std::function<void(const engine::OrderedJson& jsTable)>;

    struct srdTable {
        endSTOCCommand Command;
        std::string_view PackagedName;  // empty: no packaged snapshot
        std::string_view CacheName;
    };

    // The row of a list reply command, or none for any other command.
    [[nodiscard]] static const srdTable* Find(endSTOCCommand enCommand);

    // Runs the cache for one list reply entry and hands the table to `parser`; ACHIEVEMENT_LIST
    // also hands the entry (the packaged one when it replaced it) to `todayParser` first.
    // False, with nothing parsed, when the packaged table asked for cannot be read.
    static bool Apply(endSTOCCommand enCommand, const engine::OrderedJson& jsEntry, const Parser& parser,
                      const Parser& todayParser = {});

    // How the cache reads its switches: a missing or unreadable key is false or 0.
    [[nodiscard]] static bool ReadBool(const engine::OrderedJson& jsNode, std::string_view stKey);
    [[nodiscard]] static int ReadInt(const engine::OrderedJson& jsNode, std::string_view stKey);
};

}  // namespace game
