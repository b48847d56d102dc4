// The achievement screen and the attendance book against the local game server on an ephemeral
// port, through the real command builders, transport, reply queue and reply handlers: a reward
// claimed once with the reward popup shown and a second claim that changes nothing, and the
// attendance book opened by the lobby's attendance reply, claimed, and closed by the reply.

#include <gtest/gtest.h>

#include <string>

#include "screens/cards/CardScreens.h"
#include "screens/social/achievements/SlotAchievement.h"
#include "tests/screens/social/ProgressFixture.h"
#include "tests/screens/social/net/SocialServerFixture.h"

namespace game::social_tests {
namespace {

class ProgressServerTest : public SocialServerOn<ProgressTest> {
  protected:
    ProgressServerTest() : SocialServerOn("PROGRESSSERVER0000000000000000A1") {}
    void SetUp() override {
        SocialServerOn::SetUp();
        ConnectCardScreens();  // the reward popup
        MenuAchievement::Commands() = MenuAchievement::Builders();
        MenuAttendanceBook::ClaimCommand() = &MenuAttendanceBook::ClaimByTransmission;
    }
    static void WaitForReplies() {
        ASSERT_TRUE(FramesUntil(Idle));
        RunFrames(2);
    }
    std::string Own(const std::string& column, const std::string& table) {
        return "SELECT " + column + " FROM " + table + " WHERE account_id = " + std::to_string(player);
    }
};

TEST_F(ProgressServerTest, AnAchievementRewardIsClaimedOnceAndShown) {
    Mine* mine = Mine::Instance();
    ASSERT_GT(mine->CountAchievement(), 0) << "the pack's achievements came with the login";
    // A first login day: the server counted it, and the player's own count agrees.
    mine->SetAchievementPoint(endAchievementType::PLAY_LOGIN, "", EncryptInt(1));
    auto* screen = Menu::OpenMenu<MenuAchievement>(backdrop, 9);
    RunFrames(1);
    SlotAchievement* row = nullptr;
    for (int pool : screen->List().DisplayOrder())
        if (screen->Slot(pool)->AchievementElement.Type == endAchievementType::PLAY_LOGIN)
            row = screen->Slot(pool);
    ASSERT_NE(row, nullptr);
    ASSERT_TRUE(row->IsClaimable());
    const std::int64_t diamonds = Held(Own("diamond", "wallet"));

    // Two clicks before the reply: the second is not sent while the first is pending.
    ASSERT_TRUE(Click(row->ButtonObject()));
    ASSERT_TRUE(Click(row->ButtonObject()));
    WaitForReplies();
    EXPECT_EQ(Held(Own("star", "achievement") + " AND kind = 'PLAY_LOGIN'"), 1);
    EXPECT_EQ(Held(Own("diamond", "wallet")), diamonds + 1) << "the first star's reward, once";
    EXPECT_TRUE(Menu::IsActive("MenuReward")) << "the reward popup shows the reward";

    // The server's data redrew the row: the next star is far off and the button is off.
    SlotAchievement* redrawn = nullptr;
    for (int pool : screen->List().DisplayOrder())
        if (screen->Slot(pool)->AchievementElement.Type == endAchievementType::PLAY_LOGIN)
            redrawn = screen->Slot(pool);
    ASSERT_NE(redrawn, nullptr);
    EXPECT_EQ(redrawn->AchievementElement.Star, 1);
    EXPECT_FALSE(redrawn->IsClaimable());
    EXPECT_FALSE(Click(redrawn->ButtonObject()));
    redrawn->StartRoutine(redrawn->OnClickFunc(redrawn->ButtonObject()), "OnClickFunc");
    RunFrames(1);
    EXPECT_TRUE(Idle()) << "a row that cannot claim sends nothing";

    // A claim that still reaches the server is refused and changes nothing.
    Transmission::Func_COMMAND_CTOS_ACHIEVEMENT_REWARD(endAchievementType::PLAY_LOGIN, "");
    WaitForReplies();
    EXPECT_EQ(Held(Own("star", "achievement") + " AND kind = 'PLAY_LOGIN'"), 1);
    EXPECT_EQ(Held(Own("diamond", "wallet")), diamonds + 1);
}

TEST_F(ProgressServerTest, ANewNicknameIsKeptOnceTheServerHasStoredIt) {
    auto* screen = Menu::OpenMenu<MenuAchievement>(backdrop, 9);
    RunFrames(1);
    ASSERT_TRUE(Click(screen->Owner()->Find("02. Content/_spPlayer/_btChangeNick")));
    RunFrames(1);
    ASSERT_TRUE(DialogIs(endConfirmType::INPUT_CHANGE_NICK));
    Dialog()->Components.Input.InputInstance->SetValue(" 무지개 ");
    Answer(MenuConfirm::endButtonType::YES);
    WaitForReplies();
    EXPECT_EQ(Mine::GetNick(true), "무지개");
    EXPECT_EQ(HeldText("SELECT nick FROM account WHERE id = " + std::to_string(player)), "무지개");
}

TEST_F(ProgressServerTest, TheLobbysAttendanceOpensTheBookAndItsClaimClosesIt) {
    // The lobby screen's repeated try, which opens the book with the count.
    ScreenHooks::Main().MenuLobbyWorld_RepeatActiveMenuAttendanceBook = [](Scene&) {
        MenuAttendanceBook::Show(Menu::HighestMenu(), Mine::Instance()->Information.AttendanceCount);
    };
    Transmission::Func_COMMAND_CTOS_ROOM_LOBBY();
    WaitForReplies();
    auto* book = dynamic_cast<MenuAttendanceBook*>(Menu::RegisteredMenu(MenuAttendanceBook::kClassName));
    ASSERT_NE(book, nullptr) << ServerLog();
    ASSERT_TRUE(book->GetVisible());
    EXPECT_EQ(book->AttendanceDayCount, 1);
    Advance(1.2);

    const std::int64_t coins = Held(Own("coin", "wallet"));
    ASSERT_TRUE(Click(book->Owner()->Find("03. Bottom/_btClaim")));
    RunFrames(1);
    WaitForReplies();
    EXPECT_FALSE(book->GetVisible()) << "the claim's reply closes the book";
    EXPECT_EQ(Held(Own("coin", "wallet")), coins + 20) << "the first day's coins";
    EXPECT_FALSE(DialogIs(endConfirmType::DIALOG_ATTENDANCE_CLAIMED)) << "only a bonus claim says so";
    EXPECT_GT(Held(Own("claimed_day", "attendance")), 0);

    // Today is taken: a second claim is refused and the book stays open to try again later.
    MenuAttendanceBook::Show(Menu::HighestMenu(), 1);
    ASSERT_TRUE(Click(book->Owner()->Find("03. Bottom/_btClaim")));
    RunFrames(1);
    WaitForReplies();
    EXPECT_EQ(Held(Own("coin", "wallet")), coins + 20);
    EXPECT_TRUE(book->GetVisible());
}

}  // namespace
}  // namespace game::social_tests
