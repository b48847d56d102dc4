// The first stage's tutorial walked in the real room on the engine clock, step by step as the
// packaged table lists them: which step shows, when a swipe on the board and taps on the other
// buttons get through, that a step arriving inside the last one's input delay holds input for
// its own full delay, and that the board plays freely once the steps are over.

#include <functional>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/app/InputEvent.h"
#include "engine/ui/UILabel.h"
#include "tests/screens/play/room/RoomDisplayTest.h"
#include "tests/support/FramesUntil.h"

namespace game::play_tests {
namespace {

using D = endDirectionType;

class FirstStageTutorialTest : public RoomDisplayTest {
  protected:
    // The first stage on the room fixture's board. Its goal asks for more 8s than the walk
    // makes, so the game still runs after the last step.
    MenuRoomPrivate* Play() {
        Mine* mine = Mine::Instance();
        mine->SceneInformation.StageIndex = 1;
        mine->Information.Stage = 30;  // every item slot usable
        mine->SetItemCount(endItemIndex::ITEM_INDEX_BOMB, 0, 0, 0, 0);
        engine::OrderedJson data = Stage();
        data["Hurdle_0"]["Count"] = 3;
        data["Hurdle_0"]["RawData"] = "111 104 0 3";
        room = EnterRoom(false);
        if (!room) return nullptr;
        StartStage(*room, data);
        Advance(0.5);
        CloseGoalPopup();
        screen = MenuRoomPrivate::DataInstance_RoomPrivate();
        return screen;
    }

    static std::vector<srdTutorialElement> FirstStageSteps() {
        return Tutorial::Instance()
            ->GetTutorialElementList(MenuRoomPrivate::kClassName, 1)
            .value_or(std::vector<srdTutorialElement>{});
    }
    // The index of the step the overlay shows; -1 while it is hidden.
    static int ShownStep() {
        const MenuTutorial* overlay = MenuTutorial::ExistingInstance();
        return overlay && overlay->GetActive() ? overlay->Element().Index : -1;
    }
    static bool InputOpen() { return MenuTutorial::IsPossibleProcessInputStatic(); }
    static bool Until(const std::function<bool()>& done, double limit = 3.0) {
        return FramesUntil(done, {.frame = 1.0 / 60, .gameSeconds = limit, .pause = [] { return false; }});
    }
    static int Turn() { return static_cast<int>(Board().Turn); }

    // A finger drawn a board's width from the board's middle, then one frame.
    void Swipe(D direction) {
        const engine::Vec3 p = At(*screen, "01. Board/_spBoard")->Position();
        const engine::Vec2 start{384 + p.x, 683 - p.y};
        const engine::Vec2 step = direction == D::LEFT    ? engine::Vec2{-40, 0}
                                  : direction == D::RIGHT ? engine::Vec2{40, 0}
                                  : direction == D::UP    ? engine::Vec2{0, -40}
                                                          : engine::Vec2{0, 40};
        engine::Application& app = engine::Application::Main();
        app.PushEvent(engine::TouchBegan{0, start});
        for (int i = 1; i <= 5; ++i)
            app.PushEvent(engine::TouchMoved{0, start + step * static_cast<float>(i)});
        app.PushEvent(engine::TouchEnded{0, start + step * 5.0f});
        RunFrames(1);
    }
    // Whether a swipe made a move: the board played a turn and came to rest.
    bool SwipeMoves(D direction) {
        const int before = Turn();
        Swipe(direction);
        Advance(0.5);
        const bool moved = Turn() == before + 1;
        EXPECT_TRUE(UntilIdle());
        return moved;
    }
    void TapPause() { TapOn(*At(*screen, "03. BottomPanel/_btPause")); }
    void TapBombSlot() { TapOn(*At(*screen, "03. BottomPanel/_obItem/MenuItem_Item_Slot_6")); }

