// The card making popup and the reveal from their templates: the offers and prices of each
// currency with and without a free draw, the depot-capacity guard, one purchase per focus, the
// reply reading, the item, card and evolution layouts, the reveal's sequence on the fake clock
// with its back-key rule, the draw-again offer and the waiting layout, and the screenshots.
#include <gtest/gtest.h>

#include "board/visual/CameraShake.h"
#include "core/app/Main.h"
#include "core/media/Sound.h"
#include "core/platform/API.h"
#include "core/platform/Debug.h"
#include "engine/anim/AnimComponents.h"
#include "engine/log/Log.h"
#include "net/hooks/ScreenHooks.h"
#include "scenes/base/Scene.h"
#include "screens/cards/CardUi.h"
#include "screens/cards/making/CardRewardReply.h"
#include "screens/cards/making/MenuCardGacha.h"
#include "screens/cards/making/MenuCardReward.h"
#include "tests/screens/cards/CardScreenFixture.h"
#include "tests/screens/cards/OwnedCards.h"

namespace game::card_tests {
namespace {

using Price = MenuCardGacha::endCardGachaPriceType;
using Offer = MenuCardGacha::endButtonType;
using Unit = MenuCardReward::endRewardUnitType;
using Mode = MenuCardReward::endRewardType;

// Indices run on from first, so Cards(5, 3) yields cards 3 to 7. Tests use this to add new cards
// behind those already owned.
std::vector<OwnedCard> Cards(int count, int first = 1) {
    std::vector<OwnedCard> cards;
    for (int i = 0; i < count; ++i) cards.push_back({first + i, 1, 1});
    return cards;
}

// Builds the reply to a draw. A count of 0 stands for a reward without cards, and the item may
// carry its amount after a colon.
engine::OrderedJson Made(int type, int count, const std::string& item) {
    return {{"PickType", type}, {"PickCount", count}, {"PickItem", item}, {"PickFreeTime", "0"}};
}

class CardMakingTest : public CardScreenTest {
  protected:
    // The claim and its subtitle shown, the reveal's buttons hidden, and the claim buys the star bonus.
    void ExpectWaitingLayout(MenuCardReward* reveal);
    // The random point of the camera shake is replaced by a fixed one so that the reveal runs the
    // same way each time. Sound is switched on because tests read the play history.
    void SetUp() override {
        CardScreenTest::SetUp();
        engine::RegisterAnimComponents();  // the reveal's and the detail's effects
        Main::Instance()->UseEffectSound(true);
        Debug::SetDevelopmentBuild(true);
        RecordPurchases();
        CameraShake::SetRandomPoint([] { return engine::Vec3{1, 0, 0}; });
    }
    void TearDown() override {
        // The hook is static, so it is taken out again before the base fixture is torn down.
        CameraShake::SetRandomPoint(nullptr);
        CardScreenTest::TearDown();
    }
    // Lives as long as the fixture, so it also holds lines from SetUp. Tests that look for a
    // message clear it first.
    engine::LogCapture log;
    static MenuCardGacha* Gacha() {
        return dynamic_cast<MenuCardGacha*>(Menu::RegisteredMenu(MenuCardGacha::kClassName));
    }
    static MenuCardReward* Reveal() {
        return dynamic_cast<MenuCardReward*>(Menu::RegisteredMenu(MenuCardReward::kClassName));
    }
    static MenuCardGacha* OpenGacha(Price price) {
        MenuCardGacha* gacha = MenuCardGacha::Show(price);
        RunFrames(1);
        return gacha;
    }
    // A failed ASSERT inside this helper leaves only the helper; the calling test goes on, and its
    // next checks may fail as a result.
    static void Press(Menu* menu, std::string_view path) {
        ASSERT_TRUE(Click(CardUi::Child(menu->Owner(), path))) << path;
        RunFrames(1);
    }
    static void PressOffer(Offer offer) {
        ASSERT_TRUE(Click(Gacha()->Button(offer))) << MemberName(offer);
        RunFrames(1);
    }
    // Showing a reply again while the reveal is up reuses the registered screen and restarts it,
    // which several tests below rely on.
    static MenuCardReward* ShowReply(Mode mode, const engine::OrderedJson& reply) {
        MenuCardReward* reveal = MenuCardReward::Show(mode, JsonNode(reply));
        RunFrames(1);
        return reveal;
    }
    // Needs an existing dialog. A missing label reads as empty text.
    static std::string DialogText() {
        const engine::UILabel* label = Dialog()->Components.ArrayContents[0].Label.Get();
        return label ? label->Text() : std::string();
    }
    // Asks for activity in the whole hierarchy, so a button counts as hidden while the button
    // group above it is. A name that is not found also reads as not shown.
    static bool ButtonShown(std::string_view name) {
        engine::GameObject* o = CardUi::Child(Reveal()->Buttons(), name);
        return o && o->ActiveInHierarchy();
    }
};

// The diamond case is free as well, yet its single draw still costs 10: the free draw changes the
// price of the single coin draw and of nothing else. The package keeps its price in every case.
TEST_F(CardMakingTest, EachCurrencyShowsItsTwoOffersAndOnlyTheCoinDrawCanBeFree) {
    struct Case {
        Price price;
        bool free;
        Offer unit, package;
        std::string unitPrice, packagePrice, icon;
    };
    const std::vector<Case> cases = {
        {Price::PRICE_COIN, false, Offer::NORMAL_BUY_UNIT, Offer::NORMAL_BUY_PACKAGE, "300", "1200",
         "Icon_COIN"},
        {Price::PRICE_COIN, true, Offer::NORMAL_BUY_UNIT, Offer::NORMAL_BUY_PACKAGE, "Free", "1200",
         "Icon_COIN"},
        {Price::PRICE_DIAMOND, true, Offer::PRIMIUM_BUY_UNIT, Offer::PRIMIUM_BUY_PACKAGE, "10", "45",
         "Icon_DIAMOND"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.price == Price::PRICE_COIN ? "coin" : "diamond") +
                     (c.free ? " free" : ""));
        // TotalCard 0 opens the first draw for free; otherwise the free time lies ahead.
        GiveCards(Player(), Cards(3), 40, c.free ? 0 : 3, {}, API::GetServerTime() + 3'600'000);
        MenuCardGacha* gacha = OpenGacha(c.price);
        EXPECT_EQ(gacha->Data_IsFreePickCard, c.free);
        // Goes through all buttons, so the offers of the other currency are checked to be hidden,
        // not just the wanted ones to be shown.
        for (int i = 0; i < MenuCardGacha::BUTTON_COUNT; ++i) {
            const auto offer = static_cast<Offer>(i);
            EXPECT_EQ(gacha->Button(offer)->ActiveSelf(), offer == c.unit || offer == c.package)
                << MemberName(offer);
        }
        EXPECT_EQ(CardUi::Text(gacha->Button(c.unit), "_wgPrice/_lbValue"), c.unitPrice);
        EXPECT_EQ(CardUi::Text(gacha->Button(c.package), "_wgPrice/_lbValue"), c.packagePrice);
        EXPECT_EQ(CardUi::SpriteName(gacha->Button(c.unit), "_wgPrice/_spIcon"), c.icon);
        EXPECT_EQ(CardUi::Text(gacha->Button(c.package), "_lbName"), "5 Cards");
        // Closed after each case so that the next currency gets a popup filled from the new data.
        gacha->SetActive(false, true);
    }
}

// A draw is allowed while owned plus drawn cards stay within the capacity. With 40 places, 39 + 1
// and 35 + 5 just fit, while 39 + 5 = 44 and 40 + 1 = 41 are refused. A package that does not fit
// has its own refusal type.
TEST_F(CardMakingTest, TheDepotCapacityRefusesADrawBeforeItIsBought) {
    struct Case {
        int owned, capacity;
        Price price;
        Offer offer;
        std::string bought;  // the purchase sent, or empty
        endConfirmType refusal;
        std::string refusalText;
    };
    const std::vector<Case> cases = {
        {39, 40, Price::PRICE_COIN, Offer::NORMAL_BUY_UNIT, "card.pick.normal.1|0|", endConfirmType::NONE,
         ""},
        {39, 40, Price::PRICE_COIN, Offer::NORMAL_BUY_PACKAGE, "", endConfirmType::BUY_CARD_PACKAGE_MAX_COUNT,
         "You need 5 free places to draw this package."},
        {40, 40, Price::PRICE_COIN, Offer::NORMAL_BUY_UNIT, "", endConfirmType::BUY_CARD_MAX_COUNT, ""},
        {35, 40, Price::PRICE_DIAMOND, Offer::PRIMIUM_BUY_PACKAGE, "card.pick.premium.2|0|",
         endConfirmType::NONE, ""},
        {40, 40, Price::PRICE_DIAMOND, Offer::PRIMIUM_BUY_UNIT, "", endConfirmType::BUY_CARD_MAX_COUNT, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.owned) + "/" + std::to_string(c.capacity) + " " +
                     std::string(MemberName(c.offer)));
        purchases.clear();
        // A total of 50 and a free time one hour ahead rule out a free draw, which would add its
        // mark to the recorded purchase.
        GiveCards(Player(), Cards(c.owned), c.capacity, 50, {}, API::GetServerTime() + 3'600'000);
        OpenGacha(c.price);
        PressOffer(c.offer);
        EXPECT_EQ(purchases,
                  c.bought.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.bought});
        // No dialog is counted as NONE, so one comparison covers both an accepted draw and the
        // type of a refusal.
        EXPECT_EQ(
            Dialog() && Dialog()->IsShowing() ? Dialog()->GetCurrentConfirmType() : endConfirmType::NONE,
            c.refusal);
        if (!c.refusalText.empty()) {
            EXPECT_EQ(DialogText(), c.refusalText);
        }
        // Answers the refusal away, so that the next case does not find this dialog still showing.
        if (Dialog() && Dialog()->IsShowing()) AnswerYes();
        Gacha()->SetActive(false, true);
    }
}

