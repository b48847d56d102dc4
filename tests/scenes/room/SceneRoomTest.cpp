// The single-player room: the seat set-up (with the display, and without one rather than never),
// the board's neighbours installed, a stage started by its reply through the goal popup to a
// board at rest and a swipe played (and started at once where the popup can't open), the
// clear-type display, the back key's room rules, leaving and restarting, and the teardown that
// leaves the player state alone at quit.

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "board/model/BoardServices.h"
#include "engine/log/Log.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "net/hooks/ScreenHooks.h"
#include "net/reception/ReceptionTypes.h"
#include "scenes/lobby/SceneLobby.h"
#include "scenes/room/RoomSeatServices.h"
#include "tests/scenes/room/RoomTestSupport.h"

namespace game::scene_tests {
namespace {

using menu_tests::Journal;

// Adds nothing to RoomTest; it gives the plain tests a suite name and is the base of the two
// parameterised fixtures that follow. The game end table further down derives from RoomTest
// directly.
class SceneRoomTest : public RoomTest {};

TEST_F(SceneRoomTest, EnteringSetsUpTheSeatWithTheBoardsRealNeighbours) {
    // Set before the room exists, so that finding it cleared afterwards proves that entering the
    // room released the hold.
    Main::SetFlag(Main::HOLD_PACKET);
    SceneRoomPrivate* room = EnterRoom(true);
    ASSERT_NE(room, nullptr);
    EXPECT_FALSE(Main::IsSetFlag(Main::HOLD_PACKET)) << "the held replies run once the room is up";
    EXPECT_TRUE(room->IsSetFlag(endSceneFlag::INITIALIZED_SEAT));
    EXPECT_FALSE(room->IsSetFlag(endSceneFlag::NEED_INITIALIZED_SEAT));

    Mine* mine = Mine::Instance();
    // The size has to hold before Seat[0] is read below.
    ASSERT_EQ(room->SeatCount, 1);
    EXPECT_EQ(mine->Seat, room->Seat[0].get());
    EXPECT_EQ(mine->Board, &room->Seat[0]->GetBoard());
    // Addresses are compared, not contents: the board, the monster and the room must share one
    // services object, or a monster attached through one would be unknown to the others.
    EXPECT_EQ(&Board().Services(), &room->Services()) << "the board talks to the room's services";
    EXPECT_EQ(&room->Monster->Services(), &room->Services());
    EXPECT_EQ(room->Services().AttachedMonster(), room->Monster.get());
    EXPECT_EQ(EffectManager::Instance()->CurrentBoard(), &Board());
    // The counts pin what entering registers with the shared effect manager. The teardown test
    // relies on the same registration when it expects the UNIT_COMBINE count to fall back to 0.
    EXPECT_EQ(EffectManager::Instance()->RegisteredCount(endEffectType::UNIT_COMBINE), 12);
    EXPECT_EQ(EffectManager::Instance()->RegisteredCount(endEffectType::ITEM_BOMB), 2);

    // The board's display parts are the room's own objects.
    const auto& asset = Board().AssetInformation.Asset;
    // Asserted because the next lines read through the asset. The parts are then told apart by
    // object name, so a part wired to the wrong object fails even though it isn't null.
    ASSERT_NE(asset.Turn, nullptr);
    EXPECT_EQ(asset.Turn->Name(), "_lbTurnValue");
    EXPECT_EQ(asset.TurnSprite->Name(), "_spTurnBG");
    EXPECT_EQ(asset.Score->Name(), "_lbScoreValue");
    EXPECT_EQ(asset.ComboAnimator->Name(), "ComboAnimator");
    EXPECT_EQ(asset.CombineSprite->Name(), "_spCombineText");
    EXPECT_NE(asset.TurnMissileEffectPosition, nullptr);

    // The game started: the display was reset for it and gave the aiming data its frame.
    EXPECT_TRUE(display->Called("Reset"));
    EXPECT_EQ(room->MenuRoomInstance.Get(), display);
    EXPECT_FLOAT_EQ(room->UnitSelectingData.BoardPosition.x, 20.0f);
    EXPECT_FLOAT_EQ(room->UnitSelectingData.BoardPosition.y, -40.0f);
    EXPECT_TRUE(room->IsSetFlag(endSceneFlag::STARTED));
}

TEST_F(SceneRoomTest, WithoutADisplayTheSeatWaitsAndIsSetUpWhenTheGameStarts) {
    // The capture has to exist before the room is entered, since the warning is written on the way
    // in.
    engine::LogCapture log;
    SceneRoomPrivate* room = EnterRoomWithoutDisplay();
    ASSERT_NE(room, nullptr);
    EXPECT_TRUE(room->IsSetFlag(endSceneFlag::INITIALIZED_SEAT));
    EXPECT_FALSE(room->IsSetFlag(endSceneFlag::NEED_INITIALIZED_SEAT));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "[경고] 게임 화면 없이 좌석을 준비함"));
    EXPECT_EQ(Mine::Instance()->Seat, room->Seat[0].get()) << "the player state took the late seat";
}