    MenuRoomPrivate* screen = nullptr;
};

TEST_F(FirstStageTutorialTest, EachStepShowsInTableOrderAndHoldsTheBoardAndButtonsUntilItEnds) {
    const std::vector<srdTutorialElement> steps = FirstStageSteps();
    ASSERT_GE(steps.size(), 2u);
    ASSERT_NE(Play(), nullptr);

    for (const srdTutorialElement& step : steps) {
        SCOPED_TRACE("step " + std::to_string(step.Index));
        if (step.TypeCondition == endTutorialConditionType::MAKE_UNIT) {
            // It waits for its unit: the steps before it are over and the board is free.
            ASSERT_EQ(ShownStep(), -1);
            ASSERT_EQ(step.TypeConditionParam, 104) << "the fixture's board makes an 8, no other unit";
            // The LEFT swipe of the drag step left two 4s one above the other at the top
            // edge; the lower one moves up into the other.
            ASSERT_TRUE(SwipeMoves(D::UP));
        }
        ASSERT_TRUE(Until([&] { return ShownStep() == step.Index; })) << "shown: " << ShownStep();
        const MenuTutorial& overlay = *MenuTutorial::ExistingInstance();
        EXPECT_EQ(overlay.GetComponents().LabelMessage->Text(), step.Message);
        if (step.Turn >= 0) {
            EXPECT_EQ(Turn(), step.Turn);
        }
        if (step.IsOnceRun) {
            EXPECT_FALSE(overlay.IsSkipShown());
        }

        // Right after it shows, nothing gets through: not a swipe, not a tap. DOWN moves
        // something on the fixture's board at every turn of the walk.
        const D held = step.TypeDirection == D::NONE ? D::DOWN : step.TypeDirection;
        EXPECT_FALSE(InputOpen());
        const int turn = Turn();
        Swipe(held);
        TapBombSlot();
        RunFrames(1);
        EXPECT_EQ(ShownStep(), step.Index);
        EXPECT_TRUE(shopItems.empty());
        ASSERT_TRUE(Until(InputOpen, 2.0));
        EXPECT_EQ(Turn(), turn) << "a swipe went through during the step's delay";

        if (step.TypeTutorial == endTutorialType::DESC) {
            // The board stays held; a tap anywhere lands on the dim background and moves on,
            // reaching none of the buttons under it.
            EXPECT_FALSE(SwipeMoves(D::DOWN));
            EXPECT_EQ(ShownStep(), step.Index);
            TapPause();
            EXPECT_FALSE(Menu::IsActive(Menu::TypeMenuPause));
            EXPECT_NE(ShownStep(), step.Index);
        } else {
            ASSERT_EQ(step.TypeTutorial, endTutorialType::DRAG);
            // Only the swipe it asks for moves on: the item slots under the drag blind and
            // the back key do nothing.
            TapBombSlot();
            PressBack();
            RunFrames(1);
            EXPECT_TRUE(shopItems.empty());
            EXPECT_FALSE(Menu::IsActive(Menu::TypeMenuPause));
            EXPECT_EQ(ShownStep(), step.Index);
            if (step.TypeDirection != D::NONE) {
                const D other = step.TypeDirection == D::LEFT ? D::RIGHT : D::LEFT;
                EXPECT_FALSE(SwipeMoves(other));
            }
            ASSERT_TRUE(SwipeMoves(step.TypeDirection == D::NONE ? D::LEFT : step.TypeDirection));
            EXPECT_NE(ShownStep(), step.Index);
        }
    }

    // After the last step the board and the buttons are the player's again.
    ASSERT_TRUE(Until([] { return ShownStep() == -1; }));
    EXPECT_TRUE(InputOpen());
    bool moved = false;
    for (D direction : {D::LEFT, D::RIGHT, D::UP, D::DOWN})
        if (!moved) moved = SwipeMoves(direction);
    EXPECT_TRUE(moved) << "no swipe moved the free board";
    EXPECT_EQ(ShownStep(), -1);
    TapBombSlot();
    EXPECT_EQ(shopItems, std::vector<endItemIndex>{endItemIndex::ITEM_INDEX_BOMB});
    TapPause();
    RunFrames(1);
    EXPECT_TRUE(Menu::IsActive(Menu::TypeMenuPause));
}

TEST_F(FirstStageTutorialTest, AStepShownInsideTheLastOnesDelayHoldsInputForItsOwnFullDelay) {
    const std::vector<srdTutorialElement> steps = FirstStageSteps();
    ASSERT_GE(steps.size(), 4u);
    for (int i = 0; i < 3; ++i)
        ASSERT_EQ(steps[static_cast<std::size_t>(i)].TypeTutorial, endTutorialType::DESC);
    ASSERT_NE(Play(), nullptr);
    ASSERT_TRUE(Until([&] { return ShownStep() == steps[0].Index; }));
    ASSERT_TRUE(Until(InputOpen, 2.0));

    TapPause();  // the dim background moves on
    ASSERT_EQ(ShownStep(), steps[1].Index);
    const double first = Now();
    Advance(0.2);
    EXPECT_FALSE(InputOpen());
    ASSERT_TRUE(MenuTutorial::Next(true));  // the following step, forced in while input is held
    ASSERT_EQ(ShownStep(), steps[2].Index);

    // The first step's delay has run out; the second one's has not.
    Advance(first + MenuTutorial::DELAY_TIME + 0.05 - Now());
    EXPECT_FALSE(InputOpen());
    TapPause();
    EXPECT_EQ(ShownStep(), steps[2].Index) << "a tap got through on the older delay's end";
    const int turn = Turn();
    Swipe(D::LEFT);

    Advance(first + 0.2 + MenuTutorial::DELAY_TIME + 0.05 - Now());
    EXPECT_TRUE(InputOpen());
    EXPECT_EQ(Turn(), turn);
    TapPause();
    EXPECT_EQ(ShownStep(), steps[3].Index);
}

TEST_F(FirstStageTutorialTest, TheBackKeyOnADescStepShowsTheFollowingStepInsteadOfClosing) {
    const std::vector<srdTutorialElement> steps = FirstStageSteps();
    ASSERT_GE(steps.size(), 2u);
    ASSERT_EQ(steps[0].TypeTutorial, endTutorialType::DESC);
    ASSERT_NE(Play(), nullptr);
    ASSERT_TRUE(Until([&] { return ShownStep() == steps[0].Index; }));
    PressBack();
    EXPECT_EQ(ShownStep(), steps[0].Index) << "moved on during the input delay";
    ASSERT_TRUE(Until(InputOpen, 2.0));
    PressBack();
    EXPECT_EQ(ShownStep(), steps[1].Index);
    EXPECT_FALSE(Menu::IsActive(Menu::TypeMenuPause));
}

}  // namespace
}  // namespace game::play_tests
