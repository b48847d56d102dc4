// A menu's tutorial triggers: which step a check finds, steps run once (and a once-step without
// a key), the overlay holding checks that are not its own, a repeated check of the same stage
// and turn, the red-star bonus, the step kinds and their handlers, and the game room's rules
// (the stage-start popup, a board not yet ready, a clear not yet reached).

#include <gtest/gtest.h>

#include <memory>

#include "board/monster/GameMonster.h"
#include "board/seat/GameSeat.h"
#include "data/mine/Mine.h"
#include "data/tutorial/Tutorial.h"
#include "engine/log/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "menus/helpers/MenuHooks.h"
#include "tests/menus/PackagedMenuTest.h"

namespace game::menu_tests {
namespace {

using C = endTutorialConditionType;
using T = endTutorialType;
using R = endTutorialReturnFlag;
namespace Check = MenuTutorialCheck;

// Drives CheckTutorial on a test menu with hand-made steps and watches which step it picks, what
// it answers and what stays in the list. The fixture replaces the tutorial hooks with lambdas that
// append short texts to one vector, so both the calls and their order can be read back. Mine,
// Tutorial and the hooks hold static state, hence the resets before and after each test. A step
// built here with the defaults belongs to stage 3, any turn and phase 0, which is what the usual
// check in these tests asks for.
srdTutorialElement Step(int index, T type, C condition = C::NONE, int stage = 3, int turn = -1) {
    srdTutorialElement step;
    step.Index = index;
    step.TypeTutorial = type;
    step.TypeCondition = condition;
    step.Stage = stage;
    step.Turn = turn;
    step.PhaseIndex = 0;
    step.Message = "step " + std::to_string(index);
    return step;
}

class MenuTutorialTriggersTest : public MenuTest {
  protected:
    void SetUp() override {
        MenuTest::SetUp();
        Mine::ResetForTests();
        Tutorial::ResetForTests();
        MenuHooks::Reset();
        MenuHooks& hooks = MenuHooks::Main();
        // The lambdas capture the fixture, so TearDown has to reset the hooks before the fixture
        // goes away. Step 4 opened from the card menu is recorded as "4@MenuCardManagement", and a
        // null opener is written as "none".
        hooks.ShowTutorial = [this](srdTutorialElement& step, Menu* opener) -> Menu* {
            shown.push_back(std::to_string(step.Index) + "@" +
                            std::string(opener ? opener->ClassName() : "none"));
            // No overlay is returned, yet the check still answers OPENED: the answer does not
            // depend on this pointer.
            return nullptr;
        };
        hooks.ApplyTutorialElement = [this](const srdTutorialElement& step, Menu*) {
            shown.push_back("apply " + std::to_string(step.Index));
        };
        hooks.NextShownTutorial = [this](bool force) {
            shown.push_back(force ? "next(force)" : "next");
            return true;
        };
        hooks.HideTutorial = [this] { shown.push_back("hide"); };
        hooks.ClearTutorialShownCondition = [this] { shown.push_back("clear shown condition"); };
        menu = MakeMenu("MenuCardManagement");
    }
    void TearDown() override {
        // Mine was given the seat's raw pointer in EnterRoom, so its room information is reset
        // while the seat still exists. Existing may answer null, and then there is nothing to let
        // go of.
        if (Mine* mine = Mine::Existing()) mine->ResetRoomInformation();
        seat.reset();
        MenuHooks::Reset();
        Tutorial::ResetForTests();
        Mine::ResetForTests();
        MenuTest::TearDown();
    }

    // Replaces the whole list, including whatever an earlier check left in it.
    void Steps(std::vector<srdTutorialElement> steps) { menu->ListTutorialElement = std::move(steps); }
    // Reads the optional list without a test, so the menu must have been given steps first.
    [[nodiscard]] std::vector<int> Left() const {
        std::vector<int> left;
        for (const auto& step : *menu->ListTutorialElement) left.push_back(step.Index);
        return left;
    }
    // A game room present with the player's seat and a stage monster.
    void EnterRoom() {
        engine::GameObject::Create("SceneRoom")
            ->AddComponent<NamedScene>("SceneRoom")
            ->SetPresentSceneType(endSceneType::ROOM_PRIVATE);
        seat = std::make_unique<GameSeat>(0, 5, 5);
        seat->Initialize();
        // The seat keeps to the fixture's own monster, so a test can change its hurdles after the
        // room is entered. The seat is released in TearDown, before the monster member is
        // destroyed.
        seat->SetMonster(&monster);
        Mine::Instance()->BindSeat({seat.get()});
    }
    // All four flags go in together. Until then a check in the room answers NONE even for a
    // matching step.
    static void MakeBoardReady(GameBoard& board) {
        board.SetFlag(endBoardFlag::GAME_STATE_RECEIVED | endBoardFlag::GAME_BOARD_RECEIVED |
                      endBoardFlag::SHOWED_CONDITION | endBoardFlag::SHOWED_READY_GO);
    }

