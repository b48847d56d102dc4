// The result screen from its packaged template over a game room: which tab and buttons each way
// of ending shows, what each button sends (purchases and the room close through recording
// doubles), the one-request-at-a-time state, the clear sequence on the board, and the stage
// leaderboard laid out from a record reply.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "board/rules/GameBoard.h"
#include "board/seat/Server.h"
#include "board/visual/EffectManager.h"
#include "core/ads/AdMob.h"
#include "core/media/ResourceManager.h"
#include "core/media/Sound.h"
#include "data/friend/Friend.h"
#include "data/mine/DataHooks.h"
#include "data/shop/Shop.h"
#include "data/shop/srd_COMMAND_CTOS_ITEM_PURCHASE.h"
#include "engine/ads/AdOverlayView.h"
#include "engine/ads/AdService.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SpriteAnimator.h"
#include "engine/objects/World.h"
#include "engine/tween/TweenRotation.h"
#include "engine/tween/TweenScale.h"
#include "engine/ui/UIPanel.h"
#include "menus/confirm/MenuConfirm.h"
#include "menus/loading/MenuLoading.h"
#include "net/comm/CommCmdInstance.h"
#include "net/comm/CommWWWInstance.h"
#include "screens/play/ready/MenuGameReady.h"
#include "screens/play/result/MenuGameEnd.h"
#include "screens/play/result/ranking/StageRanking.h"
#include "tests/screens/play/PlayScreenTest.h"

namespace game::play_tests {
namespace {

using B = MenuGameEnd::endButtonType;
using R = endGameOverReason;
using State = Menu::endProgressState;

// These three paths start at the screen's own object. The tests append the rest, so a button is
// reached as tab + "/_bt_" + its enum name, for example "/_bt_ADD_TURN" under the failed tab.
constexpr const char* kResultTab = "MainObject/02. ResultContents/_obResult";
constexpr const char* kFailedTab = "MainObject/02. ResultContents/_obFailed";
constexpr const char* kRankingPanel = "MainObject/02. ResultContents/_obRanking";

// One call caught by the purchase hook. The failure callback is kept so that a test can play the
// shop's refusal later, at a moment it chooses.
struct Purchase {
    std::string product;
    int param = 0;
    // Running this as a routine on the screen stands for a failed purchase.
    // TheFailedTabsButtonsBuyOrLeave does so before it presses the next button.
    DataHooks::FailureCallBack onFailure;
};

class MenuGameEndTest : public PlayScreenTest {
  protected:
    // The base fixture goes first because the steps below use its room, seat and monster. The
    // stage table is loaded before EnterRoom, and index 27 is repeated in Result and RecordReply,
    // so the three have to change together.
    void SetUp() override {
        PlayScreenTest::SetUp();
        Friend::ResetForTests();
        Main::SetSetting("LOGIN_ID", "player-1", true);
        LoadStages(R"({"27": {"i": 27, "w": 2, "tn": 20, "p": "0 0", "hm1": "101 0 0 8", "t": 0}})");
        EnterRoom();
        monster.StageIndex = 27;
        // The scene's loading overlay, as every scene holds one.
        ResourceManager::Instance()->ClonePrefab("Menu_Loading", MakeCamera("Camera_Loading", 19), true,
                                                 false);
        // The hook records and returns without answering. A purchase therefore stays open, with
        // the screen's state at WAIT, until a test runs the stored failure. The lambda captures
        // the fixture, which is why TearDown resets the hooks before the fixture goes away.
        DataHooks::Main().Func_COMMAND_CTOS_ITEM_PURCHASE = [this](const srd_COMMAND_CTOS_ITEM_PURCHASE& p,
                                                                   DataHooks::FailureCallBack onFailure) {
            purchases.push_back({p.ProductID, p.ParamInt, std::move(onFailure)});
        };
    }
    // Undoes SetUp and StartTurnAds in reverse: the drawn overlay goes before the ad manager and
    // the service behind it, and the base fixture is torn down last. Tests that never started ads
    // pass through the same calls.
    void TearDown() override {
        engine::AdOverlayView::Uninstall();
        AdMob::ResetForTests();
        engine::AdService::ResetForTests();
        DataHooks::ResetForTests();
        Friend::ResetForTests();
        PlayScreenTest::TearDown();
    }

    // The ads manager over the simulated service as the game runs it, the free move's ad loaded
    // and always offered, and the shown ad drawn over the screens.
    void StartTurnAds(const std::string& showError = {}) {
        // Both waits below are tied to these delays: 0.1 s covers the 0.05 s start, and 0.2 s
        // covers the 0.1 s load. Raising a delay without its wait would leave the free move
        // without a loaded ad. The reward falls due after 3 s, which the watch times of the ad
        // cases are chosen around.
        engine::AdSettings settings;
        settings.initDelaySeconds = 0.05;
        settings.loadDelaySeconds = 0.1;
        settings.rewardAfterSeconds = 3;
        settings.showError = showError;
        engine::AdService::Instance().Configure(settings);
        AdMob::srdServices services;
        services.DisplayRoll = [] { return 0; };
        AdMob::SetServices(services);
        AdMob::Instance()->Initialize(true);
        Advance(0.1);
        AdMob::Instance()->PrepareAd(endAds::REWARDED_TURN);
        Advance(0.2);
        engine::AdOverlayView::Install();
    }
    // Finds the simulated ad, or a piece of it when given a path such as "/Box/_btClose". An
    // object that exists but is inactive counts as not drawn, so null covers both cases.
    static engine::GameObject* DrawnAd(const char* part = "") {
        engine::GameObject* o = engine::World::Main().Find(std::string("SimulatedAd") + part);
        return o && o->ActiveInHierarchy() ? o : nullptr;
    }