// The first purchase closes the gate Data_Enable_Make_Card, and the two presses after it are
// dropped whichever offer they name. The gate opens again when the focus comes back to the popup.
TEST_F(CardMakingTest, AFreeDrawCarriesItsMarkAndOneDrawIsSentPerFocus) {
    GiveCards(Player(), {}, 40, 0);
    MenuCardGacha* gacha = OpenGacha(Price::PRICE_COIN);
    PressOffer(Offer::NORMAL_BUY_UNIT);
    PressOffer(Offer::NORMAL_BUY_UNIT);
    PressOffer(Offer::NORMAL_BUY_PACKAGE);
    EXPECT_EQ(purchases, (std::vector<std::string>{"card.pick.normal.1|0|FREE"}))
        << "one draw until the focus moves";

    // The reveal opening over the popup takes the focus; its closing gives it back.
    ShowReply(Mode::MAKE, Made(0, 0, "reward.coin.1:20"));
    EXPECT_TRUE(gacha->Data_Enable_Make_Card);
}

// The draw has to stop before it closes the gate: with nothing sent, no reveal would come to give
// the focus back, and the popup would stay locked.
TEST_F(CardMakingTest, ADrawWhoseProductIsNotInTheCatalogueDoesNothing) {
    Shop::Instance()->ProductList.erase("card.pick.normal.2");
    GiveCards(Player(), Cards(1), 40, 5, {}, API::GetServerTime() + 3'600'000);
    MenuCardGacha* gacha = OpenGacha(Price::PRICE_COIN);
    EXPECT_EQ(CardUi::Text(gacha->Button(Offer::NORMAL_BUY_PACKAGE), "_wgPrice/_lbValue"), "Free")
        << "an unlisted package is priced 0";
    PressOffer(Offer::NORMAL_BUY_PACKAGE);
    EXPECT_TRUE(purchases.empty());
    EXPECT_FALSE(Dialog() && Dialog()->IsShowing());
    EXPECT_TRUE(gacha->Data_Enable_Make_Card);
}

