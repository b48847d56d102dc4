// The goal popup of the game room: the room monster's main goals laid out by their count for one
// to four goals (hidden first, the table never read past its rows, a goal without a kind passed
// over, a goal without a look shown as an empty slot), the turn
// or time limit, the sounds, the closing by a tap or the back key, and the turns released only
// once it has hidden itself; the Ready-Go banner that nothing opens but stays usable.

#include <gtest/gtest.h>

#include "core/media/Sound.h"
#include "engine/anim/Animator.h"
#include "engine/ui/UIAnchor.h"
#include "menus/base/PrefabClickPrevention.h"
#include "screens/play/quest/MenuQuest.h"
#include "screens/play/quest/MenuReadyGo.h"
#include "screens/play/widgets/PrefabSlotTarget.h"
#include "tests/screens/play/PlayScreenTest.h"

namespace game::play_tests {
namespace {

using H = endRoomStageHurdle;

class MenuQuestTest : public PlayScreenTest {
  protected:
    void SetUp() override {
        PlayScreenTest::SetUp();
        Main::Instance()->UseEffectSound(true);
        Debug::SetDevelopmentBuild(true);  // the app root takes the install's log setting
        monster.ClearType = endRoomStageClearType::ROOM_STAGE_CLEAR_TYPE_TURN;
        monster.Level.LimitTurn = 25;
        Scene::SetIsAbleProgressTurn(false);
    }
    MenuQuest* Open() {
        Sound::Instance()->ClearPlayHistory();
        MenuQuest* quest = MenuQuest::Show(nullptr);
        RunFrames(1);
        return quest;
    }
    static bool Played(std::string_view name) { return Sound::Instance()->IsMarkedPlayHistory(name); }
    static std::vector<float> GoalPlaces(MenuQuest* quest) {
        std::vector<float> places;
        for (const auto& place : quest->Components.TargetSlot)
            if (place->ActiveSelf())
                places.push_back(place->GetComponent<engine::UIAnchor>()->PixelOffset().x);
        return places;
    }
    static std::string Icon(MenuQuest* quest, int slot) {
        return quest->Components.TargetSlot[slot]
            ->GetComponentInChildren<PrefabSlotTarget>()
            ->IconSprite()
            ->SpriteName();
    }
    void ResetGoals() {
        monster.ResetStageRecords();
        monster.TotalHurdleCount = monster.MainHurdleCount = 0;
    }
    // Runs the fixed ticks until the popup has hidden itself (at most two seconds).
    void PlayOut(MenuQuest* quest) {
        for (int i = 0; i < 120 && quest->GetActive(); ++i) RunFrames(1);
    }
};

TEST_F(MenuQuestTest, GoalsSitByTheCountOfMainGoalsForOneToFour) {
    EnterRoom();
    SetMainGoal(0, H::ROOM_STAGE_HURDLE_MAKE_UNIT, 107, 3);
    MenuQuest* quest = Open();
    ASSERT_NE(quest, nullptr);
    EXPECT_EQ(GoalPlaces(quest), (std::vector<float>{135}));
    EXPECT_FLOAT_EQ(quest->Components.TargetSlot[0]->GetComponent<engine::UIAnchor>()->PixelOffset().y,
                    30.0f);
    EXPECT_EQ(Icon(quest, 0), "Unit_BOARD_UNIT_TYPE_64");

    quest->SetActive(false, true);
    SetMainGoal(1, H::ROOM_STAGE_HURDLE_COMBINE_UPPER, 0, 8);
    quest = Open();
    EXPECT_EQ(GoalPlaces(quest), (std::vector<float>{60, 230}));

    quest->SetActive(false, true);
    SetMainGoal(2, H::ROOM_STAGE_HURDLE_REMOVE_ALL_ICE, 0, 6);
    SetMainGoal(3, H::ROOM_STAGE_HURDLE_REMOVE_ALL_COOKIE, 0, 4);
    quest = Open();
    ASSERT_EQ(monster.MainHurdleCount, 4);
    EXPECT_EQ(GoalPlaces(quest), (std::vector<float>{0, 135, 270})) << "a fourth goal has no place";
    EXPECT_EQ(Icon(quest, 2), "Unit_BOARD_OBSTACLE_TYPE_ICE");
}

TEST_F(MenuQuestTest, OpenedByClassNameThePopupFillsAndPresentsItselfAsShowDoes) {
    // The room opens the popup by its class name when it is ready to play.
    EnterRoom();
    monster.ClearType = endRoomStageClearType::ROOM_STAGE_CLEAR_TYPE_TIME;
    SetMainGoal(0, H::ROOM_STAGE_HURDLE_MAKE_UNIT, 107, 3);
    Sound::Instance()->ClearPlayHistory();
    auto* quest = dynamic_cast<MenuQuest*>(Menu::OpenMenu(Menu::TypeMenuQuest, room, 15));
    ASSERT_NE(quest, nullptr);
    RunFrames(1);
    EXPECT_EQ(GoalPlaces(quest), (std::vector<float>{135}));
    EXPECT_EQ(Icon(quest, 0), "Unit_BOARD_UNIT_TYPE_64");
    EXPECT_TRUE(quest->ShowedAnimation);
    EXPECT_TRUE(Played("Effect/Quest_Popup_On"));
    EXPECT_TRUE(Played("Effect/TimeStage_Clock"));
    PlayOut(quest);
    Sound::Instance()->ClearPlayHistory();
    quest = Open();
    EXPECT_TRUE(Played("Effect/Quest_Popup_On")) << "Show presents it once more";
}

TEST_F(MenuQuestTest, AGoalWithoutAKindOrALookLeavesNoSlotOfAnEarlierGameShowing) {
    EnterRoom();
    for (H kind : {H::ROOM_STAGE_HURDLE_COMBINE_UPPER, H::ROOM_STAGE_HURDLE_MAKE_STAR,
                   H::ROOM_STAGE_HURDLE_REMOVE_ALL_FOG})
        SetMainGoal(monster.MainHurdleCount, kind, 203, 2);
    MenuQuest* quest = Open();
    EXPECT_EQ(GoalPlaces(quest).size(), 3u);
    quest->SetActive(false, true);

    // The next game: a goal without a kind between two goals takes no place; the two others keep
    // the places of three goals, and the third place, which no goal takes, is hidden.
    ResetGoals();
    SetMainGoal(0, H::ROOM_STAGE_HURDLE_MAKE_UNIT, 107, 3);
    SetMainGoal(1, H::ROOM_STAGE_HURDLE_NONE, 0, 0);
    SetMainGoal(2, H::ROOM_STAGE_HURDLE_KEEP_SUM_UNDER, 300, 1);
    quest = Open();
    EXPECT_EQ(GoalPlaces(quest), (std::vector<float>{0, 135}));
    EXPECT_EQ(Icon(quest, 1), "Unit_BOARD_TARGET_SUM_LOW");
    EXPECT_FALSE(quest->Components.TargetSlot[2]->ActiveSelf());
    quest->SetActive(false, true);

    // A goal the slot has no look for keeps its place, shown empty, and is logged.
    ResetGoals();
    SetMainGoal(0, H::ROOM_STAGE_HURDLE_COMBO_SIMULTANEITY, 6, 2);
    quest = Open();
    EXPECT_TRUE(log.Contains("[에러] 지원하지 않거나 문제가 있는 클리어 조건 : 211:6:0:2"));
    EXPECT_EQ(GoalPlaces(quest), (std::vector<float>{135}));
    EXPECT_FALSE(quest->Components.TargetSlot[0]
                     ->GetComponentInChildren<PrefabSlotTarget>()
                     ->IconSprite()
                     ->Owner()
                     ->ActiveSelf());
}

TEST_F(MenuQuestTest, ATimeStageShowsItsClockAndPlaysTheClockSoundAsItOpens) {
    EnterRoom();
    SetMainGoal(0, H::ROOM_STAGE_HURDLE_COMBINE_UPPER, 0, 8);
    MenuQuest* quest = Open();
    EXPECT_TRUE(Played("Effect/Quest_Popup_On"));
    EXPECT_FALSE(Played("Effect/TimeStage_Clock"));
    EXPECT_TRUE(quest->Components.TurnTypeIcon->Owner()->ActiveSelf());
    EXPECT_EQ(quest->Components.TurnLimit->Text(), "25");
    EXPECT_EQ(quest->Components.TurnDesc->Text(), Text("TEXT_GAME_READY_TARGET_DESC_TURN_RIGHT"));
    quest->SetActive(false, true);

    monster.ClearType = endRoomStageClearType::ROOM_STAGE_CLEAR_TYPE_TIME;
    monster.Level.LimitTurn = 90;
    quest = Open();
    EXPECT_TRUE(Played("Effect/TimeStage_Clock"));
    EXPECT_TRUE(quest->Components.TimeTypeIcon->Owner()->ActiveSelf());
    EXPECT_FALSE(quest->Components.TurnTypeIcon->Owner()->ActiveSelf());
    EXPECT_EQ(quest->Components.TurnLimit->Text(), "90");
    EXPECT_EQ(quest->Components.TurnDesc->Text(), Text("TEXT_GAME_READY_TARGET_DESC_TIME_RIGHT"));
    // The goal popup dims lightly, whatever its opener asks.
    EXPECT_FLOAT_EQ(Menu::ClickPrevention()->SpriteBG->Alpha(), 0.3f);
}

TEST_F(MenuQuestTest, ATapClosesThePopupAndTheTurnsBeginOnlyOnceItHasHiddenItself) {
    EnterRoom();
    SetMainGoal(0, H::ROOM_STAGE_HURDLE_COMBINE_UPPER, 0, 8);
    MenuQuest* quest = Open();
    Advance(1.0);  // appeared and standing
    EXPECT_TRUE(quest->CalledEventStartAnimation_Appear);
    EXPECT_TRUE(quest->CalledEventStartAnimation_Stand);
    EXPECT_TRUE(quest->GetActive());
    EXPECT_FALSE(Scene::IsAbleProgressTurn());

    Sound::Instance()->ClearPlayHistory();
    ASSERT_TRUE(Click(quest->Owner()));  // the whole popup is its pass button
    EXPECT_TRUE(Played("Effect/Quest_Popup_Off")) << "at once";
    Sound::Instance()->ClearPlayHistory();
    RunFrames(3);
    EXPECT_TRUE(quest->CalledEventStartAnimation_Disappear);
    EXPECT_TRUE(Played("Effect/Quest_Popup_Off")) << "again as the disappear clip starts";
    EXPECT_TRUE(quest->GetActive());
    EXPECT_FALSE(Scene::IsAbleProgressTurn());
    EXPECT_FALSE(seat.GetBoard().IsSetFlag(endBoardFlag::SHOWED_CONDITION));

    PlayOut(quest);
    EXPECT_FALSE(quest->GetActive());
    EXPECT_TRUE(Scene::IsAbleProgressTurn());
    EXPECT_TRUE(seat.GetBoard().IsSetFlag(endBoardFlag::SHOWED_CONDITION));
    EXPECT_TRUE(seat.GetBoard().IsSetFlag(endBoardFlag::SHOWED_READY_GO));
}

TEST_F(MenuQuestTest, TheBackKeysClosingRunsTheSameWayAndAClosingDuringTheAppearWaitsForIt) {
    EnterRoom();
    SetMainGoal(0, H::ROOM_STAGE_HURDLE_COMBINE_UPPER, 0, 8);
    MenuQuest* quest = Open();
    quest->OnStartDeactivate();  // still appearing
    RunFrames(2);
    EXPECT_TRUE(quest->GetActive());
    PlayOut(quest);
    EXPECT_FALSE(quest->GetActive());
    EXPECT_TRUE(quest->CalledEventStartAnimation_Appear);
    EXPECT_TRUE(quest->CalledEventStartAnimation_Disappear);
    EXPECT_TRUE(Scene::IsAbleProgressTurn());
}

TEST_F(MenuQuestTest, NothingOpensOutsideTheGameRoom) {
    EnterLobby();
    EXPECT_EQ(MenuQuest::Show(lobby), nullptr);
    EXPECT_FALSE(Menu::IsActive<MenuQuest>());
}

TEST_F(MenuQuestTest, TheReadyGoBannerPlaysReadyThenGoAndThenLetsTheTurnsBegin) {
    EnterRoom();
    MenuReadyGo* banner = MenuReadyGo::Show(room);
    ASSERT_NE(banner, nullptr);
    RunFrames(2);
    EXPECT_TRUE(banner->CalledEventStartAnimation_Ready);
    EXPECT_TRUE(banner->Owner()->Find("00. Content/Sprite_Ani_Ready_Go/_spReady")->ActiveSelf());
    EXPECT_FALSE(banner->AnimatorComponent->GetBool(MenuReadyGo::ACTIVE_READY_GO));
    EXPECT_FALSE(Scene::IsAbleProgressTurn());
    Advance(1.0);
    EXPECT_TRUE(banner->CalledEventStartAnimation_Go);
    EXPECT_TRUE(banner->Owner()->Find("00. Content/Sprite_Ani_Ready_Go/_spGo")->ActiveSelf());
    for (int i = 0; i < 120 && banner->GetActive(); ++i) RunFrames(1);
    EXPECT_FALSE(banner->GetActive());
    EXPECT_TRUE(Scene::IsAbleProgressTurn());
    EXPECT_TRUE(seat.GetBoard().IsSetFlag(endBoardFlag::SHOWED_READY_GO));
}

}  // namespace
}  // namespace game::play_tests
