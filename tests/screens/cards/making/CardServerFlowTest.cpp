// The card screens against the local game server: a card drawn in the making popup and shown in
// the reveal, levelled up in the upgrade popup to its top level, evolved and sold, each reflected
// on the detail after the reply; an upgrade refused for lack of coins or at the top level; and a
// release that waits for the equip reply. Every result is read back from what the server stores.
#include <gtest/gtest.h>

#include "engine/anim/AnimComponents.h"
#include "net/transmission/Transmission.h"
#include "screens/cards/CardUi.h"
#include "screens/cards/detail/MenuCardEvolve.h"
#include "screens/cards/detail/MenuCardInfo.h"
#include "screens/cards/detail/MenuCardUpgrade.h"
#include "screens/cards/making/MenuCardGacha.h"
#include "screens/cards/making/MenuCardReward.h"
#include "tests/screens/cards/CardServerFixture.h"

namespace game::card_tests {
namespace {

using B = endCardInfoButton;
using U = MenuCardUpgrade::endButtonType;

class CardServerFlowTest : public CardServerTest {
  protected:
    void SetUp() override {
        CardServerTest::SetUp();
        engine::RegisterAnimComponents();  // the reveal's and the detail's effects
        Exec("UPDATE wallet SET coin = 20000, diamond = 500");
    }
    static MenuCardInfo* Detail() {
        return dynamic_cast<MenuCardInfo*>(Menu::RegisteredMenu(MenuCardInfo::kClassName));
    }
    static MenuCardReward* Reveal() {
        return dynamic_cast<MenuCardReward*>(Menu::RegisteredMenu(MenuCardReward::kClassName));
    }
    static MenuCardUpgrade* Upgrade() {
        return dynamic_cast<MenuCardUpgrade*>(Menu::RegisteredMenu(MenuCardUpgrade::kClassName));
    }
    static void Press(engine::GameObject* button) {
        ASSERT_TRUE(Click(button));
        RunFrames(1);
    }
    // One coin draw through the popup, shown to its end and closed; the drawn card's index.
    int DrawOne() {
        MenuCardGacha* gacha = MenuCardGacha::Show(MenuCardGacha::endCardGachaPriceType::PRICE_COIN);
        RunFrames(1);
        Press(gacha->Button(MenuCardGacha::endButtonType::NORMAL_BUY_UNIT));
        EXPECT_TRUE(FramesUntil([] {
            return Reveal() && Reveal()->GetActive() && !Reveal()->Data_Array_PickCardElement.empty();
        }));
        if (!Reveal() || Reveal()->Data_Array_PickCardElement.empty()) return 0;
        Advance(3);
        Press(CardUi::Child(Reveal()->Buttons(), "_btContinue"));
        EXPECT_FALSE(gacha->GetActive());
        return Reveal()->Data_Array_PickCardElement[0].CardIndex;
    }
    static void OpenDetail(int index) {
        cldCardElement card;
        ASSERT_TRUE(Mine::Instance()->GetCardInformation(index, card));
        ASSERT_TRUE(MenuCardInfo::Show(&card, MenuCardInfo::endCardInfoType::DEFAULT));
        RunFrames(1);
    }
    std::int64_t Level(int index) {
        return Held("SELECT level FROM card WHERE card_index = " + std::to_string(index));
    }
};

TEST_F(CardServerFlowTest, ADrawnCardIsLevelledUpEvolvedAndSoldThroughItsDetail) {
    const int index = DrawOne();
    ASSERT_GT(index, 0);
    EXPECT_EQ(Held("SELECT COUNT(*) FROM card"), 1);
    EXPECT_EQ(Mine::Instance()->CardCount(), 1);
    // A grade that evolves for sure and can then still be sold.
    Exec("UPDATE card SET grade = 1");

    OpenDetail(index);
    Press(Detail()->Button(B::UPGRADE));
    ASSERT_TRUE(Upgrade() && Upgrade()->GetActive());
    for (int level = 2; level <= 5; ++level) {
        SCOPED_TRACE(level);
        Press(Upgrade()->Button(U::DEFAULT_UPGRADE));
        ASSERT_TRUE(FramesUntil([level] { return Detail()->Data_Card_Element.Level == level; }));
        EXPECT_EQ(Level(index), level);
        EXPECT_EQ(CardUi::Text(Detail()->Owner(), "01. Main/_spInfo_Level/_lbValue"), std::to_string(level));
    }
    EXPECT_EQ(Detail()->LevelUpCount(), 4);
    EXPECT_TRUE(Upgrade()->Button(U::DEFAULT_EVOLVE)->ActiveSelf())
        << "at the top level the popup offers evolving";
    Upgrade()->SetActive(false, true);
    RunFrames(1);

    ASSERT_TRUE(Detail()->Button(B::EVOLVE)->ActiveSelf());
    Press(Detail()->Button(B::EVOLVE));
    auto* evolve = dynamic_cast<MenuCardEvolve*>(Menu::RegisteredMenu(MenuCardEvolve::kClassName));
    ASSERT_TRUE(evolve && evolve->GetActive());
    Press(evolve->Button(MenuCardEvolve::endButtonType::DEFAULT_EVOLVE));
    ASSERT_TRUE(AnswerYes());
    ASSERT_TRUE(FramesUntil([] {
        return Reveal()->GetActive() && Reveal()->Data_TypeReward == MenuCardReward::endRewardType::EVOLUTION;
    }));
    EXPECT_TRUE(Reveal()->Data_Evolve_Success) << "grade 1 evolves every time";
    EXPECT_EQ(Held("SELECT grade FROM card"), 2);
    EXPECT_EQ(Detail()->Data_Card_Element.Grade, 2);
    EXPECT_EQ(Detail()->Data_Card_Element.Level, 1);
    Advance(3);
    Press(CardUi::Child(Reveal()->Buttons(), "_btContinue"));

    ASSERT_TRUE(Detail()->Button(B::SELL)->ActiveSelf());
    Press(Detail()->Button(B::SELL));
    ASSERT_TRUE(DialogShows(endConfirmType::CARD_SELL_CARD));
    ASSERT_TRUE(AnswerYes());
    ASSERT_TRUE(FramesUntil([] { return !Detail()->GetActive(); }));
    EXPECT_EQ(Held("SELECT COUNT(*) FROM card"), 0);
    EXPECT_EQ(Mine::Instance()->CardCount(), 0);
}

TEST_F(CardServerFlowTest, AnUpgradeWithoutTheCoinsOrAtTheTopLevelIsRefusedAndChangesNothing) {
    const int index = DrawOne();
    ASSERT_GT(index, 0);
    OpenDetail(index);
    Press(Detail()->Button(B::UPGRADE));
    Exec("UPDATE wallet SET coin = 10");
    Press(Upgrade()->Button(U::DEFAULT_UPGRADE));
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Level(index), 1);
    EXPECT_EQ(Detail()->Data_Card_Element.Level, 1);
    EXPECT_TRUE(DialogShows(endConfirmType::DIALOG_SHOP_NO_COIN_AND_GO_SHOPPING));
    EXPECT_FALSE(Upgrade()->Waiting()) << "the refusal's dialog lets the next try in";
    Answer({"NO", "OK"});