// Follows the reveal on the fake clock. Up to its end neither the back key nor CONFIRM may close
// it, and the picture, sounds and buttons change at fixed moments.
TEST_F(CardMakingTest, TheRevealShakesFlashesAndSoundsAndClosesOnlyOnceItHasPlayed) {
    GiveCards(Player(), Cards(2), 40, 5, {}, API::GetServerTime() + 3'600'000);
    // Opened only so that the end of the test can check that it closes together with the reveal.
    OpenGacha(Price::PRICE_COIN);
    // Drops the sounds of the popup, so the marks checked below belong to the reveal.
    Sound::Instance()->ClearPlayHistory();
    MenuCardReward* reveal = ShowReply(Mode::MAKE, Made(0, 0, "reward.coin.1:300"));
    ASSERT_TRUE(reveal && reveal->GetActive());
    EXPECT_TRUE(reveal->Data_Playing);
    EXPECT_FALSE(reveal->IsCloseByEscapeKeyState());
    EXPECT_TRUE(Sound::Instance()->IsMarkedPlayHistory("Effect/Action_Card_Pick"));
    EXPECT_TRUE(CameraShake::Instance()->Active);
    EXPECT_FALSE(reveal->Buttons()->ActiveSelf());
    EXPECT_EQ(CardUi::SpriteName(reveal->Pot(), ""), "Image_Treasure_2");

    // The buttons stand hidden meanwhile; shown by force, CONFIRM still does nothing.
    reveal->Buttons()->SetActive(true);
    Press(reveal, "03. Button/_btContinue");
    EXPECT_TRUE(reveal->GetActive()) << "CONFIRM during the reveal does nothing";
    reveal->Buttons()->SetActive(false);

    // Just after two seconds the pot changes its picture and the result sounds play, but the
    // sequence is still running.
    Advance(2.05);
    EXPECT_EQ(CardUi::SpriteName(reveal->Pot(), ""), "Image_Treasure_3");
    EXPECT_TRUE(Sound::Instance()->IsMarkedPlayHistory("Effect/Action_Card_Result"));
    EXPECT_TRUE(Sound::Instance()->IsMarkedPlayHistory("Effect/Move"));
    EXPECT_TRUE(reveal->Data_Playing);
    // At about 2.55 seconds the sequence is over, and closing is allowed. This is why other tests
    // advance 2.6 seconds before they press a button.
    Advance(0.5);
    EXPECT_FALSE(reveal->Data_Playing);
    EXPECT_TRUE(reveal->IsCloseByEscapeKeyState());
    EXPECT_TRUE(reveal->Buttons()->ActiveSelf());
    EXPECT_TRUE(ButtonShown("_btContinue"));
    EXPECT_FALSE(ButtonShown("_btAds")) << "a pick type of 0 offers no advertisement";

    Press(reveal, "03. Button/_btContinue");
    EXPECT_FALSE(reveal->GetActive());
    EXPECT_FALSE(Gacha()->GetActive()) << "the making popup closes with the reveal";
}

