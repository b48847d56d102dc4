// The magic-ball screens from their templates: the reel's landing rule, the draw screen's start
// request and its progress states, the spin that a close cannot stop but a scene change does, a
// colour outside the seven, the reveal's state machine and its flash, the effects' render queue,
// the result and chooser flows, and the ball slot's buttons over an upgrade's life on a moved server
// clock; then the screenshots in English and in Korean.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>

#include "core/app/Main.h"
#include "core/media/ResourceManager.h"
#include "core/media/Sound.h"
#include "core/platform/API.h"
#include "data/shop/Shop.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/ui/UIButtonMessage.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "menus/base/MenuServices.h"
#include "menus/confirm/MenuConfirm.h"
#include "screens/cards/CardUi.h"
#include "screens/cards/gem/GemReel.h"
#include "screens/cards/gem/MenuGemChoice.h"
#include "screens/cards/gem/MenuGemGacha.h"
#include "screens/cards/gem/MenuGemResult.h"
#include "screens/cards/gem/PrefabSlotGem.h"
#include "tests/screens/cards/CardScreenFixture.h"

namespace game::card_tests {
namespace {

using State = Menu::endProgressState;
using SlotButton = PrefabSlotGem::endButtonType;
// Colours travel as plain ints here: the draw reply, the reel's Centre and the purchase parameter
// share one numbering from 0 to 6. Blue, for example, is bought as "function.ballpick.1|4|"
// further down.
constexpr int RED = 0;
constexpr int GREEN = 3;
constexpr int BLUE = 4;

// Tries all 49 pairs of start and result. Stop fixes N, and the landing comes on Step call N + 1,
// so the centre moves drawn - centre + 28 places, which is the wanted shift plus four whole turns.
// From 3 to 0 that gives N = 24 and 25 steps: 3 + 25 = 28, which is 0 again modulo 7.
TEST(GemReelTest, TheReelAlwaysLandsOnTheDrawnGemAfterAtLeastThreeTurns) {
    for (int centre = 0; centre < 7; ++centre) {
        for (int drawn = 0; drawn < 7; ++drawn) {
            GemReel reel;
            reel.Reset();
            reel.Centre = centre;
            reel.Start();
            EXPECT_EQ(reel.Step(), GemReel::endStep::FREE);
            // The free step above may have moved the centre, so it is put back before Stop;
            // otherwise the expected N below would be worked out from the wrong start.
            reel.Centre = centre;
            reel.Stop(drawn);
            EXPECT_EQ(reel.N, drawn - centre + 27);
            // Starts at 1 because the call that returns LANDED ends the loop without being counted
            // in its body.
            int steps = 1;
            std::vector<float> times;
            while (reel.Step() != GemReel::endStep::LANDED) {
                times.push_back(reel.StepTime);
                ++steps;
            }
            EXPECT_EQ(reel.Centre, drawn) << centre << " to " << drawn;
            EXPECT_EQ(steps, reel.N + 1);
            // The bounds follow from N: the smallest is 0 - 6 + 27 = 21, the largest 6 - 0 + 27 =
            // 33, and one landing step is added to each.
            EXPECT_GE(steps, 22);
            EXPECT_LE(steps, 34);
            // The time per step starts at about a tenth of a second and may not shrink from one
            // step to the next, so the reel is seen to slow down until it stops.
            EXPECT_NEAR(times.front(), 0.1f, 1e-4);
            EXPECT_GT(times.back(), 0.55f);
            EXPECT_TRUE(std::is_sorted(times.begin(), times.end()));
        }
    }
    GemReel reel;
    reel.Centre = GREEN;
    reel.Stop(RED);
    EXPECT_EQ(reel.N, 24);
    // The next index lies two places before the centre, so 3 gives 1. From 1 the difference is -1,
    // which has to wrap to 6 to stay a valid index.
    EXPECT_EQ(reel.NextIndex, 1);
    reel.Centre = 1;
    reel.Stop(1);
    EXPECT_EQ(reel.NextIndex, 6) << "centre - 2 wraps to centre + 5";
}

class GemScreensTest : public CardScreenTest {
  protected:
    void SetUp() override {
        CardScreenTest::SetUp();
        RecordPurchases();
        EnterScene("SceneLobby");
    }
    // The extra frame lets the screen settle before a test touches it. The screen may already
    // exist from an earlier open in the same test, as the repeated opens below rely on.
    MenuGemGacha* OpenGacha() {
        MenuGemGacha* gacha = MenuGemGacha::Show(backdrop);
        RunFrames(1);
        return gacha;
    }
    // Also finds the button while it is hidden, which the spin test needs in order to check that
    // START has gone.
    static engine::GameObject* Start(MenuGemGacha* gacha) {
        return gacha->Owner()->Find("02. Content/_btLottoStart");
    }
    // Null until the result screen has been registered, which is why the tests ask for Result()
    // before GetActive() when no reveal may have run yet.
    static MenuGemResult* Result() {
        return dynamic_cast<MenuGemResult*>(Menu::RegisteredMenu(MenuGemResult::kClassName));
    }
    // Dereferences Result() unchecked, so call it only after an assertion that the result screen
    // is there.
    static bool ResultButton(const std::string& name) {
        return CardUi::IsShown(Result()->Owner(), "_spPenelBackGround/02. ContentsBG/_obButton/" + name);
    }
    // The server's BALL_MAKE reply with a spin, as its handler routes it.
    static void SpinReply(int drawn) {
        // The state moves to COMPLETE first and the spin starts second. The spin has the last word
        // on the state: a refused colour must be able to put it back to IDLE.
        ScreenHooks::Main().MenuGemGacha_SetProgressState(State::COMPLETE);
        ScreenHooks::Main().MenuGemGacha_OnStartGacha(drawn);
    }
};

// Follows the progress state through WAIT and back to IDLE by both ways a request can fail: a
// state set through the hook, and the request ending without a reply. Each recorded purchase is a
// string of product id, a number and a parameter, joined by bars.
TEST_F(GemScreensTest, StartAsksTheServerOnceAndARefusalMakesItReadyAgain) {
    MenuGemGacha* gacha = OpenGacha();
    ASSERT_NE(gacha, nullptr);
    EXPECT_EQ(MenuGemGacha::ProgressState(), State::IDLE);
    TapOn(*Start(gacha));
    EXPECT_EQ(MenuGemGacha::ProgressState(), State::WAIT);
    EXPECT_EQ(purchases, (std::vector<std::string>{"function.ballremake.1|0|"}));
    // The state is still WAIT, so this click has to be dropped; otherwise one draw could be paid
    // for twice.
    Click(Start(gacha));
    RunFrames(1);
    EXPECT_EQ(purchases.size(), 1u) << "a second START while waiting sends nothing";

    ScreenHooks::Main().MenuGemGacha_SetProgressState(State::IDLE);  // the no-star message
    EXPECT_EQ(MenuGemGacha::ProgressState(), State::IDLE);
    MenuHooks::Main().ResetGemGachaProgress();
    Click(Start(gacha));
    RunFrames(1);
    // No reply has arrived, so the state is still WAIT when the request ends. Without the return
    // to IDLE, START would stay blocked.
    gacha->OnRequestFinished();  // the request failed
    EXPECT_EQ(MenuGemGacha::ProgressState(), State::IDLE);
    EXPECT_EQ(purchases.size(), 2u);
}

// Walks the whole draw on the clock: free spin, slowing down, landing, reveal and result. The
// result must then offer the two choices that belong to a drawn gem.
TEST_F(GemScreensTest, TheReplySpinsTheReelOntoTheDrawnGemAndACloseCannotStopIt) {
    MenuGemGacha* gacha = OpenGacha();
    Click(Start(gacha));
    RunFrames(1);
    SpinReply(BLUE);
    EXPECT_TRUE(gacha->Rotating());
    EXPECT_FALSE(gacha->IsCloseByEscapeKeyState());
    EXPECT_FALSE(Start(gacha)->ActiveSelf());
    // One second in, the reel has not been given its stop yet, so N still holds -1 and a close has
    // to bounce off.
    Advance(1.0);
    gacha->SetActive(false, true);
    EXPECT_TRUE(gacha->GetActive()) << "a close during the spin is ignored";
    EXPECT_EQ(gacha->Reel().N, -1) << "still spinning freely";
    // This makes 2.2 seconds in total, past the two seconds of free spin, so Stop has run and N is
    // somewhere from 21 to 33.
    Advance(1.2);
    EXPECT_GT(gacha->Reel().N, 0) << "two seconds in, the reel slows towards the gem";
    // Long enough for the remaining slowing steps and for the gem's appearing after the landing,
    // which is what opens the result.
    Advance(12.0);
    EXPECT_FALSE(gacha->Rotating());
    EXPECT_EQ(gacha->Reel().Centre, BLUE);
    ASSERT_TRUE(Result() && Result()->GetActive()) << "the reveal opened the result";
    EXPECT_EQ(Result()->CurrentType(), BLUE);
    EXPECT_TRUE(ResultButton("_bt_MAKE_WANT_GEM"));
    EXPECT_TRUE(ResultButton("_bt_CONTINUE"));
    EXPECT_FALSE(ResultButton("_bt_CONTINUE_BIG"));
    EXPECT_FALSE(ResultButton("_bt_RE_MAKE"));
    EXPECT_EQ(CardUi::Text(
                  Result()->Owner(),
                  "_spPenelBackGround/02. ContentsBG/_obButton/_bt_CONTINUE/_wgPrice/_wgPrice_Coin/_lbValue"),
              "500");

    // Continue closes the result and the draw screen with it.
    Click(Result()->Owner()->Find("_spPenelBackGround/02. ContentsBG/_obButton/_bt_CONTINUE"));
    RunFrames(1);
    EXPECT_FALSE(Result()->GetActive());
    EXPECT_FALSE(gacha->GetActive());
}

TEST_F(GemScreensTest, AColourOutsideTheSevenSpinsNothingAndLeavesTheScreenUsable) {
    // -1 and 7 are the nearest values outside 0 to 6. INT_MIN matters because subtracting a centre
    // above 0 from it would overflow an int, so the range has to be checked before any reel
    // arithmetic.
    for (const int colour : {-1, 7, 1000, INT_MIN}) {
        SCOPED_TRACE(colour);
        MenuGemGacha* gacha = OpenGacha();
        Click(Start(gacha));
        RunFrames(1);
        // The progress state is static and outlives a close. If an earlier pass had left it away
        // from IDLE, this START would send nothing and the rest of the pass would prove little.
        ASSERT_EQ(MenuGemGacha::ProgressState(), State::WAIT);
        SpinReply(colour);
        Advance(0.5);
        EXPECT_FALSE(gacha->Rotating());
        EXPECT_FALSE(gacha->Animating());
        EXPECT_EQ(MenuGemGacha::ProgressState(), State::IDLE) << "START may be pressed again";
        EXPECT_TRUE(gacha->IsCloseByEscapeKeyState());
        gacha->SetActive(false, true);
        EXPECT_FALSE(gacha->GetActive()) << "and the screen closes";
        // Through the result screen's replay, too.
        MenuGemResult::OnStartGacha(colour);
        RunFrames(2);
        EXPECT_FALSE(gacha->Animating());
    }
}

// The reveal is the state machine's: appear (the gem on the centre slot, the white flash taking
// taps), stand (the result), disappear (the gem goes), none (done); a tap on the flash skips the
// appearing.
TEST_F(GemScreensTest, TheRevealFollowsItsStateMachineAndTheFlashSkipsToTheResult) {
    // Runs the reveal without a spin, so its timing can be checked from the first frame: once in
    // full, then cut short by a tap.
    MenuGemGacha* gacha = OpenGacha();
    engine::GameObject* animatorObject = gacha->Owner()->Find("04. BallEffect/_obAnimator");
    auto* animator = animatorObject->GetComponent<engine::Animator>();
    ASSERT_NE(animator, nullptr);
    engine::GameObject* gem = animatorObject->Find("Pre_Slot_Gem");
    engine::GameObject* white = animatorObject->Find("_spWhite");
    // Reads the hash afresh on every call, so each check sees the state the animator is in at that
    // moment.
    const auto state = [&] { return animator->GetCurrentAnimatorStateInfo(0).fullPathHash; };
    EXPECT_FALSE(white->GetComponent<engine::UIButtonMessage>()->Enabled());

    // The accessor returns a reference, so the gem is set here directly in place of a reply. The
    // reveal takes its colour from this value.
    MenuGemGacha::TypeRewardProduct() = GREEN;
    gacha->OnStartAnimation();
    EXPECT_TRUE(white->GetComponent<engine::UIButtonMessage>()->Enabled());
    RunFrames(2);
    ASSERT_EQ(state(), MenuGemGacha::ANI_HASH_APEAR);
    EXPECT_TRUE(gem->ActiveSelf());
    EXPECT_EQ(CardUi::SpriteName(gem, "_spGem"), "Image_Magic_Gem_PLAYER_BALL_TYPE_GREEN");
    engine::GameObject* centre = gacha->Owner()->Find("02. Content/_pnNoneEffect/_obSlotList/Slot_" +
                                                      std::to_string(gacha->Reel().Centre));
    // No spin ran, so the slot in the centre need not be the green one. What counts is that the
    // gem appears at the height of the slot the reel shows as its centre.
    EXPECT_NEAR(gem->Position().y, centre->Position().y, 0.01);
    EXPECT_TRUE(white->ActiveSelf());
    EXPECT_FALSE(Result() && Result()->GetActive());
    gacha->SetActive(false, true);
    EXPECT_TRUE(gacha->GetActive()) << "no close while the gem appears";

    // The appearing ends within this time, and entering the stand state is what opens the result
    // and brings START back.
    Advance(0.7);
    EXPECT_EQ(state(), MenuGemGacha::ANI_HASH_STAND);
    ASSERT_TRUE(Result() && Result()->GetActive());
    EXPECT_TRUE(Start(gacha)->ActiveSelf());
    Result()->SetActive(false, true);
    // Closing the result lets the machine go on. After one second the gem is already hidden but
    // Animating() still holds; it ends with the none state half a second later.
    Advance(1.0);
    EXPECT_EQ(state(), MenuGemGacha::ANI_HASH_DISAPPEAR);
    EXPECT_FALSE(gem->ActiveSelf());
    EXPECT_TRUE(gacha->Animating());
    Advance(0.5);
    EXPECT_EQ(state(), MenuGemGacha::ANI_HASH_NONE);
    EXPECT_FALSE(gacha->Animating());
    EXPECT_FALSE(white->GetComponent<engine::UIButtonMessage>()->Enabled());

    // Again, with a tap on the flash while the gem appears: the result comes at once.
    gacha->OnStartAnimation();
    RunFrames(2);
    ASSERT_EQ(state(), MenuGemGacha::ANI_HASH_APEAR);
    // Two frames are enough here, against the 0.7 seconds allowed for the untouched appearing
    // above, so the stand state can only have come from the tap.
    ASSERT_TRUE(Click(white));
    RunFrames(2);
    EXPECT_EQ(state(), MenuGemGacha::ANI_HASH_STAND);
    EXPECT_TRUE(Result() && Result()->GetActive());
}

TEST_F(GemScreensTest, TheEffectsTakeTheRenderQueueAboveTheEffectPanel) {
    MenuGemGacha* gacha = OpenGacha();
    EXPECT_EQ(gacha->EffectQueue(), MenuGemGacha::APPLY_EFFECT_RENDER_QUEUE + 1);
    gacha->SetActive(false, true);
    engine::GameObject* effector = gacha->Owner()->Find("04. BallEffect/_obEffector");
    // Created while the screen is closed, so the queue it carries afterwards must have been handed
    // out by the next open.
    auto* sparkle = engine::GameObject::Create("Sparkle", effector)->AddComponent<engine::ParticleSystem>();
    OpenGacha();
    EXPECT_EQ(gacha->EffectQueue(), MenuGemGacha::APPLY_EFFECT_RENDER_QUEUE + 1);
    EXPECT_EQ(sparkle->RenderQueue(), MenuGemGacha::APPLY_EFFECT_RENDER_QUEUE + 1);
}

// The price line of each button stands centred under its caption whatever the amount's width:
// the icon's left edge as far left of the centre as the printed amount's right edge is right.
TEST_F(GemScreensTest, TheResultsPriceLinesAreCentredWhateverTheAmount) {
    MenuGemGacha* gacha = OpenGacha();
    for (const int price : {500, 12345}) {
        SCOPED_TRACE(price);
        // Both price lines read this one product. The catalogue entry has to change before Show,
        // which fills in the texts; 12345 is there because it prints wider than 500.
        Shop::Instance()->ProductList[std::string(Shop::PRODUCT_ID_BALL_PICK)].PaymentPrice = price;
        MenuGemResult::Show(gacha, BLUE, false);
        RunFrames(1);
        const std::string buttons = "_spPenelBackGround/02. ContentsBG/_obButton/";
        for (const char* line : {"_bt_MAKE_WANT_GEM/_wgPrice", "_bt_CONTINUE/_wgPrice/_wgPrice_Coin"}) {
            SCOPED_TRACE(line);
            engine::UISprite* icon = CardUi::Sprite(Result()->Owner(), buttons + line + "/_spIcon");
            engine::UILabel* value = CardUi::Label(Result()->Owner(), buttons + line + "/_lbValue");
            ASSERT_TRUE(icon && value);
            EXPECT_EQ(value->Text(), std::to_string(price));
            // Edges are worked out from centre positions and half widths, with 0 as the middle of
            // the line. An icon 40 wide at -30 has its left edge at -50, so the amount would have
            // to end at about +50.
            const float iconLeft = icon->Owner()->LocalPosition().x - static_cast<float>(icon->Width()) / 2;
            const float valueLeft = value->Owner()->LocalPosition().x - value->PrintedSize().x / 2;
            const float valueRight = value->Owner()->LocalPosition().x + value->PrintedSize().x / 2;
            EXPECT_NEAR(iconLeft, -valueRight, 1.5);
            // Being centred is not enough, since a wide amount could still be balanced while lying
            // over its icon.
            EXPECT_GE(valueLeft, iconLeft + static_cast<float>(icon->Width()))
                << "the amount clears the icon";
        }
        // Closes the result so that the next price goes through a fresh Show.
        Result()->SetActive(false, false);
    }
}

// The counterpart to the close that is ignored during a spin: with the scene-changed flag set, the
// same call hides the screen and ends the rotation.
TEST_F(GemScreensTest, ASceneChangeDuringTheSpinHidesTheScreen) {
    MenuGemGacha* gacha = OpenGacha();
    SpinReply(RED);
    Advance(0.5);
    Menu::SetIsChangedScene(true);
    gacha->SetActive(false, true);
    EXPECT_FALSE(gacha->GetActive());
    EXPECT_FALSE(gacha->Rotating());
    // The flag is static and would turn later closes into scene-change closes. Only EXPECT checks
    // stand between setting and clearing it, so a failed one does not skip this line.
    Menu::SetIsChangedScene(false);
    RunFrames(5);
    EXPECT_FALSE(Result() && Result()->GetActive()) << "no reveal after the screen went";
}

// Covers the paid way to a gem: chooser, question, purchase, then a reveal without a spin. The
// result of a chosen gem has one large continue button instead of the two offers of a drawn one.
TEST_F(GemScreensTest, AChosenGemIsBoughtAfterAYesAndItsResultOffersOnlyContinue) {
    MenuGemGacha* gacha = OpenGacha();
    SpinReply(RED);
    // Enough for even the longest spin of 34 steps and the reveal after it.
    Advance(15.0);
    ASSERT_TRUE(Result() && Result()->GetActive());
    Click(Result()->Owner()->Find("_spPenelBackGround/02. ContentsBG/_obButton/_bt_MAKE_WANT_GEM"));
    RunFrames(1);
    auto* chooser = dynamic_cast<MenuGemChoice*>(Menu::RegisteredMenu(MenuGemChoice::kClassName));
    ASSERT_TRUE(chooser && chooser->GetActive());
    Click(chooser->Owner()->Find("_obGems/_btGem_BLUE"));
    RunFrames(1);
    EXPECT_EQ(chooser->ChoicePlayerBallType(), BLUE);
    ASSERT_TRUE(Dialog() && Dialog()->IsCurrentConfirmType(endConfirmType::GACHA_START_SELECT));
    // The list can be empty here because the spin was started by a reply and not by START, which
    // would have recorded a purchase of its own.
    EXPECT_TRUE(purchases.empty()) << "nothing before the answer";
    ASSERT_TRUE(AnswerYes());
    EXPECT_EQ(purchases, (std::vector<std::string>{"function.ballpick.1|4|"}));

    // The server's BALL_MAKE without a spin reaches the chooser.
    ScreenHooks::Main().MenuGemChoice_OnStartGacha(BLUE);
    RunFrames(1);
    EXPECT_FALSE(chooser->GetActive());
    // The reveal plays on the draw screen, although the reply went to the chooser.
    EXPECT_TRUE(gacha->Animating());
    Advance(1.0);
    ASSERT_TRUE(Result()->GetActive());
    EXPECT_EQ(Result()->CurrentType(), BLUE);
    EXPECT_TRUE(ResultButton("_bt_CONTINUE_BIG"));
    EXPECT_FALSE(ResultButton("_bt_MAKE_WANT_GEM"));
    EXPECT_FALSE(ResultButton("_bt_CONTINUE"));

    // A spin reply while the result is up replays the reveal as a drawn gem.
    ScreenHooks::Main().MenuGemResult_OnStartGacha(GREEN);
    EXPECT_FALSE(Result()->GetActive());
    Advance(1.0);
    ASSERT_TRUE(Result()->GetActive());
    // The type and the buttons both change back, so nothing of the chosen gem's layout may be left
    // over from the result before it.
    EXPECT_EQ(Result()->CurrentType(), GREEN);
    EXPECT_TRUE(ResultButton("_bt_MAKE_WANT_GEM"));
}

// Inherits the helpers of the gem tests, but not the tests themselves: googletest runs a TEST_F
// only for the fixture it names.
class BallSlotTest : public GemScreensTest {
  protected:
    // Coordinate() fills the row from the player's data, so a test that changes a ball later has
    // to call it again. The holder is made once per test and shared by its slots.
    PrefabSlotGem* MakeSlot(endPlayerBallType colour, engine::Vec3 at = {0, 0, 0}) {
        if (!holder) {
            // The rows stand in a list of their own above the lobby, as a ball list would hold them.
            holder = engine::GameObject::Create("_obBallList", menuCamera);
            holder->AddComponent<engine::UIPanel>()->SetDepth(50);
        }
        engine::GameObject* row =
            ResourceManager::Instance()->ClonePrefab("Pre_Slot_Gem_Info", holder, true, true);
        // ASSERT_NE cannot be used in a function that returns a value, hence the check followed by
        // an explicit return.
        EXPECT_NE(row, nullptr);
        if (!row) return nullptr;
        row->SetLocalPosition(at);
        auto* slot = row->GetComponent<PrefabSlotGem>();
        slot->SetTypeGem(colour);
        slot->Coordinate();
        return slot;
    }
    engine::GameObject* holder = nullptr;
    // Lists the visible buttons in enum order, so the expected vectors have to name them in that
    // order too: INFORMATION comes before MAX_LEVEL, for example.
    static std::vector<SlotButton> Shown(const PrefabSlotGem* slot) {
        std::vector<SlotButton> shown;
        for (int b = 0; b < 5; ++b)
            if (slot->IsButtonShown(static_cast<SlotButton>(b))) shown.push_back(static_cast<SlotButton>(b));
        return shown;
    }
    // An upgradeEnds of 0 means that no upgrade is running; otherwise it is a server time in
    // milliseconds. The 200 is what LEVEL_UP shows as its price.
    static void Ball(endPlayerBallType colour, int level, std::int64_t upgradeEnds, std::int64_t duration) {
        Player().SetBall(colour, level, upgradeEnds, duration, duration, 200, 5, 10, 0);
    }
};

// Under the tutorial overlay a slot's button acts only when the shown step takes a click on it;
// the click sound plays either way.
TEST_F(BallSlotTest, UnderTheTutorialOnlyThePointedButtonActs) {
    // Above the fifteen that levelling up asks for, so a missing dialog can only come from the
    // tutorial rule.
    Player().Information.Stage = 20;
    PrefabSlotGem* slot = MakeSlot(endPlayerBallType::PLAYER_BALL_TYPE_RED);
    engine::GameObject* levelUp = slot->Owner()->Find("_obButton/_bt_LEVEL_UP");
    ASSERT_NE(levelUp, nullptr);
    engine::GameObject* pointed = nullptr;
    // Captures pointed by reference, so the loop changes the allowed button without installing a
    // new callback.
    MenuServices::Main().IsTutorialClickAllowed = [&](const engine::GameObject* object) {
        return object == pointed;
    };
    Main::Instance()->UseEffectSound(true);
    for (const bool isPointed : {false, true}) {
        SCOPED_TRACE(isPointed);
        pointed = isPointed ? levelUp : nullptr;
        Sound::Instance()->ClearPlayHistory();
        ASSERT_TRUE(Click(levelUp));
        RunFrames(1);
        EXPECT_EQ(DialogShows(endConfirmType::BALL_LEVEL_UP), isPointed);
        // A click that does not act still sounds (the next one finds that sound still playing).
        if (!isPointed) {
            EXPECT_EQ(Sound::Instance()->PlayHistory(), std::vector<std::string>{"Effect/Click"});
        }
        // The dialog is closed and its state reset after each pass, so that the next one cannot
        // take an old dialog for its own.
        Menu::CloseMenu("MenuConfirm");
        MenuConfirm::ResetForTests();
    }
    // The callback refers to locals of this test, and the services object outlives them.
    MenuServices::Main().IsTutorialClickAllowed = nullptr;
}

// Takes one slot through no ball, idle, upgrading, finished and top level. The clock is moved by
// the server offset, and the slot has to follow without another Coordinate().
TEST_F(BallSlotTest, TheButtonsFollowTheUpgradeAsTheServerClockMoves) {
    const auto red = endPlayerBallType::PLAYER_BALL_TYPE_RED;
    API::SetServerTimeDiff(0);
    const std::int64_t now = API::GetServerTime();
    PrefabSlotGem* slot = MakeSlot(red);
    ASSERT_NE(slot, nullptr);
    EXPECT_EQ(Shown(slot), (std::vector<SlotButton>{SlotButton::LEVEL_UP, SlotButton::INFORMATION}))
        << "no ball";
    EXPECT_EQ(slot->ButtonPrice(SlotButton::LEVEL_UP), 0);
    EXPECT_EQ(CardUi::Text(slot->Owner(), "_lbDesc_Condition"), "0 / 10");
    EXPECT_FALSE(CardUi::IsShown(slot->Owner(), "_spGauge_LEVEL/_spGauge"));

    // The level gauge is 298 wide when full, so level 3 of 10 gives 89.4, cut to 89.
    Ball(red, 3, 0, 600'000);
    slot->Coordinate();
    EXPECT_EQ(Shown(slot), (std::vector<SlotButton>{SlotButton::LEVEL_UP, SlotButton::INFORMATION}));
    EXPECT_EQ(slot->ButtonPrice(SlotButton::LEVEL_UP), 200);
    EXPECT_EQ(CardUi::Text(slot->Owner(), "_lbDesc_Condition"), "3 / 10");
    EXPECT_EQ(CardUi::Sprite(slot->Owner(), "_spGauge_LEVEL/_spGauge")->Width(), 89);

    // An upgrade of ten minutes, a quarter done.
    Ball(red, 3, now + 450'000, 600'000);
    slot->Coordinate();
    EXPECT_EQ(Shown(slot), (std::vector<SlotButton>{SlotButton::DIRECT_FINISH, SlotButton::INFORMATION}));
    EXPECT_EQ(slot->ButtonPrice(SlotButton::DIRECT_FINISH), Player().GetBallUpgradeDiamond(red));
    EXPECT_TRUE(CardUi::IsShown(slot->Owner(), "_spGauge_PROGRESS"));
    // 450 of 600 seconds are left, so a quarter has passed: 298 * 0.25 = 74.5. The tolerance of 1
    // takes up rounding.
    EXPECT_NEAR(CardUi::Sprite(slot->Owner(), "_spGauge_PROGRESS/_spGauge")->Width(), 74, 1);

    API::SetServerTimeDiff(300'000);  // five minutes later
    // Only a frame passes here. Now 450 of 600 seconds are over, and 298 * 0.75 = 223.5.
    RunFrames(1);
    EXPECT_NEAR(CardUi::Sprite(slot->Owner(), "_spGauge_PROGRESS/_spGauge")->Width(), 223, 1);
    EXPECT_TRUE(slot->IsButtonShown(SlotButton::DIRECT_FINISH));

    // The upgrade ends at 450,000 ms, so this offset is 10 seconds past it. Finishing for diamonds
    // gives way to COMPLETE, and the gauge stops at its full width.
    API::SetServerTimeDiff(460'000);  // past its end
    RunFrames(1);
    EXPECT_EQ(Shown(slot), (std::vector<SlotButton>{SlotButton::COMPLETE, SlotButton::INFORMATION}));
    EXPECT_EQ(CardUi::Text(slot->Owner(), "_spGauge_PROGRESS/_lbValue"),
              CardUi::LanguageText("Text_Word_Complete"));
    EXPECT_EQ(CardUi::Sprite(slot->Owner(), "_spGauge_PROGRESS/_spGauge")->Width(), 298);

    Ball(red, 10, 0, 600'000);
    slot->Coordinate();
    EXPECT_EQ(Shown(slot), (std::vector<SlotButton>{SlotButton::INFORMATION, SlotButton::MAX_LEVEL}));
    EXPECT_EQ(CardUi::Text(slot->Owner(), "_lbDesc_Condition"),
              CardUi::LanguageText("Text_Word_Upgrade_Finish"));
    // The offset is static, so it goes back to 0 for the tests that follow.
    API::SetServerTimeDiff(0);
}

// Checks the stage limit on both sides, 14 and 15, then the finish-now purchase. The first two
// dialogs are closed without a yes, so the purchase list must end up with the finish alone.
TEST_F(BallSlotTest, LevelUpNeedsStageFifteenAndAsksBeforeSendingAndFinishNowSendsTheShownPrice) {
    const auto green = endPlayerBallType::PLAYER_BALL_TYPE_GREEN;
    Ball(green, 1, 0, 600'000);
    PrefabSlotGem* slot = MakeSlot(green);
    Player().Information.Stage = 14;
    Click(slot->Owner()->Find("_obButton/_bt_LEVEL_UP"));
    RunFrames(1);
    ASSERT_TRUE(Dialog() && Dialog()->IsCurrentConfirmType(endConfirmType::GACHA_CANNOT_START_LEVEL));
    Menu::CloseMenu("MenuConfirm");
    MenuConfirm::ResetForTests();

    Player().Information.Stage = 15;
    Click(slot->Owner()->Find("_obButton/_bt_LEVEL_UP"));
    RunFrames(1);
    ASSERT_TRUE(Dialog() && Dialog()->IsCurrentConfirmType(endConfirmType::BALL_LEVEL_UP));
    EXPECT_EQ(MenuConfirm::PriceProperty().Price, 200.0f);
    Menu::CloseMenu("MenuConfirm");
    MenuConfirm::ResetForTests();

    Ball(green, 1, API::GetServerTime() + 300'000, 600'000);
    slot->Coordinate();
    // Read before the click, so that the amount sent is compared with the amount the player saw.
    // The parameter 3 after it is the colour green.
    const int price = slot->ButtonPrice(SlotButton::DIRECT_FINISH);
    Click(slot->Owner()->Find("_obButton/_bt_DIRECT_FINISH"));
    RunFrames(1);
    ASSERT_TRUE(Dialog() && Dialog()->IsCurrentConfirmType(endConfirmType::GACHA_START_BALL_COMPLETE));
    ASSERT_TRUE(AnswerYes());
    EXPECT_EQ(purchases,
              (std::vector<std::string>{"function.ballcomplete.1|" + std::to_string(price) + "|3"}));
}

class GemScreenshotTest : public BallSlotTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(GemScreenshotTest, TheDrawResultChooserAndSlotsReadInBothLanguages) {
    const std::string language = GetParam();
    if (language == "KOR") UseKoreanTexts();
    MenuGemGacha* gacha = OpenGacha();
    RunFrames(2);
    ExpectReadable(gacha->Owner());
    Shoot("gem_draw_" + language + ".png");
    // No START is pressed; the reply alone is enough to bring the reel round and the result up for
    // the picture.
    SpinReply(GREEN);
    Advance(15.0);
    ExpectReadable(Result()->Owner());
    Shoot("gem_result_" + language + ".png");
    Click(Result()->Owner()->Find("_spPenelBackGround/02. ContentsBG/_obButton/_bt_MAKE_WANT_GEM"));
    RunFrames(2);
    Shoot("gem_choice_" + language + ".png");
    Menu::CloseMenu(MenuGemChoice::kClassName);
    Result()->SetInactiveOpenedMenu(true);
    Result()->SetActive(false, true);

    const std::int64_t now = API::GetServerTime();
    // With orange left without a ball, these give one slot for each state: idle, a third of the
    // way through an upgrade, just finished, and top level.
    Ball(endPlayerBallType::PLAYER_BALL_TYPE_RED, 2, 0, 600'000);
    Ball(endPlayerBallType::PLAYER_BALL_TYPE_BLUE, 4, now + 400'000, 600'000);
    Ball(endPlayerBallType::PLAYER_BALL_TYPE_GREEN, 5, now - 1, 600'000);
    Ball(endPlayerBallType::PLAYER_BALL_TYPE_VIOLET, 10, 0, 600'000);
    const std::vector<endPlayerBallType> colours = {
        endPlayerBallType::PLAYER_BALL_TYPE_ORANGE, endPlayerBallType::PLAYER_BALL_TYPE_RED,
        endPlayerBallType::PLAYER_BALL_TYPE_BLUE, endPlayerBallType::PLAYER_BALL_TYPE_GREEN,
        endPlayerBallType::PLAYER_BALL_TYPE_VIOLET};
    for (std::size_t i = 0; i < colours.size(); ++i) {
        // Rows stand 220 apart from the top down: 460, 240, 20, -200 and -420.
        PrefabSlotGem* slot = MakeSlot(colours[i], {0, 460.0f - 220.0f * static_cast<float>(i), 0});
        ExpectReadable(slot->Owner());
    }
    RunFrames(2);
    Shoot("gem_slots_" + language + ".png");
}

// The parameter is also the suffix of the picture names, so the two runs do not overwrite each
// other.
INSTANTIATE_TEST_SUITE_P(Languages, GemScreenshotTest, ::testing::Values("ENG", "KOR"));

}  // namespace
}  // namespace game::card_tests