    // Builds the server's verdict for stage 27. The one star argument fills both star fields. The
    // two bonuses are fixed at 10 and 2.5 because the clear test reads them back as "10%" and
    // "2.5%".
    static srd_COMMAND_STOC_GAME_RESULT Result(R reason, int stageStar = 2, bool newRecord = false) {
        srd_COMMAND_STOC_GAME_RESULT result;
        result.StageIndex = 27;
        result.Reason = reason;
        result.CountStar = stageStar;
        result.StageStar = stageStar;
        result.NewStageRecord = newRecord;
        result.StarBonus = 10;
        result.CardBonus = 2.5f;
        result.TotalScore = 12345;
        return result;
    }
    // Opens the screen as the room does and runs past its sequence and scale-in.
    MenuGameEnd* Open(const srd_COMMAND_STOC_GAME_RESULT& result, double seconds = 1.5) {
        // OpenMenu's result is cast to the concrete screen, and a wrong or missing menu comes back
        // as null. The check is an EXPECT because gtest's ASSERT macros need a function returning
        // void, so callers assert on the pointer themselves.
        auto* screen = dynamic_cast<MenuGameEnd*>(Menu::OpenMenu(Menu::TypeMenuGameEnd, room, 15, result));
        EXPECT_NE(screen, nullptr);
        if (!screen) return nullptr;
        screen->SetEnabled(true);
        // Tests that look inside the opening sequence pass a short time, such as 0 or 0.45. Those
        // that need the finished result tab pass about 3 s, since a clear runs its board sequence
        // and dim first.
        Advance(seconds);
        return screen;
    }
    // Walks the button enum from 0 upwards and keeps the names whose object is shown under the
    // tab. The result is in enum order, so the expected lists in the tests must be written in that
    // order too.
    static std::vector<std::string> ShownButtons(const MenuGameEnd& screen, const std::string& tab) {
        std::vector<std::string> shown;
        for (int i = 0; i < MenuGameEnd::BUTTON_COUNT; ++i) {
            const std::string name(MemberName(static_cast<B>(i)));
            if (Shown(screen, tab + "/_bt_" + name)) shown.push_back(name);
        }
        return shown;
    }
    // Clicks the button and runs one frame so that its handler gets going. A failed ASSERT here
    // leaves just this helper; the calling test carries on and reports its own checks.
    void Press(MenuGameEnd& screen, const std::string& tab, B button) {
        ASSERT_TRUE(Click(screen.Owner()->Find(tab + "/_bt_" + std::string(MemberName(button)))));
        RunFrames(1);
    }
    // A record reply of `count` rows; row `mine` (0-based, -1 none) is the player's own.
    static engine::OrderedJson RecordReply(int count, int mine) {
        // Rows are 0-based here but 1-based in the reply: mine = 8 gives MyRank 9 and puts the
        // player's ID in "Record_9", while mine = -1 gives MyRank 0 and no own row. Scores fall by
        // 500 a row, so the rows are already in ranking order.
        engine::OrderedJson reply;
        reply["MyRank"] = mine + 1;
        reply["TotalCount"] = count;
        reply["StageIndex"] = 27;
        for (int i = 0; i < count; ++i) {
            engine::OrderedJson row;
            row["ID"] = i == mine ? Mine::GetID(true) : "friend-" + std::to_string(i);
            row["Score"] = 10000 - i * 500;
            row["Star"] = 3 - i % 3;
            row["TryCount"] = 1;
            // The first row has a negative rate and the second an unknown grade, so a two-row
            // reply covers both ways a card ends up without its grade mark.
            row["RankRate"] = i == 0 ? -1.0 : 12.5;
            row["RankGrade"] = i == 1 ? 9 : 2;  // 9: a grade the picture table has no mark for
            reply["Record_" + std::to_string(i + 1)] = row;
        }
        return reply;
    }
    // Registers friends under the same IDs that RecordReply writes, so record "friend-4" can be
    // shown with the nickname "Pal4". Register at least as many as the highest row whose name is
    // checked.
    void Friends(int count) {
        for (int i = 0; i < count; ++i) {
            Friend::srdFriend entry;
            entry.Active = true;
            entry.Type = FriendTypes::endFriendType::APP_FRIEND;
            entry.ID = "friend-" + std::to_string(i);
            entry.DataNick = "Pal" + std::to_string(i);
            Friend::Instance()->RegisterFriend(entry);
        }
    }
    // Reads the name drawn on a ranking card. A slot without an object yields an empty string, so
    // a comparison fails with a readable message instead of stopping the run.
    std::string SlotNick(const MenuGameEnd& screen, int slot) const {
        engine::GameObject* object = screen.Ranking()->SlotObject(slot);
        auto* nick = object ? object->Find("_wgContent/_lbNick")->GetComponent<engine::UILabel>() : nullptr;
        return nick ? nick->Text() : "";
    }
    // Feeds a reply straight into the screen's own success routine. The exchange is built to fill
    // the parameter and is not sent from here. One frame is enough for the strip to be laid out
    // before the caller reads it.
    void Deliver(MenuGameEnd& screen, const engine::OrderedJson& reply) {
        CommCmdInstance exchange("http://127.0.0.1/cmd_dev/ctos/room_record.kxd",
                                 endCTOSCommand::ROOM_RECORD);
        screen.StartRoutine(
            screen.OnWebSuccess_LeaderBoard(exchange, endSTOCCommand::ROOM_RECORD, reply, {}));
        RunFrames(1);
    }

    // Runs frames until `done` holds or `limit` seconds pass; the time it took.
    static double AdvanceUntil(const std::function<bool()>& done, double limit) {
        // The condition is tested before the first frame, so something already true costs 0 s. On
        // a timeout the value returned is at least the limit, which is why callers check that it
        // is below the limit they passed. Time is counted as 1/60 s a frame.
        double elapsed = 0;
        while (!done() && elapsed < limit) {
            RunFrames(1);
            elapsed += 1.0 / 60;
        }
        return elapsed;
    }
    // How many effects of `kind` the effect manager was asked for.
    [[nodiscard]] int Requested(std::string_view kind) const {
        // Counts log lines holding the whole tag, closing bracket included, so a longer kind that
        // begins with the same letters is not counted. The count runs over the captured log and is
        // not cleared between steps; tests compare it before and after.
        const std::string tag = "(Type : " + std::string(kind) + ")";
        return static_cast<int>(
            std::count_if(log.Records().begin(), log.Records().end(),
                          [&](const engine::LogRecord& r) { return r.text.find(tag) != std::string::npos; }));
    }
    // The mark stays until ClearPlayHistory, so a test that cares when a sound came clears the
    // history first. A reserved sound is marked at once, as the gold key test shows with
    // "Effect/Unit_Collect_2".
    static bool Played(std::string_view sound) { return Sound::Instance()->IsMarkedPlayHistory(sound); }
    static const MenuGameEnd::srdComponents& Components(const MenuGameEnd& screen) {
        return screen.Components;
    }