TEST_F(SceneRoomTest, AStageReplyStartsTheGameAndAfterTheGoalStepTheBoardPlaysASwipe) {
    SceneRoomPrivate* room = EnterRoom(true);
    // The stage reply is what moves the board to READY; entering the room alone doesn't start the
    // timed steps followed below.
    StartStage(*room, Stage());
    EXPECT_FALSE(Scene::IsAbleProgressTurn()) << "READY closes the turn gate";
    EXPECT_TRUE(display->Called("OnInitializeScore(100,200,300,20)"));

    // 0.2 s to the story units, then 0.1 s to the goal popup, which holds the gate shut until
    // the player's tap has played its closing.
    Advance(0.25);
    EXPECT_TRUE(display->Called("ProcessUnitUse()"));
    EXPECT_FALSE(Scene::IsAbleProgressTurn());
    // 0.25 + 0.15 = 0.40 s since the stage started, which is past the 0.2 + 0.1 = 0.3 s at which
    // the popup is due, with 0.1 s to spare.
    Advance(0.15);
    ASSERT_TRUE(Menu::IsActive(Menu::TypeMenuQuest));
    // Half a second without a tap shows that the popup doesn't close on a timer.
    Advance(0.5);
    EXPECT_FALSE(Scene::IsAbleProgressTurn()) << "the goals are still being shown";
    EXPECT_FALSE(Board().IsSetFlag(endBoardFlag::SHOWED_CONDITION));
    // The tap only begins the closing, so the gate and the flags are checked after the wait for
    // the popup to be gone, not straight after the tap.
    Tap({384, 683});
    ASSERT_TRUE(UntilGoalPopupClosed());
    EXPECT_TRUE(Scene::IsAbleProgressTurn());
    // SHOWED_CONDITION was still false while the popup was up, so the closing is what sets it.
    EXPECT_TRUE(Board().IsSetFlag(endBoardFlag::SHOWED_CONDITION));
    EXPECT_TRUE(Board().IsSetFlag(endBoardFlag::SHOWED_READY_GO));
    // On a timeout the message prints everything that could hold the board in READY: its state and
    // flags, the tutorial updates run so far, the last condition checked and whether a tutorial is
    // open.
    ASSERT_TRUE(UntilIdle()) << "the board leaves READY once the tutorial step has been checked; state "
                             << MemberName(Board().GetState()) << " flags " << Code(Board().Flag)
                             << " updates " << display->tutorialUpdates << " last "
                             << display->LastCheckCondition.StageIndex << ","
                             << display->LastCheckCondition.Turn << " list "
                             << display->ListTutorialElement.has_value() << " tut "
                             << Menu::IsActive(Menu::TypeMenuTutorial);
    EXPECT_GT(display->tutorialUpdates, 0);

    // A swipe on the board goes through the room and the player state to the board.
    const int moves = Board().ProcessInformation.MoveProcIndex;
    // Enters where the display hands a swipe over, not at the board, so the whole path down to it
    // is covered. The move index is compared with its earlier value, as its starting point doesn't
    // matter here.
    room->OnTurnGameBoard({nullptr, endDirectionType::LEFT});
    EXPECT_EQ(Board().ProcessInformation.MoveProcIndex, moves + 1);
    // The turn and its label are read only once the board is at rest again, when the move has been
    // played out.
    ASSERT_TRUE(UntilIdle()) << MemberName(Board().GetState());
    EXPECT_EQ(static_cast<int>(Board().Turn), 1);
    // Turn counts up while the label counts down: the stage was set up with 20 turns, one has been
    // used, so it reads 20 - 1 = 19.
    EXPECT_EQ(Board().AssetInformation.Asset.Turn->GetComponent<engine::UILabel>()->Text(), "19");
}

