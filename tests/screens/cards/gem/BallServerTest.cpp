// The magic-ball screens and the booster popup against the local game server: a ball's upgrade
// made from its slot and finished at once for diamonds (the reward popup shows the new level),
// the draw screen's START answered with a spin, and a booster bought and refused by the coins.
#include <gtest/gtest.h>

#include "core/media/ResourceManager.h"
#include "engine/ui/UIButtonMessage.h"
#include "menus/confirm/MenuConfirm.h"
#include "screens/cards/CardUi.h"
#include "screens/cards/gem/MenuGemGacha.h"
#include "screens/cards/gem/MenuGemResult.h"
#include "screens/cards/gem/PrefabSlotGem.h"
#include "screens/cards/reward/MenuReward.h"
#include "screens/cards/shop/MenuShopItem.h"
#include "tests/screens/cards/CardServerFixture.h"

namespace game::card_tests {
namespace {

// Drives the screens by clicks and compares three views of the result: the server's database, the
// player's data in Mine, and what the screen shows. A click sends a request, and Settle has to run
// before the outcome is read. Exec writes straight into the database without telling the client,
// so a test that prepares a stage or a wallet this way sets the same value in Mine by hand.
class BallServerTest : public CardServerTest {
  protected:
    std::int64_t BallLevel(int type) {
        return Held("SELECT level FROM ball WHERE ball_type = " + std::to_string(type));
    }
    // Above 0 while an upgrade is running; the tests use this to tell whether and for which ball
    // one was started.
    std::int64_t BallEnds(int type) {
        return Held("SELECT upgrade_end_ms FROM ball WHERE ball_type = " + std::to_string(type));
    }
    int Coin() { return static_cast<int>(Held("SELECT coin FROM wallet")); }
};

TEST_F(BallServerTest, ABallUpgradeIsMadeFromItsSlotAndFinishedAtOnceForDiamonds) {
    Exec("UPDATE progress SET stage = 15");
    Mine::Instance()->Information.Stage = 15;
    const auto red = endPlayerBallType::PLAYER_BALL_TYPE_RED;
    engine::GameObject* row =
        ResourceManager::Instance()->ClonePrefab("Pre_Slot_Gem_Info", backdrop->Owner(), true, true);
    ASSERT_NE(row, nullptr);
    auto* slot = row->GetComponent<PrefabSlotGem>();
    // The type must be set before Coordinate, which lays the slot out for it. The slot is laid out
    // again by hand after each reply, before its buttons are asked about.
    slot->SetTypeGem(red);
    slot->Coordinate();
    ASSERT_TRUE(slot->IsButtonShown(PrefabSlotGem::endButtonType::LEVEL_UP));
    const int coins = Coin();
    // Read before the click, since the button changes once the upgrade runs and the price is
    // needed to check the coins.
    const int price = slot->ButtonPrice(PrefabSlotGem::endButtonType::LEVEL_UP);
    ASSERT_GT(price, 0);

    Click(row->Find("_obButton/_bt_LEVEL_UP"));
    RunFrames(1);
    ASSERT_TRUE(Dialog()->IsCurrentConfirmType(endConfirmType::BALL_LEVEL_UP));
    ASSERT_TRUE(AnswerYes());
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Coin(), coins - price);
    // Type 0 is the red ball: the same upgrade shows up below as level 1 both in row 0 and in
    // GetBall(red).
    EXPECT_GT(BallEnds(0), 0) << "the upgrade runs on the server";
    slot->Coordinate();
    ASSERT_TRUE(slot->IsButtonShown(PrefabSlotGem::endButtonType::DIRECT_FINISH));
    EXPECT_FALSE(slot->IsButtonShown(PrefabSlotGem::endButtonType::LEVEL_UP));

