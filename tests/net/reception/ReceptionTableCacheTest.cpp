/*
 * Checks which table a list reply's parser is handed: the reply's own entry, the local copy kept
 * through Main, or the packaged snapshot that DatabaseCache loads from the resource folder.
 * Switches inside the entry make the choice, and a new or packaged table is then stored with its
 * version for later replies. Most tests call ReceptionTableCache::Apply directly through Parsed,
 * one goes through the transport and the queue, and the last writes a snapshot and reads it back.
 * The stored copies and the resource root are shared state, so tests that need broken or new files
 * set the root to a folder of their own.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "core/app/Main.h"
#include "net/reception/DatabaseCache.h"
#include "net/reception/ReceptionTableCache.h"
#include "tests/net/LoopbackServers.h"
#include "tests/net/NetFixture.h"

namespace game::testing {
namespace {

using C = endCTOSCommand;
using S = endSTOCCommand;
using Json = engine::OrderedJson;

// A folder of its own under the test temp dir, removed with the test.
class Scratch {
  public:
    // The process id keeps parallel test runs apart and the counter keeps folders within one run
    // apart, as in net-812-0 and net-812-1. Whatever an earlier process with the same id left
    // behind is cleared first.
    Scratch()
        : path_(std::filesystem::path(::testing::TempDir()) /
                ("net-" + std::to_string(::getpid()) + "-" + std::to_string(counter_++))) {
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~Scratch() {
        // The overload that takes an error code does not throw on a failed removal, which matters
        // in a destructor.
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    [[nodiscard]] const std::filesystem::path& Path() const { return path_; }

  private:
    static inline int counter_ = 0;
    std::filesystem::path path_;
};

class ReceptionTableCacheTest : public NetTest {
  protected:
    // Runs the cache and returns what the parser was handed (a marker when it was not called).
    static Json Parsed(S command, const Json& entry, Json* today = nullptr) {
        // The marker differs from null on purpose: null means the parser ran with an empty node,
        // the marker that it did not run.
        Json seen = "(not parsed)";
        ReceptionTableCache::Apply(
            command, entry, [&seen](const Json& table) { seen = table; },
            [today](const Json& table) {
                // The second callback receives the table for today's achievements, and callers
                // that do not care pass no place for it.
                if (today) *today = table;
            });
        return seen;
    }
};

TEST_F(ReceptionTableCacheTest, ANewTableIsParsedAndStoredUnderItsVersion) {
    // With both switches off the entry goes to the parser whole, switches and version included,
    // and the same whole entry is what gets stored.
    const Json entry = {
        {"UseDatabaseCache", false}, {"UseLocalCache", false}, {"Version", 7}, {"s001", {{"i", 1}}}};
    EXPECT_EQ(Parsed(S::ROOM_STAGE_LIST, entry), entry);
    EXPECT_EQ(Main::GetCacheVersion("Stage"), 7);
    EXPECT_EQ(Main::GetCacheData("Stage"), entry);
}

TEST_F(ReceptionTableCacheTest, TheLocalCopyStandsInForTheTableWhenTheReplySaysSo) {
    const Json stored = {{"Version", 4}, {"w01", {{"Index", 1}}}};
    // The stored table has content the reply lacks, so the comparison shows that the parser got
    // the copy and not the reply.
    Main::SetCacheData("World", 4, stored);
    EXPECT_EQ(Parsed(S::ROOM_WORLD_LIST, {{"UseLocalCache", true}, {"Version", 4}}), stored);
    EXPECT_EQ(Main::GetCacheVersion("World"), 4);
    // Switches given as text read the same.
    EXPECT_EQ(Parsed(S::ROOM_WORLD_LIST, {{"UseLocalCache", "true"}, {"Version", "4"}}), stored);

    // Without a stored copy the parser gets an empty node.
    EXPECT_TRUE(Parsed(S::ROOM_STAGE_LIST, {{"UseLocalCache", true}}).is_null());
}

TEST_F(ReceptionTableCacheTest, ThePackagedTableReplacesTheEntryAndBecomesTheLocalCopy) {
    // Both switches are on, which shows the order of precedence: the packaged table wins over the
    // local copy.
    const Json parsed = Parsed(S::ITEM_PRODUCT_LIST, {{"UseDatabaseCache", true}, {"UseLocalCache", true}});
    ASSERT_TRUE(parsed.is_object());
    // The default is the opposite of the expected value, so a snapshot without this key fails as
    // well. The -1 used for the version works the same way.
    EXPECT_EQ(parsed.value("UseLocalCache", true), false);
    EXPECT_TRUE(parsed.contains("cloud.1"));
    const int version = parsed.value("Version", -1);
    EXPECT_GT(version, 0);
    EXPECT_EQ(Main::GetCacheVersion("Product"), version);
    EXPECT_EQ(Main::GetCacheData("Product"), parsed);
}

TEST_F(ReceptionTableCacheTest, TodaysAchievementsComeFromThePackagedEntryToo) {
    Json today;
    const Json parsed =
        Parsed(S::ACHIEVEMENT_LIST, {{"UseDatabaseCache", true}, {"TodayAchievement", {9}}}, &today);
    // Both callbacks are handed the same packaged table, so the 9 in the reply is ignored and the
    // list reads 1, 2, 3.
    EXPECT_EQ(today, parsed);
    EXPECT_EQ(today["TodayAchievement"], (Json{1, 2, 3}));

    // The card table has no packaged snapshot: the switch means nothing for it.
    const Json cards = {{"UseDatabaseCache", true}, {"Version", 3}, {"RegenTurn", {{1, 2}}}};
    EXPECT_EQ(Parsed(S::CARD_DEFINITION, cards), cards);
    EXPECT_EQ(Main::GetCacheVersion("Card"), 3);
}

TEST_F(ReceptionTableCacheTest, AnUnreadablePackagedTableChangesNothing) {
    Scratch folder;
    std::filesystem::create_directories(folder.Path() / "DatabaseCache");
    // Three ways to be unreadable: text that is not base64, valid base64 around JSON that is cut
    // short, and for the product list no file at all.
    std::ofstream(folder.Path() / "DatabaseCache" / "room_world_list.txt") << "not base64 at all!\n";
    std::ofstream(folder.Path() / "DatabaseCache" / "room_stage_list.txt")
        << API::EncodeBase64("{\"unterminated\":", false) << "\n";
    engine::Resources::Instance().SetRoot(folder.Path());
    for (S command : {S::ROOM_WORLD_LIST, S::ROOM_STAGE_LIST, S::ITEM_PRODUCT_LIST}) {
        SCOPED_TRACE(proto::MemberName(command));
        engine::LogCapture log;
        // The parser is not called even with the bare reply, so whatever table the game already
        // holds stays as it was.
        EXPECT_EQ(Parsed(command, {{"UseDatabaseCache", true}, {"Version", 5}}), "(not parsed)");
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                                 "[에러] 데이터베이스 캐시 파일을 읽을 수 없음 (Data : " +
                                     std::string(ReceptionTableCache::Find(command)->PackagedName)));
    }
    // The reply's version 5 must not be stored without its table, or the client would claim a
    // version it does not hold.
    EXPECT_EQ(Main::GetCacheVersion("World"), 0);
}

TEST_F(ReceptionTableCacheTest, EveryPackagedTableReadsAsAListReply) {
    for (const char* name : {"achievement_list", "item_product_list", "item_property_list", "room_world_list",
                             "room_stage_list"}) {
        SCOPED_TRACE(name);
        const auto table = DatabaseCache::LoadDatabaseCacheItem(name);
        ASSERT_TRUE(table.has_value());
        EXPECT_GT(table->size(), 1u);
        // The property table is exempt from this check. For the others a missing switch reads as
        // true and fails.
        if (std::string_view(name) != "item_property_list") {
            EXPECT_EQ(table->value("UseDatabaseCache", true), false);
        }
    }
    // Worlds come before their stages, and every stage lies in a listed world.
    const Json worlds = *DatabaseCache::LoadDatabaseCacheItem("room_world_list");
    const Json stages = *DatabaseCache::LoadDatabaseCacheItem("room_stage_list");
    for (const auto& [key, stage] : stages.items()) {
        // Version and the switches sit beside the stages as plain values, so only the objects are
        // stages.
        if (!stage.is_object()) continue;
        // World keys have at least two digits: a stage with w equal to 1 looks for "w01", one with
        // 12 for "w12".
        EXPECT_TRUE(worlds.contains("w" + std::string(stage["w"].get<int>() < 10 ? "0" : "") +
                                    std::to_string(stage["w"].get<int>())))
            << key;
    }
}

TEST_F(ReceptionTableCacheTest, AListHandlerThroughTheDispatcherParsesThePackagedStages) {
    ReplyServer server;
    CommandAddress::Set(server.Base());
    // The reply carries no stages and a version of its own, so both the count and the stored
    // version can only match if they came from the snapshot.
    server.Reply(
        "/cmd_live_1004/ctos/server_login.kxd",
        {{"ROOM_STAGE_LIST", {{"UseDatabaseCache", true}, {"UseLocalCache", false}, {"Version", 99}}}});
    // Starts at -1 so that a handler that never ran differs from one that found no stages, which
    // would leave 0.
    int stages = -1;
    Queue().SetFunction(S::ROOM_STAGE_LIST, [&stages](CommCmdInstance&, const Json& data) {
        ReceptionTableCache::Apply(S::ROOM_STAGE_LIST, data, [&stages](const Json& table) {
            stages = 0;
            for (const auto& [key, stage] : table.items()) stages += stage.is_object() ? 1 : 0;
        });
    });
    Transport().CallCommand(C::SERVER_LOGIN, endCommCallFlag::NONE, {}, {}, {}, {}, {});
    ASSERT_TRUE(FramesUntilIdle());
    // The handler sees the packaged snapshot itself, whatever pack it was exported from.
    const Json packaged = *DatabaseCache::LoadDatabaseCacheItem("room_stage_list");
    int packagedStages = 0;
    for (const auto& [key, stage] : packaged.items()) packagedStages += stage.is_object() ? 1 : 0;
    EXPECT_GT(packagedStages, 0);
    EXPECT_EQ(stages, packagedStages);
    EXPECT_EQ(Main::GetCacheVersion("Stage"), packaged.value("Version", -1));
}

TEST_F(ReceptionTableCacheTest, TheBuildToolFetchesAndWritesTheSnapshot) {
    ReplyServer server;
    CommandAddress::Set(server.Base());
    const Json reply = {
        {"ITEM_PRODUCT_LIST", {{"Version", 2}, {"cloud.1", {{"ItemList", "120:1"}}}}},
        {"ITEM_PROPERTY_LIST", {{"ti", 1}, {"0", {{"i", 300}, {"p", 1}, {"s", 3}}}}},
        {"ROOM_WORLD_LIST", {{"Version", 2}, {"w01", {{"Index", 1}, {"Active", true}}}}},
        {"ROOM_STAGE_LIST", {{"Version", 2}, {"s001", {{"i", 1}, {"w", 1}, {"p", "0 0"}}}}},
    };
    server.Reply("/cmd_live_1004/ctos/database_cache.kxd", reply);
    Scratch folder;
    // The loader looks for a folder of this name under the resource root, so the files must be
    // written there to be found once the root is changed.
    ASSERT_TRUE(DatabaseCache::DownloadDatabaseCache(folder.Path() / "DatabaseCache"));
    EXPECT_EQ(server.Requests().back().method, "GET");

    engine::Resources::Instance().SetRoot(folder.Path());
    // Reading the files back and comparing them with the reply covers both the writing and the
    // decoding.
    EXPECT_EQ(*DatabaseCache::LoadDatabaseCacheItem("item_property_list"), reply["ITEM_PROPERTY_LIST"]);
    EXPECT_EQ(*DatabaseCache::LoadDatabaseCacheItem("room_stage_list"), reply["ROOM_STAGE_LIST"]);

    // The same route now fails, so the second download must return false and log the HTTP status.
    server.On("/cmd_live_1004/ctos/database_cache.kxd",
              [](const ReceivedRequest&, httplib::Response& res) { res.status = 500; });
    engine::LogCapture log;
    EXPECT_FALSE(DatabaseCache::DownloadDatabaseCache(folder.Path() / "again"));
    EXPECT_TRUE(
        log.Contains("[경고] 데이터베이스 캐시 통신이 실패함 (Result: ProtocolError, Error: HTTP 500)"));
}

}  // namespace
}  // namespace game::testing
