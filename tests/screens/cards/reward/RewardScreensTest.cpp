// The reward popup and the item roulette from their templates: what each reward kind shows and
// who opens it (a ball's new level, an achievement reply), the pop that replays only after a
// hidden spell, the roulette's reel over many draws and over one whole run on the fake clock, and
// the screenshots in English and in Korean.
#include <gtest/gtest.h>

#include <map>
#include <random>

#include "engine/log/Log.h"
#include "engine/ui/UIButtonMessage.h"
#include "screens/cards/CardUi.h"
#include "screens/cards/reward/LottoReel.h"
#include "screens/cards/reward/MenuLottoItem.h"
#include "screens/cards/reward/MenuMateInfo.h"
#include "screens/cards/reward/MenuReward.h"
#include "tests/screens/cards/CardScreenFixture.h"

namespace game::card_tests {
namespace {

using Tab = MenuReward::endTabType;

// Drives the reward popup, the reel arithmetic and the roulette screen without a server, by
// changing the player's state or calling a hook, running frames and reading the labels, sprites
// and scales that result. Popup tests look the menu up by class name after each showing, so state
// left by one showing carries into the next unless the popup is hidden first. The reel is tested
// alone for its timing and landing place, and the roulette screen test relies on that landing
// place to name the winner in advance. Clock steps are chosen to fall inside or beyond the
// animation times, so changing those times means changing the steps too.
class RewardScreensTest : public CardScreenTest {
  protected:
    // Null until the popup has been registered, which is why tests that expect no popup check the
    // pointer before GetActive.
    static MenuReward* Popup() {
        return dynamic_cast<MenuReward*>(Menu::RegisteredMenu(MenuReward::kClassName));
    }
    // Dereferences the popup unchecked, so call it only after something has shown the popup.
    static engine::GameObject* Panel() { return Popup()->ObjectBackGround.Get(); }
};

// Runs one table through the same checks. For the gem row the arguments {4, 5} give the blue
// ball's picture and level 5 in the text; for the invite row {2, COIN, "Coins"} gives the count,
// the icon and the word.
TEST_F(RewardScreensTest, EachRewardKindShowsItsTextsAndPicture) {
    struct Case {
        Tab tab;
        FormatArgs args;
        std::string desc;
        bool gem;
        std::string sprite;
    };
    const std::vector<Case> cases = {
        {Tab::TAB_GEM,
         {4, 5},
         "Your Blue Ball reached level 5!",
         true,
         "Image_Magic_Gem_PLAYER_BALL_TYPE_BLUE"},
        {Tab::TAB_ACHIEVEMENT, {3}, "You received 3 diamonds!", false, "Icon_DIAMOND"},
        {Tab::TAB_FRIEND_INVITE,
         {2, static_cast<int>(endIconType::COIN), "Coins"},
         "You received Coins x2!",
         false,
         "Icon_COIN"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(MemberName(c.tab));
        ASSERT_NE(MenuReward::Show(backdrop, c.tab, c.args), nullptr);
        RunFrames(1);
        engine::GameObject* panel = Panel();
        // The title's language key is built from the tab's member name, so a renamed or added tab
        // needs a text under the matching key.
        EXPECT_EQ(CardUi::Text(panel, "_lbTitle"),
                  CardUi::LanguageText("Title_Menu_Reward_" + std::string(MemberName(c.tab))));
        EXPECT_EQ(CardUi::Text(panel, "_lbDesc"), c.desc);
        // The gem picture and the product picture exclude each other; both are checked, so a
        // picture left over from the previous case is caught.
        EXPECT_EQ(CardUi::IsShown(panel, "_spGem"), c.gem);
        EXPECT_EQ(CardUi::IsShown(panel, "_spProduct"), !c.gem);
        EXPECT_EQ(CardUi::SpriteName(panel, c.gem ? "_spGem" : "_spProduct"), c.sprite);
        // Hidden so that the next case is a new showing and not a refill of the open popup.
        Popup()->SetActive(false, true);
    }
}

TEST_F(RewardScreensTest, ABallLevelAndAnAchievementReplyOpenThePopupOverTheHighestMenu) {
    Mine& mine = Player();
    // The first SetBall only gives the ball a known level. The second differs from it in the level
    // alone, 1 to 2, so that the popup can be put down to the rise.
    mine.SetBall(endPlayerBallType::PLAYER_BALL_TYPE_RED, 1, 0, 0, 0, 100, 5, 10, 0);
    RunFrames(1);
    EXPECT_FALSE(Popup() && Popup()->GetActive()) << "a ball seen for the first time is no level-up";
    mine.SetBall(endPlayerBallType::PLAYER_BALL_TYPE_RED, 2, 0, 0, 0, 100, 5, 10, 0);
    RunFrames(1);
    ASSERT_TRUE(Popup() && Popup()->GetActive());
    // The popup now tops the menus, and its caller is the backdrop, the menu it was opened over.
    EXPECT_EQ(Menu::HighestMenu(), Popup());
    EXPECT_EQ(Popup()->OpenEventCaller(), backdrop);
    EXPECT_EQ(CardUi::Text(Panel(), "_lbDesc"), "Your Red Ball reached level 2!");

    Popup()->SetActive(false, true);
    // The popup was hidden just before, so finding it active again shows that the hook opened it.
    // The count arrives as a JSON number, as in a reply, and must still format as 8.
    ScreenHooks::Main().MenuReward_Show(Menu::HighestMenu(), ScreenHooks::endRewardTabType::TAB_ACHIEVEMENT,
                                        {JsonNode(engine::OrderedJson(8))});
    RunFrames(1);
    ASSERT_TRUE(Popup()->GetActive());
    EXPECT_EQ(CardUi::Text(Panel(), "_lbDesc"), "You received 8 diamonds!");
}

TEST_F(RewardScreensTest, ThePopPlaysAfterEachShowingAndARefillInPlaceDoesNotReplayIt) {
    MenuReward::Show(backdrop, Tab::TAB_ACHIEVEMENT, {1});
    // Checked before any frame runs: Show only shrinks the panel and marks the opening as pending,
    // and the next frame starts the pop.
    EXPECT_TRUE(Popup()->IsOpeningPending());
    EXPECT_EQ(Panel()->LocalScale().x, MenuReward::SMALL_SCLAE.x);
    RunFrames(1);
    EXPECT_FALSE(Popup()->IsOpeningPending());
    // 0.05 s lies inside the 0.1 s delay, so the panel must still be small; the further 0.5 s goes
    // past both the delay and the pop.
    Advance(0.05);
    EXPECT_NEAR(Panel()->LocalScale().x, 0.1f, 1e-4) << "the first pop waits a tenth of a second";
    Advance(0.5);
    EXPECT_FLOAT_EQ(Panel()->LocalScale().x, 1.0f);

    // The popup is still open here, so the scale stays at 1 and only the contents change; the new
    // text is read after a frame.
    MenuReward::Show(backdrop, Tab::TAB_ACHIEVEMENT, {2});
    EXPECT_FALSE(Popup()->IsOpeningPending()) << "already the highest menu: refilled in place";
    EXPECT_FLOAT_EQ(Panel()->LocalScale().x, 1.0f);
    RunFrames(1);
    EXPECT_EQ(CardUi::Text(Panel(), "_lbDesc"), "You received 2 diamonds!");

    Popup()->SetActive(false, true);
    MenuReward::Show(backdrop, Tab::TAB_ACHIEVEMENT, {3});
    EXPECT_TRUE(Popup()->IsOpeningPending()) << "shown again after a hidden spell";
    EXPECT_EQ(Panel()->LocalScale().x, MenuReward::SMALL_SCLAE.x);
}

TEST(LottoReelTest, EveryItemCanComeUpAndARunLandsOnTheTwentySixthItem) {
    std::map<int, int> drawn;
    // The fixed seed makes runs repeatable with one standard library, but the distribution's
    // algorithm is left to the implementation, so the tallies below are checked as ranges and not
    // as exact counts.
    std::mt19937 random(11);
    LottoReel reel;
    for (int round = 0; round < 200; ++round) {
        reel.Reset([&](int count) { return std::uniform_int_distribution<int>(0, count - 1)(random); });
        for (int item : reel.ItemTable) ++drawn[item];
        // StartRun gives the first move's time and OnMoveEnd each following one, until it returns
        // empty. That makes 1 + 20 = 21 times, and the 21st OnMoveEnd ends the run.
        std::vector<float> times{reel.StartRun()};
        while (auto next = reel.OnMoveEnd()) times.push_back(*next);
        ASSERT_EQ(reel.MoveCount, 21);
        ASSERT_EQ(times.size(), 21u);
        ASSERT_EQ(reel.WinningSlotIndex, 6);
        ASSERT_EQ(reel.WinningItem(), reel.ItemTable[25]);
        // The first fifteen moves take 0.1 s each, 1.5 s together; the sixteenth is already slower
        // and the last takes about 1.28 s.
        if (round == 0) {
            for (int m = 0; m < 15; ++m) EXPECT_FLOAT_EQ(times[static_cast<std::size_t>(m)], 0.1f) << m;
            EXPECT_NEAR(times[15], 0.167f, 0.001f);
            EXPECT_NEAR(times[20], 1.278f, 0.001f);
        }
    }
    // 20 000 draws over five items: each near a fifth, the last one included.
    ASSERT_EQ(drawn.size(), 5u);
    // A fair share is 20 000 / 5 = 4000. The standard deviation is about 57, so a margin of 400
    // leaves chance little room to fail the test while still showing an item that is favoured or
    // left out.
    for (int item : LottoReel::ITEM_KINDS) {
        EXPECT_GT(drawn[item], 3600) << item;
        EXPECT_LT(drawn[item], 4400) << item;
    }
    // A draw outside the table is kept inside it.
    reel.Reset([](int) { return 99; });
    EXPECT_EQ(reel.ItemTable[0], 270);
}

class LottoScreenTest : public CardScreenTest {
  protected:
    MenuLottoItem* Open() {
        auto* lotto = Menu::OpenMenu<MenuLottoItem>(backdrop, 9);
        RunFrames(1);
        return lotto;
    }
    // Found by path from the root on each call, also while the button is hidden during a run.
    static engine::GameObject* StartButton(MenuLottoItem* lotto) {
        return lotto->Owner()->Find("02. ScrollView/_pnLottoStartButton/_btLottoStart");
    }
};

TEST_F(LottoScreenTest, ARunTakesItsMovesShowsTheCentreItemAndLocksCloseUntilItEnds) {
    MenuLottoItem* lotto = Open();
    ASSERT_NE(lotto, nullptr);
    TapOn(*StartButton(lotto));
    EXPECT_TRUE(lotto->IsLottoPlay());
    EXPECT_FALSE(StartButton(lotto)->ActiveInHierarchy());
    // Index 25 is the twenty-sixth item, where the reel test shows a run landing. It is kept now
    // for comparison with the picture shown at the end.
    const int winner = lotto->Reel().ItemTable[25];

    // Close and start do nothing while it runs.
    Click(lotto->Owner()->Find("01. Title/_btClose"));
    RunFrames(1);
    EXPECT_TRUE(lotto->GetActive());
    // At 0.1 s a move, one second gives more than five moves, so a second start that restarted the
    // reel would show as a drop in the count.
    Advance(1.0);
    const int moves = lotto->Reel().MoveCount;
    Click(StartButton(lotto));
    RunFrames(1);
    EXPECT_GE(lotto->Reel().MoveCount, moves);
    EXPECT_GT(lotto->Reel().MoveCount, 5);

    Advance(8.0);
    EXPECT_EQ(lotto->Reel().MoveCount, 21);
    EXPECT_EQ(lotto->Phase(), MenuLottoItem::endPhase::IDLE);
    EXPECT_FALSE(lotto->IsLottoPlay());
    engine::GameObject* win = lotto->Owner()->Find("04. WinningAnimation/00. Winning Slot/_goWinningSlot");
    EXPECT_TRUE(win->ActiveInHierarchy());
    EXPECT_EQ(CardUi::SpriteName(win, "_spItem"), "Icon_Roulette_Item_" + std::to_string(winner));
    // The scale and position are the resting values of the winning animation, so they also show
    // that it has finished.
    EXPECT_FLOAT_EQ(win->LocalScale().x, 1.5f);
    EXPECT_FLOAT_EQ(win->LocalPosition().x, -200.0f);
    EXPECT_FALSE(CardUi::IsShown(win, "_spBonusIcon"));

    Click(lotto->Owner()->Find("01. Title/_btClose"));
    RunFrames(1);
    EXPECT_FALSE(lotto->GetActive());
    // ActiveSelf is used because the slot's own flag must be off; ActiveInHierarchy would be false
    // anyway once the menu around it is hidden.
    EXPECT_FALSE(win->ActiveSelf()) << "closing resets the roulette";
    EXPECT_EQ(lotto->Reel().MoveCount, 0);
}

TEST_F(RewardScreensTest, TheCardInfoScreenKnowsOnlyItsEquipButton) {
    engine::GameObject* root = engine::GameObject::Create("MenuMateInfo", menuCamera);
    root->AddComponent<engine::UIPanel>();
    root->AddComponent<MenuMateInfo>();
    // Builds a button that sends OnClickFunc to the root with its tag, so the screen's handler can
    // be reached without a template.
    const auto button = [root](const char* tag) {
        engine::GameObject* object = engine::GameObject::Create(std::string("_bt") + tag, root);
        auto* message = object->AddComponent<engine::UIButtonMessage>();
        message->target = engine::Handle<engine::GameObject>(root);
        message->functionName = "OnClickFunc";
        message->tag = tag;
        return object;
    };
    engine::LogCapture log;
    Click(button("CLOSE_MENU"));
    RunFrames(1);
    // The Korean text is the notice that an unregistered button was clicked; the close tag must
    // give this notice and must not be logged by name as a known button.
    EXPECT_TRUE(log.Contains("[안내] 등록되지 않는 버튼이 클릭되었습니다."));
    EXPECT_FALSE(log.Contains("_btCLOSE_MENU"));
    Click(button("EQUIP"));
    RunFrames(1);
    EXPECT_TRUE(log.Contains("_btEQUIP"));
}

class RewardScreenshotTest : public CardScreenTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(RewardScreenshotTest, ThePopupAndTheRouletteReadInBothLanguages) {
    const std::string language = GetParam();
    // The language has to be set before the popup is shown, since the texts are filled in from it
    // then.
    if (language == "KOR") UseKoreanTexts();
    MenuReward* popup = MenuReward::Show(backdrop, Tab::TAB_GEM, {3, 4});
    // Half a second lets the pop finish, so the picture is taken at full size; the second showing
    // pops again and needs the same wait.
    Advance(0.5);
    ExpectReadable(popup->Owner());
    Shoot("reward_gem_" + language + ".png");
    popup->SetActive(false, true);
    popup = MenuReward::Show(backdrop, Tab::TAB_ACHIEVEMENT, {5});
    Advance(0.5);
    Shoot("reward_achievement_" + language + ".png");
    popup->SetActive(false, true);

    auto* lotto = Menu::OpenMenu<MenuLottoItem>(backdrop, 9);
    RunFrames(2);
    ExpectReadable(lotto->Owner());
    Shoot("roulette_ready_" + language + ".png");
    // Started directly, without a tap; ten seconds outlast the whole run, so the shot shows the
    // winning slot at rest.
    lotto->StartRun();
    Advance(10.0);
    Shoot("roulette_won_" + language + ".png");
}

// The parameter also ends each file name, so the two languages do not overwrite each other's
// pictures.
INSTANTIATE_TEST_SUITE_P(Languages, RewardScreenshotTest, ::testing::Values("ENG", "KOR"));

}  // namespace
}  // namespace game::card_tests
