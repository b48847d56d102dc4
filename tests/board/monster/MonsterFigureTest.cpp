// The monster's figure: its reset, file paths, the animation sequence and what ends each
// animation, hits while appearing or dead, the hit position and the star-gauge routine.

#include <gtest/gtest.h>

#include "board/monster/GameMonster.h"
#include "engine/anim/SkeletonAnimation.h"
#include "tests/board/VisualBoardFixture.h"

namespace game::test {
namespace {

using A = GameMonster::endMonsterAnimationType;

// A component that runs the star routine for the test, as the room scene would.
class RoutineHost : public engine::Component {};

// Gives each test a monster, its scene node and its skeleton component. The monster is never
// handed the node: it works on the one carrying kFigureNodeName, so that name is the only link
// between the two.
class MonsterFigureTest : public VisualBoardTest {
  protected:
    // The order matters. The named node and its skeleton component exist before Reset and
    // LoadMonsterAsset act on them, and the services listen before the first Reset so that later
    // events are recorded. Each test therefore starts with a reset, hidden figure whose asset 1001
    // is loaded.
    void SetUp() override {
        VisualBoardTest::SetUp();
        figure = engine::GameObject::Create(GameMonster::kFigureNodeName);
        anim = figure->AddComponent<engine::SkeletonAnimation>();
        monster.SetServices(&services);
        services.Listen(monster.Events());
        monster.Reset(true);
        monster.LoadMonsterAsset(1001);
    }
    [[nodiscard]] std::string Playing() const { return anim->CurrentAnimationName(); }

