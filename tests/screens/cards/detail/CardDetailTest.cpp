// The card detail, the upgrade popup and the evolution popup from their templates: the buttons by
// level, grade and equip state, the ability value table with its clamped exponents, the texts,
// the clicks and their refusals during a game, the level-up effect, the popups that buy (at once,
// or after a question) and follow the card list, and the screenshots.
#include <gtest/gtest.h>

#include "core/platform/Debug.h"
#include "data/mine/Mine.h"
#include "engine/anim/AnimComponents.h"
#include "scenes/base/Scene.h"
#include "screens/cards/CardUi.h"
#include "screens/cards/detail/CardInfoRules.h"
#include "screens/cards/detail/MenuCardEvolve.h"
#include "screens/cards/detail/MenuCardInfo.h"
#include "screens/cards/detail/MenuCardUpgrade.h"
#include "screens/cards/making/MenuCardReward.h"
#include "tests/screens/cards/CardScreenFixture.h"
#include "tests/screens/cards/OwnedCards.h"

namespace game::card_tests {
namespace {

using B = endCardInfoButton;
using Info = MenuCardInfo::endCardInfoType;

// Works upward from the plain rules to the whole screens. The rule tests feed hand-made cards to
// CardInfoRules; the screen tests put a card list into the player's data, open the detail by card
// index, press its buttons and read back labels, dialogs and recorded purchases. Detail and popups
// follow that shared data, so a test changes the cards or coins and runs frames before it looks
// again. Purchases are recorded here, and the test plays the answer itself, with a new card list
// or a new coin count.
cldCardElement Card(int grade, int level, endCardAbility ability = endCardAbility::NONE, int x = 0,
                    int y = 0) {
    cldCardElement card;
    card.Index = 7;
    card.Grade = grade;
    card.Level = level;
    card.Ability = ability;
    card.Ability_X = x;
    card.Ability_Y = y;
    return card;
}

TEST(CardInfoRulesTest, TheButtonsFollowLevelGradeAndEquipState) {
    struct Case {
        int grade, level;
        bool equipped, sellable;
        std::vector<B> shown;
    };
    // Equipped swaps EQUIP for RELEASE, a level below 5 gives UPGRADE, and level 5 gives EVOLVE,
    // or EVOLVE_MAX at grade 6. SELL appears exactly in the rows marked sellable. Grade 5 at level
    // 5, neither equipped nor sellable, therefore leaves EQUIP and EVOLVE.
    const std::vector<Case> cases = {
        {2, 4, false, true, {B::EQUIP, B::UPGRADE, B::SELL}}, {2, 4, true, false, {B::RELEASE, B::UPGRADE}},
        {2, 5, false, true, {B::EQUIP, B::EVOLVE, B::SELL}},  {5, 5, false, false, {B::EQUIP, B::EVOLVE}},
        {6, 5, false, false, {B::EQUIP, B::EVOLVE_MAX}},      {6, 1, true, false, {B::RELEASE, B::UPGRADE}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("grade " + std::to_string(c.grade) + " level " + std::to_string(c.level) +
                     (c.equipped ? " equipped" : ""));
        const CardInfoRules::srdButtons plan =
            CardInfoRules::Buttons(Card(c.grade, c.level), c.equipped, c.sellable);
        std::vector<B> shown;
        // Collects in enum order, so the expected lists must be written in that order too.
        // Comparing whole lists catches an extra button as well as a missing one.
        for (int i = 0; i < CardInfoRules::BUTTON_COUNT; ++i)
            if (plan.Has(static_cast<B>(i))) shown.push_back(static_cast<B>(i));
        EXPECT_EQ(shown, c.shown);
    }
}

TEST(CardInfoRulesTest, TheAbilityValueIsAPowerOfTwoKeptInsideAnInt) {
    // Stands in for the text tables: one key yields a pattern with two places and any other key
    // comes back as itself, so the expected values do not depend on a language.
    const auto language = [](std::string_view key) {
        return key == "Text_Word_A_Or_B" ? std::string("{0} or {1}") : std::string(key);
    };
    struct Case {
        endCardAbility ability;
        int x, y;
        std::string value;
    };
    // DROP_ADD counts its exponent from 5: x 7 gives 2 to the power 2, which is 4. A y of 0 means
    // there is no second number, while 6 and 8 give "2 or 8". STAR_ADD reaches 2 at x 9. The
    // ceiling is 2 to the power 30, 1073741824, because the next power no longer fits a 32-bit
    // int. ITEM_STAFF has its own wording, and TURN_ADD gives an empty text.
    const std::vector<Case> cases = {
        {endCardAbility::DROP_ADD, 7, 0, "4"},
        {endCardAbility::DROP_ADD, 6, 8, "2 or 8"},
        {endCardAbility::DROP_ADD, 5, 0, "1"},
        {endCardAbility::STAR_ADD, 9, 0, "2"},
        {endCardAbility::ITEM_STAFF, 1, 0, "1"},
        {endCardAbility::ITEM_STAFF, 3, 0, "2+"},
        {endCardAbility::TURN_ADD, 3, 0, ""},
        // Out of range: below the base stays at 1, far above stops at the largest power.
        {endCardAbility::DROP_ADD, 4, 0, "1"},
        {endCardAbility::STAR_ADD, 0, 0, "1"},
        {endCardAbility::DROP_ADD, 40, 0, "1073741824"},
        {endCardAbility::DROP_ADD, 6, 100, "2 or 1073741824"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(MemberName(c.ability)) + " " + std::to_string(c.x) + "/" +
                     std::to_string(c.y));
        EXPECT_EQ(CardInfoRules::AbilityValue(Card(1, 1, c.ability, c.x, c.y), language), c.value);
    }
    // The key ends in the name of the enum member, so renaming a member would also change the text
    // that is looked up.
    EXPECT_EQ(CardInfoRules::AbilityKey(Card(1, 1, endCardAbility::ITEM_STAFF)),
              "Text_Card_Ability_ITEM_STAFF");
}

class CardDetailTest : public CardScreenTest {
  protected:
    void SetUp() override {
        CardScreenTest::SetUp();
        engine::RegisterAnimComponents();  // the reveal's and the detail's effects
        Debug::SetDevelopmentBuild(true);
        // From here a purchase lands in the purchases list as product, card index and a last
        // field, parted by bars. The tests change coins and cards themselves afterwards.
        RecordPurchases();
        UseCardTables(Player());
        EnterScene("SceneLobby");
    }
    // A closed menu stays registered, so a result that is not null does not mean the menu is on
    // screen; the tests ask GetActive as well. It is null as long as the menu has not been made.
    static MenuCardInfo* Detail() {
        return dynamic_cast<MenuCardInfo*>(Menu::RegisteredMenu(MenuCardInfo::kClassName));
    }
    static MenuCardUpgrade* Upgrade() {
        return dynamic_cast<MenuCardUpgrade*>(Menu::RegisteredMenu(MenuCardUpgrade::kClassName));
    }
    static MenuCardEvolve* Evolve() {
        return dynamic_cast<MenuCardEvolve*>(Menu::RegisteredMenu(MenuCardEvolve::kClassName));
    }
    static cldCardElement Owned(int index) {
        cldCardElement card;
        // EXPECT and not ASSERT, because ASSERT can only return from a void function. An unknown
        // index is reported with its number and a default card is returned.
        EXPECT_TRUE(Player().GetCardInformation(index, card)) << index;
        return card;
    }
    // Opening another card lays out the same detail object again, which is why tests go on using
    // the pointer from their first Open.
    static MenuCardInfo* Open(int index, Info type = Info::DEFAULT) {
        const cldCardElement card = Owned(index);
        EXPECT_TRUE(MenuCardInfo::Show(&card, type));
        RunFrames(1);
        return Detail();
    }
    // A failed click ends this helper but not the test that called it, so the checks after it
    // still run.
    static void Press(engine::GameObject* button) {
        ASSERT_TRUE(Click(button));
        RunFrames(1);
    }
    // Reads each button's own active flag, in enum order. The detail must have been opened before,
    // since Detail() is used without a null check.
    static std::vector<std::string> ShownButtons() {
        std::vector<std::string> shown;
        for (int i = 0; i < MenuCardInfo::BUTTON_COUNT; ++i)
            if (Detail()->Button(static_cast<B>(i))->ActiveSelf())
                shown.emplace_back(MemberName(static_cast<B>(i)));
        return shown;
    }
    // A game room as the present scene, with a board in the given state.
    static void EnterRoom() {
        engine::GameObject::Create("SceneRoomPrivate")
            ->AddComponent<menu_tests::NamedScene>("SceneRoomPrivate")
            ->SetPresentSceneType(endSceneType::ROOM_PRIVATE);
        // The scene object and the player's own record of the scene are set to the same type, so
        // code that asks either one finds a game room.
        Player().SceneInformation.SceneType = endSceneType::ROOM_PRIVATE;
    }
};

TEST_F(CardDetailTest, TheDetailShowsTheCardsValuesAndTheButtonsThatFitIt) {
    // A card is given as index, grade, level, ability, its two numbers and a percentage. Card 7
    // thus reads "12 %" and, with x 7, a block of 4. Card 8 is named in the slot list and so
    // counts as equipped.
    GiveCards(Player(), {{7, 2, 4, "DROP_ADD", 7, 0, 12}, {8, 3, 5}, {9, 6, 5}}, 40, 10, {8});
    MenuCardInfo* detail = Open(7);
    engine::GameObject* root = detail->Owner();
    EXPECT_EQ(CardUi::Text(root, "01. Main/_spInfo_Skill/_lbValue"), "12 %");
    EXPECT_EQ(CardUi::Text(root, "01. Main/_spInfo_Score/_lbValue"), "12 %");
    EXPECT_EQ(CardUi::Text(root, "01. Main/_spInfo_Bonus/_lbValue"), "Drops a 4 block now and then");
    EXPECT_EQ(CardUi::Text(root, "01. Main/_spInfo_Level/_lbValue"), "4");
    EXPECT_EQ(CardUi::SpriteName(root, "01. Main/_spInfo_Level/_spGrade"), "Image_Card_Grade_2");
    EXPECT_EQ(CardUi::Text(root, "01. Main/_spInfo_Activated_Odds/_wgValue/_lbValue"), "6");
    EXPECT_EQ(ShownButtons(), (std::vector<std::string>{"EQUIP", "UPGRADE", "SELL"}));
    EXPECT_EQ(detail->Data_Card_Upgrade_Price, 160);
    EXPECT_EQ(CardUi::Text(detail->Button(B::UPGRADE), "_wdPrice/_lbValue"), "160");
    EXPECT_EQ(CardUi::Text(detail->Button(B::SELL), "_wdPrice/_lbValue"), "+80");

    Open(8);
    EXPECT_EQ(ShownButtons(), (std::vector<std::string>{"RELEASE", "EVOLVE"})) << "equipped, grade 3: kept";
    EXPECT_EQ(CardUi::Text(detail->Button(B::EVOLVE), "_wdPrice/_lbValue"), "1500");
    Open(9);
    EXPECT_EQ(ShownButtons(), (std::vector<std::string>{"EQUIP", "EVOLVE_MAX"}));
    // The same card 9 had two buttons a moment ago, so the empty list comes from the type passed
    // to Show and not from the card.
    Open(9, Info::WITH_OUT_BUTTON);
    EXPECT_TRUE(ShownButtons().empty());
    EXPECT_EQ(CardUi::Sprite(root, "01. Main/_spBack")->Height(), 472);
}

TEST_F(CardDetailTest, ACardWithoutActivationTurnsSaysSoAndNoCardOpensNothing) {
    UseCardTables(Player());
    // The table is emptied before the detail opens, so there is no turn count to find and the
    // "none" line takes the place of the value.
    Player().CardDefinition.RegenTurnTable = JsonNode(engine::OrderedJson::array());
    GiveCards(Player(), {{7, 1, 1}});
    MenuCardInfo* detail = Open(7);
    EXPECT_TRUE(CardUi::IsShown(detail->Owner(), "01. Main/_spInfo_Activated_Odds/_lbNoneDesc"));
    EXPECT_FALSE(CardUi::IsShown(detail->Owner(), "01. Main/_spInfo_Activated_Odds/_wgValue"));
    // Closed first, so that the last check can tell whether the refused Show opened it again.
    detail->SetActive(false, true);
    EXPECT_FALSE(MenuCardInfo::Show(nullptr, Info::DEFAULT));
    EXPECT_FALSE(detail->GetActive());
}

TEST_F(CardDetailTest, TheDetailFollowsTheCardListAndARisenLevelPlaysTheEffect) {
    GiveCards(Player(), {{7, 1, 2}});
    MenuCardInfo* detail = Open(7);
    EXPECT_EQ(detail->LevelUpCount(), 0);
    GiveCards(Player(), {{7, 1, 3}});
    RunFrames(1);
    EXPECT_EQ(CardUi::Text(detail->Owner(), "01. Main/_spInfo_Level/_lbValue"), "3");
    EXPECT_EQ(detail->LevelUpCount(), 1);

    // The rise from 3 to 4 happens while the detail is closed. A count of 2 after reopening shows
    // that it compares with the level it last displayed for this card.
    detail->SetActive(false, true);
    GiveCards(Player(), {{7, 1, 4}});
    Open(7);
    EXPECT_EQ(detail->LevelUpCount(), 2) << "opened again after the level rose";
    GiveCards(Player(), {});
    RunFrames(1);
    EXPECT_FALSE(detail->GetActive()) << "a card that is gone closes its detail";
}

TEST_F(CardDetailTest, EvolvingSellingAndUpgradingWaitForTheEndOfAGame) {
    // Two cards are needed because no card offers both buttons: card 7 at level 5 can evolve, card
    // 8 at level 2 can be upgraded.
    GiveCards(Player(), {{7, 2, 5}, {8, 1, 2}});
    EnterRoom();
    Open(7);
    Press(Detail()->Button(B::EVOLVE));
    EXPECT_TRUE(DialogShows(endConfirmType::CARD_CANNOT_EVOLVE_GAMESCENE));
    // The popup may not exist yet, hence the null test before GetActive.
    EXPECT_FALSE(Evolve() && Evolve()->GetActive());
    // The dialog is answered before the next press, so the next check sees a dialog raised by its
    // own button.
    AnswerYes();
    Open(8);
    Press(Detail()->Button(B::UPGRADE));
    EXPECT_TRUE(DialogShows(endConfirmType::CARD_CANNOT_UPGRADE_GAMESCENE));
    AnswerYes();
    Press(Detail()->Button(B::SELL));
    EXPECT_TRUE(DialogShows(endConfirmType::CARD_CANNOT_SELL_GAMESCENE));
    AnswerYes();
}

TEST_F(CardDetailTest, ReleaseInTheRoomTakesTheCardOutOfTheGamesSlotsAndCloses) {
    GiveCards(Player(), {{7, 1, 2}}, 40, 10, {0, 7});
    EnterRoom();
    // Called once the room is entered. The assertion below then proves that the card sits in the
    // second slot, index 1, before Release takes it out and the lookup gives -1.
    Player().CoordinateGameReadyCardSlotIndex();
    ASSERT_EQ(Player().GetEquipSlotIndexByCardIndex(7), 1);
    Open(7);
    ASSERT_TRUE(Detail()->Button(B::RELEASE)->ActiveSelf());
    Press(Detail()->Button(B::RELEASE));
    EXPECT_EQ(Player().GetEquipSlotIndexByCardIndex(7), -1);
    EXPECT_FALSE(Detail()->GetActive());
}

TEST_F(CardDetailTest, TheUpgradePopupBuysAtOnceOncePerAnswer) {
    GiveCards(Player(), {{7, 2, 3}});
    Open(7);
    Press(Detail()->Button(B::UPGRADE));
    MenuCardUpgrade* upgrade = Upgrade();
    ASSERT_TRUE(upgrade && upgrade->GetActive());
    EXPECT_TRUE(upgrade->Button(MenuCardUpgrade::endButtonType::DEFAULT_UPGRADE)->ActiveSelf());
    EXPECT_FALSE(upgrade->Button(MenuCardUpgrade::endButtonType::DEFAULT_EVOLVE)->ActiveSelf());
    EXPECT_EQ(CardUi::Text(upgrade->Button(MenuCardUpgrade::endButtonType::PRIMIUM_UPGRADE),
                           "_wgPrice_Diamond/_lbValue"),
              "5");
    Press(upgrade->Button(MenuCardUpgrade::endButtonType::DEFAULT_UPGRADE));
    // Pressed while the first purchase is still waiting for its answer. The list below holds one
    // entry, so this second press bought nothing.
    Press(upgrade->Button(MenuCardUpgrade::endButtonType::PRIMIUM_UPGRADE));
    EXPECT_EQ(purchases, (std::vector<std::string>{"card.upgrade.normal.1|7|"}));
    EXPECT_FALSE(Dialog() && Dialog()->IsShowing()) << "no question before an upgrade";

    // The answer's card list lays it out again; at the top level it offers the evolutions.
    GiveCards(Player(), {{7, 2, 5}});
    RunFrames(1);
    // Waiting ends with the new card list; otherwise the evolution press below would be swallowed
    // like the second upgrade press.
    EXPECT_FALSE(upgrade->Waiting());
    EXPECT_FALSE(upgrade->Button(MenuCardUpgrade::endButtonType::DEFAULT_UPGRADE)->ActiveSelf());
    EXPECT_TRUE(upgrade->Button(MenuCardUpgrade::endButtonType::PRIMIUM_EVOLVE)->ActiveSelf());
    Press(upgrade->Button(MenuCardUpgrade::endButtonType::PRIMIUM_EVOLVE));
    EXPECT_EQ(purchases.back(), "card.evolution.premium.2|7|");
    EXPECT_EQ(Detail()->Data_Card_Element.Level, 5) << "the detail behind follows the card too";
}

TEST_F(CardDetailTest, TheEvolutionPopupAsksThenBuysAndTheRevealShowsHowItWent) {
    GiveCards(Player(), {{7, 2, 5}});
    // Enough for the price of 1000, and a known start: the drop to 4000 further down is what tells
    // the popup that the attempt was paid for.
    Player().Property.Coin = 5000;
    Open(7);
    Press(Detail()->Button(B::EVOLVE));
    MenuCardEvolve* evolve = Evolve();
    ASSERT_TRUE(evolve && evolve->GetActive());
    engine::GameObject* normal = evolve->Button(MenuCardEvolve::endButtonType::DEFAULT_EVOLVE);
    engine::GameObject* premium = evolve->Button(MenuCardEvolve::endButtonType::PRIMIUM_EVOLVE);
    EXPECT_EQ(CardUi::Text(normal, "_wgPrice/_lbValue"), "1000");
    EXPECT_EQ(CardUi::Text(normal, "_spRatio/_lbValue"), "Success 60%");
    EXPECT_EQ(CardUi::Text(premium, "_wgDesc/_lbDesc"), "Success 100%");
    EXPECT_EQ(CardUi::Text(premium, "_wgPrice/_lbValue"), "20");

    Press(normal);
    ASSERT_TRUE(DialogShows(endConfirmType::CARD_EVOLUTION));
    ASSERT_TRUE(AnswerYes());
    EXPECT_EQ(purchases, (std::vector<std::string>{"card.evolution.normal.2|7|"}));
    EXPECT_TRUE(evolve->Waiting());

    // Paid, and the card is as it was: the evolution did not take.
    Player().Property.Coin = 4000;
    // Failure is concluded from two facts together: the coins fell by the price, and card 7 is
    // still grade 2 at level 5. The popup then closes and hands over to the reveal.
    RunFrames(2);
    EXPECT_FALSE(evolve->GetActive());
    auto* reveal = dynamic_cast<MenuCardReward*>(Menu::RegisteredMenu(MenuCardReward::kClassName));
    ASSERT_TRUE(reveal && reveal->GetActive());
    EXPECT_FALSE(reveal->Data_Evolve_Success);
    EXPECT_EQ(reveal->Data_TypeRewardUnit, MenuCardReward::endRewardUnitType::FAILED);
    Advance(3);
    // Closed so that finding the reveal active after the second try proves it was opened again.
    reveal->SetActive(false, true);

    // A second try that evolves the card.
    Press(Detail()->Button(B::EVOLVE));
    Press(Evolve()->Button(MenuCardEvolve::endButtonType::PRIMIUM_EVOLVE));
    ASSERT_TRUE(AnswerYes());
    // A successful evolution raises the grade from 2 to 3 and starts the level at 1 again. The new
    // ability, STAR_ADD with x 9, gives the 2 in the bonus text below.
    GiveCards(Player(), {{7, 3, 1, "STAR_ADD", 9}});
    RunFrames(2);
    EXPECT_TRUE(reveal->GetActive());
    EXPECT_TRUE(reveal->Data_Evolve_Success);
    // Despite its name this holds the new grade, 3; the card's level is 1 at this point.
    EXPECT_EQ(reveal->Data_Evolve_Level, 3);
    EXPECT_EQ(Detail()->Data_Card_Element.Grade, 3);
    EXPECT_EQ(CardUi::Text(Detail()->Owner(), "01. Main/_spInfo_Bonus/_lbValue"),
              "Drops a 2 star block now and then");
}

class CardDetailScreenshotTest : public CardDetailTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(CardDetailScreenshotTest, TheDetailUpgradeAndEvolutionReadInBothLanguages) {
    const std::string language = GetParam();
    // The inherited SetUp knows nothing of the parameter, so the language is chosen here, before
    // the detail is first opened.
    if (language == "KOR") UseKoreanTexts();
    // Card 7 has two ability numbers, so its text joins 2 and 8 with the "or" pattern. Card 8 is
    // at level 5, which the evolution popup needs.
    GiveCards(Player(), {{7, 2, 4, "DROP_ADD", 6, 8, 15}, {8, 2, 5, "ITEM_STAFF", 3}});
    MenuCardInfo* detail = Open(7);
    ExpectReadable(detail->Owner());
    Shoot("card_info_" + language + ".png");
    Press(detail->Button(B::UPGRADE));
    ExpectReadable(Upgrade()->Owner());
    Shoot("card_upgrade_" + language + ".png");
    // Put away before the next card is opened, so that it does not cover the evolution picture.
    Upgrade()->SetActive(false, true);
    Open(8);
    Press(detail->Button(B::EVOLVE));
    ExpectReadable(Evolve()->Owner());
    Shoot("card_evolve_" + language + ".png");
}

INSTANTIATE_TEST_SUITE_P(Languages, CardDetailScreenshotTest, ::testing::Values("ENG", "KOR"));

}  // namespace
}  // namespace game::card_tests
