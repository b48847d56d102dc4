// The boast popup from its real template: the window over the leaderboard (never above its first
// record), the rank tab's rows, buttons and prices, the boast completion, the stage tab, and
// the screenshots.

#include <gtest/gtest.h>

#include "screens/social/boast/BoastWindow.h"
#include "screens/social/boast/MenuBoast.h"
#include "tests/screens/social/SocialFixture.h"

namespace game::social_tests {
namespace {

using Tab = MenuBoast::endTabType;
using RowButton = PrefabSlotBoast::endButtonType;

TEST(BoastWindowTest, TheWindowKeepsTheOwnRecordInViewAndNeverGoesNegative) {
    struct Case {
        int records, own, pool, visible;
        int first, shift;
    };
    // A pool of 7 rows over a view of 5: one spare row besides the recycling one.
    const Case cases[] = {
        {3, 1, 7, 5, 0, 0},   // fewer records than the view: from the top
        {10, 0, 7, 5, 0, 0},  // own first
        {10, 1, 7, 5, 0, 1},  // own within the spare rows
        {10, 4, 7, 5, 3, 1},  // further down
        {10, 8, 7, 5, 4, 1},  // near the end: moved up to keep the view full
        {10, 9, 7, 5, 4, 1},  // the last record
        {5, 4, 7, 5, 0, 0},   // exactly a view: the end rule would go below 0
        {6, 5, 7, 5, 0, 1},   //
        {5, 4, 3, 5, 0, 0},   // a pool smaller than the view
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.records) + " records, own " + std::to_string(c.own));
        const BoastWindow::srdWindow w = BoastWindow::Compute(c.records, c.own, c.pool, c.visible);
        EXPECT_EQ(w.First, c.first);
        EXPECT_EQ(w.Shift, c.shift);
        EXPECT_GE(w.First, 0);
        EXPECT_GE(w.Shift, 0);
        if (c.records >= c.visible) {
            // The own record sits inside the view.
            const int top = w.First + w.Shift;
            EXPECT_LE(top, c.own);
            EXPECT_GT(top + c.visible, c.own);
        }
    }
}

class MenuBoastTest : public SocialTest {
  protected:
    void SetUp() override {
        SocialTest::SetUp();
        Main::SetSetting("LOGIN_NICK", "Me", true);
        Store({{FriendType::MINE, "me-1", "Me", 12, 30},
               {FriendType::APP_FRIEND, "a-1", "Mina", 12, 41},
               {FriendType::APP_FRIEND, "a-2", "Sora", 12, 18},
               {FriendType::APP_FRIEND, "a-3", "Quiet", 12, 10, false},
               {FriendType::GAME_FRIEND, "g-1", "Jun", 12, 20},
               {FriendType::GAME_FRIEND, "g-2", "Dal", 30, 50}});
    }
    // A leaderboard with the player at `mine` (1-based) among the IDs in order.
    void Leaderboard(const std::vector<std::string>& ids, int mine) {
        std::string json = R"({"MyRank":)" + std::to_string(mine) + R"(,"TotalCount":)" +
                           std::to_string(ids.size()) + R"(,"StageIndex":12)";
        for (std::size_t i = 0; i < ids.size(); ++i)
            json += R"(,"Record_)" + std::to_string(i + 1) + R"(":{"ID":")" + ids[i] + R"(","Score":)" +
                    std::to_string(90000 - 1000 * static_cast<int>(i)) + R"(,"Star":)" +
                    std::to_string(3 - static_cast<int>(i) % 3) + R"(,"TryCount":2,"RankRate":)" +
                    std::to_string(5 + 10 * static_cast<int>(i)) + R"(,"RankGrade":)" +
                    std::to_string(1 + static_cast<int>(i) % 3) + "}";
        friends->SetLastLeaderBoardData(JsonNode::Parse(json + "}", "ROOM_RECORD"));
    }
    MenuBoast* Popup() { return Menu::GetMenu<MenuBoast>(9, true); }
    PrefabSlotBoast* RowOf(const std::string& id) {
        MenuBoast* popup = Popup();
        for (int i = 0; i < popup->Data_Slot_Count; ++i) {
            PrefabSlotBoast* row = popup->Slot(i);
            if (row->Owner()->ActiveSelf() && row->Data_Row.ID == id) return row;
        }
        return nullptr;
    }
};

TEST_F(MenuBoastTest, TheRankTabNeedsThePlayersOwnRecord) {
    EXPECT_FALSE(MenuBoast::Show(backdrop, Tab::BOAST_RANK, "shot.png", 0));
    Leaderboard({"a-1", "me-1", "a-2"}, 2);
    EXPECT_TRUE(MenuBoast::Show(backdrop, Tab::BOAST_RANK, "shot.png", 0));
    EXPECT_TRUE(Popup()->GetVisible());
}