// The part before the colon picks the icon, the part after it the count. An item without a count
// hides the count label, and an unknown code hides the whole picture with a warning in the log.
TEST_F(CardMakingTest, TheRewardItemShowsItsIconAndCount) {
    struct Case {
        std::string item;
        bool shown;
        std::string icon, count;
    };
    const std::vector<Case> cases = {
        {"reward.coin.1:300", true, "Icon_Coin_1", "x300"},
        {"item.200.1", true, "Icon_Item_01", ""},
        {"reward.unknown.1:5", false, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        // Without this, a warning from an earlier case could satisfy the check for the unknown
        // item.
        log.Clear();
        MenuCardReward* reveal = ShowReply(Mode::MAKE, Made(1, 0, c.item));
        engine::GameObject* single = reveal->UnitContent(Unit::SINGLE);
        EXPECT_EQ(single->ActiveSelf(), c.shown);
        if (c.shown) {
            EXPECT_EQ(CardUi::SpriteName(single, "_spIcon"), c.icon);
            EXPECT_EQ(CardUi::IsShown(single, "_lbCount"), !c.count.empty());
            EXPECT_EQ(CardUi::Text(single, "_lbCount"), c.count);
        } else {
            EXPECT_TRUE(
                log.Contains("[경고] 존재하지 않는 보상 아이템 아이콘 맵핑. (Code : reward.unknown.1)"));
        }
        Advance(2.6);
        // Without a picture to show, the pot keeps its earlier image, but the sequence still has
        // to reach its end or the player could not leave the screen.
        EXPECT_EQ(CardUi::SpriteName(reveal->Pot(), ""), c.shown ? "Image_Treasure_3" : "Image_Treasure_2");
        EXPECT_TRUE(reveal->Buttons()->ActiveSelf()) << "the buttons follow even without a picture";
        reveal->SetActive(false, true);
    }
}

// The reply lacks PickCount. Its item is readable, yet must not be kept: a reply is taken over as
// a whole or not at all, and the screen hides itself.
TEST_F(CardMakingTest, AReplyThatCannotBeReadHidesTheRevealAgain) {
    log.Clear();
    MenuCardReward* reveal = ShowReply(Mode::MAKE, {{"PickType", 0}, {"PickItem", "item.200.1"}});
    ASSERT_NE(reveal, nullptr);
    EXPECT_FALSE(reveal->GetActive());
    EXPECT_TRUE(log.Contains("[안내] Card Result Json Data Parse Filed \"PickCount\""));
    EXPECT_TRUE(reveal->Data_PickItem.empty());
}

// The unit is chosen from the count in the reply, before the cards themselves are known. They are
// filled in once the player's list has grown, and the item of the same reply becomes the bonus
// line.
TEST_F(CardMakingTest, TheDrawnCardsStandInTheUnitOfTheirNumber) {
    GiveCards(Player(), Cards(2), 40, 5, {}, API::GetServerTime() + 3'600'000);
    OpenGacha(Price::PRICE_DIAMOND);
    // The draw reply comes before the card list that holds the new cards.
    MenuCardReward* reveal = ShowReply(Mode::MAKE, Made(0, 5, "reward.coin.1:100"));
    EXPECT_EQ(reveal->Data_TypeRewardUnit, Unit::PACKAGE_5);
    EXPECT_TRUE(reveal->Data_Array_PickCardElement.empty());
    std::vector<OwnedCard> all = Cards(2);
    // The list grows from cards 1 and 2 to 1 through 7, so the five drawn ones are exactly those
    // with index 3 to 7.
    for (const OwnedCard& c : Cards(5, 3)) all.push_back(c);
    GiveCards(Player(), all, 40, 10, {}, API::GetServerTime() + 3'600'000);
    RunFrames(1);
    ASSERT_EQ(reveal->Data_Array_PickCardElement.size(), 5u);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(reveal->Data_Array_PickCardElement[static_cast<std::size_t>(i)].CardIndex, 3 + i);
    EXPECT_TRUE(reveal->UnitContent(Unit::PACKAGE_5)->ActiveSelf());
    EXPECT_FALSE(reveal->UnitContent(Unit::SINGLE)->ActiveSelf());
    EXPECT_TRUE(CardUi::IsShown(reveal->Owner(), "00. Content/_obBonus"));
    EXPECT_EQ(CardUi::Text(reveal->Owner(), "00. Content/_obBonus/_lbCount"), "+100");
    Advance(2.6);
    EXPECT_TRUE(ButtonShown("_btBuyAgain"));
    // After a package of five the repeat offer is still the single draw, here the premium one,
    // since the diamond popup was opened first.
    EXPECT_EQ(reveal->BuyAgainOffer(), MenuCardReward::endButtonType::PRIMIUM_BUY_UNIT);
}

// The player is given no cards here, so the card shown can only come from NewCardInfo in the
// reply. Its "g" value of 3 becomes the level and the grade in the text, and a NewCardIndex of 0
// means that the evolution failed.
TEST_F(CardMakingTest, TheEvolutionShowsItsOwnCardOrItsFailure) {
    MenuCardReward* reveal = ShowReply(
        Mode::EVOLUTION,
        {{"NewCardIndex", 12},
         {"NewCardInfo", {{"t", 4}, {"g", 3}, {"a", "STAR_ADD"}, {"ax", 9}, {"ay", 0}, {"az", 0}}}});
    EXPECT_TRUE(reveal->Data_Evolve_Success);
    EXPECT_EQ(reveal->Data_Evolve_Level, 3);
    ASSERT_EQ(reveal->Data_Array_PickCardElement.size(), 1u);
    EXPECT_EQ(reveal->Data_Array_PickCardElement[0].CardAbility, endCardAbility::STAR_ADD);
    EXPECT_EQ(reveal->Data_TypeRewardUnit, Unit::SINGLE);
    EXPECT_FALSE(CardUi::IsShown(reveal->UnitContent(Unit::SINGLE), "_spIcon"));
    EXPECT_EQ(CardUi::Text(reveal->Owner(), "03. Button/_lbDesc"), "Your card evolved to grade 3!");
    EXPECT_EQ(CardUi::Text(reveal->Buttons(), "_spSubtitle/_lbTitle"), "Evolution");

    // Lets the first reveal finish, so that Data_Playing at the end can only be true because the
    // second reply started it again.
    Advance(2.6);
    reveal = ShowReply(Mode::EVOLUTION, {{"NewCardIndex", 0}});
    EXPECT_FALSE(reveal->Data_Evolve_Success);
    EXPECT_EQ(reveal->Data_TypeRewardUnit, Unit::FAILED);
    EXPECT_TRUE(reveal->UnitContent(Unit::FAILED)->ActiveSelf());
    EXPECT_TRUE(reveal->Data_Playing) << "a new reply while the screen is up plays the reveal again";
}

// Goes through the repeat button in three situations: a normal purchase after a yes, a full depot,
// and a draw that is no longer in the catalogue.
TEST_F(CardMakingTest, DrawAgainKeepsTheCapacityRuleAndAsksBeforeBuying) {
    GiveCards(Player(), Cards(2), 40, 5, {}, API::GetServerTime() + 3'600'000);
    MenuCardReward* reveal = ShowReply(Mode::MAKE, Made(0, 1, ""));
    // One card more than before stands for the drawn card arriving in the list.
    GiveCards(Player(), Cards(3), 40, 5, {}, API::GetServerTime() + 3'600'000);
    Advance(2.6);
    ASSERT_TRUE(ButtonShown("_btBuyAgain"));
    Press(reveal, "03. Button/_btBuyAgain");
    ASSERT_TRUE(DialogShows(endConfirmType::CARD_PURCHASE_AGAIN));
    EXPECT_EQ(DialogText(), "Buy Card Draw again for 300 coins?");
    ASSERT_TRUE(AnswerYes());
    EXPECT_EQ(purchases, (std::vector<std::string>{"card.pick.normal.1|0|"}));
    // The button goes after the purchase, so the same reveal cannot send a second one.
    EXPECT_FALSE(ButtonShown("_btBuyAgain"));

    // A full depot refuses it, and an unlisted draw is refused before any question.
    purchases.clear();
    // 40 of 40 places are taken, so even a single card no longer fits.
    GiveCards(Player(), Cards(40), 40, 5, {}, API::GetServerTime() + 3'600'000);
    ShowReply(Mode::MAKE, Made(0, 1, ""));
    Advance(2.6);
    Press(reveal, "03. Button/_btBuyAgain");
    EXPECT_TRUE(DialogShows(endConfirmType::BUY_CARD_MAX_COUNT));
    AnswerYes();
    Shop::Instance()->ProductList.erase("card.pick.normal.1");
    // The depot is still full, yet no dialog appears. The catalogue is therefore looked up before
    // the capacity, and an unlisted draw ends without a word.
    Press(reveal, "03. Button/_btBuyAgain");
    EXPECT_FALSE(Dialog()->IsShowing());
    EXPECT_TRUE(purchases.empty());
}

TEST_F(CardMakingTest, TheWaitingLayoutOffersTheClaimAndBuysTheStarBonus) {
    // Shown without a reply, the screen has nothing to reveal and waits for the claim instead of
    // playing.
    MenuCardReward* reveal = MenuCardReward::Show(Mode::MAKE);
    RunFrames(1);
    ASSERT_TRUE(reveal->GetActive());
    ExpectWaitingLayout(reveal);
}

// The lobby's star chest opens the screen by class name with the reward type alone.
TEST_F(CardMakingTest, OpenedByNameWithTheMakeTypeTheScreenShowsTheWaitingLayout) {
    // The type travels here as the enum of ScreenHooks and not as Mode. It must lead to the same
    // layout as the direct Show with Mode::MAKE.
    auto* reveal = dynamic_cast<MenuCardReward*>(Menu::OpenMenu(MenuCardReward::kClassName, backdrop,
                                                                Scene::GetMenuCameraLayer(),
                                                                ScreenHooks::endCardRewardType::MAKE));
    ASSERT_NE(reveal, nullptr);
    RunFrames(1);
    ASSERT_TRUE(reveal->GetActive());
    ExpectWaitingLayout(reveal);
}

// Compares the whole purchase list, so it may be called only where nothing has been bought yet. It
// presses the claim itself, and the screen has to stay open afterwards, since the reveal is still
// to come.
void CardMakingTest::ExpectWaitingLayout(MenuCardReward* reveal) {
    EXPECT_TRUE(ButtonShown("_btClaim"));
    EXPECT_TRUE(ButtonShown("_spSubtitle/_lbClaim"));
    for (const char* hidden : {"_btContinue", "_btContinue2", "_btAds", "_spSubtitle/_lbTitle"})
        EXPECT_FALSE(ButtonShown(hidden)) << hidden;
    EXPECT_FALSE(reveal->Data_Playing);
    Press(reveal, "03. Button/_btClaim");
    EXPECT_EQ(purchases, (std::vector<std::string>{"function.starbonus.1|1|"}));
    EXPECT_TRUE(reveal->GetActive());
}

// Without a colon the whole text is the code and the count stays empty. Empty input gives two
// empty parts, so callers need no special case.
TEST(CardRewardReplyTest, AnItemSplitsAtItsFirstColon) {
    EXPECT_EQ(CardRewardReply::SplitItem("reward.coin.1:300"),
              (std::pair<std::string, std::string>{"reward.coin.1", "300"}));
    EXPECT_EQ(CardRewardReply::SplitItem("item.200.1"),
              (std::pair<std::string, std::string>{"item.200.1", ""}));
    EXPECT_EQ(CardRewardReply::SplitItem(""), (std::pair<std::string, std::string>{"", ""}));
}

class CardMakingScreenshotTest : public CardMakingTest, public ::testing::WithParamInterface<const char*> {};

// Takes three pictures in the order a player could meet them: the claim over the lobby, the popup,
// and a finished reveal above the popup.
TEST_P(CardMakingScreenshotTest, TheMakingPopupAndTheRevealReadInBothLanguages) {
    const std::string language = GetParam();
    if (language == "KOR") UseKoreanTexts();
    // The lobby chest's claim first: the reveal over the lobby.
    MenuCardReward* reveal = MenuCardReward::Show(Mode::MAKE);
    RunFrames(1);
    ASSERT_TRUE(reveal->GetActive());
    EXPECT_TRUE(ButtonShown("_btClaim"));
    ExpectReadable(reveal->Owner());
    Shoot("card_reward_claim_" + language + ".png");
    // The claim screen is the same registered menu that shows the reveal later, so it is closed
    // before the popup is opened.
    reveal->SetActive(false, true);
    Menu::SetHighestMenu(backdrop);

    // A total of 0 makes the first draw free, so the picture of the popup has to fit the word for
    // it as well as a number.
    GiveCards(Player(), Cards(2), 40, 0);
    MenuCardGacha* gacha = OpenGacha(Price::PRICE_COIN);
    ExpectReadable(gacha->Owner());
    Shoot("card_gacha_" + language + ".png");

    reveal = ShowReply(Mode::MAKE, Made(0, 0, "reward.coin.1:300"));
    // Past the end of the sequence, so the buttons and their texts are up when readability is
    // checked.
    Advance(3.0);
    ExpectReadable(reveal->Owner());
    Shoot("card_reward_" + language + ".png");
}

INSTANTIATE_TEST_SUITE_P(Languages, CardMakingScreenshotTest, ::testing::Values("ENG", "KOR"));

}  // namespace
}  // namespace game::card_tests