TEST_F(SceneRoomTest, TheBackKeyOverTheGoalPopupPlaysItsClosingAndThenOpensTheTurns) {
    SceneRoomPrivate* room = EnterRoom(true);
    StartStage(*room, Stage());
    // The same 0.9 s as 0.25 + 0.15 + 0.5 in the test above: the popup is open and has been up for
    // about 0.6 s.
    Advance(0.9);
    ASSERT_TRUE(Menu::IsActive(Menu::TypeMenuQuest));
    PressBack();
    // One press begins the closing and no more. Until the animation has ended the menu stays
    // active and the gate stays shut, so turns can't start under a shrinking popup.
    EXPECT_TRUE(Menu::IsActive(Menu::TypeMenuQuest)) << "the popup shrinks away before it goes";
    EXPECT_FALSE(Scene::IsAbleProgressTurn());
    ASSERT_TRUE(UntilGoalPopupClosed());
    EXPECT_TRUE(Scene::IsAbleProgressTurn());
    EXPECT_FALSE(Menu::IsActive(Menu::TypeMenuPause)) << "the key went to the popup, not the pause";
}

TEST_F(SceneRoomTest, WhereTheGoalPopupCantOpenTheGameStartsAtOnce) {
    engine::LogCapture log;
    // Taken away before the room is entered, so that opening the popup fails when its step comes
    // at 0.3 s.
    WithoutTemplate(Menu::TypeMenuQuest);
    SceneRoomPrivate* room = EnterRoom(true);
    StartStage(*room, Stage());
    Advance(0.4);
    // No tap was made and no popup closed, yet the gate and both flags end as they do after a
    // closed popup. Without this path the gate would stay shut for good, as nothing would be left
    // to open it.
    EXPECT_TRUE(Scene::IsAbleProgressTurn());
    EXPECT_TRUE(Board().IsSetFlag(endBoardFlag::SHOWED_CONDITION));
    EXPECT_TRUE(Board().IsSetFlag(endBoardFlag::SHOWED_READY_GO));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "[경고] 목표 팝업을 열 수 없어 바로 게임을 시작함"));
    EXPECT_TRUE(UntilIdle());
}

// One clear type and the display expected after it.
struct ClearTypeCase {
    // A plain int, cast to the enum in the test, so that the table can also hold a value that the
    // room doesn't handle.
    int clearType;
    bool turnShown;
    bool timeShown;
    const char* sprite;
};

// Runs on a room that has been entered but has had no stage reply, so the display is still as the
// entry left it.
class ClearTypeDisplay : public SceneRoomTest, public ::testing::WithParamInterface<ClearTypeCase> {};

TEST_P(ClearTypeDisplay, ShowsTheTurnOrTheTimeCounter) {
    SceneRoomPrivate* room = EnterRoom(true);
    const auto& asset = Board().AssetInformation.Asset;
    // A marker no clear type sets: if it is still there afterwards the sprite was not written,
    // which is what the case with 7 checks. It also keeps a sprite left from the entry from
    // passing for a new one.
    asset.TurnSprite->GetComponent<engine::UISprite>()->SetSpriteName("Untouched");
    room->OnStageClearType(static_cast<endRoomStageClearType>(GetParam().clearType));
    // TurnLabel1 goes with the turn counter and TurnLabel2 with the time counter; for 0 and 1
    // exactly one of them is shown.
    EXPECT_EQ(asset.TurnLabel1->ActiveSelf(), GetParam().turnShown);
    EXPECT_EQ(asset.TurnLabel2->ActiveSelf(), GetParam().timeShown);
    EXPECT_EQ(asset.TurnSprite->GetComponent<engine::UISprite>()->SpriteName(), GetParam().sprite);
}

