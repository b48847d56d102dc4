// The lobby shell and world unlocking against the local game server on an ephemeral port,
// through the real command builders, transport, reply queue and reply handlers: a guest logs
// in, the lobby shell shows the server's wallet and opens the friend list; a world gate's ask
// for a world the server will not open yet shows it locked and a direct open is refused; with
// the player's frontier at the next world, an advertisement's claim makes the server mark it
// ready and the open goes through, the world opening only on the server's reply.

#include <gtest/gtest.h>

#include <string>

#include "screens/social/SocialScreens.h"
#include "tests/screens/ServerBackedTest.h"
#include "tests/screens/world/LobbyShellFixture.h"

namespace game::world_tests {
namespace {

class UnlockServerTest : public ServerBackedTest<LobbyShellTest> {
  protected:
    UnlockServerTest() : ServerBackedTest("LOBBYSERVER0000000000000000000A1") {}
    void BeforeLogin() override {
        ConnectSocialScreens();
        ConnectWorldScreens();  // the real command builders instead of the recorders
    }
    void SetUp() override {
        ServerBackedTest::SetUp();
        Scene::SetFadeState(endFadeStateType::FINISH);
        mine = Mine::Instance();
        OpenLobby();
        Lay();
    }
    MenuUnlockWorld* Popup() const {
        auto* popup = dynamic_cast<MenuUnlockWorld*>(Menu::RegisteredMenu(MenuUnlockWorld::kClassName));
        return popup && popup->GetVisible() ? popup : nullptr;
    }
    void Settle() {
        ASSERT_TRUE(FramesUntil(Idle));
        RunFrames(3);
    }
};

TEST_F(UnlockServerTest, TheShellShowsTheServersWalletAndOpensTheFriendList) {
    const std::int64_t coins = Held("SELECT coin FROM wallet WHERE account_id = " + std::to_string(player));
    ASSERT_GE(coins, 0);
    Shell()->OnChangeMineStatus();
    EXPECT_EQ(LabelText(lobby->Owner(), "02. Top/_spCoin/_lbValue"),
              API::IntToStr(static_cast<int>(coins), true));
    ASSERT_TRUE(Click(lobby->Owner()->Find("04. Bottom/_btFriend")));
    Settle();
    EXPECT_TRUE(Menu::IsActive("MenuFriendManagement"));
}

TEST_F(UnlockServerTest, AWorldTheServerWillNotOpenStaysLockedAndAnOpenIsRefused) {
    list->OnClick_Unlock(2);
    Settle();
    MenuUnlockWorld* popup = Popup();
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(popup->IsReadyToOpen);
    EXPECT_EQ(popup->TargetWorldIndex, 2);
    Transmission::Func_COMMAND_CTOS_ROOM_WORLD_OPEN();
    Settle();
    EXPECT_EQ(mine->Information.World, 1);
    EXPECT_EQ(Held("SELECT world FROM progress WHERE account_id = " + std::to_string(player)), 1);
}

TEST_F(UnlockServerTest, AnAdvertisementsClaimIsCheckedAndTheWorldOpensOnTheServersWord) {
    // The player has finished world 1: the frontier is the first stage of world 2.
    Exec("UPDATE progress SET stage = 21 WHERE account_id = " + std::to_string(player));
    list->OnClick_Unlock(2);
    Settle();
    MenuUnlockWorld* popup = Popup();
    ASSERT_NE(popup, nullptr);
    ASSERT_FALSE(popup->IsReadyToOpen) << "no stars yet";

    popup->OnRewardedAd(endAdsReturn::SUCCESS, engine::AdReward{"ad.world.1", 1});
    Settle();
    ASSERT_TRUE(popup->IsReadyToOpen) << "the server accepted the advertisement";
    EXPECT_EQ(mine->Information.World, 1) << "not open before the server says so";
    ASSERT_TRUE(Click(popup->Owner()->Find("03. Footer/_spFooter/_btButton_open")));
    Settle();
    EXPECT_EQ(mine->Information.World, 2);
    EXPECT_EQ(Held("SELECT world FROM progress WHERE account_id = " + std::to_string(player)), 2);
    EXPECT_EQ(Popup(), nullptr) << "the open reply hides the popup";
}

}  // namespace
}  // namespace game::world_tests