TEST_F(MenuBoastTest, OnlyTheFriendsBelowAnImprovedPlayerOfferABoast) {
    Leaderboard({"g-2", "a-1", "me-1", "a-2", "g-1", "a-3"}, 3);
    Mine::Instance()->SetMyLastRank(5);
    ASSERT_TRUE(MenuBoast::Show(backdrop, Tab::BOAST_RANK, "shot.png", 0));
    MenuBoast* popup = Popup();
    EXPECT_TRUE(popup->IsImproved());
    EXPECT_TRUE(Shown(popup->Object_Climb.Get()));
    struct Expected {
        std::string id;
        RowButton button;
        int price;
    };
    const Expected expected[] = {
        {"g-2", RowButton::NONE, 0},        {"a-1", RowButton::NONE, 0},
        {"me-1", RowButton::NONE, 0},       {"a-2", RowButton::BOAST_RANK, 100},
        {"g-1", RowButton::BOAST_RANK, 10}, {"a-3", RowButton::BOAST_RANK_DO_NOT_SEND, 10},
    };
    for (const Expected& e : expected) {
        SCOPED_TRACE(e.id);
        PrefabSlotBoast* row = RowOf(e.id);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->Data_Row.Button, e.button);
        EXPECT_EQ(row->Data_Row.Price, e.price);
        for (int b = 0; b < 4; ++b)
            EXPECT_EQ(Shown(row->ButtonObject(static_cast<RowButton>(b))), static_cast<int>(e.button) == b);
    }
    EXPECT_TRUE(RowOf("me-1")->Data_Row.IsMine);
    EXPECT_EQ(RowOf("me-1")->Label_Nick->Text(), "Me");
    EXPECT_EQ(RowOf("g-2")->Label_Score->Text(), "90,000");

    // The platform is absent: a click sends nothing; its completion marks, sends and redraws.
    PrefabSlotBoast* sora = RowOf("a-2");
    ASSERT_TRUE(Click(sora->ButtonObject(RowButton::BOAST_RANK)));
    RunFrames(1);
    EXPECT_TRUE(sent.empty());
    popup->OnBoastComplete(sora->Data_Slot_Index);
    EXPECT_EQ(sent, std::vector<std::string>{"FRIEND_BOAST Rank 100 a-2 3"});
    EXPECT_EQ(sora->Data_Row.Button, RowButton::BOAST_RANK_DO_NOT_SEND);
    EXPECT_TRUE(friends->GetRecordElement(3)->IsSendBoast);
}

TEST_F(MenuBoastTest, APlayerWhoDidNotClimbGetsNoBoastButtons) {
    Leaderboard({"g-2", "a-1", "me-1", "a-2"}, 3);
    Mine::Instance()->SetMyLastRank(2);
    ASSERT_TRUE(MenuBoast::Show(backdrop, Tab::BOAST_RANK, "shot.png", 0));
    EXPECT_FALSE(Popup()->IsImproved());
    EXPECT_FALSE(Shown(Popup()->Object_Climb.Get()));
    EXPECT_EQ(RowOf("a-2")->Data_Row.Button, RowButton::NONE);
}

TEST_F(MenuBoastTest, TheStageTabListsTheFriendsOnTheStageButThePlayer) {
    ASSERT_TRUE(MenuBoast::Show(backdrop, Tab::BOAST_STAGE, "", 12));
    MenuBoast* popup = Popup();
    EXPECT_EQ(popup->EntryCount(), 4);  // a-1, a-2, a-3, g-1; g-2 stands further on
    EXPECT_EQ(RowOf("me-1"), nullptr);
    EXPECT_FALSE(Shown(popup->Object_KakaoPost.Get()));
    PrefabSlotBoast* jun = RowOf("g-1");
    ASSERT_NE(jun, nullptr);
    EXPECT_EQ(jun->Data_Row.Button, RowButton::BOAST_STAGE);
    popup->OnBoastComplete(jun->Data_Slot_Index);
    EXPECT_EQ(sent, std::vector<std::string>{"FRIEND_BOAST Stage 100 g-1 " +
                                             std::to_string(jun->Data_Entry_Index)});
    EXPECT_EQ(jun->Data_Row.Button, RowButton::BOAST_STAGE_DO_NOT_SEND);
}

TEST_F(MenuBoastTest, ScreenshotsInEnglishAndKorean) {
    if (!StartRenderer()) GTEST_SKIP() << "no SDL offscreen renderer";
    Leaderboard({"g-2", "a-1", "me-1", "a-2", "g-1", "a-3"}, 3);
    Mine::Instance()->SetMyLastRank(5);
    for (const char* language : {"ENG", "KOR"}) {
        SCOPED_TRACE(language);
        if (std::string(language) == "KOR") UseKorean();
        ASSERT_TRUE(MenuBoast::Show(backdrop, Tab::BOAST_RANK, "shot.png", 0));
        ExpectReadable(Popup()->Owner(), language);
        Shoot(std::string("boast_rank_") + language + ".png");
        Popup()->SetActive(false, true);
    }
}

}  // namespace
}  // namespace game::social_tests