INSTANTIATE_TEST_SUITE_P(Kinds, ClearTypeDisplay,
                         ::testing::Values(ClearTypeCase{0, true, false, "Image_Room_Clock_1"},
                                           ClearTypeCase{1, false, true, "Image_Room_Clock_2"},
                                           // Another value leaves the display as it was.
                                           ClearTypeCase{7, true, false, "Untouched"}));

// ---- the back key ----

enum class After { PauseOpened, Kept, Hidden, HiddenAndClosed, Answered, Closing };

// One press of the back key with one given menu on top, and what must come of it.
struct BackCase {
    // Becomes the end of the test's name through the generator below the table, so it has to be
    // unique and made of letters and digits only, as googletest demands.
    const char* name;
    const char* highest;  // none: only the display
    // Copied to the test menu's escapeState. False stands for a menu that refuses to be closed by
    // the key at that moment.
    bool menuState;       // its IsCloseByEscapeKeyState
    After after;
};

// The pause popup's double opens the test's pause menu and keeps the stage it is shown for.
void RecordPause(std::optional<int>& shownStage) {
    // The optional is captured by reference and must outlive any press that can open the pause.
    // The pause menu itself has to be made by the test first, as OpenMenu is asked for it by name.
    RoomScreenHooks::Main().MenuPause_Show = [&shownStage](Menu* opener, int itStageIndex) {
        shownStage = itStageIndex;
        return Menu::OpenMenu(Menu::TypeMenuPause, opener, Scene::GetMenuCameraLayer());
    };
}

// Each case enters a new room, so no menu is carried over from one case to the next.
class RoomBackKey : public SceneRoomTest, public ::testing::WithParamInterface<BackCase> {};

TEST_P(RoomBackKey, FollowsTheRoomsRules) {
    const BackCase& c = GetParam();
    EnterRoom(true);
    // A number the test chooses, so that the pause popup can be seen to receive the player's
    // present stage.
    Mine::Instance()->SceneInformation.StageIndex = 7;
    menu_tests::TestMenu* pause = MakeMenu(std::string(Menu::TypeMenuPause), roomCamera);
    std::optional<int> pausedStage;
    RecordPause(pausedStage);
    bool closing = false;
    // Only notes the call and closes nothing, which is why the goal popup is still active in the
    // Closing case.
    RoomScreenHooks::Main().MenuQuest_OnStartDeactivate = [&closing](Menu&) { closing = true; };
    menu_tests::TestMenu* highest = nullptr;
    // With no menu named, highest stays null. Only the PauseOpened branch runs then, and it never
    // reads it.
    if (c.highest) {
        highest = MakeMenu(c.highest, roomCamera);
        highest->escapeState = c.menuState;
        // Opened over whatever is on top at that moment, so it becomes the highest menu, the one
        // the press must reach.
        ASSERT_NE(Menu::OpenMenu(c.highest, Menu::HighestMenu(), 15), nullptr);
    }
    // Drops what making and opening the menus wrote, so an entry found later was caused by the
    // press.
    Journal().clear();
    PressBack();

    switch (c.after) {
        case After::PauseOpened:
            EXPECT_TRUE(pause->GetActive());
            // An empty optional means the pause was opened by some other way than the hook, and
            // the value below must not be read then.
            ASSERT_TRUE(pausedStage);
            EXPECT_EQ(*pausedStage, 7);
            break;
        case After::Kept:
            EXPECT_TRUE(highest->GetActive());
            EXPECT_FALSE(pause->GetActive());
            break;
        case After::Hidden:
            EXPECT_FALSE(highest->GetActive());
            EXPECT_FALSE(pause->GetActive());
            break;
        case After::HiddenAndClosed:
            EXPECT_FALSE(highest->GetActive());
            // The whole list is compared: leaving the result screen sends the close request once
            // and nothing besides.
            EXPECT_EQ(sent, std::vector<std::string>{"ROOM_CLOSE"});
            break;
        case After::Answered:
            // The key answers a dialog with no button instead of hiding it, so its owner still
            // gets a reply; the journal holds that call under the menu's own name.
            EXPECT_TRUE(std::find(Journal().begin(), Journal().end(),
                                  std::string(c.highest) + ".OnClickFunc(none)") != Journal().end());
            break;
        case After::Closing:
            EXPECT_TRUE(closing);
            EXPECT_TRUE(highest->GetActive()) << "the popup closes itself after its animation";
            break;
    }
    if (c.after != After::PauseOpened) {
        EXPECT_FALSE(pause->GetActive()) << "the room never asks to quit or pause here";
    }
    // Bears only on the PauseOpened case, where no confirm dialog may show in place of the pause.
    // In the others the second half is false, as it must be for the Dialog case, which opens a
    // confirm itself.
    EXPECT_FALSE(Menu::IsActive(Menu::TypeMenuConfirm) && c.after == After::PauseOpened);
}

