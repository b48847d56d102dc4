// The mailbox, the settings screen's coupon and the notice popup against the local game server on
// an ephemeral port, through the real command builders, transport, reply queue and handlers: a
// coupon typed in the settings arrives as a post, taking it adds its coins once, taking all takes
// what the server can grant and keeps what it cannot, an expired post never shows, and a notice's
// text comes from the server's page.

#include <gtest/gtest.h>

#include <string>

#include "engine/ui/UIInput.h"
#include "engine/ui/UILabel.h"
#include "screens/social/MailSettingsScreens.h"
#include "screens/social/mail/MenuMessageManagement.h"
#include "screens/social/notice/MenuNotice.h"
#include "screens/social/settings/MenuOption.h"
#include "screens/social/settings/SettingsCommands.h"
#include "server/db/PostStore.h"
#include "tests/screens/social/net/SocialServerFixture.h"

namespace game::social_tests {
namespace {

class MailServerTest : public SocialServerFixture {
  protected:
    MailServerTest() : SocialServerFixture("MAILSERVER00000000000000000000A1") {}

    void SetUp() override {
        SocialServerFixture::SetUp();
        Mine::Instance()->SceneInformation.SceneType = endSceneType::LOBBY;
        SettingsCommands::ResetForTests();
        // The menus' text download through the real transport.
        MenuHooks::Main().GetHTTP = nullptr;
        ConnectMailSettingsScreens();
    }
    void TearDown() override {
        SettingsCommands::ResetForTests();
        SocialServerFixture::TearDown();
    }

    // Waits for the exchanges to end and their replies to be applied.
    static void Settle() {
        ASSERT_TRUE(FramesUntil(Idle));
        RunFrames(2);
    }
    std::int64_t PostsHeld() {
        return Held("SELECT COUNT(*) FROM post WHERE account_id = " + std::to_string(player));
    }
    void Mail(const std::string& product, int value, std::int64_t expires = 0) {
        server::PostRow post;
        post.productId = product;
        post.value = value;
        post.type = 20;
        post.param = "From the team";
        post.expiresMs = expires;
        server::PostStore(localServer->GetDatabase()).Send(player, post, kServerNow);
    }
    static int Coins() { return Mine::Instance()->Property.Coin; }

    MenuMessageManagement* OpenMailbox() {
        auto* mailbox = Menu::OpenMenu<MenuMessageManagement>(backdrop, 9);
        RunFrames(1);
        return mailbox;
    }
};

TEST_F(MailServerTest, ACouponArrivesAsAPostAndTakingItAddsItsCoinsOnce) {
    auto* settings = Menu::OpenMenu<MenuOption>(backdrop, 9);
    RunFrames(1);
    ASSERT_TRUE(Click(settings->Owner()->Find("07. FunctionPanel/_bt_COUPON")));
    RunFrames(1);
    ASSERT_TRUE(DialogIs(endConfirmType::INPUT_COUPON));
    Dialog()->Components.Input.InputInstance->SetValue("WELCOME");
    Answer(MenuConfirm::endButtonType::YES);
    Settle();
    EXPECT_TRUE(DialogIs(endConfirmType::COUPON_SUCCESS)) << DialogText();
    Answer(MenuConfirm::endButtonType::OK);
    settings->SetActive(false, true);

    MenuMessageManagement* mailbox = OpenMailbox();
    ASSERT_EQ(mailbox->PostCount, 1);
    MenuMessageManagement::srdSlot* row = mailbox->GetSlotByOrderIndex(0);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->ProductID, "reward.coin.1");
    const int before = Coins();
    ASSERT_TRUE(Click(row->BTTake.Get()));
    Settle();
    EXPECT_EQ(Coins(), before + 500);
    EXPECT_EQ(mailbox->PostCount, 0);
    EXPECT_TRUE(Shown(mailbox->Components.ObjectNoneMessage.Get()));
    EXPECT_EQ(PostsHeld(), 0);
}

TEST_F(MailServerTest, TakingAllKeepsWhatTheServerCannotGrantAndExpiredPostsNeverShow) {
    Mail("reward.coin.1", 40);
    Mail("reward.cloud.1", 3);
    Mail("no.such.product", 1);
    Mail("reward.coin.1", 999, kServerNow - 1);  // expired before it is listed
    Transmission::Func_COMMAND_CTOS_FUNC_POST_LIST();
    Settle();
    MenuMessageManagement* mailbox = OpenMailbox();
    ASSERT_EQ(mailbox->PostCount, 3);
    EXPECT_EQ(mailbox->TotalCloudCount, 3);

    const int coins = Coins();
    ASSERT_TRUE(Click(mailbox->Owner()->Find("03. Bottom Panel/_btAllTake")));
    Settle();
    EXPECT_EQ(Coins(), coins + 40);
    // The post the server could not grant stays, on both sides.
    ASSERT_EQ(mailbox->PostCount, 1);
    EXPECT_EQ(mailbox->GetSlotByOrderIndex(0)->ProductID, "no.such.product");
    EXPECT_EQ(Held("SELECT COUNT(*) FROM post WHERE account_id = " + std::to_string(player) +
                   " AND product_id = 'no.such.product'"),
              1);

    // Taking it alone is refused the same way: nothing is lost.
    ASSERT_TRUE(Click(mailbox->GetSlotByOrderIndex(0)->BTTake.Get()));
    Settle();
    EXPECT_EQ(mailbox->PostCount, 1);
    EXPECT_EQ(Coins(), coins + 40);
}

TEST_F(MailServerTest, ANoticeShowsTheServersPage) {
    const std::string page = "http://127.0.0.1:" + std::to_string(localServer->Port()) + "/notice/1.txt";
    Notice::Instance()->ClearNoticeList();
    Notice::Instance()->Parse_Notice("1|TEXT|NORMAL|" + page + "|\n2|TEXT|NORMAL|" + page + ".missing|");
    int finished = 0;
    Notice::Instance()->ShowNotice(endNoticeShowType::NORMAL, [&finished]() -> engine::Routine {
        ++finished;
        co_return;
    });
    auto* popup = dynamic_cast<MenuNotice*>(Menu::RegisteredMenu(MenuNotice::kClassName));
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(FramesUntil([popup] { return popup->GetVisible(); }));
    EXPECT_NE(popup->Components.LabelNotice->Text().find("Welcome to the local server!"), std::string::npos)
        << popup->Components.LabelNotice->Text();
    ASSERT_TRUE(Click(popup->Owner()->Find("03. Footer/_btConfirm")));
    // The second page is not there: it is skipped and the chain ends.
    ASSERT_TRUE(FramesUntil([&finished] { return finished == 1; }));
    EXPECT_FALSE(popup->GetVisible());
}

}  // namespace
}  // namespace game::social_tests
