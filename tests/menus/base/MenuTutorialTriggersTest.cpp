// The tutorial triggers every menu has: which step a check matches, steps that run once, the
// checks the tutorial overlay holds back or lets through, repeated checks, and the step kinds
// that count as handled without showing anything.

#include <gtest/gtest.h>

#include "data/mine/Mine.h"
#include "data/tutorial/Tutorial.h"
#include "engine/prefs/PreferenceStore.h"
#include "menus/helpers/MenuHooks.h"
#include "tests/menus/MenuTestSupport.h"

namespace game::menu_tests {
namespace {

using Condition = endTutorialConditionType;
using Flag = Menu::endTutorialCheckFlag;
using Result = Menu::endTutorialReturnFlag;

srdTutorialElement Step(int index, Condition condition, int stage, int turn = -1,
                        endTutorialType type = endTutorialType::DESC) {
    srdTutorialElement step;
    step.Index = index;
    step.TypeCondition = condition;
    step.Stage = stage;
    step.Turn = turn;
    step.TypeTutorial = type;
    return step;
}

class MenuTutorialTriggersTest : public MenuTest {
  protected:
    void SetUp() override {
        MenuTest::SetUp();
        Mine::ResetForTests();
        Tutorial::ResetForTests();
        MenuHooks::Reset();
        MenuHooks::Main().ShowTutorial = [this](srdTutorialElement& step, Menu*) -> Menu* {
            shown.push_back(step.Index);
            return nullptr;
        };
        menu = MakeMenu("MenuLobbyWorld");
        menu->SetActive(true, true);
    }
    void TearDown() override {
        MenuHooks::Reset();
        Tutorial::ResetForTests();
        Mine::ResetForTests();
        MenuTest::TearDown();
    }
    void Give(std::vector<srdTutorialElement> steps) { menu->ListTutorialElement = std::move(steps); }
    [[nodiscard]] std::vector<int> Left() const {
        std::vector<int> indices;
        for (const auto& step : *menu->ListTutorialElement) indices.push_back(step.Index);
        return indices;
    }