    const int diamonds = static_cast<int>(Held("SELECT diamond FROM wallet"));
    const int shown = slot->ButtonPrice(PrefabSlotGem::endButtonType::DIRECT_FINISH);
    Click(row->Find("_obButton/_bt_DIRECT_FINISH"));
    RunFrames(1);
    ASSERT_TRUE(Dialog()->IsCurrentConfirmType(endConfirmType::GACHA_START_BALL_COMPLETE));
    ASSERT_TRUE(AnswerYes());
    ASSERT_TRUE(Settle());
    EXPECT_EQ(BallLevel(0), 1);
    EXPECT_EQ(Held("SELECT diamond FROM wallet"), diamonds - shown)
        << "the server's price equals the estimate here";
    // The database alone would not show that the reply reached the client, so the player's own
    // copy is checked too.
    EXPECT_EQ(Mine::Instance()->GetBall(red)->Level, 1);
    auto* reward = dynamic_cast<MenuReward*>(Menu::RegisteredMenu(MenuReward::kClassName));
    ASSERT_TRUE(reward && reward->GetActive()) << "the new level is told";
    EXPECT_EQ(CardUi::Text(reward->ObjectBackGround.Get(), "_lbDesc"), "Your Red Ball reached level 1!");
    slot->Coordinate();
    EXPECT_TRUE(slot->IsButtonShown(PrefabSlotGem::endButtonType::LEVEL_UP));
}

TEST_F(BallServerTest, StartIsAnsweredWithASpinOntoTheGemTheServerDrew) {
    MenuGemGacha* gacha = MenuGemGacha::Show(backdrop);
    ASSERT_NE(gacha, nullptr);
    RunFrames(1);
    Click(gacha->Owner()->Find("02. Content/_btLottoStart"));
    // Checked before Settle, while no reply has been handled: START itself must enter WAIT, and
    // the reply must leave it.
    EXPECT_EQ(MenuGemGacha::ProgressState(), Menu::endProgressState::WAIT) << "before any reply";
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(gacha->Rotating()) << "the reply left WAIT and started the reel";
    EXPECT_EQ(MenuGemGacha::ProgressState(), Menu::endProgressState::COMPLETE);
    // Stays -1 if no ball is running, which the assertion below catches. The drawn type is taken
    // from the database, so the screen is compared with what the server did and not with itself.
    int drawn = -1;
    for (int type = 0; type < 7; ++type)
        if (BallEnds(type) > 0) drawn = type;
    ASSERT_GE(drawn, 0) << "the server started one ball";
    EXPECT_EQ(MenuGemGacha::TypeRewardProduct(), drawn);
    // Long enough for the reel to stop and the result screen to open.
    Advance(15.0);
    auto* result = dynamic_cast<MenuGemResult*>(Menu::RegisteredMenu(MenuGemResult::kClassName));
    ASSERT_TRUE(result && result->GetActive());
    EXPECT_EQ(result->CurrentType(), drawn);
}

TEST_F(BallServerTest, ABoosterIsBoughtAtOnceAndARefusalLeavesTheCoinsAndThePopup) {
    const int coins = Coin();
    MenuShopItem* popup = MenuShopItem::Show(backdrop, endItemIndex::ITEM_INDEX_SPRAY);
    ASSERT_NE(popup, nullptr);
    Click(popup->Owner()->Find("06. Buttons/_btBuy"));
    RunFrames(1);
    ASSERT_TRUE(Settle());
    const int price = static_cast<int>(Shop::Instance()->GetProductPrice("item.330.1"));
    EXPECT_EQ(Coin(), coins - price);
    // Item 330 is the spray, the same number as in the product name. The count of 1 is also the
    // starting point for the refusal below.
    EXPECT_EQ(Held("SELECT count FROM item WHERE item_index = 330"), 1);
    EXPECT_EQ(static_cast<int>(Mine::Instance()->Property.Coin), coins - price);
    EXPECT_FALSE(popup->GetActive()) << "the item refresh closed it";

    Exec("UPDATE wallet SET coin = 10");
    // Client and server both hold 10 coins, so the two agree when the purchase is tried.
    Mine::Instance()->Property.Coin = 10;
    popup = MenuShopItem::Show(backdrop, endItemIndex::ITEM_INDEX_SPRAY);
    Click(popup->Owner()->Find("06. Buttons/_btBuy"));
    RunFrames(1);
    ASSERT_TRUE(Settle());
    // 10 coins do not cover the price, so nothing is taken and the count stays at the one spray
    // bought before.
    EXPECT_EQ(Coin(), 10);
    EXPECT_EQ(Held("SELECT count FROM item WHERE item_index = 330"), 1);
    EXPECT_TRUE(Dialog() && Dialog()->IsShowing()) << "the refusal names its dialog";
    // After a success the popup closes with the item refresh; a refusal brings no new item and
    // leaves it open.
    EXPECT_TRUE(popup->GetActive());
}

}  // namespace
}  // namespace game::card_tests