    TestMenu* menu = nullptr;
    std::vector<std::string> shown;
    GameMonster monster;
    std::unique_ptr<GameSeat> seat;
};

TEST_F(MenuTutorialTriggersTest, TheFirstStepOfTheConditionStageAndTurnOpensAndLeavesTheList) {
    // For a check at stage 3, turn 5, step 1 fails by its condition, step 2 by its stage and step
    // 3 by its turn. Steps 4 and 5 both match, and list order decides for 4.
    Steps({Step(1, T::DESC, C::MAKE_UNIT), Step(2, T::DESC, C::NONE, 4), Step(3, T::DESC, C::NONE, 3, 2),
           Step(4, T::DESC, C::NONE, 3, -1), Step(5, T::DESC)});
    EXPECT_EQ(menu->CheckTutorial(C::NONE, 3, 5, Check::NONE), R::OPENED);
    EXPECT_EQ(shown, std::vector<std::string>{"4@MenuCardManagement"}) << "turn -1 matches any turn";
    EXPECT_EQ(Left(), (std::vector<int>{1, 2, 3, 5}));
    // At turn 2 step 3 matches as well and stands before step 5, so it is taken now although the
    // last check passed over it.
    EXPECT_EQ(menu->CheckTutorial(C::NONE, 3, 2, Check::NONE), R::OPENED);
    EXPECT_EQ(shown.back(), "3@MenuCardManagement");
    // Steps 1, 2 and 5 are still listed, but none of them carries CLEAR.
    EXPECT_EQ(menu->CheckTutorial(C::CLEAR, 3, 2, Check::NONE), R::NONE);
}

TEST_F(MenuTutorialTriggersTest, AStepOfAnotherPhaseWaitsForItsPhase) {
    srdTutorialElement later = Step(1, T::DESC);
    later.PhaseIndex = 2;
    Steps({later});
    EXPECT_EQ(menu->CheckTutorial(C::NONE, 3, -1, Check::NONE), R::NONE);
    // The phase is kept by Tutorial and not by the menu. The step was passed over at phase 0 but
    // not removed, so the same list yields it once the phase is 2.
    Tutorial::SetPhaseIndex(2);
    EXPECT_EQ(menu->CheckTutorial(C::NONE, 3, -1, Check::NONE), R::OPENED);
}

TEST_F(MenuTutorialTriggersTest, AStepRunOnceIsRememberedAndSkippedForTheNextOneInTheSameCheck) {
    srdTutorialElement once = Step(1, T::DESC);
    once.IsOnceRun = true;
    once.OnceRunKey = "Tutorial_Once_1";
    Steps({once, Step(2, T::DESC)});
    EXPECT_EQ(menu->CheckTutorial(C::NONE, 3, -1, Check::NONE), R::OPENED);
    // The key is stored with itself as the value.
    EXPECT_EQ(engine::PreferenceStore::Main().GetString("Tutorial_Once_1"), "Tutorial_Once_1");

    // The next show fetches the steps anew; the stored one is dropped unseen, the next one runs.
    Steps({once, Step(2, T::DESC)});
    shown.clear();
    EXPECT_EQ(menu->CheckTutorial(C::NONE, 3, -1, Check::NONE), R::OPENED);
    EXPECT_EQ(shown, std::vector<std::string>{"2@MenuCardManagement"});
    // One check emptied the list: step 1 left because its key was already stored, and step 2 left
    // because it opened.
    EXPECT_TRUE(Left().empty());
}

TEST_F(MenuTutorialTriggersTest, AOnceStepIsStoredEvenWhenItsKindHasNoHandler) {
    engine::LogCapture log;
    // A value for which the check has no handler, cast in to reach the error path.
    srdTutorialElement odd = Step(1, static_cast<T>(12));
    odd.IsOnceRun = true;
    odd.OnceRunKey = "Tutorial_Once_Odd";
    Steps({odd});
    EXPECT_EQ(menu->CheckTutorial(C::NONE, 3, -1, Check::NONE), R::NONE);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[에러] 적절한 튜토리얼 타입이 없음 (Type : 12)"));
    EXPECT_EQ(Left(), std::vector<int>{1}) << "logged, not removed";
    // The key is stored although no handler ran, which is why the next check treats the step as
    // already run and drops it.
    EXPECT_EQ(engine::PreferenceStore::Main().GetString("Tutorial_Once_Odd"), "Tutorial_Once_Odd");
    EXPECT_EQ(menu->CheckTutorial(C::NONE, 3, -1, Check::NONE), R::NONE);
    EXPECT_TRUE(Left().empty()) << "already run now, so it leaves";
}

TEST_F(MenuTutorialTriggersTest, AOnceStepWithoutAKeyIsNotCountedAsRunAndShowsEachTime) {
    engine::LogCapture log;
    srdTutorialElement keyless = Step(1, T::DESC);
    keyless.IsOnceRun = true;
    for (int show = 0; show < 2; ++show) {
        // Opening removes the step, so each round puts it back. With no key to remember it by, the
        // second round opens it just like the first.
        Steps({keyless});
        EXPECT_EQ(menu->CheckTutorial(C::NONE, 3, -1, Check::NONE), R::OPENED) << "show " << show;
    }
    EXPECT_EQ(shown.size(), 2u);
    // The missing key must not turn into an entry under the empty name, which every other step
    // without a key would then share.
    EXPECT_FALSE(engine::PreferenceStore::Main().HasKey(""));
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Warning, "[경고] 한 번만 실행할 튜토리얼에 키가 없음 (Index : 1)"));
}