    // Both objects are made by the engine's Create and AddComponent; the fixture only keeps
    // pointers to them and never deletes them.
    engine::GameObject* figure = nullptr;
    engine::SkeletonAnimation* anim = nullptr;
    GameMonster monster;
};

// The place and the next stage number are changed first, so the checks show that Reset restores
// them and not merely that they were untouched. The stage queue ends up present but empty, which
// differs from an optional without a value.
TEST_F(MonsterFigureTest, AResetFigureIsHiddenAtItsDefaultPlaceWithNoStage) {
    figure->SetLocalPosition({50, 50, 0});
    monster.Status.NextStageNum = 4;
    int refreshed = 0;
    // Set only after SetUp has already called Reset once, so the expected count of 1 belongs to
    // the Reset below alone.
    monster.OnRefreshInformation = [&] { ++refreshed; };
    monster.Reset(true);
    EXPECT_FALSE(figure->ActiveSelf());
    EXPECT_EQ(figure->LocalPosition(), (engine::Vec3{0, 212.5f, 0}));
    EXPECT_EQ(figure->LocalScale(), (engine::Vec3{1, 1, 1}));
    EXPECT_EQ(monster.Status.PresentStageNum, -1);
    EXPECT_EQ(monster.Status.NextStageNum, -1);
    ASSERT_TRUE(monster.Status.QueueStageData.has_value());
    EXPECT_TRUE(monster.Status.QueueStageData->empty());
    EXPECT_EQ(refreshed, 1);
}

TEST_F(MonsterFigureTest, FilesAreNamedByTheIndexPaddedToTwoDigits) {
    // Two digits are a minimum width, not a limit: 7 becomes 07, while 1001 keeps its four digits.
    EXPECT_EQ(GameMonster::MonsterAssetPath(7, "_SkeletonData"),
              "6. Animations/Monster/Monster_07/Monster_07_SkeletonData");
    EXPECT_EQ(GameMonster::MonsterAssetPath(1001, ".atlas"),
              "6. Animations/Monster/Monster_1001/Monster_1001.atlas");
    EXPECT_NE(monster.MonsterSkeletonFiles.AssetData, nullptr);
    EXPECT_TRUE(monster.MonsterSkeletonFiles.JsonFile.empty()) << "a missing file leaves its field empty";
    EXPECT_EQ(monster.GetSkeletonDataAsset(), monster.MonsterSkeletonFiles.AssetData);
    EXPECT_NE(monster.CreateSkeletonDataAsset(3000, 1.0f), nullptr);
    // Asserted before the lookups, because at() throws when the key is absent.
    ASSERT_TRUE(GameMonster::MONSTER_POSITION_LIST().contains(2004));
    EXPECT_EQ(GameMonster::MONSTER_POSITION_LIST().at(2004).Result.Scale, (engine::Vec3{0.6f, 0.6f, 1.2f}));
    EXPECT_EQ(GameMonster::MONSTER_POSITION_LIST().size(), 16u);
    // Destroying has to clear both ends: the monster's own record and the reference held by the
    // skeleton component.
    monster.DestroyMonster();
    EXPECT_EQ(monster.MonsterSkeletonFiles.AssetData, nullptr);
    EXPECT_EQ(anim->SkeletonDataAsset(), nullptr);
}

// Follows one figure through its whole life. Each Run lasts past the end of the current animation,
// because it is that end which clears Appear, returns to Idle, or hides the figure and clears
// Dead.
TEST_F(MonsterFigureTest, TheFigureAppearsStandsTakesHitsAndDies) {
    monster.OnAppear(0);
    EXPECT_TRUE(figure->ActiveSelf());
    EXPECT_TRUE(monster.Status.Appear);
    EXPECT_EQ(Playing(), "Appear");
    EXPECT_TRUE(services.Has("sound Effect/Appear_Monster 0.4"));

    monster.MonsterDamage();  // during "Appear": only noted
    EXPECT_TRUE(monster.Status.HPUpdate);
    EXPECT_EQ(Playing(), "Appear");

    Run(0.9);
    EXPECT_FALSE(monster.Status.Appear);
    EXPECT_EQ(Playing(), "Idle");

    monster.MonsterDamage();
    EXPECT_EQ(Playing(), "Damage");
    Run(0.6);
    EXPECT_EQ(Playing(), "Idle");
    // A handler left behind after its play would run again at the end of the next hit, so none may
    // remain once Idle is back.
    EXPECT_EQ(anim->State().CompleteCount("OnDamageComplete"), 0) << "each handler runs once per play";

    monster.Status.Dead = true;
    monster.OnDead(0);
    monster.MonsterDamage();
    EXPECT_EQ(Playing(), "Die") << "hits are ignored while dead";
    Run(1.1);
    EXPECT_FALSE(figure->ActiveSelf());
    EXPECT_FALSE(monster.Status.Dead);
}

// With the figure at (10, 20), x may lie 100 to either side, from -90 to 110, and y from 20 up to
// 220, with z fixed at -100. Many calls are made because one position inside the square would
// prove little.
TEST_F(MonsterFigureTest, HitsLandInASquareAboveTheFigure) {
    figure->SetLocalPosition({10, 20, 0});
    for (int i = 0; i < 200; ++i) {
        const engine::Vec3 hit = monster.GetHitPosition(true);
        ASSERT_GE(hit.x, -90);
        ASSERT_LE(hit.x, 110);
        ASSERT_GE(hit.y, 20);
        ASSERT_LE(hit.y, 220);
        ASSERT_EQ(hit.z, -100);
    }
}

TEST_F(MonsterFigureTest, TheStarRoutineLightsStarsAndPlaysTheGaugeAfterItsWait) {
    engine::GameObject::Create("slot")->AddComponent<Effect>("STAR_GAUGE");
    // The room plays the monster's effects on the effect manager.
    Connections room;
    room +=
        monster.Events().EffectWithParamsPlayed.Connect([](endEffectType kind, Point cell, int p1, int p2) {
            EffectManager::Instance()->PlayEffect(kind, cell.X, cell.Y, {p1, p2});
        });
    // Starts at -1 because 0 is a valid star count, so a call with 0 can be told from no call.
    int lit = -1;
    monster.SetStar = [&](int n) { lit = n; };
    auto* host = engine::GameObject::Create("host")->AddComponent<RoutineHost>();
    host->StartRoutine(monster.OnStarAnimation(0));
    // The two runs bracket the wait: nothing is lit after 1.7, and the star call has come by 1.9.
    // Zero stars still report 0 and play the gauge, but make no stamp sound.
    Run(1.7);
    EXPECT_EQ(lit, -1);
    Run(0.2);
    EXPECT_EQ(lit, 0);
    EXPECT_EQ(services.CountStartingWith("sound Effect/StarStamp"), 0);
    // Only one slot was created for this effect, so finding none available means that it is in
    // use.
    EXPECT_TRUE(EffectManager::Instance()->GetAvailableEffectSlot(endEffectType::STAR_GAUGE, false) ==
                nullptr)
        << "the gauge effect plays";
    Run(2.0);
    host->StartRoutine(monster.OnStarAnimation(2));
    Run(1.9);
    EXPECT_EQ(lit, 2);
    EXPECT_EQ(services.CountStartingWith("sound Effect/StarStamp"), 1);
}

// A boss stage's reply brings the figure on at its room place; a normal stage keeps it hidden.
// Each disturb the boss sends plays its attack and returns to its idle.
TEST_F(MonsterFigureTest, ABossStageShowsItsFigureWhichAttacksAsItsDisturbActs) {
    engine::OrderedJson stage = {
        {"StageIndex", 20}, {"Class", 0}, {"FigureIndex", 2001}, {"TotalDisturb", 0}};
    monster.OnReceiveStage(stage);
    EXPECT_FALSE(figure->ActiveSelf()) << "a normal stage shows no figure";

    // Puts both stage numbers back to -1, so the second reply, which carries the same StageIndex
    // 20, starts from the same state as the first.
    monster.Reset(true);
    stage["Class"] = 1;
    stage["TotalDisturb"] = 1;
    stage["Disturb_0"] = {{"Type", 101}, {"Frequency", 1}, {"ParamX", 0}, {"ParamY", 0}};
    monster.OnReceiveStage(stage);
    ASSERT_TRUE(figure->ActiveSelf());
    EXPECT_EQ(Playing(), "Appear");
    EXPECT_EQ(figure->LocalPosition(), GameMonster::MONSTER_POSITION_LIST().at(2001).Room.Position);
    EXPECT_EQ(anim->SkeletonDataAsset(), monster.MonsterSkeletonFiles.AssetData);
    // Lets the appearing end first, so the attack checked below starts from Idle.
    Run(2.0);
    EXPECT_EQ(Playing(), "Idle");

    Lay("2 0 0 101|2 4 4 102");
    monster.OnDisturbUpdate(*board);
    EXPECT_EQ(Playing(), "Attack");
    Run(3.0);
    EXPECT_EQ(Playing(), "Idle") << "the attack returns to the idle";
}

}  // namespace
}  // namespace game::test
