// The world-open popup on its real template against the recorded commands: the layout for each
// open condition (free, stars at the world's count and one more, the wait before and after its
// end, the server's ready mark), the countdown and its refresh, the open request, the
// advertisement's outcomes and the coin dialog's answers.

#include <gtest/gtest.h>

#include "tests/screens/world/LobbyShellFixture.h"

namespace game::world_tests {
namespace {

constexpr std::int64_t kNow = 1'767'225'600'000LL;
constexpr std::int64_t kHour = 3'600'000LL;

class MenuUnlockWorldTest : public LobbyShellTest {
  protected:
    void SetUp() override {
        LobbyShellTest::SetUp();
        Load(4, 1, 21);
        Conditions(11, 12, 21);
        OpenLobby();
    }
    MenuUnlockWorld* ShowReply(const JsonNode& reply) {
        MenuUnlockWorld* popup = MenuUnlockWorld::Show(lobby, reply);
        RunFrames(1);
        return popup;
    }
    struct Layout {
        bool starBody, ready, open, ads, coin;
    };
    static Layout Read(const MenuUnlockWorld* popup) {
        const engine::GameObject* root = popup->Owner();
        const bool star = Shown(root, "02. Body/_spBackground/_spBodyStar");
        const bool ready = star ? Shown(root, "02. Body/_spBackground/_spBodyStar/_lbDescOpen")
                                : Shown(root, "02. Body/_spBackground/_spBodyTime/_lbDescOpen");
        return {star, ready, Shown(root, "03. Footer/_spFooter/_btButton_open"),
                Shown(root, "03. Footer/_spFooter/_btButton_ads"),
                Shown(root, "03. Footer/_spFooter/_btButton_buy")};
    }
};

TEST_F(MenuUnlockWorldTest, TheConditionsTable) {
    struct Case {
        const char* name;
        int world;  // 2: stars by ad, 3: stars by coins, 4: time by ad, 9: not listed (free)
        int stars;
        const char* cooperator;
        std::int64_t waitStart;
        Layout layout;
    };
    // World 2 asks for more than 35 stars, world 3 for more than 70.
    const Case cases[] = {
        {"unlisted world is free", 9, 0, "", kNow, {false, true, true, false, false}},
        {"stars equal: not ready", 2, 35, "", kNow, {true, false, false, true, false}},
        {"one star more: ready", 2, 36, "", kNow, {true, true, true, false, false}},
        {"coin world not ready", 3, 10, "", kNow, {true, false, false, false, true}},
        {"server says ready", 3, 0, "-1", kNow, {true, true, true, false, false}},
        {"time world waiting", 4, 0, "", kNow - kHour, {false, false, false, true, false}},
        {"time world ready", 4, 0, "-1", kNow - kHour, {false, true, true, false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mine->Property.Star = c.stars;
        MenuUnlockWorld* popup = ShowReply(ReadyReply(c.world, c.cooperator, c.waitStart, kNow));
        ASSERT_NE(popup, nullptr);
        const Layout got = Read(popup);
        EXPECT_EQ(got.starBody, c.layout.starBody);
        EXPECT_EQ(got.ready, c.layout.ready);
        EXPECT_EQ(got.open, c.layout.open);
        EXPECT_EQ(got.ads, c.layout.ads);
        EXPECT_EQ(got.coin, c.layout.coin);
        if (c.layout.starBody) {
            EXPECT_EQ(LabelText(popup->Owner(), "02. Body/_spBackground/_spBodyStar/_lbCurrent"),
                      std::to_string(c.stars));
            EXPECT_EQ(LabelText(popup->Owner(), "02. Body/_spBackground/_spBodyStar/_lbHurdle"),
                      c.world == 2 ? "/ 35" : "/ 70");
        }
        popup->SetActive(false, false);
    }
    EXPECT_TRUE(sent.empty());
}

TEST_F(MenuUnlockWorldTest, TheWaitCountsDownAndAsksAgainAtItsEnd) {
    MenuUnlockWorld* popup = ShowReply(ReadyReply(4, "", kNow - 86'398'000LL, kNow));
    const std::string time = "02. Body/_spBackground/_spBodyTime/_spMessageNot/_lbTime";
    EXPECT_EQ(LabelText(popup->Owner(), time), "00:00:02");
    Advance(2.05);
    EXPECT_EQ(LabelText(popup->Owner(), time), "00:00:00");
    EXPECT_TRUE(sent.empty());
    Advance(1.0);
    EXPECT_EQ(sent, (std::vector<std::string>{"ROOM_WORLD_READY 4"}));
    Advance(3.0);
    EXPECT_EQ(sent.size(), 1u) << "asked once";
}

// A wait exactly over, or long over, shows 00:00:00 and asks the server a second later: a server
// that keeps answering "not yet" is asked once a second, never in a loop.
TEST_F(MenuUnlockWorldTest, AWaitAlreadyOverShowsZeroAndAsksASecondLater) {
    for (const std::int64_t waitStart : {kNow - 86'400'000LL, kNow - 90'000'000LL}) {
        SCOPED_TRACE(waitStart);
        sent.clear();
        MenuUnlockWorld* popup = ShowReply(ReadyReply(4, "", waitStart, kNow));
        EXPECT_EQ(LabelText(popup->Owner(), "02. Body/_spBackground/_spBodyTime/_spMessageNot/_lbTime"),
                  "00:00:00");
        EXPECT_TRUE(sent.empty()) << "not at once";
        Advance(0.9);
        EXPECT_TRUE(sent.empty());
        Advance(0.2);
        EXPECT_EQ(sent, (std::vector<std::string>{"ROOM_WORLD_READY 4"}));
        popup->SetActive(false, false);
    }
}

TEST_F(MenuUnlockWorldTest, OpenWaitsForTheServerAndHoldsThePopup) {
    mine->Property.Star = 40;
    MenuUnlockWorld* popup = ShowReply(ReadyReply(2, "", kNow, kNow));
    ASSERT_TRUE(Click(popup->Owner()->Find("03. Footer/_spFooter/_btButton_open")));
    RunFrames(1);
    EXPECT_EQ(sent, (std::vector<std::string>{"ROOM_WORLD_OPEN"}));
    EXPECT_TRUE(popup->IsSendOpenWorld());
    EXPECT_TRUE(Menu::IsActive(MenuUnlockWorld::kClassName)) << "only the server's reply hides it";
    // A ready reply while the open request is on its way leaves the popup as it is.
    mine->Property.Star = 0;
    ShowReply(ReadyReply(2, "", kNow, kNow));
    EXPECT_TRUE(Read(popup).open);
    popup->SetActive(false, false);
    EXPECT_FALSE(popup->IsSendOpenWorld());
}

TEST_F(MenuUnlockWorldTest, TheAdvertisementsOutcomes) {
    MenuUnlockWorld* popup = ShowReply(ReadyReply(2, "", kNow, kNow));
    popup->OnRewardedAd(endAdsReturn::CANCELED, std::nullopt);
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(Dialog(), nullptr);
    popup->OnRewardedAd(endAdsReturn::ERROR, std::nullopt);
    RunFrames(1);
    EXPECT_TRUE(DialogIs(endConfirmType::DIALOG_ADS_CANNOT_SHOW));
    EXPECT_TRUE(sent.empty());
    Answer(MenuConfirm::endButtonType::OK);
    popup->OnRewardedAd(endAdsReturn::SUCCESS, engine::AdReward{"ad.world.1", 1});
    // The claim goes to the server; the popup still shows the world locked.
    EXPECT_EQ(sent, (std::vector<std::string>{"ROOM_WORLD_READY 2 ads"}));
    EXPECT_FALSE(Read(popup).open);
}

TEST_F(MenuUnlockWorldTest, TheCoinDialogBuysOnYesAndKeepsTheWorldOnNo) {
    MenuUnlockWorld* popup = ShowReply(ReadyReply(3, "", kNow, kNow));
    engine::GameObject* buy = popup->Owner()->Find("03. Footer/_spFooter/_btButton_buy");
    ASSERT_TRUE(Click(buy));
    RunFrames(1);
    ASSERT_TRUE(DialogIs(endConfirmType::DIALOG_UNLOCK_WORLD));
    Answer(MenuConfirm::endButtonType::NO);
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(popup->TargetWorldIndex, 3);
    EXPECT_TRUE(Menu::IsActive(MenuUnlockWorld::kClassName));

    ASSERT_TRUE(Click(buy));
    RunFrames(1);
    Answer(MenuConfirm::endButtonType::YES);
    EXPECT_EQ(sent, (std::vector<std::string>{"ITEM_PURCHASE function.world.1 3"}));
    EXPECT_FALSE(Menu::IsActive(MenuUnlockWorld::kClassName));
}

TEST_F(MenuUnlockWorldTest, CloseAndTheBackgroundCloseThePopup) {
    MenuUnlockWorld* popup = ShowReply(ReadyReply(2, "", kNow, kNow));
    ASSERT_TRUE(Click(popup->Owner()->Find("02. Body/_spBackground/_btClose")));
    RunFrames(1);
    EXPECT_FALSE(Menu::IsActive(MenuUnlockWorld::kClassName));
    EXPECT_TRUE(Menu::IsCloseByEscapekey(MenuUnlockWorld::kClassName));
}

}  // namespace
}  // namespace game::world_tests