    // Requests in the order they were made. It grows through a test, so a second purchase is read
    // at index 1 unless the test clears the list.
    std::vector<Purchase> purchases;
};

TEST_F(MenuGameEndTest, EachWayOfLosingShowsItsOffersAndTitle) {
    struct Case {
        R reason;
        // Number of entries put into the board's play history. It decides between the two layouts
        // for a board that cannot move: with 2 entries the tab offers REVERT_TURN beside RESTART,
        // with 0 it offers the single BIG_RESTART.
        int undo;
        std::vector<std::string> buttons;
        const char* title;
    };
    const std::vector<Case> cases = {
        {R::GAME_OVER_TURN, 0, {"CLOSE", "RESTART", "ADD_TURN"}, "TEXT_RESULT_OUT_OF_MOVES"},
        {R::GAME_OVER_TIME, 0, {"CLOSE", "RESTART", "ADD_TURN"}, "TEXT_RESULT_OUT_OF_TIMES"},
        {R::GAME_OVER_MOVE, 2, {"CLOSE", "RESTART", "REVERT_TURN"}, "TEXT_RESULT_CANNOT_MOVE"},
        {R::GAME_OVER_MOVE, 0, {"CLOSE", "BIG_RESTART"}, "TEXT_RESULT_CANNOT_MOVE"},
        {R::GAME_OVER_HURDLE, 0, {"CLOSE", "BIG_RESTART"}, "TEXT_RESULT_TARGET_FAIL"},
        {R::GAME_OVER_BOMB, 1, {"CLOSE", "RESTART", "REVERT_TURN"}, "TEXT_RESULT_CANNOT_CLEAR"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(MemberName(c.reason));
        // The board is shared by all six cases, so entries left by the one before would turn a
        // BIG_RESTART case into a REVERT_TURN one.
        seat.GetBoard().PlayHistory.clear();
        for (int i = 0; i < c.undo; ++i) seat.GetBoard().PlayHistory.emplace_back();
        MenuGameEnd* screen = Open(Result(c.reason));
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(screen->GetPresentTab(), MenuGameEnd::endTabType::FAILED);
        EXPECT_TRUE(Shown(*screen, kFailedTab));
        EXPECT_FALSE(Shown(*screen, kResultTab));
        EXPECT_FALSE(Shown(*screen, kRankingPanel)) << "a failed game shows no leaderboard";
        EXPECT_EQ(ShownButtons(*screen, kFailedTab), c.buttons);
        EXPECT_EQ(LabelAt(*screen, std::string(kFailedTab) + "/_spSubtitle/_lbTitle")->Text(), Text(c.title));
        // Hidden before the next case so that the following Open lays the tab out anew for its own
        // reason.
        screen->SetActive(false, true);
    }
    // Only a game lost on moves offers the free extra move, and only while an ad is offered.
    EXPECT_TRUE(MenuGameEnd::ChooseFailedLayout(R::GAME_OVER_TURN, 0, true)
                    .Buttons[static_cast<int>(B::ADD_FREE_TURN)]);
    // Same empty history and same offered ad as the check above, so the reason alone takes the
    // button away.
    EXPECT_FALSE(MenuGameEnd::ChooseFailedLayout(R::GAME_OVER_TIME, 0, true)
                     .Buttons[static_cast<int>(B::ADD_FREE_TURN)]);
}

// Beside the paid offers the tab shows the balance they are paid from, with its icon: on a stage
// lost on moves and on one lost on time alike.
TEST_F(MenuGameEndTest, TheBalanceBesideTheOffersIsInTheirCurrency) {
    // The two balances differ, so the label shows which one was read: payment type 10 must give 7
    // with the diamond icon, and type 3 must give 1200 with the coin icon.
    mine->Property.Coin = 1200;
    mine->Property.Diamond = 7;
    // A catalogue holding just the product that ADD_TURN buys. The price stays 5 for both payment
    // types, so a changed label can come from the currency alone.
    const auto catalogue = [](int payment) {
        return JsonNode(engine::OrderedJson::parse(
            R"({"Version": 1, "function.turn.1": {"Name": "Five more turns", "PaymentType": )" +
            std::to_string(payment) + R"(, "PaymentPrice": 5, "ItemList": "400:1"}})"));
    };
    struct Case {
        int payment;
        const char* balance;
        const char* icon;
    } cases[] = {{10, "7", "Icon_Diamond"}, {3, "1200", "Icon_Coin"}};
    for (const Case& c : cases) {
        for (R reason : {R::GAME_OVER_TURN, R::GAME_OVER_TIME}) {
            SCOPED_TRACE(::testing::Message() << MemberName(reason) << " paid by " << c.payment);
            // Emptied and refilled before the screen opens, so the offer is laid out from this
            // case's payment type and not from the one before.
            Shop::ResetForTests();
            Shop::Instance()->ParseProductList(catalogue(c.payment));
            MenuGameEnd* screen = Open(Result(reason));
            ASSERT_NE(screen, nullptr);
            const std::string tab = kFailedTab;
            EXPECT_EQ(LabelAt(*screen, tab + "/_bt_ADD_TURN/_wgPrice/_lbValue")->Text(), "5");
            EXPECT_EQ(SpriteAt(*screen, tab + "/_bt_ADD_TURN/_wgPrice/_spIcon")->SpriteName(), c.icon);
            EXPECT_EQ(LabelAt(*screen, tab + "/_obCoin/_lbPrice")->Text(), c.balance);
            EXPECT_EQ(SpriteAt(*screen, tab + "/_obCoin/_spIcon")->SpriteName(), c.icon);
            screen->SetActive(false, true);
        }
    }
    // This fixture's TearDown resets ads, hooks and friends but not the shop, so the test clears
    // its own catalogue.
    Shop::ResetForTests();
}

TEST_F(MenuGameEndTest, TheFreeMoveAdIsDrawnAndEachEndingReachesTheScreen) {
    struct Case {
        const char* what;
        const char* showError;
        // Seconds between the ad appearing and the next action. The reward comes after 3 s, so 3.3
        // reaches it while 1.0 leaves the ad early.
        double watch;
        const char* action;  // "close", "escape" or nothing
        std::vector<std::string> bought;
        // A paid case ends at WAIT because the recording hook sends no reply to the purchase. The
        // other endings have no request open and are back at IDLE.
        State state;
        bool cannotShowDialog;
    };
    // SUCCESS buys the reward's product and re-arms the turn warnings, CANCELED does nothing,
    // ERROR says so; each closes the waiting overlay.
    const std::vector<Case> cases = {
        {"watched to its end", "", 3.3, "", {"ad.turn.1"}, State::WAIT, false},
        {"closed early by its button", "", 1.0, "close", {}, State::IDLE, false},
        {"closed early by Escape", "", 1.0, "escape", {}, State::IDLE, false},
        {"failed to show", "Ad failed to show", 0.5, "", {}, State::IDLE, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Started anew for each case, since the service takes its show error from the settings
        // given here.
        StartTurnAds(c.showError);
        purchases.clear();
        // The state is static and outlives the screen. The first case leaves it at WAIT, which
        // would make the next one ignore its button.
        MenuGameEnd::State = State::IDLE;
        GameBoard& board = seat.GetBoard();
        // Starts the flags at 5-turn on and 10-turn off, the opposite of what a paid turn leaves.
        // A case that buys nothing must find them unchanged, so both outcomes can be told apart.
        board.SetTurnGuideMessage(true, false);
        // Made inside the loop so that the reward message of the first case is not found again in
        // the later ones.
        engine::LogCapture said;
        MenuGameEnd* screen = Open(Result(R::GAME_OVER_TURN));
        ASSERT_NE(screen, nullptr);
        engine::GameObject* freeMove = screen->Owner()->Find(std::string(kFailedTab) + "/_bt_ADD_FREE_TURN");
        ASSERT_TRUE(Shown(*screen, std::string(kFailedTab) + "/_bt_ADD_FREE_TURN"))
            << "the loaded ad is offered";
        TapOn(*freeMove);
        RunFrames(2);
        EXPECT_EQ(DrawnAd() != nullptr, c.showError[0] == '\0') << "a shown ad is drawn over everything";
        Advance(c.watch);
        if (std::string(c.action) == "close") {
            ASSERT_NE(DrawnAd("/Box/_btClose"), nullptr);
            TapOn(*DrawnAd("/Box/_btClose"));
        } else if (std::string(c.action) == "escape") {
            // Escape arrives as the engine's Back key. It is queued like real input and handled in
            // the next frame.
            engine::Application::Main().PushEvent(engine::KeyPressed{engine::KeyCode::Back});
            RunFrames(1);
        }
        RunFrames(2);
        std::vector<std::string> bought;
        for (const Purchase& p : purchases) bought.push_back(p.product);
        EXPECT_EQ(bought, c.bought);
        EXPECT_EQ(MenuGameEnd::State, c.state);
        const bool paid = !c.bought.empty();
        // The completion message carries the product bought, so it must appear exactly when the
        // purchase list is not empty.
        EXPECT_EQ(said.Contains("[안내] Admob 보상 광고 완료 ad.turn.1"), paid);
        EXPECT_EQ(static_cast<bool>(board.AssetInformation.TurnGuideMessage.Print_5_Turn), !paid);
        EXPECT_EQ(static_cast<bool>(board.AssetInformation.TurnGuideMessage.Print_10_Turn), paid)
            << "only a paid turn re-arms the warnings";
        EXPECT_EQ(DrawnAd(), nullptr);
        EXPECT_FALSE(Menu::IsActive("MenuLoading")) << "the waiting overlay goes with the ad";
        auto* dialog = engine::World::Main().FindObjectOfType<MenuConfirm>();
        // The dialog object can be found although it is hidden or last showed something else, so
        // its visibility and its type are both checked.
        const bool cannotShow = dialog && dialog->IsShowing() &&
                                dialog->IsCurrentConfirmType(endConfirmType::DIALOG_ADS_CANNOT_SHOW);
        EXPECT_EQ(cannotShow, c.cannotShowDialog);
        EXPECT_TRUE(screen->GetVisible()) << "Escape closes the ad, not the result screen";
        // A dialog left open would still answer as showing in the next case.
        if (dialog) dialog->SetActive(false, true);
        screen->SetActive(false, true);
        // The next case starts from a fresh ads manager, once this one is gone.
        engine::AdOverlayView::Uninstall();
        engine::World::Main().Destroy(AdMob::Instance()->Owner());
        RunFrames(1);
        AdMob::ResetForTests();
        engine::AdService::ResetForTests();
    }
}

// Without an ads manager that has started, the answer is ERROR at once; with an ad that never
// loaded it is ERROR after the manager's three tries, about 6 s on, the overlay up meanwhile.
TEST_F(MenuGameEndTest, AFreeMoveAdThatCannotShowAnswersErrorAsTheAdsManagerSays) {
    // Starts the click handler directly instead of tapping. With no ad loaded the button is not on
    // offer, yet the handler's answer is what this test is about.
    const auto press = [&](MenuGameEnd& screen) {
        screen.StartRoutine(
            screen.OnClickFunc(screen.Owner()->Find(std::string(kFailedTab) + "/_bt_ADD_FREE_TURN")));
        RunFrames(1);
    };
    const auto cannotShow = [] {
        auto* dialog = engine::World::Main().FindObjectOfType<MenuConfirm>();
        return dialog && dialog->IsShowing() &&
               dialog->IsCurrentConfirmType(endConfirmType::DIALOG_ADS_CANNOT_SHOW);
    };
    MenuGameEnd* screen = Open(Result(R::GAME_OVER_TURN));
    ASSERT_NE(screen, nullptr);
    press(*screen);  // the manager has not started
    EXPECT_TRUE(cannotShow());
    EXPECT_FALSE(Menu::IsActive("MenuLoading"));
    EXPECT_EQ(MenuGameEnd::State, State::IDLE);
    // Closed so that the later checks of cannotShow see a new dialog and not this one.
    engine::World::Main().FindObjectOfType<MenuConfirm>()->SetActive(false, true);

    engine::AdSettings settings;
    settings.initDelaySeconds = 0.05;
    // With a load error set, the manager does start but has no ad to show. That separates this
    // half of the test from the first, where it had not started.
    settings.loadError = "No fill";
    engine::AdService::Instance().Configure(settings);
    AdMob::Instance()->Initialize(true);
    Advance(0.1);
    press(*screen);
    // The answer is due about 6 s after the press. At 5 s the overlay must still be up with no
    // dialog, and 1.5 s later, at 6.5 s, the dialog must have replaced it.
    Advance(5.0);
    EXPECT_FALSE(cannotShow());
    EXPECT_TRUE(Menu::IsActive("MenuLoading")) << "the overlay waits for the answer";
    Advance(1.5);
    EXPECT_TRUE(cannotShow());
    EXPECT_FALSE(Menu::IsActive("MenuLoading"));
    // Neither failure may buy the reward or leave the buttons locked.
    EXPECT_TRUE(purchases.empty());
    EXPECT_EQ(MenuGameEnd::State, State::IDLE);
}

TEST_F(MenuGameEndTest, OnATimeStageTheExtraTurnOfferIsTitledWithTime) {
    // Set before Open because the tab's labels are laid out while the screen opens.
    seat.GetBoard().ClearType = endRoomStageClearType::ROOM_STAGE_CLEAR_TYPE_TIME;
    MenuGameEnd* screen = Open(Result(R::GAME_OVER_TIME));
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(LabelAt(*screen, std::string(kFailedTab) + "/_bt_ADD_TURN/_lbTitle")->Text(),
              Text("TEXT_GAME_ADD_TIME"));
}

TEST_F(MenuGameEndTest, AClearShowsTheResultTabWithTheWayOnItsRecordAllows) {
    struct Case {
        int stars;
        bool record;
        bool dev;
        std::vector<std::string> buttons;
    };
    // Fewer than three stars without a record offers the star pair, to go on or to try again. A
    // new record or three stars leaves plain CONTINUE. Developer mode brings the pair back even
    // for three stars with a record, as the last case shows.
    const std::vector<Case> cases = {
        {2, false, false, {"STAR_CONTINUE", "STAR_RESTART"}},
        {2, true, false, {"CONTINUE"}},
        {3, false, false, {"CONTINUE"}},
        {3, true, true, {"STAR_CONTINUE", "STAR_RESTART"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.stars << " stars, record " << c.record);
        if (c.dev) Main::SetFlag(Main::DEV_MODE);
        MenuGameEnd* screen = Open(Result(R::GAME_OVER_SUCCESS, c.stars, c.record), 3.0);
        // Unset before the first assertion, so a failing case cannot carry developer mode into the
        // next case or test.
        Main::UnsetFlag(Main::DEV_MODE);
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(screen->GetPresentTab(), MenuGameEnd::endTabType::RESULT);
        EXPECT_TRUE(screen->GetIsFadeIn());
        EXPECT_TRUE(Shown(*screen, kResultTab));
        // The leaderboard panel is a sibling of the tab, not its child, so it is checked
        // separately. A lost game must keep it hidden.
        EXPECT_TRUE(Shown(*screen, kRankingPanel));
        EXPECT_EQ(ShownButtons(*screen, kResultTab), c.buttons);
        EXPECT_EQ(LabelAt(*screen, std::string(kResultTab) + "/_obMainAnimator/_obStage/_lbStage")->Text(),
                  "27");
        EXPECT_EQ(LabelAt(*screen, std::string(kResultTab) + "/_obMainAnimator/_obTurn/_lbRatio")->Text(),
                  "10%");
        EXPECT_EQ(LabelAt(*screen, std::string(kResultTab) + "/_obMainAnimator/_obCombo/_lbRatio")->Text(),
                  "2.5%");
        screen->SetActive(false, true);
    }
}

// The stage monster stands on its shadow on the result tab: the figure wears the monster's
// skeleton though no load reports back to the screen.
TEST_F(MenuGameEndTest, TheResultTabShowsTheStageMonstersFigure) {
    // As in the room of a stage without a boss: nothing has loaded the monster's figure.
    monster.MonsterIndex = 1001;
    MenuGameEnd* screen = Open(Result(R::GAME_OVER_SUCCESS, 3, false), 3.0);
    ASSERT_NE(screen, nullptr);
    engine::GameObject* figure =
        screen->Owner()->Find(std::string(kResultTab) + "/_obMainAnimator/_obMonster/_ResultMonster");
    ASSERT_NE(figure, nullptr);
    EXPECT_TRUE(figure->ActiveInHierarchy());
    auto* anim = figure->GetComponent<engine::SkeletonAnimation>();
    ASSERT_NE(anim, nullptr) << "only the shadow shows";
    EXPECT_NE(anim->SkeletonDataAsset(), nullptr);
    // Drawn among the screen's widgets by its order: above the tab's backgrounds and the shadow.
    int highest = 0;
    // Takes the greatest depth among the widgets now visible; widgets of hidden tabs are skipped.
    // The figure is a skeleton and not a widget, so its sorting order is compared with that depth
    // and must be strictly above it.
    for (engine::UIWidget* widget : screen->Owner()->GetComponentsInChildren<engine::UIWidget>(false))
        if (widget->Owner()->ActiveInHierarchy()) highest = std::max(highest, widget->Depth());
    EXPECT_GT(anim->SortingOrder(), highest) << "the tab covers the figure";
}

// Each star pops in by its scale and turn tweens and lands with its glow and its sound; the next
// one starts the pop-in's duration plus 0.3 s after it.
TEST_F(MenuGameEndTest, EachStarPopsInAndLandsWithItsGlowAndSoundBeforeTheNextStarts) {
    Main::Instance()->UseEffectSound(true);
    seat.GetBoard().Star = 3;  // the clear sequence takes the board's stars
    // Opened with no time advanced, so that the first star's appearance can be caught below and
    // used as the starting point of the timing.
    MenuGameEnd* screen = Open(Result(R::GAME_OVER_SUCCESS, 3), 0);
    ASSERT_NE(screen, nullptr);
    const std::string at = std::string(kResultTab) + "/_obStar/";
    // Stars are counted from 0, so star(0) is "_spStar_00_Enable". This returns the object, while
    // glow returns a path for Shown. Both read the screen variable when called, so they still work
    // after it is assigned again further down.
    const auto star = [&](int i) {
        return screen->Owner()->Find(at + "_spStar_0" + std::to_string(i) + "_Enable");
    };
    const auto glow = [&](int i) { return at + "_spStar_Effect_0" + std::to_string(i); };
    auto* pop = star(0)->GetComponent<engine::TweenScale>();
    ASSERT_NE(pop, nullptr);
    ASSERT_NE(star(0)->GetComponent<engine::TweenRotation>(), nullptr);
    // The duration is read from the template, so the timing below follows the prefab. The check
    // that it exceeds 0.1 s keeps the halfway point clearly apart from the start and the landing.
    const double popIn = pop->duration;
    ASSERT_GT(popIn, 0.1);

    ASSERT_LT(AdvanceUntil([&] { return star(0)->ActiveInHierarchy(); }, 3.0), 3.0);
    // Drops sounds from the sequence before the stars, leaving the checks below to this pop-in.
    // From here on, times are counted from the first star's appearance.
    Sound::Instance()->ClearPlayHistory();
    Advance(popIn / 2);
    EXPECT_NE(star(0)->LocalScale().x, 1.0f) << "mid pop-in the star is still growing";
    EXPECT_NE(star(0)->LocalRotation(), 0.0f) << "and still turning";
    EXPECT_FALSE(Shown(*screen, glow(0))) << "the glow waits for the landing";
    EXPECT_FALSE(Played("Effect/Star1"));

    // Now at pop-in + 0.05 s: the first star has landed, and the second is not due until pop-in +
    // 0.3 s.
    Advance(popIn / 2 + 0.05);
    EXPECT_FLOAT_EQ(star(0)->LocalScale().x, 1.0f);
    EXPECT_FLOAT_EQ(star(0)->LocalRotation(), 0.0f);
    EXPECT_TRUE(Shown(*screen, glow(0)));
    EXPECT_TRUE(Played("Effect/Star1"));
    auto* spark = screen->Owner()->Find(glow(0))->GetComponent<engine::SpriteAnimator>();
    ASSERT_NE(spark, nullptr);
    EXPECT_TRUE(spark->IsPlaying(MenuGameEnd::STAR_EFFECT_CLIP));
    EXPECT_FALSE(star(1)->ActiveInHierarchy()) << "the next star waits 0.3 s after the landing";

    // Now at pop-in + 0.35 s: the second star started 0.05 s ago, so it is visible but has neither
    // glow nor sound.
    Advance(0.3);
    EXPECT_TRUE(star(1)->ActiveInHierarchy());
    EXPECT_FALSE(Shown(*screen, glow(1)));
    EXPECT_FALSE(Played("Effect/Star2"));
    // Now at two pop-ins + 0.65 s. The second star landed at two pop-ins + 0.3 s and the third
    // started at two pop-ins + 0.6 s.
    Advance(popIn + 0.3);
    EXPECT_TRUE(Played("Effect/Star2"));
    EXPECT_TRUE(star(2)->ActiveInHierarchy()) << "two pop-ins and 0.6 s after the first";
    // Now at three pop-ins + 0.7 s, 0.1 s after the third star's landing.
    Advance(popIn + 0.05);
    EXPECT_TRUE(Played("Effect/Star3"));
    EXPECT_TRUE(Shown(*screen, glow(2)));

    // Shown again for a one-star clear: the tweens start over and only the first star lights.
    screen->SetActive(false, true);
    // The board has to be changed along with the result, because the sequence would otherwise
    // bring back the three stars set at the top.
    seat.GetBoard().Star = 1;
    screen = Open(Result(R::GAME_OVER_SUCCESS, 1), 4.0);
    EXPECT_TRUE(star(0)->ActiveInHierarchy());
    EXPECT_FLOAT_EQ(star(0)->LocalScale().x, 1.0f);
    // These objects were lit by the first showing, so this also proves that reopening switches
    // them off again.
    EXPECT_FALSE(star(1)->ActiveInHierarchy());
    EXPECT_FALSE(Shown(*screen, glow(1)));
}

// The clear cashes the number and star units left on the board, 0.1 s apart, each with its
// explosion and sound; every cell, empty or not, adds its bonus; the record takes the board's
// score and stars before the room dims.
TEST_F(MenuGameEndTest, AClearCashesTheUnitsLeftOnTheBoardIntoTheScore) {
    Main::Instance()->UseEffectSound(true);
    // Gives the seat a fresh board before the test writes its own turns, score and units into it.
    seat.Initialize();
    GameBoard& board = seat.GetBoard();
    // Lets the server layer find this fixture's seat. The lambda captures the fixture, so the
    // source is set back to null at the end of the test.
    Server::SetSeatSource([this] { return &seat; });
    board.TotalTurn = 20;
    // Worked through with fractions dropped per cell: an empty cell has rank 0 and gives 11, rank
    // 1 gives 17.25 and so 17, and rank 6 gives about 130.99 and so 130.
    board.Turn = 10;  // 10 turns left of 20: each cell's bonus is 1.5^rank x 11.5
    board.Score = 1000;
    board.StarScore = {5, 10, 15};
    board.ClearTurn = 12;
    // The board starts at 0 stars and the result below is made with 1, so the 2 read later can
    // come from the recount alone.
    board.Star = 0;
    const auto unit = [&](int x, int y) { return board.GetElement<endBoardUnitType>(x, y).GetValue(); };
    const auto put = [&](int x, int y, endBoardUnitType u) {
        board.GetElement<endBoardUnitType>(x, y).SetValue(u, endBoardElementMoveType::NONE, true);
    };
    put(0, 0, endBoardUnitType::BOARD_UNIT_TYPE_2);       // 17
    put(1, 2, endBoardUnitType::BOARD_UNIT_TYPE_STAR_2);  // 130
    put(4, 4, endBoardUnitType::BOARD_UNIT_TYPE_RED_STAR_2);
    (void)Server::Instance();
    (void)EffectManager::Instance();  // no slots: each request the manager gets is logged by its kind
    // The explosion's kind is requested once for a cashed unit, so the count tells how many units
    // have gone so far.
    const auto blasting = [&] { return Requested("UNIT_COMBINE_EXPLOSION_BIG"); };
    Sound::Instance()->ClearPlayHistory();

    MenuGameEnd* screen = Open(Result(R::GAME_OVER_SUCCESS, 1), 0.45);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(blasting(), 0) << "the sequence starts after 0.5 s";
    // Now 0.75 s in: the two units went at 0.5 s and 0.6 s, and the dim began at 0.7 s.
    Advance(0.3);
    EXPECT_EQ(blasting(), 2) << "a number and a star unit; the red star and the empty cells play nothing";
    EXPECT_TRUE(Played("Effect/Break_Bonus_Unit"));
    EXPECT_EQ(unit(0, 0), endBoardUnitType::BOARD_UNIT_TYPE_NONE);
    EXPECT_EQ(unit(1, 2), endBoardUnitType::BOARD_UNIT_TYPE_NONE);
    // The red star is left standing and plays no explosion, but its cell still pays the 11 of an
    // empty one.
    EXPECT_EQ(unit(4, 4), endBoardUnitType::BOARD_UNIT_TYPE_RED_STAR_2);
    // 25 cells in all: one pays 17, one pays 130, and the other 23, the red star's among them, pay
    // 11 each, which is 253. Together with the 1000 already there that makes 1400.
    EXPECT_EQ(static_cast<int>(board.Score), 1000 + 17 + 130 + 23 * 11);
    EXPECT_EQ(static_cast<int>(board.Star), 2) << "recounted";
    // The total is written into the screen's own result, which was opened with one star and
    // without a board score. The tab shows its figures from this record.
    EXPECT_EQ(static_cast<int>(screen->GetResultData().Score), 1400);
    EXPECT_EQ(static_cast<int>(screen->GetResultData().CountStar), 2);
    Advance(0.1);
    EXPECT_GT(Components(*screen).PNClickPrevention->Alpha(), 0.0f) << "two units: the dim began at 0.7 s";
    EXPECT_LT(Components(*screen).PNClickPrevention->Alpha(), 1.0f);
    // Done before the fixture ends, since the source still points at its seat.
    Server::SetSeatSource(nullptr);
}

// A red star granted by the server adds the gold key's flight: 0.3 s, its effect and sounds,
// 1.9 s to the display, 0.6 s more, then the dim.
TEST_F(MenuGameEndTest, AGrantedRedStarFliesTheGoldKeyBeforeTheRoomDims) {
    Main::Instance()->UseEffectSound(true);
    (void)EffectManager::Instance();
    // Compared with exactly 1, so a key requested twice fails as well as one not requested.
    const auto keyFlies = [&] { return Requested("UNIT_REWARD") == 1; };
    Sound::Instance()->ClearPlayHistory();
    srd_COMMAND_STOC_GAME_RESULT result = Result(R::GAME_OVER_SUCCESS, 1);
    result.RewardRedStar = true;
    // The cells are handled at 0.5 s and the key follows 0.3 s later, at 0.8 s. This stops at 0.75
    // s, just before it, and the next step of 0.1 s lands just after.
    MenuGameEnd* screen = Open(result, 0.75);
    ASSERT_NE(screen, nullptr);
    EXPECT_FALSE(keyFlies());
    EXPECT_FALSE(Played("Effect/Unit_Collect_1"));
    Advance(0.1);
    EXPECT_TRUE(keyFlies()) << "0.3 s after the cells";
    EXPECT_TRUE(Played("Effect/Unit_Collect_1"));
    EXPECT_TRUE(Played("Effect/Unit_Collect_2")) << "reserved for 1.5 s later";
    // The dim is due at 0.5 + 0.3 + 1.9 + 0.6 = 3.3 s. The checks stand on either side of it, at
    // 3.2 s with no dim and at 3.4 s with some.
    Advance(2.35);  // 3.2 s in
    EXPECT_FLOAT_EQ(Components(*screen).PNClickPrevention->Alpha(), 0.0f) << "the dim waits 2.8 s";
    Advance(0.2);
    EXPECT_GT(Components(*screen).PNClickPrevention->Alpha(), 0.0f);
    // The reward item shows the key once the tab is laid out.
    Advance(1.0);
    EXPECT_TRUE(Shown(*screen, std::string(kResultTab) + "/_obRewardItem"));
    EXPECT_EQ(SpriteAt(*screen, std::string(kResultTab) + "/_obRewardItem/_spIconBG/_spIcon")->SpriteName(),
              "Unit_ICON_GOLD_KEY");
}

TEST_F(MenuGameEndTest, APassResultClosesTheRoomWithoutShowingATab) {
    // No button is pressed here. The 0.7 s reach just past the 0.5 s wait, and the screen sends
    // the room close by itself.
    MenuGameEnd* screen = Open(Result(R::GAME_OVER_PASS), 0.7);
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].command, "ROOM_CLOSE");
    EXPECT_FALSE(screen->GetActive());
    EXPECT_EQ(screen->GetPresentTab(), MenuGameEnd::endTabType::NONE);
}

TEST_F(MenuGameEndTest, ContinueAfterAClearLeavesTheRoomBuyingNothingAndWaitsForItsReply) {
    MenuGameEnd* screen = Open(Result(R::GAME_OVER_SUCCESS), 3.0);
    ASSERT_NE(screen, nullptr);
    Press(*screen, kResultTab, B::STAR_CONTINUE);  // tagged as continue
    EXPECT_TRUE(purchases.empty()) << "a clear has nothing to buy to go on";
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].command, "ROOM_CLOSE");
    EXPECT_EQ(MenuGameEnd::State, State::WAIT);
    EXPECT_TRUE(screen->GetActive()) << "the screen stays until the lobby";