// Loading and ReadyGo are kept although their own state would allow closing, so the room decides
// by the menu's name there. BusyTutorial and HeldSubtitle are kept because their state refuses.
// MenuShopItem has no rule of its own and shows the general one: the menu is hidden.
INSTANTIATE_TEST_SUITE_P(
    Cases, RoomBackKey,
    ::testing::Values(BackCase{"OnlyTheDisplay", nullptr, true, After::PauseOpened},
                      BackCase{"ResultScreen", "MenuGameEnd", true, After::HiddenAndClosed},
                      BackCase{"Dialog", "MenuConfirm", true, After::Answered},
                      BackCase{"Loading", "MenuLoading", true, After::Kept},
                      BackCase{"ReadyGo", "MenuReadyGo", true, After::Kept},
                      BackCase{"BusyTutorial", "MenuTutorial", false, After::Kept},
                      BackCase{"GoalPopup", "MenuQuest", true, After::Closing},
                      BackCase{"HeldSubtitle", "MenuSubtitle", false, After::Kept},
                      BackCase{"AnyOther", "MenuShopItem", true, After::Hidden}),
    [](const ::testing::TestParamInfo<BackCase>& info) { return std::string(info.param.name); });

TEST_F(SceneRoomTest, TheBackKeyCancelsAnAimedItemAndDoesNothingUnderTheCardBlind) {
    SceneRoomPrivate* room = EnterRoom(true);
    menu_tests::TestMenu* pause = MakeMenu(std::string(Menu::TypeMenuPause), roomCamera);
    std::optional<int> pausedStage;
    RecordPause(pausedStage);
    // No stage is started in this test, so the board is put at rest by hand before the item is
    // asked for.
    Board().SetState(endBoardState::IDLE, false);
    room->OnRequestItemUse(endItemIndex::ITEM_INDEX_REMIX);
    // Both asserts set the ground for the press: had the aiming never begun, the checks after it
    // would pass without proving anything.
    ASSERT_TRUE(room->UnitSelectingData.IsSelecting);
    ASSERT_EQ(Board().GetState(), endBoardState::HOLDING);
    PressBack();
    EXPECT_FALSE(room->UnitSelectingData.IsSelecting);
    EXPECT_FALSE(display->blind);
    // Only leaving HOLDING is demanded; which state follows is left open.
    EXPECT_NE(Board().GetState(), endBoardState::HOLDING) << "the board let go of the item";
    EXPECT_FALSE(pause->GetActive());

    room->SetActiveBlind(true, 0, 1);
    PressBack();
    EXPECT_FALSE(pause->GetActive()) << "the card blind keeps the key";
    // The same press is repeated with the blind off and now opens the pause, so the blind alone
    // had stopped it.
    room->SetActiveBlind(false, 0, 1);
    PressBack();
    EXPECT_TRUE(pause->GetActive());
}

