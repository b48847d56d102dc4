// The world rank reward popup on its real template: the rows count up one after another from a
// reply, a grade without clears skips its count, the dialog tells the total afterwards, hiding
// stops the count, and a reply without coins shows zeros instead of an earlier reward.

#include <gtest/gtest.h>

#include "tests/screens/world/LobbyShellFixture.h"

namespace game::world_tests {
namespace {

// Each test hands a parsed reply to the popup over a laid lobby, moves time on with Advance, and
// then reads the rows' label texts and whether a dialog stands.
class MenuWorldRankRewardTest : public LobbyShellTest {
  protected:
    void SetUp() override {
        LobbyShellTest::SetUp();
        OpenLaidLobby(2, 1, 4);
    }
    static JsonNode Reply(const std::string& text) { return JsonNode::Parse(text, "FUNC_WORLD_RANK"); }
    static std::string Row(const MenuWorldRankReward* popup, int i) {
        const PrefabSlotWorldRankReward* row = popup->Row(i);
        return row ? row->LabelGradeValue->Text() + "/" + row->LabelRewardValue->Text() : "<none>";
    }
};

// The coins add up to the total: 300 + 300 + 1000 = 1600. Grade_2 pays coins with a count of 0,
// which sets up the skipped count.
const char* kReply = R"({"TotalCoin":1600,"Grade_1":{"Count":3,"Coin":300},"Grade_2":{"Count":0,"Coin":300},)"
                     R"("Grade_3":{"Count":1,"Coin":1000}})";

TEST_F(MenuWorldRankRewardTest, RowsCountUpInTurnAndTheDialogTellsTheTotal) {
    ASSERT_TRUE(ScreenHooks::Main().MenuWorldRankReward_Show);
    ScreenHooks::Main().MenuWorldRankReward_Show(lobby, Reply(kReply));
    auto* popup = Menu::GetMenu<MenuWorldRankReward>(9, true);
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(Menu::IsActive(MenuWorldRankReward::kClassName));
    EXPECT_EQ(popup->Row(0)->SpriteGradeIcon->SpriteName(), "Image_Grade_13");
    EXPECT_EQ(popup->Row(2)->SpriteGradeIcon->SpriteName(), "Image_Grade_15");
    // Without this lower bound, a row 0 placed absurdly far down would still pass the order check
    // that follows.
    EXPECT_GT(popup->Row(0)->Owner()->Position().y, -1e6f);
    EXPECT_LT(popup->Row(0)->Owner()->Position().y, popup->Row(2)->Owner()->Position().y) << "gold on top";
    Advance(0.2);
    EXPECT_EQ(popup->IndexAnimationSlot, 0) << "the bronze count runs first";
    Advance(3.0);
    EXPECT_EQ(Row(popup, 0), "3/300");
    EXPECT_EQ(Row(popup, 1), "0/300") << "no silver clears: only its coins count";
    EXPECT_EQ(Row(popup, 2), "1/1,000");
    EXPECT_TRUE(DialogIs(endConfirmType::WORLD_RANK_REWARD_DESC));
}

TEST_F(MenuWorldRankRewardTest, HidingStopsTheCountAndNoDialogFollows) {
    MenuWorldRankReward* popup = MenuWorldRankReward::Show(lobby, Reply(kReply));
    // Stops partway: the first test gives all three rows 3.2 s, so the 3 s after hiding would let
    // a running count go on.
    Advance(0.4);
    popup->SetActive(false, false);
    Advance(3.0);
    EXPECT_EQ(Dialog(), nullptr);
    EXPECT_LT(popup->IndexAnimationSlot, MenuWorldRankReward::MAX_SLOT);
}

TEST_F(MenuWorldRankRewardTest, AReplyWithoutCoinsShowsZerosNotTheLastReward) {
    MenuWorldRankReward* popup = MenuWorldRankReward::Show(lobby, Reply(kReply));
    Advance(3.0);
    // The first reward's dialog is answered here, so the null check at the end speaks only for the
    // second reply.
    Answer(MenuConfirm::endButtonType::OK);
    popup->SetActive(false, false);
    // This reply has no grade entries at all. The rows are still read through the first pointer,
    // so the test relies on Show reusing the same popup.
    MenuWorldRankReward::Show(lobby, Reply(R"({"TotalCoin":0})"));
    Advance(3.0);
    for (int i = 0; i < MenuWorldRankReward::MAX_SLOT; ++i) EXPECT_EQ(Row(popup, i), "0/0") << i;
    EXPECT_EQ(Dialog(), nullptr);
}

}  // namespace
}  // namespace game::world_tests
