/*
 * Puts command exchanges through dropped connections, time-outs, a full request pool and damaged
 * replies, and checks the callbacks, dialogs, log lines and registry count that follow. A loopback
 * server answers on its own threads while the test steps frames to move the transport on, so most
 * checks come after FramesUntil or Frame. Time-outs run on the engine clock, which Advance moves
 * by 31 seconds without a real wait. A finished exchange leaves the registry in a later frame, so
 * tests step once more before they expect a count of zero.
 */
#include <gtest/gtest.h>

#include <random>

#include "tests/net/LoopbackServers.h"
#include "tests/net/NetFixture.h"

namespace game::testing {
namespace {

using C = endCTOSCommand;
using S = endSTOCCommand;
using F = endCommCallFlag;
using Step = SocketServer::Step;
using Action = SocketServer::Action;

const engine::OrderedJson kOk = {{"SERVER_OK", engine::OrderedJson::object()}};

class CommFailureTest : public NetTest {
  protected:
    // A handler may still be blocked in Wait, so the gate opens before the server is destroyed;
    // the other way round the server could not finish its threads.
    void TearDown() override {
        gate.Open();
        held.reset();
        NetTest::TearDown();
    }

    // A server that holds the first `holding` requests until the gate opens, then answers.
    ReplyServer& HoldingServer(int holding) {
        held = std::make_unique<ReplyServer>();
        CommandAddress::Set(held->Base());
        held->OnAnything([this, holding](const ReceivedRequest&, httplib::Response& res) {
            // The count rises before the wait, so a test can see that a request has arrived while
            // it is still unanswered. With holding = 1 the first request reads 0 and waits, and a
            // re-send reads 1 and is answered at once.
            if (arrived++ < holding) gate.Wait();
            res.set_content(EncodeReply(kOk), "text/plain");
        });
        return *held;
    }

    int done = 0;
    int failed = 0;
    // Before the server: its threads may wait on them until it stops.
    Gate gate;
    std::atomic<int> arrived{0};
    std::unique_ptr<ReplyServer> held;

    // The callbacks hold references to done and failed, so all sends of a test add to the same two
    // totals.
    CommCmdInstance* Send(F flags, C command = C::GAME_RESULT) {
        return Transport().CallCommand(command, flags, Counting(done), Counting(failed), {}, {},
                                       {"StageIndex", "7"});
    }
};

TEST_F(CommFailureTest, ADroppedConnectionIsResentOnceSilentlyWithTheSameHash) {
    // The script is used up one connection at a time: the first send is dropped and the re-send
    // gets the reply, so done can reach 1 only through a second connection.
    SocketServer server({{Action::Drop, ""}, {Action::Answer, EncodeReply(kOk)}});
    CommandAddress::Set(server.Base());
    engine::LogCapture log;
    Send(F::ALERT_ERROR);
    // Waits for either outcome, so a wrong failure shows in the checks below at once instead of
    // after a minute of stepping.
    ASSERT_TRUE(FramesUntil([&] { return done + failed > 0; }));

    EXPECT_EQ(done, 1);
    EXPECT_EQ(failed, 0);
    EXPECT_TRUE(dialogs.empty());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[경고] 웹 자동 재전송 요청 (Unknown Error)"));
    EXPECT_TRUE(log.Contains("[안내] 웹 전송 재시도"));
    const auto bodies = server.Bodies();
    ASSERT_EQ(bodies.size(), 2u);
    // The server may apply the command once: the re-send is the kept form, Hash and all.
    EXPECT_EQ(bodies[0], bodies[1]);
    EXPECT_EQ(FieldValue(DecodeCommandForm(bodies[1]), "StageIndex"), "7");
}

TEST_F(CommFailureTest, ASecondDropRunsTheFailurePathAndTheNextCommandGoesThrough) {
    // The two drops take the send and its one silent re-send, and the third step is left for the
    // next command. A count of two connections therefore shows that no third try was made.
    SocketServer server({{Action::Drop, ""}, {Action::Drop, ""}, {Action::Answer, EncodeReply(kOk)}});
    CommandAddress::Set(server.Base());
    Send(F::ALERT_ERROR | F::CANCEL_POSTCALL);
    ASSERT_TRUE(FramesUntil([&] { return failed > 0; }));
    EXPECT_EQ(server.ConnectionCount(), 2u);
    EXPECT_EQ(DialogCount(endConfirmType::DIALOG_GENERAL_INTERNET_ERROR), 1);
    EXPECT_EQ(loadingClosed, 1);
    Frame();
    EXPECT_EQ(Transport().GetRegisteredCount(), 0);

    ASSERT_NE(Send(F::ALERT_ERROR | F::CANCEL_POSTCALL), nullptr);
    ASSERT_TRUE(FramesUntil([&] { return done > 0; }));
    EXPECT_EQ(failed, 1);
}

TEST_F(CommFailureTest, TimeOutOffersTheRetryDialogAndYesResends) {
    ReplyServer& server = HoldingServer(1);
    engine::LogCapture log;
    CommCmdInstance* exchange = Send(F::ALERT_RETRY);
    ASSERT_TRUE(FramesUntil([&] { return arrived == 1; }));

    // 29 seconds leave the exchange waiting and 31 end it, so the deadline lies between the two.
    // The clock jumps only after the request has arrived, which makes this a missing reply and not
    // a slow connect.
    Advance(29.0);
    EXPECT_TRUE(dialogs.empty());
    Advance(2.0);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "[경고] 웹 전송 실패 (URL : " + exchange->GetURL() + ", Error : TimeOut)"));
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0].type, endConfirmType::DIALOG_GENERAL_INTERNET_ERROR_RETRY);
    EXPECT_TRUE(dialogs[0].priority);
    EXPECT_EQ(loadingClosed, 1);
    EXPECT_EQ(failed, 0);
    // Still in flight while the question is open, and never reaped meanwhile.
    EXPECT_EQ(Transport().GetActiveInstanceCount(), 1);
    for (int i = 0; i < 5; ++i) Frame();
    EXPECT_EQ(Transport().GetRegisteredCount(), 1);

    // Calling the recorded answer stands for the player's choice. The re-send is the second
    // request, which the server does not hold, so it completes while the first handler is still
    // blocked.
    dialogs[0].answer(true);
    ASSERT_TRUE(FramesUntil([&] { return done > 0; }));
    EXPECT_EQ(failed, 0);
    const auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(FieldValue(requests[0].fields, "Hash"), FieldValue(requests[1].fields, "Hash"));
    gate.Open();
    // The first send's late answer changes nothing.
    for (int i = 0; i < 50; ++i) Frame();
    EXPECT_EQ(done, 1);
}

