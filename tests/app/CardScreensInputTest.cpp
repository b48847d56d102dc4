// The card screens of the shipped start-up, touched where they are drawn: the lobby's Cards
// button opens the collection, its draw button the draw popup, the one-card draw (free the first
// time) shows the card won, and a tap on that card in the collection opens its detail with its
// bonus and its equip and level-up buttons.

#include "tests/app/GameHarness.h"

namespace game::app_tests {
namespace {

using CardScreensInputTest = GameHarness;

TEST_F(CardScreensInputTest, ACardDrawnFromTheLobbyOpensItsDetailWhenTapped) {
    ASSERT_TRUE(ReachLobby());
    ASSERT_TRUE(ClickWithin("Menu_Lobby_World/04. Bottom/_btCard"));
    ASSERT_TRUE(ClickWithin("Menu_Card_Management/_spBG/02. Content/_obButton/_btBuy", 300));
    ASSERT_TRUE(ShowsText("1 Card", 300));
    EXPECT_EQ(FindWithin("_bt_NORMAL_BUY_UNIT/_wgPrice/_lbValue")->text, "Free");
    ASSERT_TRUE(ClickWithin("Menu_Card_Gacha/01. Main/_spPenelBackGround/_bt_NORMAL_BUY_UNIT"));
    ASSERT_TRUE(ShowsText("You Got It!", 600));
    ASSERT_TRUE(
        FindWithin("Menu_Card_Reward/00. Content/_wgCard_SINGLE/_obCard/_obSlot_0/Pre_Slot_Card/_spIcon"));
    Shot("card-drawn.png");
    ASSERT_TRUE(ClickWithin("Menu_Card_Reward/03. Button/_btContinue"));
    Frames(60);
    if (ClickableWithin("Menu_Card_Gacha/01. Main/_spPenelBackGround/_btClose")) {
        ASSERT_TRUE(ClickWithin("Menu_Card_Gacha/01. Main/_spPenelBackGround/_btClose"));
    }
    ASSERT_TRUE(ClickWithin("Pre_Card_Depot/_pnList/Slot_Depot_0/_card_0/Pre_Slot_Card", 300));
    ASSERT_TRUE(ShowsText("Card Info", 300));
    EXPECT_EQ(FindWithin("Menu_Card_Info/01. Main/_spInfo_Level/_lbValue")->text, "1");
    EXPECT_FALSE(FindWithin("Menu_Card_Info/01. Main/_spInfo_Bonus/_lbValue")->text.empty());
    // Sell depends on the card drawn; equip and level-up are always there.
    for (const char* button : {"Menu_Card_Info/01. Main/_bt_EQUIP", "Menu_Card_Info/01. Main/_bt_UPGRADE"})
        EXPECT_TRUE(ClickableWithin(button)) << button;
    Shot("card-detail.png");
    ASSERT_TRUE(ClickWithin("Menu_Card_Info/01. Main/_btClose"));
    ASSERT_TRUE(
        RunUntil([] { return !FindWithin("Menu_Card_Info/").has_value(); }, 300, "the detail to close"));
}

}  // namespace
}  // namespace game::app_tests