// ---- leaving, restarting, teardown ----

TEST_F(SceneRoomTest, TheRoomCloseReplyReturnsToTheLobbyAndARestartStartsTheGameAgainOnce) {
    SceneRoomPrivate* room = EnterRoom(true);
    std::vector<Menu::endProgressState> states;
    // Records through both the restart and the exit. The single COMPLETE expected at the end
    // therefore also says that the restart set no state.
    ScreenHooks::Main().MenuGameEnd_SetState = [&states](Menu::endProgressState s) { states.push_back(s); };
    MakeMenu(std::string(Menu::TypeMenuGameReady), roomCamera);
    // Opened so that the restart has a ready menu to close.
    ASSERT_NE(Menu::OpenMenu(Menu::TypeMenuGameReady, nullptr, 15), nullptr);
    // Entering the room has already called Reset once; without clearing, the count after the
    // restart would include it.
    display->calls.clear();

    room->StartRoutine(room->OnRequestRoomRestart(), "restart");
    Advance(0.5);
    // The same object is still there: a restart reuses the room and doesn't load the scene again.
    EXPECT_EQ(Present<SceneRoomPrivate>(), room);
    EXPECT_FALSE(Menu::IsActive(Menu::TypeMenuGameReady));
    EXPECT_EQ(std::count(display->calls.begin(), display->calls.end(), "Reset"), 1) << "one game start";
    EXPECT_TRUE(room->IsSetFlag(endSceneFlag::STARTED));
    EXPECT_FALSE(Menu::IsChangedScene());

    room->StartRoutine(room->OnRequestRoomExit(), "exit");
    Advance(2.0);
    EXPECT_EQ(states, std::vector<Menu::endProgressState>{Menu::endProgressState::COMPLETE});
    EXPECT_NE(Present<SceneLobby>(), nullptr);
}

TEST_F(SceneRoomTest, TheTickRunsTheBoardOnlyWhileTheRoomIsOn) {
    SceneRoomPrivate* room = EnterRoom(true);
    StartStage(*room, Stage());
    // The count is the sign of a board tick here, so both halves of the test compare against this
    // value.
    const int before = display->tutorialUpdates;
    room->SetEnabled(false);
    // Called by hand, as the engine might not call a disabled component at all; the check is thus
    // on the room's own test of whether it is on.
    room->OnUpdate();
    EXPECT_EQ(display->tutorialUpdates, before);
    room->SetEnabled(true);
    room->OnUpdate();
    EXPECT_GT(display->tutorialUpdates, before);
}

TEST_F(SceneRoomTest, TeardownLetsThePlayerStateGoExceptWhenTheAppQuits) {
    SceneRoomPrivate* room = EnterRoom(true);
    ASSERT_NE(Mine::Instance()->Seat, nullptr);
    engine::World::Main().Destroy(room->Owner());
    // The destruction is carried out with the frame, so the player state is read only after one
    // has run.
    RunFrames(1);
    EXPECT_EQ(Mine::Instance()->Seat, nullptr);
    EXPECT_EQ(Mine::Instance()->Board, nullptr);
    // The registrations made on entering are taken back too; left in the shared manager, they
    // would outlive the board they serve.
    EXPECT_EQ(EffectManager::Instance()->RegisteredCount(endEffectType::UNIT_COMBINE), 0);

    SceneServices::SetPlayerSceneType(endSceneType::NONE);
    room = EnterRoom(true);
    // Kept for comparison only. The room owns the seat, so after the teardown this pointer must
    // not be followed.
    GameSeat* seat = Mine::Instance()->Seat;
    ASSERT_NE(seat, nullptr);
    // Has to be set before the room is destroyed, since the teardown reads it to decide whether to
    // touch the player state.
    Main::SetFlag(Main::QUIT);
    engine::World::Main().Destroy(room->Owner());
    RunFrames(1);
    EXPECT_EQ(Mine::Instance()->Seat, seat) << "at quit the player state is not touched";
    // The teardown at quit left the player state pointing at a destroyed seat and board; this
    // clears it before another test can use them.
    Mine::Instance()->ResetRoomInformation();
}

}  // namespace
}  // namespace game::scene_tests