TEST_F(MenuTutorialTriggersTest, WhileTheOverlayShowsOnlyItsOwnChecksGoOn) {
    TestMenu* overlay = MakeMenu("MenuTutorial");
    ASSERT_NE(Menu::OpenMenu("MenuTutorial", nullptr, 9), nullptr);
    ASSERT_TRUE(overlay->GetActive());
    Steps({Step(1, T::DESC)});
    // An active MenuTutorial makes a plain check answer NONE and leaves the step in the list. The
    // LEAF flag lets the same check through, so the next call can still open it.
    EXPECT_EQ(menu->CheckTutorial(C::NONE, 3, -1, Check::NONE), R::NONE);
    EXPECT_EQ(menu->CheckTutorial(C::NONE, 3, -1, Check::LEAF), R::OPENED);
}

TEST_F(MenuTutorialTriggersTest, TheSameStageAndTurnAreAnsweredCheckedUntilTheCheckIsForgotten) {
    Steps({Step(1, T::DESC, C::MAKE_UNIT)});
    // Two separate bits: one compares with the remembered check, the other remembers the present
    // one. The later checks pass only the first, so what they compare with stays stage 3, turn 4.
    const std::uint32_t repeat = Check::SKIP_IF_SAME_CONDITION | Check::UPDATE_LAST_CHECKED_CONDITION;
    // Nothing matches, but the check is remembered all the same.
    EXPECT_EQ(menu->CheckTutorial(C::NONE, 3, 4, repeat), R::NONE);
    EXPECT_EQ(menu->LastCheckCondition.StageIndex, 3);
    // Another condition of the same stage and turn: the remembered condition is not compared.
    EXPECT_EQ(menu->CheckTutorial(C::MAKE_UNIT, 3, 4, Check::SKIP_IF_SAME_CONDITION), R::CHECKED);
    // Turn 5 differs from the remembered 4, so the check is really made, and the step's turn of -1
    // accepts it.
    EXPECT_EQ(menu->CheckTutorial(C::MAKE_UNIT, 3, 5, Check::SKIP_IF_SAME_CONDITION), R::OPENED);
    menu->ResetLastCheckTutorialCondition();
    EXPECT_EQ(menu->LastCheckCondition.StageIndex, -1);
    EXPECT_EQ(menu->LastCheckCondition.Condition, C::NONE);
}

TEST_F(MenuTutorialTriggersTest, TheRedStarBonusMatchesAnyStageAndTurnFromFiveRedStars) {
    // Stage 99, turn 7 and, below, phase 3 all differ from what the check asks and from the
    // current phase, so only the red stars can decide: 4 are too few, 5 are enough.
    srdTutorialElement bonus = Step(1, T::DESC, C::RED_STAR_BONUS, 99, 7);
    bonus.PhaseIndex = 3;
    Steps({bonus});
    Mine::Instance()->Property.RedStar = 4;
    EXPECT_EQ(menu->CheckTutorial(C::RED_STAR_BONUS, -1, -1, Check::NONE), R::NONE);
    Mine::Instance()->Property.RedStar = 5;
    EXPECT_EQ(menu->CheckTutorial(C::RED_STAR_BONUS, -1, -1, Check::NONE), R::OPENED);
}