    TestMenu* menu = nullptr;
    std::vector<int> shown;
};

TEST_F(MenuTutorialTriggersTest, ACheckRunsTheFirstStepOfItsConditionStagePhaseAndTurn) {
    struct Case {
        const char* name;
        Condition condition;
        int stage;
        int turn;
        Result result;
        std::vector<int> shown;
    } cases[] = {
        {"wrong condition", Condition::CLEAR, 3, -1, Result::NONE, {}},
        {"wrong stage", Condition::NONE, 4, -1, Result::NONE, {}},
        {"any turn", Condition::NONE, 3, 7, Result::OPENED, {1}},
        {"its own turn", Condition::MAKE_UNIT, 3, 2, Result::OPENED, {3}},
        {"another turn", Condition::MAKE_UNIT, 3, 5, Result::NONE, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Give({Step(1, Condition::NONE, 3), Step(2, Condition::NONE, 3), Step(3, Condition::MAKE_UNIT, 3, 2)});
        shown.clear();
        EXPECT_EQ(menu->CheckTutorial(c.condition, c.stage, c.turn, Flag::NONE), c.result);
        EXPECT_EQ(shown, c.shown);
    }
    // A handled step is gone; the next check takes the one after it.
    Give({Step(1, Condition::NONE, 3), Step(2, Condition::NONE, 3)});
    shown.clear();
    menu->CheckTutorial(Condition::NONE, 3, -1, Flag::NONE);
    menu->CheckTutorial(Condition::NONE, 3, -1, Flag::NONE);
    EXPECT_EQ(shown, (std::vector<int>{1, 2}));
    EXPECT_TRUE(Left().empty());
    // A step of another phase waits for it.
    Tutorial::SetPhaseIndex(1);
    srdTutorialElement later = Step(4, Condition::NONE, 3);
    later.PhaseIndex = 1;
    Give({Step(5, Condition::NONE, 3), later});
    EXPECT_EQ(menu->CheckTutorial(Condition::NONE, 3, -1, Flag::NONE), Result::OPENED);
    EXPECT_EQ(shown.back(), 4);
}

TEST_F(MenuTutorialTriggersTest, AStepThatRunsOnceIsSkippedOnceItsKeyIsStoredEvenWhenItFailed) {
    auto& prefs = engine::PreferenceStore::Main();
    srdTutorialElement done = Step(1, Condition::NONE, 2);
    done.IsOnceRun = true;
    done.OnceRunKey = "Tutorial_001";
    prefs.SetString("Tutorial_001", "Tutorial_001");
    srdTutorialElement broken = Step(2, Condition::NONE, 2, -1, static_cast<endTutorialType>(42));
    broken.IsOnceRun = true;
    broken.OnceRunKey = "Tutorial_002";
    srdTutorialElement next = Step(3, Condition::NONE, 2);
    Give({done, broken, next});
    EXPECT_EQ(menu->CheckTutorial(Condition::NONE, 2, -1, Flag::NONE), Result::OPENED);
    EXPECT_EQ(shown, (std::vector<int>{3})) << "the stored step is dropped and the next one runs";
    EXPECT_EQ(prefs.GetString("Tutorial_002"), "Tutorial_002") << "stored before it was handled";
    EXPECT_EQ(Left(), (std::vector<int>{2})) << "a step of no known kind stays";

    Give({broken});
    EXPECT_EQ(menu->CheckTutorial(Condition::NONE, 2, -1, Flag::NONE), Result::NONE);
    EXPECT_TRUE(Left().empty());

    srdTutorialElement unnamed = Step(4, Condition::NONE, 2);
    unnamed.IsOnceRun = true;
    Give({unnamed});
    EXPECT_EQ(menu->CheckTutorial(Condition::NONE, 2, -1, Flag::NONE), Result::NONE) << "an empty key reads as run";
}

TEST_F(MenuTutorialTriggersTest, WhileTheOverlayIsUpOnlyItsOwnChecksOpenSteps) {
    TestMenu* overlay = MakeMenu("MenuTutorial");
    overlay->SetActive(true, true);
    Give({Step(1, Condition::NONE, 2)});
    EXPECT_EQ(menu->CheckTutorial(Condition::NONE, 2, -1, Flag::NONE), Result::NONE);
    EXPECT_EQ(menu->CheckTutorial(Condition::NONE, 2, -1, Flag::LEAF), Result::OPENED);
}

TEST_F(MenuTutorialTriggersTest, ARepeatedCheckIsSkippedUntilItsStageOrTurnChanges) {
    Give({Step(1, Condition::NONE, 2, 4), Step(2, Condition::NONE, 2, 5)});
    const Flag remember = Flag::SKIP_IF_SAME_CONDITION | Flag::UPDATE_LAST_CHECKED_CONDITION;
    EXPECT_EQ(menu->CheckTutorial(Condition::NONE, 2, 3, remember), Result::NONE);
    EXPECT_EQ(menu->CheckTutorial(Condition::NONE, 2, 3, remember), Result::CHECKED);
    EXPECT_EQ(menu->CheckTutorial(Condition::NONE, 2, 4, remember), Result::OPENED);
    menu->ResetLastCheckTutorialCondition();
    EXPECT_EQ(menu->CheckTutorial(Condition::NONE, 2, 4, Flag::SKIP_IF_SAME_CONDITION), Result::NONE);
}

TEST_F(MenuTutorialTriggersTest, AMenuWithoutStepsAndStepsOfKindsWithoutAHandler) {
    menu->ListTutorialElement.reset();
    EXPECT_EQ(menu->CheckTutorial(Condition::NONE, 2, -1, Flag::NONE), Result::CHECKED);

    for (endTutorialType type : {endTutorialType::DRAG, endTutorialType::STAGE, endTutorialType::NONE,
                                 endTutorialType::NEXT_TURN}) {
        SCOPED_TRACE(static_cast<int>(type));
        Give({Step(7, Condition::NONE, 2, -1, type)});
        EXPECT_EQ(menu->CheckTutorial(Condition::NONE, 2, -1, Flag::NONE), Result::OPENED);
        EXPECT_TRUE(Left().empty());
    }
    EXPECT_TRUE(shown.empty());
    menu->ClearTutorialList();
    EXPECT_TRUE(menu->ListTutorialElement->empty());
}

TEST_F(MenuTutorialTriggersTest, ARedStarBonusStepRunsInAnyStageOnceThePlayerHasFiveRedStars) {
    Mine* mine = Mine::Instance();
    mine->Property.RedStar = 4;
    srdTutorialElement bonus = Step(1, Condition::RED_STAR_BONUS, 9, 3);
    bonus.PhaseIndex = 2;
    Give({bonus});
    EXPECT_EQ(menu->CheckTutorial(Condition::RED_STAR_BONUS, -1, -1, Flag::NONE), Result::NONE);
    mine->Property.RedStar = 5;
    EXPECT_EQ(menu->CheckTutorial(Condition::RED_STAR_BONUS, -1, -1, Flag::NONE), Result::OPENED);
}

TEST_F(MenuTutorialTriggersTest, APhaseChangeMovesThePhaseAndAsksTheHighestMenuAgain) {
    bool reset = false;
    int moved = 0;
    MenuHooks::Main().ResetTutorialShownStep = [&] { reset = true; };
    MenuHooks::Main().NextTutorial = [&](bool) {
        ++moved;
        return true;
    };
    Mine::Instance()->Information.Stage = 2;
    srdTutorialElement change = Step(1, Condition::NONE, 2, -1, endTutorialType::CHANGE_PHASE);
    change.ChangePhaseIndex = 1;
    srdTutorialElement second = Step(2, Condition::NONE, 2);
    second.PhaseIndex = 1;
    Give({change, second});
    EXPECT_EQ(menu->CheckTutorial(Condition::NONE, 2, -1, Flag::NONE), Result::OPENED);
    EXPECT_EQ(Tutorial::PhaseIndex(), 1);
    EXPECT_TRUE(reset);
    EXPECT_EQ(moved, 1);
    EXPECT_EQ(shown, (std::vector<int>{2})) << "the highest menu took the next phase's step";
}

}  // namespace
}  // namespace game::menu_tests
