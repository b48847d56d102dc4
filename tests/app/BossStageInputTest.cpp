// A boss stage in the shipped start-up: the player at a later stage picks the boss stage of the
// first world on the map, its monster stands by the board in its figure, the item that slows
// its disturbs is bought and used, and within its turns the monster attacks and puts its
// obstacles on the board.

#include "board/monster/GameMonster.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/render/DesignSpace.h"
#include "tests/app/StageHarness.h"

namespace game::app_tests {
namespace {

class BossStageInputTest : public StageHarness, public ::testing::WithParamInterface<const char*> {
  protected:
    // The same stage and draws each run: the boss's schedule is met, not hoped for.
    std::optional<std::uint64_t> Seed() override { return kRecordedSeed; }

  protected:
    static int Obstacles() {
        ElementMapGrid map;
        Board()->MakeElementMap(map, true);
        int count = 0;
        for (int x = 0; x < 5; ++x)
            for (int y = 0; y < 5; ++y)
                count += map[x][y].Obstacle != endBoardObstacleType::BOARD_OBSTACLE_TYPE_NONE;
        return count;
    }
    // Where the figure's parts are drawn now, in design units (as its drawing places them).
    static engine::Rect FigureBox(const engine::SkeletonAnimation& figure) {
        const engine::GameObject* owner = figure.Owner();
        const engine::Vec3 origin = owner->Position();
        const engine::Vec3 scale = owner->LossyScale();
        const auto& data = *figure.SkeletonDataAsset();
        const auto& forms = data.Forms(figure.Skin());
        float left = 1e9f, top = 1e9f, right = -1e9f, bottom = -1e9f;
        for (size_t i = 0; i < forms.size() && i < data.Parts().size(); ++i) {
            const engine::SkeletonPose pose = figure.PartPose(static_cast<int>(i));
            if (pose.alpha <= 0) continue;
            const engine::Vec2 offset = data.Parts()[i].offset + pose.offset;
            const engine::Vec2 c = engine::DesignSpace::WorldToDesign(
                {origin.x + offset.x * scale.x, origin.y + offset.y * scale.y, origin.z});
            const float w = forms[i].size.x * pose.scale.x * std::abs(scale.x) / 2;
            const float h = forms[i].size.y * pose.scale.y * std::abs(scale.y) / 2;
            left = std::min(left, c.x - w);
            right = std::max(right, c.x + w);
            top = std::min(top, c.y - h);
            bottom = std::max(bottom, c.y + h);
        }
        return {left, top, right - left, bottom - top};
    }
    static bool Overlap(const engine::Rect& a, const engine::Rect& b) {
        return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
    }
    static int SlowestDisturb(const GameMonster& monster) {
        int frequency = 0;
        for (const srdDisturb& slot : monster.Disturb)
            if (slot.Active) frequency = std::max(frequency, static_cast<int>(slot.Frequency.Value()));
        return frequency;
    }
};

TEST_P(BossStageInputTest, TheMonsterStandsByTheBoardAndActsWithinItsTurns) {
    shotSuffix = GetParam() == std::string("English") ? "en" : "ko";
    int boss = 0;
    for (const auto& [index, def] : Pack().Stages())
        if (def.boss && !def.disturbs.empty() && def.world == 1) {
            boss = index;
            break;
        }
    ASSERT_GT(boss, 0) << "the first world has a boss stage";
    // The frontier past the boss, where the item that slows disturbs is open.
    const int frontier = Pack().NextStage(boss);
    ASSERT_GT(frontier, boss);
    ASSERT_TRUE(ReachLobby());
    RaiseProgress(Pack().Stage(frontier)->world, frontier, 5000);
    ASSERT_TRUE(ReachLobby());
    ASSERT_TRUE(ChooseLanguage(GetParam()));
    ASSERT_TRUE(OpenStage(boss));
    EXPECT_TRUE(FindWithin("Menu_Game_Ready/01. Title/_spBossStage")) << "the start popup marks the boss";
    ASSERT_TRUE(BeginStage());
    // The first boss also teaches its monster: the tutorial's messages come first.
    ASSERT_TRUE(RestsPastMessages());

    SceneRoomPrivate* room = Room();
    GameMonster& monster = *room->Monster;
    ASSERT_EQ(monster.StageClass, endRoomStageClass::ROOM_STAGE_CLASS_BOSS);
    engine::GameObject* node =
        room->MenuRoomInstance.Get()->Owner()->Find("02. TopPanel/_obMonster/_privateRoomMonster");
    ASSERT_NE(node, nullptr);
    auto* figure = node->GetComponent<engine::SkeletonAnimation>();
    ASSERT_NE(figure, nullptr);
    EXPECT_TRUE(node->ActiveInHierarchy()) << "the boss is on screen";
    EXPECT_NE(figure->SkeletonDataAsset(), nullptr) << "the boss wears its figure";
    // The figure stands clear of the score's caption through its idle motion.
    const auto caption = FindWithin("Menu_Room_Private/01. Board/_lbScoreCaption");
    ASSERT_TRUE(caption);
    for (int frame = 0; frame < 120; ++frame, Frame())
        ASSERT_FALSE(Overlap(FigureBox(*figure), caption->rect))
            << "the boss figure over \"" << caption->text << "\" at frame " << frame;
    Shot("boss-stage-" + shotSuffix + ".png");

    // The item that slows the disturbs puts its amount on each disturb's schedule.
    const int frequency = SlowestDisturb(monster);
    ASSERT_GT(frequency, 0) << "the boss has a disturb on a schedule";
    ASSERT_NO_FATAL_FAILURE(Use(endItemIndex::ITEM_INDEX_STOP_OBSTACLE, CellWith(IsNumber)));
    const int slower = SlowestDisturb(monster);
    EXPECT_GT(slower, frequency);
    ASSERT_NO_FATAL_FAILURE(ExpectASwipeTakesATurn("after the disturbs slowed"));

    // Turns with a merge hold the gauge back: the schedule is counted in turns without one. A
    // merge also breaks the fog the monster works on, and with none left it rests; so the swipes
    // merge as little as they can.
    const int before = Obstacles();
    bool attacked = false;
    for (int swipe = 0; swipe < 3 * slower && Obstacles() <= before && !Board()->IsGameOverRequested();
         ++swipe) {
        Swipe(LosingSwipe());
        (void)RunUntil(
            [&] {
                attacked = attacked || figure->CurrentAnimationName(0) == "Attack";
                return Idle() && Comm::Instance()->GetRegisteredCount() == 0;
            },
            600, "the board at rest");
    }
    EXPECT_GT(Obstacles(), before) << "the boss put its obstacles on the board";
    EXPECT_TRUE(attacked) << "the figure attacks as it acts";
    Frames(60);
    Shot("boss-stage-acted-" + shotSuffix + ".png");
}

INSTANTIATE_TEST_SUITE_P(Languages, BossStageInputTest, ::testing::Values("English", "한국어"));

}  // namespace
}  // namespace game::app_tests