TEST_F(MenuTutorialTriggersTest, AMenuWithoutStepsAnswersCheckedAndClearingKeepsTheEmptyList) {
    // A list never set and an empty list are different states. The first is answered with CHECKED,
    // and ClearTutorialList leaves the second.
    EXPECT_FALSE(menu->ListTutorialElement.has_value());
    EXPECT_EQ(menu->CheckTutorial(C::NONE, 3, -1, Check::NONE), R::CHECKED);
    Steps({Step(1, T::DESC)});
    // Given a value other than -1, so that the reset done by ClearTutorialList can be seen.
    menu->LastCheckCondition.StageIndex = 8;
    menu->ClearTutorialList();
    ASSERT_TRUE(menu->ListTutorialElement.has_value());
    EXPECT_TRUE(menu->ListTutorialElement->empty());
    EXPECT_EQ(menu->LastCheckCondition.StageIndex, -1);
}

struct KindCase {
    const char* name;
    T type;
    // The texts expected from the hooks, in order. An empty list means that no hook may be called.
    std::vector<std::string> shown;
};

class StepKinds : public MenuTutorialTriggersTest, public ::testing::WithParamInterface<KindCase> {};

TEST_P(StepKinds, GoToTheirHandlersAndLeaveTheList) {
    Steps({Step(1, GetParam().type)});
    EXPECT_EQ(menu->CheckTutorial(C::NONE, 3, -1, Check::NONE), R::OPENED);
    EXPECT_EQ(shown, GetParam().shown);
    EXPECT_TRUE(Left().empty());
}

INSTANTIATE_TEST_SUITE_P(Kinds, StepKinds,
                         ::testing::Values(KindCase{"Desc", T::DESC, {"1@MenuCardManagement"}},
                                           KindCase{"Click", T::CLICK, {"1@MenuCardManagement"}},
                                           KindCase{"ChangeBoard", T::CHANGE_BOARD, {"apply 1"}},
                                           KindCase{"ChangeTurn", T::CHANGE_TURN, {"next"}},
                                           // A kind whose handler does nothing here still counts as handled.
                                           KindCase{"None", T::NONE, {}}, KindCase{"Drag", T::DRAG, {}},
                                           KindCase{"Stage", T::STAGE, {}},
                                           KindCase{"NextTurn", T::NEXT_TURN, {}}),
                         [](const ::testing::TestParamInfo<KindCase>& info) {
                             // The name becomes part of the test's name, so it must be unique and
                             // hold only letters and digits.
                             return std::string(info.param.name);
                         });

TEST_F(MenuTutorialTriggersTest, APhaseChangeMovesThePhaseAndAsksTheHighestMenuAgain) {
    // The same stage that both steps carry. The handler of the phase change starts a second check
    // on its own, to which the test passes no stage.
    Mine::Instance()->Information.Stage = 3;
    srdTutorialElement change = Step(1, T::CHANGE_PHASE);
    change.ChangePhaseIndex = 1;
    srdTutorialElement next = Step(2, T::DESC);
    next.PhaseIndex = 1;
    // Opening a menu loads its steps from the table; the test's own steps go in after.
    ASSERT_NE(Menu::OpenMenu("MenuCardManagement", nullptr, 9), nullptr);
    Steps({change, next});
    EXPECT_EQ(menu->CheckTutorial(C::NONE, 3, -1, Check::NONE), R::OPENED);
    EXPECT_EQ(Tutorial::PhaseIndex(), 1);
    // The order shows the nesting: step 2 belongs to phase 1, so it can open only after the phase
    // has moved, and the request for the next step comes after that inner check, without force.
    EXPECT_EQ(shown, (std::vector<std::string>{"clear shown condition", "2@MenuCardManagement", "next"}));
}