TEST_F(CommFailureTest, NoToTheRetryDialogShowsTheErrorDialogThenTheFailureCallback) {
    HoldingServer(1000);
    engine::LogCapture log;
    Send(F::ALERT_RETRY | F::ALERT_ERROR);
    ASSERT_TRUE(FramesUntil([&] { return arrived == 1; }));
    Advance(31.0);
    ASSERT_EQ(dialogs.size(), 1u);

    // The refusal runs the whole failure path inside the answer call: the log line, the second
    // dialog and the callback are checked before another frame is stepped.
    dialogs[0].answer(false);
    EXPECT_TRUE(log.Contains("Error : Retrying Canceled"));
    ASSERT_EQ(dialogs.size(), 2u);
    EXPECT_EQ(dialogs[1].type, endConfirmType::DIALOG_GENERAL_INTERNET_ERROR);
    EXPECT_FALSE(dialogs[1].priority);
    EXPECT_EQ(failed, 1);
    Frame();
    EXPECT_EQ(Transport().GetRegisteredCount(), 0);
    // Releases the answer to the cancelled exchange. done must stay 0, and arrived at 1 shows that
    // the command was not sent again.
    gate.Open();
    for (int i = 0; i < 50; ++i) Frame();
    EXPECT_EQ(done, 0);
    EXPECT_EQ(arrived, 1);
}

TEST_F(CommFailureTest, ARetryDialogThatCannotOpenFailsAtOnceInsteadOfWaitingForever) {
    ReplyServer server;
    CommandAddress::Set(server.Base());
    server.OnAnything([](const ReceivedRequest&, httplib::Response& res) { res.status = 500; });
    // The ShowConfirm hook returns this value, which tells the transport that no dialog opened. No
    // answer can come then, so the exchange has to fail by itself.
    acceptDialogs = false;  // another priority dialog is up
    Send(F::ALERT_RETRY);
    ASSERT_TRUE(FramesUntil([&] { return failed > 0; }));
    Frame();
    EXPECT_EQ(Transport().GetRegisteredCount(), 0);
}

TEST_F(CommFailureTest, FiftyOneRequestsInFlightAndTheNextWaitsForASlot) {
    HoldingServer(1000);
    engine::LogCapture log;
    std::vector<CommCmdInstance*> exchanges;
    for (int i = 0; i < 52; ++i) exchanges.push_back(Send(F::NONE, C::FRIEND_INFO));
    ASSERT_TRUE(FramesUntil([&] { return arrived == 51; }));
    // Gives the waiting exchange twenty chances to slip through. Each frame is expected to log the
    // wait, hence at least 20 warnings below.
    for (int i = 0; i < 20; ++i) Frame(0.01);

    EXPECT_EQ(Transport().GetActiveInstanceCount(), 51);
    for (int i = 0; i < 51; ++i) EXPECT_TRUE(exchanges[i]->IsSetCallFlag(F::REQUESTED)) << i;
    EXPECT_FALSE(exchanges[51]->IsSetCallFlag(F::REQUESTED));
    EXPECT_EQ(exchanges[51]->GetWebObject(), nullptr);
    EXPECT_EQ(arrived, 51);
    EXPECT_GE(log.Count(engine::LogLevel::Warning), 20);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "[안내] 최대 연결 수 초과. 대기 중. (Pool : 51"));

    gate.Open();
    ASSERT_TRUE(FramesUntil([&] { return done == 52; }));
    EXPECT_EQ(arrived, 52);
    EXPECT_EQ(failed, 0);
}

