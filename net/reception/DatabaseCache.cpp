/*
 * Turns table JSON into Base64 text files for the build and reads such text back in the app.
 * DownloadDatabaseCache fetches one reply holding several tables, SaveAllDatabaseCache picks them
 * out and SaveDatabaseCacheItem writes each to its own file. LoadDatabaseCacheItem undoes that
 * last step, so the encoding and its flag must change on both sides together.
 */
#include "net/reception/DatabaseCache.h"

#include <chrono>
#include <fstream>
#include <system_error>
#include <thread>
#include <utility>

#include "core/define/DEFINE_COMM.h"
#include "core/define/DEFINE_SYSTEM.h"
#include "core/platform/API.h"
#include "core/platform/Debug.h"
#include "core/text/TextFormat.h"
#include "engine/http/HttpClient.h"
#include "engine/resources/Resources.h"
#include "net/comm/CommandAddress.h"

namespace game {
namespace {

// Pairs a table's key in the downloaded reply with the file name it is saved under, which is also
// the name a reader has to ask for.
constexpr std::pair<std::string_view, std::string_view> kSavedTables[] = {
    {"ITEM_PRODUCT_LIST", DEFINE_SYSTEM::DATABASE_CACHE_FILE_ITEM_PRODUCT_LIST},
    {"ITEM_PROPERTY_LIST", DEFINE_SYSTEM::DATABASE_CACHE_FILE_ITEM_PROPERTY_LIST},
    {"ROOM_WORLD_LIST", DEFINE_SYSTEM::DATABASE_CACHE_FILE_ROOM_WORLD_LIST},
    {"ROOM_STAGE_LIST", DEFINE_SYSTEM::DATABASE_CACHE_FILE_ROOM_STAGE_LIST},
};

// The result is a view into the argument, which must outlive it. For a space, a tab, QUJD and a
// line end, first is 2 and last is 5, so 4 characters remain.
std::string_view Trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

void LogUnreadable(std::string_view name, std::string_view error) {
    Debug::LogError(TextFormat::Format(
        "[에러] 데이터베이스 캐시 파일을 읽을 수 없음 (Data : {0}, Error : {1})", {name, error}));
}

}  // namespace

std::optional<engine::OrderedJson> DatabaseCache::LoadDatabaseCacheItem(std::string_view stName) {
    const std::string path = "DatabaseCache/" + std::string(stName);
    const std::string text = engine::Resources::Instance().LoadText(path);
    const std::string_view line = Trimmed(text);
    if (line.empty()) {
        LogUnreadable(stName, "missing or empty resource " + path);
        return std::nullopt;
    }
    const std::string json = API::DecodeBase64(line, false);
    if (json.empty()) {
        LogUnreadable(stName, "not Base64");
        return std::nullopt;
    }
    std::string error;
    auto table = engine::Json::Parse(json, &error);
    if (!table) {
        LogUnreadable(stName, error);
        return std::nullopt;
    }
    // Text such as [] or 3 is valid JSON too, but the table is read and changed by key, which
    // needs an object.
    if (!table->is_object()) {
        LogUnreadable(stName, "not a table object");
        return std::nullopt;
    }
    return table;
}

bool DatabaseCache::DownloadDatabaseCache(const std::filesystem::path& folder) {
    const std::string url = CommandAddress::Url("database_cache.kxd");
    if (url.empty()) return false;
    auto& client = engine::HttpClient::Instance();
    auto request = client.Get(url);
    // A build step waits for its answer; the engine's clock does not run here.
    const auto limit = std::chrono::steady_clock::now() +
                       std::chrono::duration<double>(static_cast<double>(DEFINE_COMM::CONNECT_TIMEOUT));
    // Poll is called by hand to move the request on, and the 1 ms sleep keeps the wait from
    // spinning. The loop ends at the answer or at the limit, whichever comes first.
    while (!request->IsDone() && std::chrono::steady_clock::now() < limit) {
        client.Poll();
        if (!request->IsDone()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // No answer came within the limit; the log below tells this case from other failures by
    // IsAborted and names it TimeOut.
    if (!request->IsDone()) request->Abort();
    if (request->Result() != engine::HttpResult::Success) {
        Debug::LogWarning(
            TextFormat::Format("[경고] 데이터베이스 캐시 통신이 실패함 (Result: {0}, Error: {1})",
                               {engine::HttpResultName(request->Result()),
                                request->IsAborted() ? std::string("TimeOut") : request->Error()}));
        return false;
    }
    auto reply = engine::Json::Parse(API::DecodeBase64(request->ResponseText(), true));
    // An empty object is refused here as well, since it holds none of the tables to save.
    if (!reply || !reply->is_object() || reply->empty()) {
        Debug::LogWarning(
            "[경고] 데이터베이스 캐시 통신이 실패함 (Result: Success, Error: JSON Parse: Cannot parse "
            "packet)");
        return false;
    }
    return SaveAllDatabaseCache(*reply, folder);
}

bool DatabaseCache::SaveAllDatabaseCache(const engine::OrderedJson& jsReply,
                                         const std::filesystem::path& folder) {
    bool saved = true;
    for (const auto& [entry, name] : kSavedTables) {
        auto found = jsReply.find(entry);
        if (found == jsReply.end()) {
            Debug::LogWarning("[경고] 데이터베이스 캐시 항목 없음 (Command : " + std::string(entry) + ")");
            saved = false;
            continue;
        }
        // The save stands left of && so that it runs even after an earlier failure; with saved
        // first, one missing table would keep all later ones from being written.
        saved = SaveDatabaseCacheItem(name, *found, folder) && saved;
    }
    return saved;
}

bool DatabaseCache::SaveDatabaseCacheItem(std::string_view stName, const engine::OrderedJson& jsData,
                                          const std::filesystem::path& folder) {
    std::error_code error;
    // The error code is not looked at: if the folder cannot be made, the file does not open and
    // the check after close reports it.
    std::filesystem::create_directories(folder, error);
    const std::filesystem::path file = folder / (std::string(stName) + ".txt");
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << API::EncodeBase64(engine::Json::Dump(jsData), false) << '\n';
    // Closing flushes the buffer, so a write error that shows only then is still seen by the check
    // below.
    out.close();
    if (!out) {
        Debug::LogError("[에러] 데이터베이스 캐시 파일 저장 실패 (File : " + file.string() + ")");
        return false;
    }
    return true;
}

}  // namespace game