namespace game::scene_tests {
namespace {

// ---- the game end ----

struct GameEndCase {
    const char* name;
    // The reply's Reason. The test derives Clear from it, true for 0 only, so the two can't
    // disagree.
    int reason;
    bool itemUsed;
    // The achievement kinds counted, as the local cache keys them.
    std::vector<std::string> counted;
};

// The achievements a game end counts, each for the kind the player has: progress is counted only
// for those.
// The result screen's double keeps the record it is shown with.
void RecordResultScreen(std::optional<srd_COMMAND_STOC_GAME_RESULT>& shown, Menu* screen) {
    // The record is copied out, because the reference is only good during the call. The menu given
    // is returned as the screen that was opened, so it must be made beforehand.
    RoomScreenHooks::Main().MenuGameEnd_ShowResult = [&shown,
                                                      screen](const srd_COMMAND_STOC_GAME_RESULT& result) {
        shown = result;
        return screen;
    };
}

void LoadGameEndAchievements() {
    engine::OrderedJson list = {{"Version", 1}};
    // Gives the five entries Order 0 to 4 as listed and keeps their keys apart.
    int order = 0;
    for (const auto& [kind, target] :
         std::vector<std::pair<std::string, std::string>>{{"CLEAR_STAGE", ""},
                                                          {"CLEAR_STAGE_WITH_ITEM", ""},
                                                          {"CLEAR_STAGE_WITH_CARD", ""},
                                                          {"FAIL_STAGE", ""},
                                                          {"KILL_MONSTER", "12"}})
        list["A" + std::to_string(order)] = {
            {"Type", kind},        {"Target", target},           {"Order", order++}, {"MaxStar", 1},
            {"ConditionStage", 0}, {"ConditionAchievement", ""}, {"Point", {99}},    {"Reward", {1}}};
    Mine::Instance()->Information.Stage = 3;  // as logged in
    Mine::Instance()->ParseAchievementList(JsonNode(list, "ACHIEVEMENT_LIST"));
    // A failed assert in a helper leaves only the helper, not the test that called it. The check
    // makes a list that wasn't taken in show up here and not as a missing count later.
    ASSERT_NE(Mine::Instance()->GetAchievementElement(endAchievementType::KILL_MONSTER, "12"), nullptr);
}

// Works on its own copy. Both sides of a comparison go through it, so neither the cache's order
// nor the table's matters.
std::vector<std::string> Sorted(std::vector<std::string> keys) {
    std::sort(keys.begin(), keys.end());
    return keys;
}

// The achievement keys counted so far, sorted.
std::vector<std::string> Counted() {
    // Stays empty when there is no cache yet, which equals the empty list the Pass case expects.
    // Only the keys are gathered, so the checks say which kinds were counted, not how often.
    std::vector<std::string> counted;
    if (const auto cache = Mine::Instance()->GetAchievementCache())
        for (const auto& [key, value] : cache->items()) counted.push_back(key);
    return Sorted(counted);
}

// Each case plays a room up to the board at rest and then hands it a game result.
class GameEndTable : public RoomTest, public ::testing::WithParamInterface<GameEndCase> {};

TEST_P(GameEndTable, OpensTheResultWithTheRecordAndCountsTheStagesAchievements) {
    const GameEndCase& c = GetParam();
    SceneRoomPrivate* room = EnterRoom(true);
    StartStage(*room, Stage());
    ASSERT_TRUE(PassGoalPopup());
    ASSERT_TRUE(UntilIdle());
    // Written straight into the board's record in place of playing an item and a combo; the game
    // end reads both from there.
    Board().ProcessInformation.ItemUsed = c.itemUsed;
    Board().ProcessInformation.HighCombo = 4;
    // Must equal the target of the KILL_MONSTER entry, 12, for that kind to be counted as
    // KILL_MONSTER|12.
    room->Monster->MonsterIndex = 12;
    std::optional<srd_COMMAND_STOC_GAME_RESULT> record;
    RecordResultScreen(record, MakeMenu(std::string(Menu::TypeMenuGameEnd), roomCamera));
    LoadGameEndAchievements();

    // Carries no score of its own, so the Score of 1234 found in the record can only have come
    // from TotalScore.
    const engine::OrderedJson reply = {{"Reason", c.reason}, {"TotalScore", 1234}, {"Clear", c.reason == 0}};
    room->OnGameEnd(JsonNode(reply, "GAME_RESULT"));

    EXPECT_TRUE(Board().IsSetFlag(endBoardFlag::GAME_RESULT_RECEIVED));
    ASSERT_TRUE(record) << "the screen is shown with the result record";
    EXPECT_EQ(static_cast<int>(record->Score), 1234) << "the score starts as the total";
    EXPECT_EQ(static_cast<int>(record->TotalScore), 1234);
    ASSERT_NE(record->CountCombo, nullptr);
    // Reached through the record's pointer to the board's value, so it gives the 4 set above
    // although the reply names no combo.
    EXPECT_EQ(static_cast<int>(*record->CountCombo), 4) << "the board's own holder";
    // True for reason 0 alone; a pass or a failure must not mark the stage as cleared.
    EXPECT_EQ(static_cast<bool>(Board().ProcessInformation.AlreadyClear), c.reason == 0);
    EXPECT_EQ(Counted(), Sorted(c.counted));
}

// A room-open reply naming a seat the room lacks leaves the player without a seat; a clear still
// ends the game: the result screen opens and the stage's achievements count with the room's
// monster.
TEST_F(SceneRoomTest, AClearWithThePlayersSeatNeverBoundStillEndsTheGame) {
    // Set before the room is entered, because the player is bound to a seat by this index on the
    // way in.
    Mine::Instance()->Room.SeatIndex = 1;  // the single-player room's only seat is 0
    SceneRoomPrivate* room = EnterRoom(true);
    // Gives a late binding the chance to happen, so the null seat below is lasting and not just
    // early.
    RunFrames(2);
    ASSERT_EQ(Mine::Instance()->Seat, nullptr);
    room->Monster->MonsterIndex = 12;
    std::optional<srd_COMMAND_STOC_GAME_RESULT> record;
    RecordResultScreen(record, MakeMenu(std::string(Menu::TypeMenuGameEnd), roomCamera));
    LoadGameEndAchievements();

    const engine::OrderedJson reply = {{"Reason", 0}, {"TotalScore", 900}, {"Clear", true}};
    room->OnGameEnd(JsonNode(reply, "GAME_RESULT"));

    ASSERT_TRUE(record);
    EXPECT_EQ(static_cast<int>(record->TotalScore), 900);
    // The same two keys as the Cleared case, so the count takes the monster from the room and not
    // through the player's seat.
    EXPECT_EQ(Counted(), Sorted({"CLEAR_STAGE|", "KILL_MONSTER|12"}));
    // The player state is shared between tests, so the index goes back to the one seat that
    // exists.
    Mine::Instance()->Room.SeatIndex = 0;
}

// Pass has an item used and still counts nothing, being neither a clear nor a failure. OutOfTurns
// counts only FAIL_STAGE, so the item matters on a clear alone. CLEAR_STAGE_WITH_CARD is loaded
// but expected nowhere, as no case plays a card.
INSTANTIATE_TEST_SUITE_P(
    Reasons, GameEndTable,
    ::testing::Values(GameEndCase{"Pass", 8, true, {}},
                      GameEndCase{"Cleared", 0, false, {"CLEAR_STAGE|", "KILL_MONSTER|12"}},
                      GameEndCase{"ClearedWithAnItem",
                                  0,
                                  true,
                                  {"CLEAR_STAGE|", "CLEAR_STAGE_WITH_ITEM|", "KILL_MONSTER|12"}},
                      GameEndCase{"OutOfTurns", 1, true, {"FAIL_STAGE|"}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace game::scene_tests
