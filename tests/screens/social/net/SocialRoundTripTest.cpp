// The social screens over the real transport, reply queue and reply handlers, against a loopback
// server that answers as the game server does: a cloud gift the server refuses leaves the row
// offering the gift, one it accepts starts the wait, and a friend's profile read opens the
// profile popup. The fields each command carried are checked as the server received them.

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/http/HttpClient.h"
#include "net/comm/Comm.h"
#include "net/comm/CommandAddress.h"
#include "net/reception/Reception.h"
#include "net/startup/NetStartup.h"
#include "screens/social/profile/MenuProfile.h"
#include "screens/social/ranking/MenuFriendManagement.h"
#include "screens/social/ranking/PrefabSlotRanking.h"
#include "tests/net/LoopbackServers.h"
#include "tests/screens/social/SocialFixture.h"

namespace game::social_tests {
namespace {

using Button = PrefabSlotRanking::endButtonType;
using testing::FieldValue;
using testing::ReceivedRequest;

// The tests share one path: the screen opens on a stored list of two, a click sends a command, and
// frames are stepped until the server's reply has been handled. What the server answers is decided
// in SetUp by the request's path, and for gifts by acceptGift.
class SocialRoundTripTest : public SocialTest {
  protected:
    void SetUp() override {
        SocialTest::SetUp();
        ConnectNetServices();
        SocialCommands::ResetForTests();  // the real command builders
        auto& app = engine::Application::Main();
        // Polling, the reception update and the comm update hang on frame phases, so requests and
        // replies move along as a test runs frames.
        app.AddPhaseHook(engine::FramePhase::HttpPoll, [] { engine::HttpClient::Instance().Poll(); });
        app.AddPhaseHook(engine::FramePhase::Updates, [] {
            if (Main::Hooks().ReceptionUpdate) Main::Hooks().ReceptionUpdate();
            if (Main::Hooks().CommUpdate) Main::Hooks().CommUpdate();
        });
        Main::SetSetting("LOGIN_GROUP", "LIVE", true);
        Main::SetSetting("LOGIN_KEY", "key-9", true);
        server.emplace();
        // The address comes from the running server, so it can be set only after the server is
        // created.
        CommandAddress::Set(server->Base());
        // The handler reads acceptGift when a request arrives, so a test changes the answer
        // between two gifts without installing a new handler.
        server->OnAnything([this](const ReceivedRequest& request, httplib::Response& res) {
            engine::OrderedJson reply;
            if (request.path.find("friend_cloud") != std::string::npos) {
                // The reply echoes the friend and the slot of the request, so it names the very
                // row that was clicked. The slot arrives as text and goes back as a number;
                // std::stoi throws if the field is empty or no number.
                reply["FRIEND_CLOUD"] = {{"FriendID", FieldValue(request.fields, "FriendID")},
                                         {"FriendType", FieldValue(request.fields, "FriendType")},
                                         {"FriendSlot", std::stoi(FieldValue(request.fields, "FriendSlot"))},
                                         {"Success", acceptGift}};
            } else if (request.path.find("friend_info") != std::string::npos) {
                reply["FRIEND_INFO"] = {{"ID", FieldValue(request.fields, "RequestID")},
                                        {"Nick", "Mina"},
                                        {"Stage", "20"},
                                        {"Star", "41"},
                                        {"StarAchievement", "9"},
                                        {"Trophy", {{"1", "5"}, {"2", "3"}, {"3", "1"}}}};
            } else {
                reply["SERVER_OK"] = engine::OrderedJson::object();
            }
            res.set_content(testing::EncodeReply(reply), "text/plain");
        });
        Store({{FriendType::MINE, "me-1", "Me", 12, 30}, {FriendType::APP_FRIEND, "a-1", "Mina", 20, 41}});
    }
    void TearDown() override {
        // The server goes first, taking with it the handler that captured this fixture; the
        // client, the queues and the base fixture follow.
        server.reset();
        engine::HttpClient::ResetForTests();
        Comm::ResetForTests();
        Reception::ResetForTests();
        SocialTest::TearDown();
    }
    // Steps frames until the transport has nothing in flight (a minute of real time at most).
    static bool UntilIdle() {
        const auto limit = std::chrono::steady_clock::now() + std::chrono::minutes(1);
        // One frame runs before the first count, so that a command registered only during a frame
        // is not missed by a loop that would end at once.
        RunFrames(1);
        while (Comm::IsUsable() && Comm::Instance()->GetRegisteredCount() > 0) {
            if (std::chrono::steady_clock::now() > limit) return false;
            RunFrames(1);
            // The pause gives the sockets real time between frames instead of using up frames in a
            // tight spin.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // A count of zero speaks only for the registered commands; two more frames give the screen
        // time to take in the result.
        RunFrames(2);
        return true;
    }
    // DisplayOrder holds pool indices, which Slot turns into rows. The result is null when the
    // friend has no row on display.
    PrefabSlotRanking* Mina(MenuFriendManagement* screen) {
        for (int pool : screen->List().DisplayOrder())
            if (screen->Slot(pool)->Data_FriendInformation.ID == "a-1") return screen->Slot(pool);
        return nullptr;
    }
    void SendGift(PrefabSlotRanking* row) {
        ASSERT_TRUE(Click(row->ButtonObject(Button::CLOUD_SEND)));
        // The click's dialog gets a frame to open before it is answered.
        RunFrames(1);
        Answer(MenuConfirm::endButtonType::YES);
        ASSERT_TRUE(UntilIdle());
    }

    std::optional<testing::ReplyServer> server;
    bool acceptGift = false;
};

TEST_F(SocialRoundTripTest, ARefusedGiftLeavesTheGiftOpenAndAnAcceptedOneStartsTheWait) {
    auto* screen = Menu::OpenMenu<MenuFriendManagement>(backdrop, 9);
    RunFrames(1);
    PrefabSlotRanking* mina = Mina(screen);
    ASSERT_NE(mina, nullptr);

    SendGift(mina);
    // This stops the test when nothing arrived, since back() on an empty list is undefined.
    ASSERT_EQ(server->RequestCount(), 1u);
    const ReceivedRequest request = server->Requests().back();
    EXPECT_NE(request.path.find("friend_cloud.kxd"), std::string::npos) << request.path;
    EXPECT_EQ(FieldValue(request.fields, "LoginID"), "me-1");
    EXPECT_EQ(FieldValue(request.fields, "FriendType"), "APP_FRIEND");
    EXPECT_EQ(FieldValue(request.fields, "FriendID"), "a-1");
    EXPECT_EQ(FieldValue(request.fields, "FriendSlot"), std::to_string(mina->Data_Slot_Index));
    // After the refusal the row still offers the gift, which is also what lets the second SendGift
    // click the same button.
    EXPECT_EQ(mina->Data_ButtonType, Button::CLOUD_SEND);

    // Only the server's answer changes: the row and the clicks stay the same, so the new button
    // state can come from nothing else.
    acceptGift = true;
    SendGift(mina);
    EXPECT_EQ(server->RequestCount(), 2u);
    EXPECT_EQ(mina->Data_ButtonType, Button::CLOUD_SENT);
}

TEST_F(SocialRoundTripTest, AFriendsProfileReadOpensThePopup) {
    auto* screen = Menu::OpenMenu<MenuFriendManagement>(backdrop, 9);
    RunFrames(1);
    ASSERT_TRUE(Click(Mina(screen)->ButtonObject(Button::SHOW_PROFILE)));
    ASSERT_TRUE(UntilIdle());
    ASSERT_EQ(server->RequestCount(), 1u);
    EXPECT_EQ(FieldValue(server->Requests().back().fields, "RequestID"), "a-1");
    auto* popup = Menu::GetMenu<MenuProfile>(9, true);
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->GetVisible());
    EXPECT_EQ(popup->ID, "a-1");
    EXPECT_EQ(popup->FriendType, FriendType::APP_FRIEND);
    EXPECT_EQ(popup->Components.LabelStarValue->Text(), "41");
    // The array counts from 0 and the reply's trophies from 1, so index 2 shows trophy "3", which
    // the server sent as "1".
    EXPECT_EQ(popup->Components.ArrayLabelGradeCount[2]->Text(), "1");
}

}  // namespace
}  // namespace game::social_tests