    // The request from the first press is still open, so the WAIT state must swallow this one
    // without a second room close.
    Press(*screen, kResultTab, B::STAR_CONTINUE);
    EXPECT_EQ(sent.size(), 1u) << "one request at a time";

    // A failed room close gives the buttons back.
    CommWWWInstance exchange("http://127.0.0.1/cmd_dev/ctos/room_close.kxd");
    // Plays the failure on the screen itself, which is possible because a clear keeps it active
    // while it waits.
    screen->StartRoutine(sent[0].onFailure(exchange, {}));
    EXPECT_EQ(MenuGameEnd::State, State::IDLE);
    Press(*screen, kResultTab, B::STAR_RESTART);  // tagged as restart
    EXPECT_TRUE(Menu::IsActive<MenuGameReady>());
    // Restart opens the ready menu without a request of its own, so the state has no reason to
    // leave IDLE.
    EXPECT_EQ(MenuGameEnd::State, State::IDLE);
}

TEST_F(MenuGameEndTest, TheFailedTabsButtonsBuyOrLeave) {
    GameBoard& board = seat.GetBoard();
    // One history entry is what makes the tab offer REVERT_TURN. The moving depth is set to 4 so
    // that its reset to 0 by the button can be seen.
    board.PlayHistory.emplace_back();
    board.ProcessInformation.MovingDepth = 4;
    MenuGameEnd* screen = Open(Result(R::GAME_OVER_MOVE));
    ASSERT_NE(screen, nullptr);
    Press(*screen, kFailedTab, B::REVERT_TURN);
    ASSERT_EQ(purchases.size(), 1u);
    EXPECT_EQ(purchases[0].product, "function.revert.1");
    EXPECT_EQ(board.ProcessInformation.MovingDepth, 0);
    // Refusing the purchase frees the state again. Without this the CLOSE press below would be
    // ignored as a second request.
    screen->StartRoutine(purchases[0].onFailure(std::any()));

    Press(*screen, kFailedTab, B::CLOSE);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].command, "ROOM_CLOSE");
    EXPECT_EQ(MenuGameEnd::State, State::WAIT);
    EXPECT_FALSE(screen->GetActive()) << "the screen hides at once";
    // Calling an empty std::function throws, so its presence is asserted before it is used.
    ASSERT_TRUE(sent[0].onFailure);
    CommWWWInstance exchange("http://127.0.0.1/cmd_dev/ctos/room_close.kxd");
    // The screen hid itself on CLOSE, so the reply runs as a routine of the room, which is still
    // active.
    room->StartRoutine(sent[0].onFailure(exchange, {}));
    EXPECT_EQ(MenuGameEnd::State, State::IDLE);

    // Opening again for the turn purchase works because the failed close has just put the state
    // back to IDLE.
    screen = Open(Result(R::GAME_OVER_TURN));
    Press(*screen, kFailedTab, B::ADD_TURN);
    ASSERT_EQ(purchases.size(), 2u);
    EXPECT_EQ(purchases[1].product, "function.turn.1");
}