TEST_F(MenuTutorialTriggersTest, ACheckOnAnotherMenuReachesOnlyTheLobbyWorldOrTheDialog) {
    Mine::Instance()->Information.Stage = 3;
    TestMenu* world = MakeMenu("MenuLobbyWorld");
    world->ListTutorialElement = std::vector<srdTutorialElement>{Step(9, T::DESC)};
    srdTutorialElement other = Step(1, T::CHECK_TUTORIAL);
    other.ExecuteValue = "Check:MenuShop";
    srdTutorialElement lobby = Step(2, T::CHECK_TUTORIAL);
    // The class name is the part between the first and the second colon; the text after it does
    // not stop the match.
    lobby.ExecuteValue = "Check:MenuLobbyWorld:Later";
    Steps({other, lobby});
    // The step for MenuShop is consumed and answered OPENED although nothing happens, which lets
    // the next check reach the step for the lobby world.
    EXPECT_EQ(menu->CheckTutorial(C::NONE, 3, -1, Check::NONE), R::OPENED);
    EXPECT_TRUE(shown.empty()) << "another class: nothing";
    EXPECT_EQ(menu->CheckTutorial(C::NONE, 3, -1, Check::NONE), R::OPENED);
    // The overlay is hidden before the lobby world's own list is checked, and the step is opened
    // by that menu, not by the one that was asked.
    EXPECT_EQ(shown, (std::vector<std::string>{"hide", "9@MenuLobbyWorld"}));
}

TEST_F(MenuTutorialTriggersTest, InTheRoomAStepWaitsForTheBoardAndTellsItOnceReady) {
    EnterRoom();
    GameBoard& board = seat->GetBoard();
    // Set to something other than -1, so that the forgetting below can be seen.
    menu->LastCheckCondition.StageIndex = 3;
    Steps({Step(1, T::DESC)});
    EXPECT_EQ(menu->CheckTutorial(C::NONE, 3, -1, Check::NONE), R::NONE);
    EXPECT_EQ(menu->LastCheckCondition.StageIndex, -1) << "a board not ready forgets the last check";
    EXPECT_FALSE(board.IsSetFlag(endBoardFlag::SHOWED_TUTORIAL));
    MakeBoardReady(board);
    EXPECT_EQ(menu->CheckTutorial(C::NONE, 3, -1, Check::NONE), R::OPENED);
    EXPECT_TRUE(board.IsSetFlag(endBoardFlag::SHOWED_TUTORIAL));

    // A board that has moved since the remembered check is checked again.
    const std::uint32_t repeat = Check::SKIP_IF_SAME_CONDITION | Check::UPDATE_LAST_CHECKED_CONDITION;
    Steps({Step(2, T::DESC, C::MAKE_UNIT)});
    // Remembers stage 3 and turn 1 together with the board's present MoveProcIndex.
    EXPECT_EQ(menu->CheckTutorial(C::NONE, 3, 1, repeat), R::NONE);
    EXPECT_EQ(menu->CheckTutorial(C::MAKE_UNIT, 3, 1, Check::SKIP_IF_SAME_CONDITION), R::CHECKED);
    // One move is enough to make the remembered check stale, even though stage and turn are the
    // same.
    board.ProcessInformation.MoveProcIndex = board.ProcessInformation.MoveProcIndex + 1;
    EXPECT_EQ(menu->CheckTutorial(C::MAKE_UNIT, 3, 1, Check::SKIP_IF_SAME_CONDITION), R::OPENED);
}

TEST_F(MenuTutorialTriggersTest, InTheRoomTheStageStartPopupsStepsNeverRunAndAClearWaitsForTheMonster) {
    EnterRoom();
    MakeBoardReady(seat->GetBoard());
    TestMenu* ready = MakeMenu("MenuGameReady");
    ready->ListTutorialElement = std::vector<srdTutorialElement>{Step(1, T::DESC)};
    // Step 1 matches the condition, stage and turn, and the board is ready. In the room this class
    // is still answered with CHECKED, and its steps are not run.
    EXPECT_EQ(ready->CheckTutorial(C::NONE, 3, -1, Check::NONE), R::CHECKED);

    // A monster with a main goal not yet complete: the stage is not cleared.
    monster.TotalHurdleCount = 1;
    monster.MainHurdleCount = 1;
    monster.Hurdle[0].Priority = endRoomStageHurdlePriority::ROOM_STAGE_HURDLE_PRIORITY_MAIN;
    monster.Hurdle[0].Type = endRoomStageHurdle::ROOM_STAGE_HURDLE_MAKE_UNIT_UPPER;
    Steps({Step(2, T::DESC, C::CLEAR)});
    EXPECT_EQ(menu->CheckTutorial(C::CLEAR, 3, -1, Check::NONE), R::NONE);
    // A clear that comes too early leaves the step in the list, so the check after completion
    // finds it without a refill.
    EXPECT_EQ(Left(), std::vector<int>{2});
    monster.Hurdle[0].Complete = true;
    EXPECT_EQ(menu->CheckTutorial(C::CLEAR, 3, -1, Check::NONE), R::OPENED);
}

}  // namespace
}  // namespace game::menu_tests
