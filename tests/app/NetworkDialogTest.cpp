// The transport's network error and retry dialogs in the shipped start-up: the game talks to a
// loopback proxy in front of the local server, the proxy starts answering 500 or nothing, and
// the real dialog of the dialog table shows over the lobby; its buttons, clicked where they are
// drawn, re-send the command or end it through its failure path, also when a reply entry failed.

#include <atomic>
#include <memory>

#include "net/transmission/Transmission.h"
#include "server/LocalServer.h"
#include "tests/app/GameHarness.h"
#include "tests/net/LoopbackServers.h"

namespace game::app_tests {
namespace {

class NetworkDialogTest : public GameHarness {
  protected:
    enum class Mode { Forward, Error500, Silent, FailingEntry };

    void SetUp() override {
        server::LocalServerConfig config = OwnServerConfig("proxy");
        database = config.database;
        backend = std::make_unique<server::LocalServer>(std::move(config));
        ASSERT_TRUE(backend->Start()) << backend->Error();
        proxy = std::make_unique<testing::ReplyServer>();
        proxy->OnAnything([this](const testing::ReceivedRequest& request, httplib::Response& res) {
            switch (mode.load()) {
                case Mode::Error500:
                    res.status = 500;
                    res.set_content("Internal Server Error", "text/plain");
                    return;
                case Mode::Silent:
                    silence.Wait();
                    res.status = 504;
                    return;
                case Mode::FailingEntry:
                    // A well-formed answer one of whose entries the client cannot run.
                    res.set_content(testing::EncodeReply({{"SERVER_OK", engine::OrderedJson::object()},
                                                          {"NOT_A_COMMAND", engine::OrderedJson::object()}}),
                                    "text/plain");
                    return;
                case Mode::Forward:
                    break;
            }
            httplib::Client client("127.0.0.1", backend->Port());
            auto answer = client.Post(request.path, request.body, "application/x-www-form-urlencoded");
            if (!answer) {
                res.status = 502;
                return;
            }
            res.status = answer->status;
            res.set_content(answer->body, "text/plain");
        });
        GameHarness::SetUp();
    }
    void TearDown() override {
        GameHarness::TearDown();
        silence.Open();
        proxy.reset();
        backend.reset();
        std::filesystem::remove(database);
    }
    static constexpr const char* kInternetError =
        "Cannot connect to the network.\nPlease check your connection.";
    static constexpr const char* kRetry = "The network connection is unstable.\nDo you want to try again?";

    std::string ServerAddress() override { return proxy->Base() + "cmd_{0}/ctos/"; }

    // Requests that reached the proxy for one command (its file in the address: "/friend_invite.").
    [[nodiscard]] int Sent(std::string_view command) const {
        int count = 0;
        for (const auto& request : proxy->Requests())
            if (request.path.find(command) != std::string::npos) ++count;
        return count;
    }
    [[nodiscard]] static int Exchanges() {
        return Comm::IsUsable() ? Comm::Instance()->GetRegisteredCount() : 0;
    }

