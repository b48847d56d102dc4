// A re-sent form (the same "Hash") is applied once: the stored reply comes back and nothing runs
// again, even when the re-send races the original; the same Hash with other fields runs anew.
#include <gtest/gtest.h>

#include <thread>

#include "server/db/Migrations.h"
#include "server/replay/ReplayStore.h"
#include "tests/engine/services/ScratchFolder.h"
#include "tests/server/LocalServerFixture.h"
#include "tests/server/OldLayoutFile.h"

namespace server::test {
namespace {

// Sends one form several times, in turn or from racing threads, and compares both the replies and
// the rows left in the database. Tests on the fixture go through a running server, while the
// ReplayStoreTest cases call the store directly and pass the time in, so ages are exact. A stored
// reply is found by scope, command, hash and a fingerprint of the fields. When a command runs in a
// transaction, the store must be told afterwards how it ended, through Committed or RolledBack.
class ReplayTest : public LocalServerFixture {};

TEST_F(ReplayTest, TheSameHashTwiceChangesStateOnceAndAnswersAlike) {
    StartServer();
    WireClient c = LoggedIn();
    const WireReply first = c.Purchase("item.350.1");
    ASSERT_EQ(first.At("PLAYER_MY_STATUS")["Coin"], 300);
    // Time moves on between the two sends, so a reply built afresh could differ where it depends
    // on the clock.
    clock.Advance(5'000);
    const WireReply again = c.Resend();
    EXPECT_EQ(again.json, first.json);
    // The player starts with 500 coins and this product costs 200; a second charge would leave
    // 100.
    EXPECT_EQ(Query("SELECT coin FROM wallet"), 300);
    EXPECT_EQ(Query("SELECT count FROM item WHERE item_index = 350"), 3);
    EXPECT_TRUE(Logged("ITEM_PURCHASE replayed"));
}

TEST_F(ReplayTest, AReSentLoginGetsTheSameKeyAndAFreshServerTime) {
    StartServer();
    WireClient c = Client();
    const WireReply first = c.Login();
    const std::string key = c.loginKey;
    clock.Advance(7'000);
    const WireReply again = c.Resend();
    EXPECT_EQ(again.At("SERVER_LOGIN")["LoginKey"], key);
    // The one part of a replayed login that is not repeated as stored: the server time is that of
    // the re-send, seven seconds later.
    EXPECT_EQ(again.At("SERVER_STATUS")["StaticTime"], std::to_string(clock.NowMs()));
    EXPECT_NE(first.At("SERVER_STATUS")["StaticTime"], again.At("SERVER_STATUS")["StaticTime"]);
    // The key from the first login still opens the lobby, so the re-send did not replace the
    // session.
    EXPECT_EQ(c.Lobby().Keys(), "SERVER_OK FUNC_ATTENDANCE");
    EXPECT_EQ(Query("SELECT COUNT(*) FROM session"), 1);
}

TEST_F(ReplayTest, TwoCommandsSharingAHashEachApplyOnceAndReplayTheirOwnReply) {
    StartServer();
    WireClient c = LoggedIn();
    const WireReply first = c.Purchase("item.350.1");
    const std::string firstBody = c.lastBody;
    // Keep the form's Hash, change the product.
    const std::string hash = firstBody.substr(firstBody.rfind('=') + 1);
    Fields fields = {
        {"GroupID", "LIVE"}, {"LoginID", c.loginId}, {"LoginKey", c.loginKey},    {"Store", "10000"},
        {"Action", "0"},     {"OrderID", ""},        {"ProductID", "item.200.1"}, {"ReceiverID", ""},
        {"Payload", ""},     {"SecurityKey", ""},    {"PurchaseTime", "1"},       {"ParamInt", "0"},
        {"ParamStr", ""}};
    // The hash was cut out of an already encoded body, so it is appended as it is; encoding it
    // again would make it a different Hash.
    const std::string otherBody =
        WireClient::EncodeForm(fields) + "&" + WireClient::EncodePart("Hash") + "=" + hash;
    const WireReply other = c.SendRaw(proto::endCTOSCommand::ITEM_PURCHASE, otherBody);
    // The second product costs 100, so 300 becomes 200: the shared Hash did not stop it from being
    // applied.
    EXPECT_EQ(other.At("PLAYER_MY_STATUS")["Coin"], 200);
    // One owned from the start and one bought.
    EXPECT_EQ(Query("SELECT count FROM item WHERE item_index = 200"), 2);
    EXPECT_TRUE(Logged("reuses a Hash with other fields"));
    EXPECT_EQ(first.At("PLAYER_MY_STATUS")["Coin"], 300);

    // Each re-sent in turn, and again: both are answered as they were first, neither charged again.
    for (int round = 0; round < 2; ++round) {
        // The order matters: each body is sent again after the other has been answered, so a store
        // that remembered only the latest reply for a Hash would fail.
        EXPECT_EQ(c.SendRaw(proto::endCTOSCommand::ITEM_PURCHASE, firstBody).json, first.json) << round;
        EXPECT_EQ(c.SendRaw(proto::endCTOSCommand::ITEM_PURCHASE, otherBody).json, other.json) << round;
    }
    EXPECT_EQ(Query("SELECT coin FROM wallet"), 200);
    EXPECT_EQ(Query("SELECT count FROM item WHERE item_index = 350"), 3);
    EXPECT_EQ(Query("SELECT count FROM item WHERE item_index = 200"), 2);
    // The largest group of rows with the same scope, command and hash is 2, one for each set of
    // fields; the replays added none.
    EXPECT_EQ(Query("SELECT MAX(n) FROM (SELECT COUNT(*) AS n FROM replay GROUP BY scope, command, hash)"), 2)
        << "a row each";
}

TEST_F(ReplayTest, TwoThreadsRacingOneHashChangeStateOnce) {
    StartServer({.listen = true});
    WireClient c = LoggedIn();
    // Raises the wallet to 1,000 coins. Eight charges of 120 come to 960, so every thread could
    // afford the item and a double charge cannot hide behind an empty wallet.
    c.Purchase("coin.sale.1");  // 10 diamonds for 500 coins
    const std::string path = c.lastPath;
    const std::string body = WireClient::EncodeForm({{"GroupID", "LIVE"},
                                                     {"LoginID", c.loginId},
                                                     {"LoginKey", c.loginKey},
                                                     {"Store", "10000"},
                                                     {"Action", "0"},
                                                     {"OrderID", ""},
                                                     {"ProductID", "item.300.1"},
                                                     {"ReceiverID", ""},
                                                     {"Payload", ""},
                                                     {"SecurityKey", ""},
                                                     {"PurchaseTime", "1"},
                                                     {"ParamInt", "0"},
                                                     {"ParamStr", ""},
                                                     {"Hash", "123456789"}});
    // Sized before the threads start, and each thread writes only its own element, so no lock is
    // needed.
    std::vector<WireReply> replies(8);
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < replies.size(); ++i)
        threads.emplace_back(
            [&, i] { replies[i] = WireClient::Http(Server().Port(), c.loginId).SendPath(path, body); });
    for (std::thread& t : threads) t.join();
    for (const WireReply& r : replies) {
        ASSERT_EQ(r.status, 200);
        // Whichever thread came first, the others must get its reply and not an error or a "busy"
        // answer.
        EXPECT_EQ(r.json, replies[0].json);
    }
    EXPECT_EQ(Query("SELECT count FROM item WHERE item_index = 300"), 1);
    EXPECT_EQ(Query("SELECT coin FROM wallet"), 500 + 500 - 120);
    EXPECT_EQ(Query("SELECT COUNT(*) FROM replay WHERE hash = '123456789'"), 1);
}

TEST_F(ReplayTest, AReplayedResultCarriesTheLoginIdOfTheRequestAndIsCreditedOnce) {
    StartServer();
    WireClient c = LoggedIn();
    c.RoomRequest(1);
    clock.Advance(20'000);
    const WireReply first = c.Result({.reason = 0, .stars = 3, .turnsUsed = 5, .turnsLeft = 15});
    ASSERT_EQ(first.At("ROOM_RECORD")["Record_1"]["ID"], c.loginId);
    const WireReply again = c.Resend();
    EXPECT_EQ(again.json, first.json);
    EXPECT_EQ(Query("SELECT clears FROM stage_record WHERE stage = 1"), 1);
    // 500 at the start and 30 for the result; crediting it twice would give 560.
    EXPECT_EQ(Query("SELECT coin FROM wallet"), 530);
}

TEST(ReplayStoreTest, RowsPastTheirTimeOrTheirScopesShareAreRemoved) {
    Database db(":memory:");
    ReplayStore replays(db);
    constexpr std::int64_t kStart = 1'000'000'000;
    const auto rows = [&](const std::string& scope) {
        Statement s = db.Prepare("SELECT COUNT(*) FROM replay WHERE scope = ?");
        s.Bind(1, scope);
        return s.Step() ? s.Int(0) : -1;
    };
    // Rows are one millisecond apart and three times as many as a scope may keep, so the trim has
    // to run during the loop.
    for (int i = 0; i < 3 * ReplayStore::kRowsPerScope; ++i)
        replays.Store("a:1", 5, std::to_string(i), "fp", "{}", kStart + i);
    EXPECT_GE(rows("a:1"), ReplayStore::kRowsPerScope);
    // The trim lets a scope run over by up to kTrimSlackRows, so the exact count depends on when
    // it last ran; only the range is promised.
    EXPECT_LE(rows("a:1"), ReplayStore::kRowsPerScope + ReplayStore::kTrimSlackRows);
    const int newest = 3 * ReplayStore::kRowsPerScope - 1;
    const std::int64_t last = kStart + newest;
    // The oldest row that must still be there. If kRowsPerScope were 100, newest would be 299 and
    // this would be row 200, the first of the last hundred.
    EXPECT_TRUE(
        replays.Find("a:1", 5, std::to_string(newest - ReplayStore::kRowsPerScope + 1), "fp", last).replyJson)
        << "the newest stay";
    EXPECT_FALSE(replays.Find("a:1", 5, "0", "fp", last).replyJson) << "the oldest went";

    // One millisecond beyond the retention time of the newest "a:1" row, so the whole scope has
    // expired.
    const std::int64_t later = last + ReplayStore::kRetentionMs + 1;
    replays.Store("a:2", 5, "1", "fp", "{}", later);
    // Find judges age by the time passed to it, so an expired row is not replayed even if it is
    // still in the table.
    EXPECT_FALSE(replays.Find("a:1", 5, std::to_string(newest), "fp", later).replyJson)
        << "past its time, a row is not replayed";
    // Storing in one scope also clears expired rows of another, once kSweepSlackMs has passed. The
    // rows of "a:2" are still within their time, so both stay.
    replays.Store("a:2", 5, "2", "fp", "{}", later + ReplayStore::kSweepSlackMs);
    EXPECT_EQ(rows("a:1"), 0) << "and once more have gathered, it goes";
    EXPECT_EQ(rows("a:2"), 2);
}

// A transaction that stored a row, and trimmed its scope for it, rolled back: the row is not
// replayed and the rows the trim took are again.
TEST(ReplayStoreTest, WhatARolledBackCommandStoredOrRemovedIsUndone) {
    Database db(":memory:");
    ReplayStore replays(db);
    constexpr std::int64_t kNow = 1'000'000'000;
    // Fills the scope to the most it may hold, so the very next Store has to trim. The rows share
    // one time, so "oldest" here means stored first.
    const int full = ReplayStore::kRowsPerScope + ReplayStore::kTrimSlackRows;
    for (int i = 0; i < full; ++i) replays.Store("a:1", 5, std::to_string(i), "fp", "{}", kNow);
    db.Begin();
    replays.Store("a:1", 5, "new", "fp", "{\"new\":1}", kNow);
    ASSERT_FALSE(replays.Find("a:1", 5, "0", "fp", kNow).replyJson) << "the trim took the oldest";
    db.Rollback();
    // The rollback restores the rows in the database, and this call tells the store, which must
    // then agree with them: "0" is found again and "new" is not.
    replays.RolledBack();
    EXPECT_EQ(replays.Find("a:1", 5, "0", "fp", kNow).replyJson, "{}");
    EXPECT_FALSE(replays.Find("a:1", 5, "new", "fp", kNow).replyJson);

    db.Begin();
    replays.Store("a:1", 5, "kept", "fp", "{\"kept\":1}", kNow);
    db.Commit();
    // The counterpart after a commit; the row stored in the transaction must stay available.
    replays.Committed();
    EXPECT_EQ(replays.Find("a:1", 5, "kept", "fp", kNow).replyJson, "{\"kept\":1}");
}

// A file written before the replay rows lost their key index: its rows are replayed after the
// schema step, each fingerprint of a shared Hash its own, and so are rows stored since, when the
// server starts again on the file.
TEST(ReplayStoreTest, AnOlderFilesRowsAreReplayedAfterItOpensAndAfterARestart) {
    const engine::service_tests::ScratchFolder folder;
    const std::string path = (folder.Path() / "state.sqlite").string();
    constexpr std::int64_t kNow = 1'000'000'000;
    // A fatal assertion inside a helper only leaves the helper, so this macro is what stops the
    // test when the file could not be written.
    ASSERT_NO_FATAL_FAILURE(WriteOldLayoutFile(
        path, 5,
        "INSERT INTO replay (scope, command, hash, fields_sha256, created_ms, reply_json) VALUES "
        "('a:1', 5, '77', X'01', 1000000000, '{\"first\":1}'),"
        "('a:1', 5, '77', X'02', 1000000000, '{\"second\":1}'),"
        "('a:2', 5, '77', X'01', 1000000000, '{\"other\":1}');"));
    // The length is given so that the string is exactly one raw byte, matching the X'01' blob in
    // the inserted rows.
    const std::string first("\x01", 1);
    const std::string second("\x02", 1);
    {
        // This block closes the database before it is opened again below, so the second look reads
        // from the file and not from what the first store held.
        Database db(path);
        EXPECT_EQ(db.SchemaVersion(), static_cast<int>(Migrations::Steps().size()));
        ReplayStore replays(db);
        EXPECT_EQ(replays.Find("a:1", 5, "77", first, kNow).replyJson, "{\"first\":1}");
        EXPECT_EQ(replays.Find("a:1", 5, "77", second, kNow).replyJson, "{\"second\":1}");
        EXPECT_EQ(replays.Find("a:2", 5, "77", first, kNow).replyJson, "{\"other\":1}");
        const ReplayLookup third = replays.Find("a:1", 5, "77", "other fields", kNow);
        EXPECT_FALSE(third.replyJson);
        // The Hash is known but these fields are not: there is no reply to replay, and the caller
        // is told that the Hash is shared.
        EXPECT_TRUE(third.collision);
        EXPECT_FALSE(replays.Find("a:1", 6, "77", first, kNow).replyJson) << "another command";
        replays.Store("a:1", 5, "77", "other fields", "{\"third\":1}", kNow);
    }
    Database db(path);
    ReplayStore replays(db);
    // Stored under the same Hash as the two older rows, it must be found beside them and not in
    // place of one.
    EXPECT_EQ(replays.Find("a:1", 5, "77", "other fields", kNow).replyJson, "{\"third\":1}");
    EXPECT_EQ(replays.Find("a:1", 5, "77", first, kNow).replyJson, "{\"first\":1}");
}

}  // namespace
}  // namespace server::test