TEST_F(MenuGameEndTest, TheLeaderboardLaysTheRecordsOutAroundTheOwnOne) {
    // Covers the IDs of all ten rows. Row 8 is also registered as a friend, but in the first reply
    // it carries the player's ID, so its card must not read "Pal8".
    Friends(10);
    Main::SetSetting("LOGIN_NICK", "Mina", true);
    MenuGameEnd* screen = Open(Result(R::GAME_OVER_SUCCESS), 3.0);
    ASSERT_NE(screen, nullptr);
    // Ten records with the own one at index 8. The six cards then show indexes 4 to 9, which puts
    // the own record in slot 4, since 4 + 4 = 8.
    Deliver(*screen, RecordReply(10, 8));
    const RankStrip& strip = screen->Ranking()->Strip();
    EXPECT_FLOAT_EQ(strip.ContainerOffset(), -854);
    for (int slot = 0; slot < 6; ++slot) {
        EXPECT_EQ(strip.At(slot).RankingIndex, 4 + slot);
        if (4 + slot != 8) {
            EXPECT_EQ(SlotNick(*screen, slot), "Pal" + std::to_string(4 + slot));
        }
    }
    // The own card carries the player's name and stands out from the friends' cards.
    EXPECT_EQ(SlotNick(*screen, 4), "Mina");
    const auto background = [&](int slot) {
        return screen->Ranking()
            ->SlotObject(slot)
            ->Find("_wgContent")
            ->GetComponent<engine::UISprite>()
            ->SpriteName();
    };
    EXPECT_EQ(background(4), StageRanking::MINE_SPRITE_NAME);
    // Slots 3 and 5 hold records 7 and 9, the direct neighbours of the own card.
    for (int slot : {3, 5}) EXPECT_NE(background(slot), StageRanking::MINE_SPRITE_NAME) << slot;
    // Laid out again without the own record, that card is a friend's like the others.
    Deliver(*screen, RecordReply(10, -1));
    // With no own row the strip begins at the first record, so slot 4 holds index 4. The same card
    // object was the player's a moment ago, so both its name and its background must be replaced.
    EXPECT_EQ(SlotNick(*screen, 4), "Pal4");
    EXPECT_NE(background(4), StageRanking::MINE_SPRITE_NAME);

    // The first two records: no rate, and a grade without a mark.
    Deliver(*screen, RecordReply(2, -1));
    EXPECT_FALSE(
        screen->Ranking()->Owner()->Find("_pnMain/_obSlot_0/_wgContent/_spWorldGrade")->ActiveSelf());
    EXPECT_FALSE(
        screen->Ranking()->Owner()->Find("_pnMain/_obSlot_1/_wgContent/_spWorldGrade")->ActiveSelf());
    EXPECT_TRUE(screen->Ranking()->Owner()->Find("_pnMain/_obSlot_2")->ActiveSelf()) << "empty third place";
    // Three places stay visible however few records there are; from the fourth on, a slot without
    // a record is hidden.
    EXPECT_FALSE(screen->Ranking()->Owner()->Find("_pnMain/_obSlot_3")->ActiveSelf());

    // An empty reply is still a successful one: the panel answers it with its "no record" text.
    Deliver(*screen, RecordReply(0, -1));
    EXPECT_EQ(LabelAt(*screen, std::string(kRankingPanel) +
                                   "/_obRankingSlotParent/Pre_Stage_Ranking/_pnSub/_lbNoRecord")
                  ->Text(),
              Text("Text_Ranking_No_Score"));
}

}  // namespace
}  // namespace game::play_tests