    std::unique_ptr<server::LocalServer> backend;
    std::unique_ptr<testing::ReplyServer> proxy;
    std::atomic<Mode> mode{Mode::Forward};
    testing::Gate silence;
    std::string database;
};

TEST_F(NetworkDialogTest, AnErrorAnswerOrNoAnswerShowsTheNetworkErrorDialog) {
    ASSERT_TRUE(ReachLobby());
    for (const Mode failing : {Mode::Error500, Mode::Silent}) {
        SCOPED_TRACE(failing == Mode::Error500 ? "500" : "no answer");
        mode = failing;
        Transmission::Func_COMMAND_CTOS_FUNC_POST_LIST();  // ALERT_ERROR
        // A silent server is given up on at the transport's deadline (30 s of game time).
        ASSERT_TRUE(ShowsDialog(kInternetError, 40 * 60));
        EXPECT_GE(Sent("/func_post_list."), 1);
        mode = Mode::Forward;
        ASSERT_TRUE(AnswerDialog(true));
        ASSERT_TRUE(RunUntil([&] { return !DialogShowing(); }, 120, "the error dialog to close"));
        ASSERT_TRUE(RunUntil([&] { return Exchanges() == 0; }, 120, "the exchange to end"));
    }
    Shot("network-error-dialog.png");
}

TEST_F(NetworkDialogTest, RetryResendsTheCommandAndNoRunsItsFailure) {
    ASSERT_TRUE(ReachLobby());

    // Yes: the same command goes out again, and with the server back it goes through.
    mode = Mode::Error500;
    Transmission::Func_COMMAND_CTOS_FRIEND_INVITE("nobody", 0);  // ALERT_RETRY
    ASSERT_TRUE(ShowsDialog(kRetry, 600));
    EXPECT_EQ(Sent("/friend_invite."), 1);
    mode = Mode::Forward;
    ASSERT_TRUE(AnswerDialog(true));
    ASSERT_TRUE(RunUntil([&] { return Sent("/friend_invite.") == 2 && Exchanges() == 0; }, 600,
                         "the invite to be sent again and answered"));
    EXPECT_FALSE(DialogShowing());

    // No: nothing is re-sent; the failure path shows the error dialog and runs the failure callback.
    mode = Mode::Error500;
    int failures = 0;
    Comm::Instance()->CallCommand(endCTOSCommand::FRIEND_INVITE,
                                  endCommCallFlag::ALERT_RETRY | endCommCallFlag::ALERT_ERROR, {},
                                  [&failures](CommWWWInstance&, const std::any&) -> engine::Routine {
                                      ++failures;
                                      co_return;
                                  },
                                  {}, {}, {"FriendID", "nobody", "FriendSlot", "0"});
    ASSERT_TRUE(ShowsDialog(kRetry, 600));
    EXPECT_EQ(failures, 0);  // the failure waits for the answer
    ASSERT_TRUE(AnswerDialog(false));
    ASSERT_TRUE(ShowsDialog(kInternetError, 120));
    EXPECT_EQ(failures, 1);
    EXPECT_EQ(Sent("/friend_invite."), 3);
    ASSERT_TRUE(AnswerDialog(true));
    ASSERT_TRUE(RunUntil([&] { return !DialogShowing() && Exchanges() == 0; }, 600, "the exchange to end"));
}

// The retry dialog a failing reply entry opens holds its exchange however long the player takes:
// yes sends the command again, no ends it through its failure path, once.
TEST_F(NetworkDialogTest, ARetryDialogOpenedByAFailingReplyEntryKeepsItsAnswer) {
    ASSERT_TRUE(ReachLobby());
    int failures = 0;
    const auto invite = [&failures] {
        Comm::Instance()->CallCommand(endCTOSCommand::FRIEND_INVITE,
                                      endCommCallFlag::ALERT_RETRY | endCommCallFlag::ALERT_ERROR, {},
                                      [&failures](CommWWWInstance&, const std::any&) -> engine::Routine {
                                          ++failures;
                                          co_return;
                                      },
                                      {}, {}, {"FriendID", "nobody", "FriendSlot", "0"});
    };

    mode = Mode::FailingEntry;
    invite();
    ASSERT_TRUE(ShowsDialog(kRetry, 600));
    Frames(120);
    EXPECT_EQ(Exchanges(), 1);
    EXPECT_EQ(failures, 0);
    mode = Mode::Forward;
    ASSERT_TRUE(AnswerDialog(true));
    ASSERT_TRUE(RunUntil([&] { return Sent("/friend_invite.") == 2 && Exchanges() == 0; }, 600,
                         "the invite to be sent again and answered"));
    EXPECT_EQ(failures, 0);
    EXPECT_FALSE(DialogShowing());

    mode = Mode::FailingEntry;
    invite();
    ASSERT_TRUE(ShowsDialog(kRetry, 600));
    Frames(120);
    ASSERT_TRUE(AnswerDialog(false));
    ASSERT_TRUE(ShowsDialog(kInternetError, 120));
    EXPECT_EQ(failures, 1);
    EXPECT_EQ(Sent("/friend_invite."), 3);
    ASSERT_TRUE(AnswerDialog(true));
    ASSERT_TRUE(RunUntil([&] { return !DialogShowing() && Exchanges() == 0; }, 600, "the exchange to end"));
    EXPECT_EQ(failures, 1);
}

}  // namespace
}  // namespace game::app_tests
