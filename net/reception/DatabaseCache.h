#pragma once
// DatabaseCache reads the table snapshot packaged with the app: the text resources
// "DatabaseCache/{name}", each the standard Base64 of one list reply's JSON text on one line.
// A list reply may ask the client to use one of them instead of data it carries. The tool half
// (download, save) runs while the app is being built, never at run time: it fetches
// database_cache.kxd from the command address and writes the resources. Static operations only.
// Use: if (auto table = DatabaseCache::LoadDatabaseCacheItem("room_stage_list")) parse(*table);

#include <filesystem>
#include <optional>
#include <string_view>

#include "engine/json/Json.h"

namespace game {

class DatabaseCache {
  public:
    // The packaged table, or nothing (logged) when it is missing or unreadable.
    [[nodiscard]] static std::optional<engine::OrderedJson> LoadDatabaseCacheItem(std::string_view stName);

    // Build time: GET database_cache.kxd, wait for the answer (at most the connect time-out of
    // real time) and write the four tables into `folder`; false (logged) on any failure.
    static bool DownloadDatabaseCache(const std::filesystem::path& folder);
    // Writes the reply's ITEM_PRODUCT_LIST, ITEM_PROPERTY_LIST, ROOM_WORLD_LIST, ROOM_STAGE_LIST.
    static bool SaveAllDatabaseCache(const engine::OrderedJson& jsReply, const std::filesystem::path& folder);
    static bool SaveDatabaseCacheItem(std::string_view stName, const engine::OrderedJson& jsData,
                                      const std::filesystem::path& folder);
};

}  // namespace game
