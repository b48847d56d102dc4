/*
 * Follows a reply from the transport into the reception queue and checks which handlers and
 * callbacks run, and in what order. Normally each entry's handler runs, then its transfer
 * callback, and the exchange ends with success or failure after the last one. With HOLD_PACKET set
 * the entries wait in the queue instead, and success runs ahead of them. Handlers, transfers and
 * both end callbacks write to one journal, so a single comparison covers the whole order.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <set>
#include <stdexcept>

#include "engine/objects/Handle.h"
#include "tests/net/LoopbackServers.h"
#include "tests/net/NetFixture.h"

namespace game::testing {
namespace {

using C = endCTOSCommand;
using S = endSTOCCommand;
using F = endCommCallFlag;
using Journal = std::vector<std::string>;

class ReceptionDispatchTest : public NetTest {
  protected:
    void SetUp() override {
        NetTest::SetUp();
        server = std::make_unique<ReplyServer>();
        CommandAddress::Set(server->Base());
        RecordHandlers({S::PLAYER_MY_STATUS, S::PLAYER_MY_ITEM, S::GAME_STAGE});
        // Writes to the journal before it throws, so a test can tell a handler that ran and failed
        // from one that was never called. The exception's text is what the log checks look for.
        Queue().SetFunction(S::PLAYER_MY_INFO, [this](CommCmdInstance&, const engine::OrderedJson&) {
            journal.push_back("PLAYER_MY_INFO");
            throw std::runtime_error("bad player info");
        });
        // Stands for the room-open reply outside a room: it holds what follows it.
        Queue().SetFunction(S::ROOM_OPEN, [this](CommCmdInstance&, const engine::OrderedJson&) {
            journal.push_back("ROOM_OPEN");
            Main::SetFlag(Main::HOLD_PACKET);
        });
    }
    void TearDown() override {
        // Handlers blocked on the gate are let go first, since stopping the server while one still
        // waits would leave the stop waiting too.
        gate.Open();
        server.reset();
        NetTest::TearDown();
    }

    // Sends a command answered with `reply` (none: the server's own answers), every entry
    // command with a transfer callback.
    CommCmdInstance* SendWithReply(const engine::OrderedJson& reply, F flags = F::ALERT_ERROR) {
        // A null reply leaves the routes alone, so a handler the test installed with OnAnything
        // answers instead.
        if (!reply.is_null()) server->Reply("/cmd_live_1004/ctos/room_request.kxd", reply);
        CommTransferCallBacks transfers;
        for (S command :
             {S::PLAYER_MY_STATUS, S::PLAYER_MY_ITEM, S::PLAYER_MY_INFO, S::GAME_STAGE, S::ROOM_OPEN})
            transfers[command] = RecordTransfer();
        // Both end callbacks count and write to the journal: the counts show that an exchange
        // ended once, the journal shows where that fell among its entries.
        return Transport().CallCommand(C::ROOM_REQUEST, flags, Counting(successes, &journal, "success"),
                                       Counting(failures, &journal, "failure"), std::move(transfers), {}, {});
    }

    Gate gate;  // before the server: its threads may wait on it until it stops
    std::unique_ptr<ReplyServer> server;
    int successes = 0;
    int failures = 0;
};

// An exchange ends once, after its last entry: with the failure path (one dialog) when any of
// its entries failed, with the success callback otherwise.
TEST_F(ReceptionDispatchTest, EntriesRunInDocumentOrderEachWithItsTransferThenTheExchangeEndsOnce) {
    const engine::OrderedJson object = engine::OrderedJson::object();
    // One reply with the full journal it must produce, the number of failure callbacks, and a
    // piece of text the log must contain.
    struct Case {
        const char* name;
        engine::OrderedJson reply;
        Journal expected;
        int failures;
        const char* logged;
    };
    // A key may be a command's name or its number: "29" runs PLAYER_MY_ITEM and "26" runs
    // PLAYER_MY_STATUS, in the order written. A key that names no command has no handler to write
    // to the journal, so it shows only through the failure and the log.
    const Case cases[] = {
        {"document order, not name order",
         {{"PLAYER_MY_STATUS", object}, {"PLAYER_MY_ITEM", object}},
         {"PLAYER_MY_STATUS", "transfer PLAYER_MY_STATUS", "PLAYER_MY_ITEM", "transfer PLAYER_MY_ITEM",
          "success"},
         0,
         "[안내] 명령어 수신 (Command : PLAYER_MY_ITEM, Json : {})"},
        {"a key in decimal",
         {{"29", object}, {"26", object}},
         {"PLAYER_MY_ITEM", "transfer PLAYER_MY_ITEM", "PLAYER_MY_STATUS", "transfer PLAYER_MY_STATUS",
          "success"},
         0,
         "Command : PLAYER_MY_STATUS"},
        {"a key that names no command, in the middle: the rest runs, then the failure",
         {{"PLAYER_MY_STATUS", object}, {"NOT_A_COMMAND", object}, {"PLAYER_MY_ITEM", object}},
         {"PLAYER_MY_STATUS", "transfer PLAYER_MY_STATUS", "PLAYER_MY_ITEM", "transfer PLAYER_MY_ITEM",
          "failure"},
         1,
         "[경고] 명령어 처리 불가 (Command : NOT_A_COMMAND, Error : Unknown command key"},
        {"a handler that fails: its transfer does not run, the rest does",
         {{"PLAYER_MY_INFO", object}, {"PLAYER_MY_ITEM", object}},
         {"PLAYER_MY_INFO", "PLAYER_MY_ITEM", "transfer PLAYER_MY_ITEM", "failure"},
         1,
         "[경고] 명령어 처리 불가 (Command : PLAYER_MY_INFO, Error : bad player info"},
        {"two failing entries: one failure path, one dialog",
         {{"NOT_A_COMMAND", object}, {"PLAYER_MY_INFO", object}, {"PLAYER_MY_ITEM", object}},
         {"PLAYER_MY_INFO", "PLAYER_MY_ITEM", "transfer PLAYER_MY_ITEM", "failure"},
         1,
         "Command : PLAYER_MY_INFO, Error : bad player info"},
        {"ROOM_LOBBY has no handler: dropped without a failure",
         {{"ROOM_LOBBY", object}, {"PLAYER_MY_ITEM", object}},
         {"PLAYER_MY_ITEM", "transfer PLAYER_MY_ITEM", "success"},
         0,
         "[경고] 명령어 없음 (Command : ROOM_LOBBY, Json : {})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        journal.clear();
        // The cases share one fixture, so counts, journal and dialogs start afresh for each.
        // Otherwise a failure in one case would be counted again in the next.
        successes = failures = 0;
        dialogs.clear();
        engine::LogCapture log;
        ASSERT_NE(SendWithReply(c.reply), nullptr);
        ASSERT_TRUE(FramesUntilIdle());
        EXPECT_EQ(journal, c.expected);
        EXPECT_EQ(failures, c.failures);
        // The failure count doubles as the dialog count. In the case with two failing entries both
        // are 1 and not 2, because the entries' failures are gathered into one ending.
        EXPECT_EQ(DialogCount(endConfirmType::DIALOG_GENERAL_INTERNET_ERROR), c.failures);
        // Exactly one of the two callbacks runs, so a case with no failure must show one success
        // and the others none.
        EXPECT_EQ(successes, c.failures == 0 ? 1 : 0);
        EXPECT_TRUE(log.Contains(c.logged));
    }
}

// The retry dialog a failing entry opens holds the exchange until it is answered: yes posts
// the kept form again, no runs the failure callback.
TEST_F(ReceptionDispatchTest, ARetryDialogOpenedByAFailingEntryKeepsItsAnswer) {
    const engine::OrderedJson object = engine::OrderedJson::object();
    const std::string failing = EncodeReply({{"PLAYER_MY_STATUS", object}, {"NOT_A_COMMAND", object}});
    const std::string good = EncodeReply({{"PLAYER_MY_ITEM", object}});
    // Each pass sends the same call and gets the same failing first reply. Only the answer given
    // to the dialog differs.
    for (const bool yes : {true, false}) {
        SCOPED_TRACE(yes ? "yes" : "no");
        journal.clear();
        successes = failures = 0;
        dialogs.clear();
        // A new server starts with an empty request list, so the counts below belong to this pass
        // alone. It has its own address, which is why the address is set again.
        server = std::make_unique<ReplyServer>();
        CommandAddress::Set(server->Base());
        // The counter sits behind a shared pointer because the handler is stored as a copyable
        // function and an atomic cannot be copied. It is atomic because the server's threads run
        // the handler.
        server->OnAnything([failing, good, answered = std::make_shared<std::atomic<int>>(0)](
                               const ReceivedRequest&, httplib::Response& res) {
            // The count is read before it is raised: the first request sees 0 and gets the failing
            // reply, the second sees 1 and gets the good one.
            res.set_content((*answered)++ == 0 ? failing : good, "text/plain");
        });
        ASSERT_NE(SendWithReply({}, F::ALERT_RETRY | F::ALERT_ERROR), nullptr);
        ASSERT_TRUE(FramesUntil([&] { return !dialogs.empty(); }));
        // Extra frames would bring out a second dialog or an early ending if the exchange did not
        // wait for the answer.
        for (int i = 0; i < 5; ++i) Frame();
        ASSERT_EQ(dialogs.size(), 1u);
        EXPECT_EQ(dialogs[0].type, endConfirmType::DIALOG_GENERAL_INTERNET_ERROR_RETRY);
        EXPECT_EQ(Transport().GetRegisteredCount(), 1);
        // Neither callback may run while the question is open, even though every entry of the
        // reply has been dealt with.
        EXPECT_EQ(successes + failures, 0);

        dialogs[0].answer(yes);
        if (yes) {
            ASSERT_TRUE(FramesUntil([&] { return successes > 0; }));
            const auto requests = server->Requests();
            ASSERT_EQ(requests.size(), 2u);
            // Equal hashes show that the second request carries the same form again and not a
            // newly built one.
            EXPECT_EQ(FieldValue(requests[0].fields, "Hash"), FieldValue(requests[1].fields, "Hash"));
            EXPECT_EQ(journal.back(), "success");
        } else {
            // Refusing the retry leads to the ordinary failure path, which opens the plain error
            // dialog and sends nothing more.
            EXPECT_EQ(DialogCount(endConfirmType::DIALOG_GENERAL_INTERNET_ERROR), 1);
            EXPECT_EQ(server->RequestCount(), 1u);
            EXPECT_EQ(journal.back(), "failure");
        }
        ASSERT_TRUE(FramesUntilIdle());
        EXPECT_EQ(successes, yes ? 1 : 0);
        EXPECT_EQ(failures, yes ? 0 : 1);
    }
}

TEST_F(ReceptionDispatchTest, HeldEntriesWaitWhileTheExchangeStaysRegistered) {
    Main::SetFlag(Main::HOLD_PACKET);
    SendWithReply({{"PLAYER_MY_STATUS", {{"Coin", 1}}}, {"PLAYER_MY_ITEM", {{"TotalCount", 0}}}});
    // Success does not wait for held entries: it runs once they are queued, so it comes first in
    // the journal.
    ASSERT_TRUE(FramesUntil([&] { return successes == 1; }));
    for (int i = 0; i < 10; ++i) Frame();
    EXPECT_EQ(journal, Journal{"success"});
    EXPECT_EQ(Queue().GetQueueCount(), 2u);
    // The exchange has ended for its caller but stays registered, because its two entries are
    // still in the queue.
    EXPECT_EQ(Transport().GetRegisteredCount(), 1);

    // The lobby's activation clears the hold; the next tick runs the entries in order.
    Main::UnsetFlag(Main::HOLD_PACKET);
    Frame();
    EXPECT_EQ(journal, (Journal{"success", "PLAYER_MY_STATUS", "transfer PLAYER_MY_STATUS", "PLAYER_MY_ITEM",
                                "transfer PLAYER_MY_ITEM"}));
    EXPECT_EQ(Transport().GetRegisteredCount(), 0);
}

TEST_F(ReceptionDispatchTest, AHoldSetByAnEntryStopsTheRestUntilTheSceneSwitchEnds) {
    SendWithReply({{"ROOM_OPEN", {{"Type", 10000}}}, {"GAME_STAGE", {{"StageIndex", 3}}}});
    ASSERT_TRUE(FramesUntil([&] { return successes == 1; }));
    // The hold takes effect between entries. The entry that sets it still gets its transfer
    // callback, and GAME_STAGE is the one left waiting.
    EXPECT_EQ(journal, (Journal{"ROOM_OPEN", "transfer ROOM_OPEN", "success"}));

    // The switch ended without a scene that takes the hold (say it was refused).
    engine::LogCapture log;
    // No frame runs between this call and the checks, so the call itself both lifts the hold and
    // runs the waiting entry. The log's count of 1 is that entry.
    Queue().OnSceneSwitchEnded();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                             "[경고] 패킷 보류 해제 (Reason : 장면 전환 종료 후에도 보류 중, Queue : 1)"));
    EXPECT_FALSE(Main::IsSetFlag(Main::HOLD_PACKET));
    EXPECT_EQ(journal.back(), "transfer GAME_STAGE");

    // A switch that ends with the hold already cleared changes nothing.
    log.Clear();
    Queue().OnSceneSwitchEnded();
    EXPECT_FALSE(log.Contains("패킷 보류 해제"));
}

TEST_F(ReceptionDispatchTest, AHoldThatNothingReleasesEndsAfterItsLimit) {
    Main::SetFlag(Main::HOLD_PACKET);
    SendWithReply({{"PLAYER_MY_STATUS", engine::OrderedJson::object()}});
    ASSERT_TRUE(FramesUntil([&] { return successes == 1; }));
    Frame();
    engine::LogCapture log;
    // Stops 2 short of the limit, where the hold must still stand. The 3 added next bring the
    // total to 1 past it.
    Advance(Reception::HOLD_RELEASE_TIMEOUT - 2.0);
    EXPECT_TRUE(Main::IsSetFlag(Main::HOLD_PACKET));
    EXPECT_EQ(journal, Journal{"success"});
    Advance(3.0);
    EXPECT_FALSE(Main::IsSetFlag(Main::HOLD_PACKET));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                             "[경고] 패킷 보류 해제 (Reason : 보류 시간 초과, Queue : 1)"));
    EXPECT_EQ(journal, (Journal{"success", "PLAYER_MY_STATUS", "transfer PLAYER_MY_STATUS"}));
}

TEST_F(ReceptionDispatchTest, AFailingHandlerInTheTickIsLoggedAndTheQueueGoesOn) {
    Main::SetFlag(Main::HOLD_PACKET);
    SendWithReply({{"PLAYER_MY_INFO", engine::OrderedJson::object()},
                   {"PLAYER_MY_ITEM", engine::OrderedJson::object()}});
    ASSERT_TRUE(FramesUntil([&] { return successes == 1; }));
    engine::LogCapture log;
    Main::UnsetFlag(Main::HOLD_PACKET);
    Frame();
    EXPECT_EQ(journal, (Journal{"success", "PLAYER_MY_INFO", "PLAYER_MY_ITEM", "transfer PLAYER_MY_ITEM"}));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "[경고] 명령어 처리 불가 (Command : PLAYER_MY_INFO, Error : bad player info"));
    // The exchange had already ended with success before its entries ran, so a handler that fails
    // this late is logged and calls no failure callback.
    EXPECT_EQ(failures, 0);
}

TEST_F(ReceptionDispatchTest, AnOlderEntrysFailureIsNotBlamedOnTheReplyBeingDispatched) {
    // Two exchanges whose answers never come, so both stay registered.
    server->OnAnything([&](const ReceivedRequest&, httplib::Response&) { gate.Wait(); });
    CommCmdInstance* older = Transport().CallCommand(C::ROOM_LOBBY, F::NONE, {}, {}, {}, {}, {});
    CommCmdInstance* newer = Transport().CallCommand(C::ROOM_READY, F::NONE, {}, {}, {}, {}, {});
    ASSERT_TRUE(older && newer);

    Main::SetFlag(Main::HOLD_PACKET);
    // Under the hold the entry is only queued. An empty result means that no failure is known for
    // it yet, not that it ran.
    EXPECT_EQ(Queue().ProcessCommand(*older, S::PLAYER_MY_INFO, {}), std::nullopt);
    Main::UnsetFlag(Main::HOLD_PACKET);
    engine::LogCapture log;
    // The older entry runs first and fails, but that failure goes to the log. The return value
    // speaks only for the entry passed in, which succeeded.
    EXPECT_EQ(Queue().ProcessCommand(*newer, S::PLAYER_MY_STATUS, {}), std::nullopt);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Command : PLAYER_MY_INFO, Error : bad player info"));
    // Now the entry passed in is the one that fails, so its error text comes back to the caller.
    EXPECT_EQ(Queue().ProcessCommand(*newer, S::PLAYER_MY_INFO, {}),
              std::optional<std::string>("bad player info"));
    EXPECT_EQ(journal, (Journal{"PLAYER_MY_INFO", "PLAYER_MY_STATUS", "PLAYER_MY_INFO"}));
}

TEST_F(ReceptionDispatchTest, TheHandlerTableHasARowForEveryReplyButRoomLobby) {
    const auto& table = Reception::FunctionListDef();
    // The size, the ban on ROOM_LOBBY and the check for repeats work together. With 40 commands,
    // 39 different rows that leave out ROOM_LOBBY must cover each of the others once.
    EXPECT_EQ(table.size(), static_cast<std::size_t>(MemberCount<endSTOCCommand>() - 1));
    std::set<S> seen;
    for (const srdFunctionList& row : table) {
        EXPECT_NE(row.Command, S::ROOM_LOBBY);
        // The insert reports false for a command already seen, so a repeated row fails here under
        // its name even when the table's size is right.
        EXPECT_TRUE(seen.insert(row.Command).second) << proto::MemberName(row.Command);
    }
}

}  // namespace
}  // namespace game::testing