// Each fault ends in the error dialog and the failure callback, and the next call is accepted.
TEST_F(CommFailureTest, FaultsEndInTheErrorDialogAndTheClientGoesOn) {
    ReplyServer good;
    good.Reply("/cmd_live_1004/ctos/game_result.kxd", kOk);
    std::mt19937 random(11);
    std::string noise(300, '\0');
    for (char& c : noise) c = static_cast<char>(random() & 0xFF);
    const std::string encoded = EncodeReply({{"PLAYER_MY_STATUS", {{"Coin", 100}, {"Diamond", 3}}}});

    // The server is chosen in the order refused, socket, answer, and the first that is set
    // decides. The slow flag matters only with answer, whose handler then waits on the gate.
    struct Case {
        const char* name;
        std::function<void(httplib::Response&)> answer;  // on the HTTP server; none: a socket case
        std::vector<Step> socket;                        // a raw socket server instead
        bool refused;
        bool slow;
        const char* logged;
    };
    const Case cases[] = {
        {"connection refused", {}, {}, true, false, "[경고] 웹 전송 실패"},
        {"reset mid-reply", {}, {{Action::Reset, ""}}, false, false, "[경고] 웹 전송 실패"},
        {"HTTP 500", [](httplib::Response& res) { res.status = 500; }, {}, false, false, "Error : HTTP 500"},
        {"empty body",
         [](httplib::Response& res) { res.set_content("", "text/plain"); },
         {},
         false,
         false,
         "Error : JSON Parse: Cannot parse packet"},
        {"truncated body",
         [&](httplib::Response& res) {
             res.set_content(encoded.substr(0, encoded.size() / 2), "text/plain");
         },
         {},
         false,
         false,
         "(Data : DataProcessingError)"},
        {"random bytes",
         [&](httplib::Response& res) { res.set_content(noise, "application/octet-stream"); },
         {},
         false,
         false,
         "(Data : DataProcessingError)"},
        {"a reply a hundred times slower than the deadline",
         [](httplib::Response& res) { res.status = 200; },
         {},
         false,
         true,
         "Error : TimeOut"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The counters and dialogs belong to the fixture and would carry over from the case
        // before; the log capture is new on each pass.
        done = failed = 0;
        dialogs.clear();
        engine::LogCapture log;
        // Declared before the servers: a server thread may still touch them while it stops.
        Gate slowGate;
        std::atomic<int> slowArrived{0};
        std::unique_ptr<ReplyServer> http;
        std::unique_ptr<SocketServer> socket;
        if (c.refused) {
            CommandAddress::Set(SocketServer::ClosedBase());
        } else if (!c.socket.empty()) {
            socket = std::make_unique<SocketServer>(c.socket);
            CommandAddress::Set(socket->Base());
        } else {
            http = std::make_unique<ReplyServer>();
            http->OnAnything([&](const ReceivedRequest&, httplib::Response& res) {
                ++slowArrived;
                if (c.slow) slowGate.Wait();
                c.answer(res);
            });
            CommandAddress::Set(http->Base());
        }

        ASSERT_NE(Send(F::ALERT_ERROR | F::CANCEL_POSTCALL), nullptr);
        if (c.slow) {
            ASSERT_TRUE(FramesUntil([&] { return slowArrived == 1; }));
            Advance(31.0);
        }
        ASSERT_TRUE(FramesUntil([&] { return failed > 0; }));
        Frame();
        EXPECT_EQ(failed, 1);
        EXPECT_EQ(done, 0);
        EXPECT_EQ(DialogCount(endConfirmType::DIALOG_GENERAL_INTERNET_ERROR), 1);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.logged));
        EXPECT_EQ(Transport().GetRegisteredCount(), 0);
        // Lets a held handler return before the servers go out of scope at the end of the pass.
        slowGate.Open();

        // The same command now goes to a working server. failed staying at 1 shows that the
        // earlier exchange does not report its fault twice.
        CommandAddress::Set(good.Base());
        ASSERT_NE(Send(F::ALERT_ERROR | F::CANCEL_POSTCALL), nullptr);
        ASSERT_TRUE(FramesUntil([&] { return done > 0; }));
        ASSERT_TRUE(FramesUntilIdle());
        EXPECT_EQ(failed, 1);
    }
}

}  // namespace
}  // namespace game::testing
