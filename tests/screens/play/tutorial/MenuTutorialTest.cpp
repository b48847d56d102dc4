// The tutorial overlay over the real room's display: when a step offers its skip button and what
// a skip removes, how a tap on a redirected button is forwarded to its screen (an item-list
// button only once), and what the back key does by the kind of step shown.

#include <algorithm>
#include <string>

#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/UIButtonMessage.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITouchArea.h"
#include "tests/screens/play/room/RoomDisplayTest.h"

namespace game::play_tests {
namespace {

using K = endTutorialType;
using Skip = endTutorialSkipType;

class MenuTutorialTest : public RoomDisplayTest {
  protected:
    MenuRoomPrivate* Play() { return screen = PlayStageWithoutSteps(); }
    static srdTutorialElement Step(K kind, int index = 900, int stage = kStageWithoutSteps) {
        srdTutorialElement step = DisplayStep(kind, stage);
        step.Index = index;
        return step;
    }
    // Shows the step over the display and waits out its fade-in and input delay.
    MenuTutorial* ShowAndSettle(srdTutorialElement step) {
        MenuTutorial* overlay = MenuTutorial::Show(step, screen);
        Advance(1.0);
        EXPECT_TRUE(MenuTutorial::IsPossibleProcessInputStatic());
        return overlay;
    }
    static bool OverlayShown() {
        const MenuTutorial* overlay = MenuTutorial::ExistingInstance();
        return overlay && overlay->GetActive();
    }