    // The server already holds the card at its top level while this popup still offers a level.
    Exec("UPDATE wallet SET coin = 20000");
    Exec("UPDATE card SET level = 5");
    Press(Upgrade()->Button(U::DEFAULT_UPGRADE));
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Level(index), 5);
    EXPECT_EQ(Held("SELECT coin FROM wallet"), 20000);
}

TEST_F(CardServerFlowTest, AReleaseIsSentAndTheEquipReplyClosesTheDetail) {
    const int index = DrawOne();
    ASSERT_GT(index, 0);
    Transmission::Func_COMMAND_CTOS_CARD_EQUIPMENT(index, 0, 0);
    ASSERT_TRUE(Settle());
    ASSERT_EQ(Mine::Instance()->GetEquipSlotCardIndex(0), index);
    OpenDetail(index);
    ASSERT_TRUE(Detail()->Button(B::RELEASE)->ActiveSelf());
    EXPECT_FALSE(Detail()->Button(B::SELL)->ActiveSelf()) << "an equipped card is kept";
    // Checked before any frame runs: a loopback reply can land within the next frame.
    ASSERT_TRUE(Click(Detail()->Button(B::RELEASE)));
    EXPECT_TRUE(Detail()->GetActive()) << "the detail waits for the reply";
    ASSERT_TRUE(FramesUntil([] { return !Detail()->GetActive(); }));
    EXPECT_EQ(Mine::Instance()->GetEquipSlotCardIndex(0), 0);
    EXPECT_EQ(Held("SELECT slot1 FROM card_state"), 0);
}

}  // namespace
}  // namespace game::card_tests
