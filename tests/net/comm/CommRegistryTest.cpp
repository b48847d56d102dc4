/*
 * Checks how long an exchange stays in the transport's registry and what a repeated call for the
 * same command does to it. Each test points the transport at a local reply server, starts calls,
 * then runs frames by hand, since answers are taken in and queued entries run as frames pass. The
 * recording handlers write to the journal, so its order is the order in which reply entries ran.
 * Setting HOLD_PACKET lets an exchange's callback run while its entries stay queued, which keeps
 * the exchange registered.
 */
#include <gtest/gtest.h>

#include "engine/objects/Handle.h"
#include "tests/net/LoopbackServers.h"
#include "tests/net/NetFixture.h"

namespace game::testing {
namespace {

using C = endCTOSCommand;
using S = endSTOCCommand;
using F = endCommCallFlag;

class CommRegistryTest : public NetTest {};

TEST_F(CommRegistryTest, CancelPostCallRefusesUntilTheFirstIsReaped) {
    ReplyServer server;
    CommandAddress::Set(server.Base());
    server.Reply("/cmd_live_1004/ctos/server_login.kxd", {{"PLAYER_MY_STATUS", {{"Coin", 5}}}});
    RecordHandlers({S::PLAYER_MY_STATUS});
    // The hold keeps the reply's entry queued, so the exchange stays registered longer.
    Main::SetFlag(Main::HOLD_PACKET);

    int done = 0;
    CommCmdInstance* first = Transport().CallCommand(C::SERVER_LOGIN, F::CANCEL_POSTCALL, Counting(done), {},
                                                     {}, {}, {"LoginID", "A"});
    ASSERT_NE(first, nullptr);
    // The null return is how CANCEL_POSTCALL reports that the newcomer was refused in favour of
    // the exchange already registered.
    EXPECT_EQ(Transport().CallCommand(C::SERVER_LOGIN, F::CANCEL_POSTCALL, {}, {}, {}, {}, {"LoginID", "A"}),
              nullptr);

    ASSERT_TRUE(FramesUntil([&] { return done == 1; }));
    for (int i = 0; i < 5; ++i) Frame();
    // Answered and its success callback ran, but its entry still waits: still refused.
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(Transport().CallCommand(C::SERVER_LOGIN, F::CANCEL_POSTCALL, {}, {}, {}, {}, {"LoginID", "A"}),
              nullptr);

    Main::UnsetFlag(Main::HOLD_PACKET);
    // One frame is enough for both steps: the released entry runs and the exchange then leaves the
    // registry.
    Frame();
    EXPECT_EQ(journal, std::vector<std::string>{"PLAYER_MY_STATUS"});
    EXPECT_EQ(Transport().GetRegisteredCount(), 0);
    EXPECT_NE(Transport().CallCommand(C::SERVER_LOGIN, F::CANCEL_POSTCALL, {}, {}, {}, {}, {"LoginID", "A"}),
              nullptr);
    // Counted before another frame runs, so the call just accepted has not reached the server. The
    // one request is the first call's, which shows that the two refused calls sent nothing.
    EXPECT_EQ(server.RequestCount(), 1u);
    EXPECT_TRUE(FramesUntilIdle());
    EXPECT_EQ(server.RequestCount(), 2u);
}

TEST_F(CommRegistryTest, CancelPreCallDropsTheEarlierExchangeAndItsLateAnswer) {
    // Declared before the server so that it outlives the handler threads waiting on it.
    Gate gate;
    std::atomic<int> arrived{0};
    ReplyServer server;
    CommandAddress::Set(server.Base());
    server.On(
        "/cmd_live_1004/ctos/room_record.kxd", [&](const ReceivedRequest& request, httplib::Response& res) {
            const bool first = FieldValue(request.fields, "Which") == "first";
            ++arrived;
            // Just the first request blocks, so the second can be answered while the first is
            // still open.
            if (first) gate.Wait();
            res.set_content(EncodeReply({{"ROOM_RECORD", {{"Which", FieldValue(request.fields, "Which")}}}}),
                            "text/plain");
        });
    RecordHandlers({S::ROOM_RECORD}, true);

    int firstDone = 0, firstFailed = 0, secondDone = 0;
    CommCmdInstance* first =
        Transport().CallCommand(C::ROOM_RECORD, F::CANCEL_PRECALL, Counting(firstDone), Counting(firstFailed),
                                {{S::ROOM_RECORD, RecordTransfer()}}, {}, {"Which", "first"});
    ASSERT_NE(first, nullptr);
    // The first request must have reached the server before it is cancelled, or there would be no
    // late answer to drop.
    ASSERT_TRUE(FramesUntil([&] { return arrived == 1; }));

    CommCmdInstance* second =
        Transport().CallCommand(C::ROOM_RECORD, F::CANCEL_PRECALL, Counting(secondDone), {},
                                {{S::ROOM_RECORD, RecordTransfer()}}, {}, {"Which", "second"});
    ASSERT_NE(second, nullptr);
    // The count stays at 1 because the second call took the first one out of the registry at once,
    // without waiting for its answer.
    EXPECT_EQ(Transport().GetRegisteredCount(), 1);
    ASSERT_TRUE(FramesUntil([&] { return secondDone == 1; }));
    gate.Open();
    // Gives the released first answer time to arrive, so the checks below would catch it if it
    // were still dispatched.
    for (int i = 0; i < 50; ++i) Frame();

    // Cancelling is silent: neither the success nor the failure callback of the first call runs.
    EXPECT_EQ(firstDone, 0);
    EXPECT_EQ(firstFailed, 0);
    EXPECT_EQ(journal,
              (std::vector<std::string>{R"(ROOM_RECORD {"Which":"second"})", "transfer ROOM_RECORD"}));
}

TEST_F(CommRegistryTest, ACancelledExchangesQueuedEntriesStillRunWithoutItsCallbacks) {
    ReplyServer server;
    CommandAddress::Set(server.Base());
    server.OnAnything([](const ReceivedRequest& request, httplib::Response& res) {
        res.set_content(EncodeReply({{"ROOM_RECORD", {{"Which", FieldValue(request.fields, "Which")}}}}),
                        "text/plain");
    });
    RecordHandlers({S::ROOM_RECORD}, true);
    Main::SetFlag(Main::HOLD_PACKET);

    int firstDone = 0;
    CommCmdInstance* first =
        Transport().CallCommand(C::ROOM_RECORD, F::CANCEL_PRECALL, Counting(firstDone), {},
                                {{S::ROOM_RECORD, RecordTransfer()}}, {}, {"Which", "first"});
    // The raw pointer cannot tell whether its object still exists, so the handle is what the later
    // checks ask.
    const engine::Handle<CommCmdInstance> firstHandle(first);
    ASSERT_TRUE(FramesUntil([&] { return firstDone == 1; }));
    EXPECT_TRUE(Queue().IsExistCmdInstance(*first));

    Transport().CallCommand(C::ROOM_RECORD, F::CANCEL_PRECALL, {}, {}, {{S::ROOM_RECORD, RecordTransfer()}},
                            {}, {"Which", "second"});
    // The cancelled exchange is only marked here. Its queued entry still refers to it, so the
    // object has to last until that entry has run.
    EXPECT_TRUE(first->IsSetCallFlag(F::DISPOSED));
    // Kept alive while its entry waits.
    for (int i = 0; i < 5; ++i) Frame();
    EXPECT_TRUE(firstHandle.IsAlive());

    Main::UnsetFlag(Main::HOLD_PACKET);
    ASSERT_TRUE(FramesUntilIdle());
    for (int i = 0; i < 3; ++i) Frame();
    // Both handlers run in queue order, because the first answer had already been received. Only
    // the second exchange still has its transfer callback.
    EXPECT_EQ(journal,
              (std::vector<std::string>{R"(ROOM_RECORD {"Which":"first"})",
                                        R"(ROOM_RECORD {"Which":"second"})", "transfer ROOM_RECORD"}));
    EXPECT_FALSE(firstHandle.IsAlive());
}

TEST_F(CommRegistryTest, PlainGetReadsTheAnswerAndIsReapedAfterItsCallback) {
    ReplyServer server;
    server.On("/notice/3.txt", [](const ReceivedRequest&, httplib::Response& res) {
        res.set_content("공지 내용", "text/plain");
    });
    std::string text;
    CommWWWInstance* exchange = Transport().GetHTTP(
        server.Base() + "notice/3.txt?v=1", F::NONE,
        [&text](CommWWWInstance& done, const std::any& param) -> engine::Routine {
            // any_cast needs the exact stored type, which is why the call passes a std::string and
            // not a bare literal.
            text = done.GetWebObject()->ResponseText() + "/" + std::any_cast<std::string>(param);
            return {};
        },
        {}, std::string("param"));
    ASSERT_NE(exchange, nullptr);
    // The exchange is registered under its address without the query, so "?v=1" plays no part in
    // the lookup.
    EXPECT_TRUE(Transport().IsRegisteredActiveInstance(server.Base() + "notice/3.txt"));
    ASSERT_TRUE(FramesUntilIdle());
    EXPECT_EQ(text, "공지 내용/param");
    EXPECT_EQ(server.Requests().back().method, "GET");
}

TEST_F(CommRegistryTest, PlainPostSendsTheFieldsUnchanged) {
    ReplyServer server;
    int done = 0;
    ASSERT_NE(Transport().PostHTTP(server.Base() + "form", {{"a", "1"}, {"b", "x y"}}, F::NONE,
                                   Counting(done), {}, {}),
              nullptr);
    ASSERT_TRUE(FramesUntilIdle());
    EXPECT_EQ(done, 1);
    // The body holds just the two given pairs in their order, with the space escaped as %20.
    EXPECT_EQ(server.Requests().back().body, "a=1&b=x%20y");
}

}  // namespace
}  // namespace game::testing