    MenuRoomPrivate* screen = nullptr;
};

// ---- the skip button ----

struct SkipCase {
    const char* name;
    int index;
    const char* key;  // the preference that marks the step as seen
    int stage;
    Skip flags;
    bool onceRun;
    bool offeredFirst;
    bool offeredAgain;
};

class SkipRule : public MenuTutorialTest, public ::testing::WithParamInterface<SkipCase> {};

TEST_P(SkipRule, TheSkipButtonIsOfferedBySeenBeforeStageAndFlags) {
    const SkipCase& c = GetParam();
    ASSERT_NE(Play(), nullptr);
    const std::string key = c.key;
    engine::PreferenceStore::Main().DeleteKey(key);
    srdTutorialElement step = Step(K::NONE, c.index, c.stage);
    step.TypeSkipFlag = c.flags;
    step.IsOnceRun = c.onceRun;

    MenuTutorial* overlay = MenuTutorial::Show(step, screen);
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->IsSkipShown(), c.offeredFirst) << "first showing";
    EXPECT_EQ(engine::PreferenceStore::Main().GetString(key), key) << "the step is marked as seen";
    MenuTutorial::Hide();
    RunFrames(1);
    overlay = MenuTutorial::Show(step, screen);
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->IsSkipShown(), c.offeredAgain) << "second showing";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SkipRule,
    ::testing::Values(
        SkipCase{"SeenBefore", 7, "Tutorial_007", 0, Skip::NONE, false, false, true},
        SkipCase{"AtOnce", 8, "Tutorial_008", 0, Skip::SKIP_FIRST_SCREEN, false, true, true},
        SkipCase{"LongIndex", 1234, "Tutorial_1234", 0, Skip::NONE, false, false, true},
        SkipCase{"KeptStepsStillSkip", 9, "Tutorial_009", 0, Skip::SKIP_AFTER_NOT_DELETE, false, false, true},
        SkipCase{"NeverSkip", 10, "Tutorial_010", 0, Skip::SKIP_FIRST_SCREEN | Skip::NOT_USED_SKIP, false,
                 false, false},
        SkipCase{"OnceOnly", 11, "Tutorial_011", 0, Skip::SKIP_FIRST_SCREEN, true, false, false},
        SkipCase{"OtherStage", 12, "Tutorial_012", 1, Skip::SKIP_FIRST_SCREEN, false, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MenuTutorialTest, ASkipRemovesTheStepsOfItsScreenAndStageUnlessTheyAreKept) {
    ASSERT_NE(Play(), nullptr);
    const auto stepsOfStageOne = [] {
        return Tutorial::Instance()
            ->GetTutorialElementList(MenuRoomPrivate::kClassName, 1)
            .value_or(std::vector<srdTutorialElement>{});
    };
    ASSERT_FALSE(stepsOfStageOne().empty());
    for (bool kept : {true, false}) {
        SCOPED_TRACE(kept ? "kept" : "removed");
        srdTutorialElement step = Step(K::DESC, 901, 1);
        step.TypeSkipFlag = kept ? Skip::SKIP_AFTER_NOT_DELETE : Skip::NONE;
        MenuTutorial* overlay = ShowAndSettle(step);
        ASSERT_NE(overlay, nullptr);
        engine::GameObject* skip = overlay->GetComponents().OB_Skip.Get();
        ASSERT_NE(skip, nullptr);
        skip->SetActive(true);  // as on a stage whose steps may be skipped
        ASSERT_TRUE(Click(skip));
        RunFrames(1);
        EXPECT_FALSE(OverlayShown());
        EXPECT_EQ(stepsOfStageOne().empty(), !kept);
    }
}

// ---- taps forwarded through the overlay ----

TEST_F(MenuTutorialTest, AnItemListButtonReachesItsScreenOnceWhileOtherButtonsReachItEachTime) {
    ASSERT_NE(Play(), nullptr);
    struct {
        const char* tag;
        int reached;  // after two steps on the button, one tap each
    } cases[] = {{"ITEM_LIST", 1}, {"USE", 2}, {"DontCallFunc", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tag);
        // A screen of its own with one button, as a list screen the step points at.
        menu_tests::TestMenu* list = MakeMenu(std::string("MenuListFor") + c.tag, roomCamera);
        list->Owner()->SetActive(true);
        engine::GameObject* button = engine::GameObject::Create("_btItem", list->Owner());
        button->AddComponent<engine::UISprite>();
        auto* message = button->AddComponent<engine::UIButtonMessage>();
        message->target = engine::Handle<engine::GameObject>(list->Owner());
        message->functionName = "OnClickFunc";
        message->tag = c.tag;
        const std::string reached = std::string(list->ClassName()) + ".OnClickFunc(_btItem)";
        menu_tests::Journal().clear();

        srdTutorialElement step = Step(K::CLICK);
        srdTutorialHeighlight light;
        light.TypeHighlight = endTutorialHighlightType::CONFIRM;
        light.IsActiveEventWidget = false;
        light.Object_Highlight_Target = engine::Handle<engine::GameObject>(button);
        light.Object_Event = engine::Handle<engine::GameObject>(button);
        step.ArrayHighlightElement = {light};
        step.HighlightCount = 1;
        for (int showing = 0; showing < 2; ++showing) {
            ASSERT_NE(ShowAndSettle(step), nullptr);
            EXPECT_EQ(message->target.Get(), MenuTutorial::ExistingInstance()->Owner()) << "redirected";
            ASSERT_TRUE(Click(button));
            RunFrames(2);
            // The click step moves on; no step follows here, so the overlay goes.
            EXPECT_FALSE(OverlayShown()) << "showing " << showing;
            EXPECT_EQ(message->target.Get(), list->Owner()) << "given back";
        }
        const auto& journal = menu_tests::Journal();
        EXPECT_EQ(std::count(journal.begin(), journal.end(), reached), c.reached);
        list->Owner()->SetActive(false);
    }
}

// A step that points at a button over its event area (a booster of the start popup under the
// booster step): a tap where the button is drawn reaches the button's screen as a tap on it.
TEST_F(MenuTutorialTest, ATapOnAHighlightedButtonUnderADescriptionStepReachesItsScreen) {
    ASSERT_NE(Play(), nullptr);
    menu_tests::TestMenu* popup = MakeMenu("MenuPopupWithBooster", roomCamera);
    popup->Owner()->SetActive(true);
    engine::GameObject* button = engine::GameObject::Create("MenuItem_Item_Slot_2", popup->Owner());
    button->SetLocalPosition({-80, -200, 0});
    auto* sprite = button->AddComponent<engine::UISprite>();
    sprite->SetDimensions(124, 124);
    button->AddComponent<engine::UITouchArea>();
    auto* message = button->AddComponent<engine::UIButtonMessage>();
    message->target = engine::Handle<engine::GameObject>(popup->Owner());
    message->functionName = "OnClickFunc";
    message->tag = "SELECT_ITEM";
    const std::string reached = std::string(popup->ClassName()) + ".OnClickFunc(MenuItem_Item_Slot_2)";
    menu_tests::Journal().clear();

    srdTutorialElement step = Step(K::DESC);
    srdTutorialHeighlight light;
    light.TypeHighlight = endTutorialHighlightType::ITEM;
    light.IsActiveEventWidget = true;
    light.Object_Highlight_Target = engine::Handle<engine::GameObject>(button);
    light.Object_Event = engine::Handle<engine::GameObject>(button);
    step.ArrayHighlightElement = {light};
    step.HighlightCount = 1;
    ASSERT_NE(ShowAndSettle(step), nullptr);
    TapOn(*button);
    RunFrames(2);
    const auto& journal = menu_tests::Journal();
    EXPECT_EQ(std::count(journal.begin(), journal.end(), reached), 1) << "the tap was swallowed";
    popup->Owner()->SetActive(false);
}

// Screens whose own clicks the overlay does not route (the ball slot) ask whether the shown step
// takes a click on an object: only its highlighted target while the overlay shows, any otherwise.
TEST_F(MenuTutorialTest, WhileAStepShowsOnlyItsTargetIsClickable) {
    ASSERT_NE(Play(), nullptr);
    menu_tests::TestMenu* screen = MakeMenu("MenuWithTwoButtons", roomCamera);
    screen->Owner()->SetActive(true);
    engine::GameObject* pointed = engine::GameObject::Create("_btPointed", screen->Owner());
    engine::GameObject* other = engine::GameObject::Create("_btOther", screen->Owner());
    EXPECT_TRUE(MenuTutorial::IsClickAllowedStatic(other)) << "no overlay";

    srdTutorialElement step = Step(K::CLICK);
    srdTutorialHeighlight light;
    light.TypeHighlight = endTutorialHighlightType::CONFIRM;
    light.Object_Highlight_Target = engine::Handle<engine::GameObject>(pointed);
    step.ArrayHighlightElement = {light};
    step.HighlightCount = 1;
    ASSERT_NE(ShowAndSettle(step), nullptr);
    EXPECT_TRUE(MenuTutorial::IsClickAllowedStatic(pointed));
    EXPECT_FALSE(MenuTutorial::IsClickAllowedStatic(other));
    EXPECT_FALSE(MenuServices::Main().IsTutorialClickAllowed(other)) << "the menus' service asks the overlay";
    MenuTutorial::Hide();
    RunFrames(1);
    EXPECT_TRUE(MenuTutorial::IsClickAllowedStatic(other));
    screen->Owner()->SetActive(false);
}

// ---- the back key ----

struct BackCase {
    K kind;
    bool closes;
};

class BackKey : public MenuTutorialTest, public ::testing::WithParamInterface<BackCase> {};

TEST_P(BackKey, ClosesTheOverlayOnlyForStepsThatAllowItAndNeverDuringTheInputDelay) {
    const BackCase& c = GetParam();
    ASSERT_NE(Play(), nullptr);
    srdTutorialElement step = Step(c.kind);
    ASSERT_NE(MenuTutorial::Show(step, screen), nullptr);
    RunFrames(1);
    PressBack();
    EXPECT_TRUE(OverlayShown()) << "closed while input was held";
    Advance(1.0);
    PressBack();
    RunFrames(1);
    EXPECT_EQ(OverlayShown(), !c.closes);
    EXPECT_FALSE(Menu::IsActive(Menu::TypeMenuPause)) << "the key went past the overlay";
}

INSTANTIATE_TEST_SUITE_P(Kinds, BackKey,
                         ::testing::Values(BackCase{K::NONE, true}, BackCase{K::CHANGE_PHASE, true},
                                           BackCase{K::CHANGE_TURN, true}, BackCase{K::NEXT_TURN, true},
                                           BackCase{K::CHECK_TUTORIAL, true}, BackCase{K::DRAG, false},
                                           BackCase{K::STAGE, false}, BackCase{K::CHANGE_BOARD, false},
                                           BackCase{K::CLICK, false}),
                         [](const auto& info) { return std::string(MemberName(info.param.kind)); });

}  // namespace
}  // namespace game::play_tests
