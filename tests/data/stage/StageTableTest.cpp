// The world list and the stage table: worlds up to the first closed one, the short keys of a
// stage record, the filing of stages by world whichever list comes first, the lookups the world
// map makes, the world lock reply, and the room background laid from a world record.
#include <gtest/gtest.h>

#include "engine/objects/GameObject.h"
#include "engine/render/AtlasLibrary.h"
#include "engine/ui/UIAnchor.h"
#include "engine/ui/UISprite.h"
#include "engine/xml/XmlDocument.h"
#include "tests/data/DataFixture.h"

namespace game::test {
namespace {

using H = cldHurdleElement;

class StageTableTest : public DataTest {
  protected:
    Stage& Table() { return *Stage::Instance(); }
    void LoadWorlds() { mine->ParseWorldList(LoadReply("world_list.json", "ROOM_WORLD_LIST")); }
    void LoadStages() { mine->ParseStageList(LoadReply("stage_list.json", "ROOM_STAGE_LIST")); }
    std::vector<int> WorldStages(int world) {
        const std::vector<int>* stages = Table().GetWorldOfStage(world);
        return stages ? *stages : std::vector<int>{};
    }
};

TEST_F(StageTableTest, TheWorldListStopsAtTheFirstClosedWorldAndSkipsABadOne) {
    LoadWorlds();
    std::vector<int> listed;
    for (const auto& [index, world] : mine->WorldList) listed.push_back(index);
    EXPECT_EQ(listed, (std::vector<int>{1, 2, 4}));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Broken"));
    EXPECT_EQ(Table().LimitWorldIndex(), 4);  // world 6 comes after the closed world 5
    EXPECT_TRUE(mine->Information.IsParseWorldInformation);

    Mine::srdWorldElement two;
    ASSERT_TRUE(mine->GetWorldElement(2, two));
    EXPECT_TRUE(two.Active);
    EXPECT_EQ(two.OpenCondition, endWorldOpenCondition::WORLD_OPEN_TYPE_STAR_COIN);
    EXPECT_EQ(two.OpenParam, "500");
    EXPECT_EQ(two.ImageFlip, engine::UISprite::Flip::Horizontally);
    EXPECT_EQ(two.ImageRoom, 5);
    EXPECT_EQ(two.ImageRoomOffset, 12);
    EXPECT_EQ(two.ImageRoomAlpha, 128);
    EXPECT_EQ(two.PassStar, 30);
    Mine::srdWorldElement one;
    ASSERT_TRUE(mine->GetWorldElement(1, one));
    EXPECT_EQ(one.ImageCloud, "1 10 20 100 255|2 300 40 80 128");
    EXPECT_FALSE(mine->GetWorldElement(5, one));

    EXPECT_EQ(Table().GetUnlockWorldNeedStar(2), 30);
    EXPECT_EQ(Table().GetUnlockWorldNeedStar(4), 60);
    EXPECT_EQ(Table().GetUnlockWorldNeedStar(6), 0);
}

TEST_F(StageTableTest, AListOfOneClosedWorldListsNothing) {
    LoadWorlds();
    mine->ParseWorldList(Reply(R"({"W1": {"Index": 1, "Active": false, "PassStar": 5}})"));
    EXPECT_TRUE(mine->WorldList.empty());
    EXPECT_EQ(Table().LimitWorldIndex(), -1);
    EXPECT_EQ(Table().GetUnlockWorldNeedStar(1), 0);
    EXPECT_EQ(Table().GetUnlockWorldNeedStar(2), 0);
}

TEST_F(StageTableTest, StageRecordsFromTheirShortKeys) {
    LoadWorlds();
    LoadStages();

    const cldStageElement* first = Table().GetStageElement(101);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->WorldIndex, 1);
    EXPECT_EQ(first->StageType, endStageType::NORMAL);
    EXPECT_EQ(first->Turn, 20);
    EXPECT_EQ(first->Position, (engine::Vec2{120, 340}));
    EXPECT_EQ(first->WayPosition[0], (engine::Vec2{0, 0}));
    ASSERT_EQ(first->List_Main_Hurdle.size(), 1u);
    const H& goal = first->List_Main_Hurdle[0];
    EXPECT_EQ(std::tuple(goal.TypeHurdle, goal.Value1, goal.Value2, goal.Count), std::tuple(111, 4, 0, 3));
    EXPECT_EQ(first->ClearType(), endRoomStageClearType::ROOM_STAGE_CLEAR_TYPE_TURN);
    EXPECT_EQ(first->ClearGrade(), endRoomClearGrade::ROOM_CLEAR_GRADE_NONE);
    EXPECT_EQ(first->MineAttachedPointType, endAttachedPointType::STANDARD);
    EXPECT_TRUE(first->List_Star_Hurdle.empty());

    const cldStageElement* boss = Table().GetStageElement(102);
    EXPECT_EQ(boss->StageType, endStageType::BOSS);
    EXPECT_EQ(boss->WayPosition[0], (engine::Vec2{10, 20}));
    EXPECT_EQ(boss->WayPosition[1], (engine::Vec2{30, 40}));
    ASSERT_EQ(boss->List_Main_Hurdle.size(), 2u);  // an empty "hm3" adds nothing
    const H& short_ = boss->List_Main_Hurdle[1];   // three numbers: a goal of zeros, still listed
    EXPECT_EQ(std::tuple(short_.TypeHurdle, short_.Value1, short_.Value2, short_.Count),
              std::tuple(0, 0, 0, 0));

    const cldStageElement* timed = Table().GetStageElement(104);  // numbers as text
    EXPECT_EQ(timed->WorldIndex, 2);
    EXPECT_EQ(timed->StageType, endStageType::NORMAL);  // "c" 2 is no boss
    EXPECT_EQ(timed->Time, 90);
    EXPECT_EQ(timed->ClearType(), endRoomStageClearType::ROOM_STAGE_CLEAR_TYPE_TIME);
    EXPECT_EQ(timed->Position, (engine::Vec2{1, 2}));
    EXPECT_EQ(timed->WayPosition[1], (engine::Vec2{0, 0}));  // five numbers: no way points
    const H& doubled = timed->List_Main_Hurdle[0];           // two blanks: an empty part, five parts
    EXPECT_EQ(std::tuple(doubled.TypeHurdle, doubled.Count), std::tuple(0, 0));

    const cldStageElement* tabbed = Table().GetStageElement(401);
    EXPECT_EQ(tabbed->Position, (engine::Vec2{7, 8}));
    EXPECT_EQ(tabbed->Turn, 0);  // "many" is no number
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "ROOM_STAGE_LIST/401/tn"));

    // An empty slot and a member that is no stage are kept as placeholders.
    const cldStageElement* slot = Table().GetStageElement(0);
    ASSERT_NE(slot, nullptr);
    EXPECT_EQ(slot->WorldIndex, 0);
    EXPECT_EQ(slot->Position, (engine::Vec2{-1, -1}));
    const cldStageElement* invalid = Table().GetStageElement(-1);
    ASSERT_NE(invalid, nullptr);
    EXPECT_EQ(invalid->Position, (engine::Vec2{-1, -1}));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[안내] XML 로드 실패 "));
    EXPECT_EQ(Table().GetStageProperties().size(), 6u);
}

TEST_F(StageTableTest, StagesAreFiledByWorldWhicheverListComesFirst) {
    LoadStages();  // before any world list: only world 0 is known
    EXPECT_TRUE(WorldStages(1).empty());
    EXPECT_NE(Table().GetStageElement(101), nullptr);

    LoadWorlds();
    EXPECT_EQ(WorldStages(1), (std::vector<int>{101, 102}));
    EXPECT_EQ(WorldStages(2), (std::vector<int>{104}));
    EXPECT_EQ(WorldStages(4), (std::vector<int>{401}));
    EXPECT_EQ(Table().GetWorldIndexOfStage(104), 2);

    // The same list again replaces the table instead of doubling it.
    LoadStages();
    EXPECT_EQ(WorldStages(1), (std::vector<int>{101, 102}));
    EXPECT_EQ(Table().GetStageProperties().size(), 6u);

    // A stage of a world beyond the list is known, but filed in no world.
    mine->ParseStageList(Reply(R"({"901": {"i": 901, "w": 9, "p": "1 1"}})"));
    EXPECT_NE(Table().GetStageElement(901), nullptr);
    EXPECT_EQ(Table().GetStageElement(101), nullptr);  // a new list is the whole table
    EXPECT_EQ(Table().GetWorldOfStage(9), nullptr);
    EXPECT_EQ(Table().GetWorldIndexOfStage(901), -1);
    EXPECT_EQ(Table().GetWorldIndexOfStage(555), -1);

    // A missing list (no stored copy) leaves the table as it is.
    mine->ParseStageList(JsonNode());
    EXPECT_NE(Table().GetStageElement(901), nullptr);
}

TEST_F(StageTableTest, LocksAndProfileAttachPointsFollowThePlayersProgress) {
    LoadWorlds();
    LoadStages();
    mine->Information.World = 2;
    mine->Information.Stage = 104;
    EXPECT_TRUE(Table().IsLockWorld(-1));
    EXPECT_FALSE(Table().IsLockWorld(2));
    EXPECT_FALSE(Table().IsLockWorld(0));
    EXPECT_TRUE(Table().IsLockWorld(3));
    EXPECT_TRUE(Table().IsLockButtonEnable(2));
    EXPECT_FALSE(Table().IsLockButtonEnable(1));
    EXPECT_FALSE(Table().IsLockButtonEnable(7));

    EXPECT_EQ(Table().GetProfileAttatedPointType(101, true), endAttachedPointType::STANDARD);
    EXPECT_EQ(Table().GetProfileAttatedPointType(555, false), endAttachedPointType::NONE);
    Table().SetStageClearType(101, endRoomStageClearType::ROOM_STAGE_CLEAR_TYPE_TIME);
    EXPECT_EQ(Table().GetStageElement(101)->ClearType(), endRoomStageClearType::ROOM_STAGE_CLEAR_TYPE_TIME);
    Table().AddUnlockWorldNeedStar(2, 99);
    EXPECT_EQ(Table().GetUnlockWorldNeedStar(2), 99);
}

TEST_F(StageTableTest, TheWorldLockReplyAndTheUnlockingWorld) {
    RecordHooks();
    mine->ParseWorldLock(Reply(R"({"CooperationTime": "1699990000000", "CooperatorID1": "f-1",
                                   "CooperatorID2": "-1", "CooperatorID3": "f-3"})"));
    EXPECT_EQ(mine->CooperationTime, 1699990000000LL);
    EXPECT_EQ(mine->ArrayCooperatorID, (std::array<std::string, 3>{"f-1", "-1", "f-3"}));
    mine->ParseWorldLock(Reply(R"({"CooperationTime": "soon"})"));
    EXPECT_EQ(mine->CooperationTime, 0);
    Table().OnUnlockingWorld();
    EXPECT_EQ(calls, (std::vector<std::string>{"UnlockingWorld.OnChangeCooperationState",
                                               "UnlockingWorld.OnChangeCooperationState",
                                               "LobbyWorld.OnUnlockingWorld"}));
}

TEST_F(StageTableTest, TheRoomBackgroundComesFromTheWorldRecord) {
    LoadWorlds();
    engine::AtlasLibrary::Main().Add("Atlas_Background_2",
                                     R"({"sprites": {"Background_World_5": {"shape": "Rect"}}})");
    engine::GameObject* root = engine::GameObject::Create("Background");
    auto* picture = root->AddComponent<engine::UISprite>();
    auto* dark = engine::GameObject::Create("Dark", root)->AddComponent<engine::UISprite>();
    auto* anchor = root->AddComponent<engine::UIAnchor>();
    anchor->SetPixelOffset({3, 0});

    Stage::CoordinateBackGround_Game(picture, dark, anchor, 2);  // background 5 is in atlas 2
    EXPECT_EQ(picture->AtlasName(), "Atlas_Background_2");
    EXPECT_EQ(picture->SpriteName(), "Background_World_5");
    EXPECT_FLOAT_EQ(dark->GetColor().a, 128.0f / 255.0f);
    EXPECT_FLOAT_EQ(dark->GetColor().r, 0.0f);
    EXPECT_EQ(anchor->PixelOffset(), (engine::Vec2{3, 12}));

    // The same picture again leaves the overlay and the offset alone.
    dark->SetColor({1, 1, 1, 1});
    Stage::CoordinateBackGround_Game(picture, dark, anchor, 2);
    EXPECT_FLOAT_EQ(dark->GetColor().a, 1.0f);

    // A world that is not listed shows the empty record's picture, from the first atlas.
    Stage::CoordinateBackGround_Game(picture, dark, anchor, 8);
    EXPECT_EQ(picture->SpriteName(), "Background_World_0");
    EXPECT_EQ(picture->AtlasName(), "Atlas_Background_1");
    // A missing atlas is logged and binds none.
    EXPECT_EQ(Stage::Instance()->GetAtlasWorldBG("Atlas_Background_99"), "");
    EXPECT_TRUE(log.Contains("Atlas_Background_99"));
    Stage::CoordinateBackGround_Game(nullptr, dark, anchor, 2);  // no picture: nothing
}

TEST_F(StageTableTest, AStageFromAnXmlNode) {
    engine::XmlDocument doc;
    ASSERT_TRUE(doc.Parse(
        R"(<Stages><Stage index="7"><WorldIndex>2</WorldIndex><X>15</X><Y>40</Y><StageType>BOSS</StageType>
           <MineAttachedPoint>STANDARD</MineAttachedPoint><FriendAttachedPointType>x</FriendAttachedPointType>
           </Stage></Stages>)",
        "stage"));
    const cldStageElement stage(doc.SelectNode("/Stages/Stage"));
    EXPECT_EQ(stage.Index, 7);
    EXPECT_EQ(stage.WorldIndex, 2);
    EXPECT_EQ(stage.Position, (engine::Vec2{15, -40}));
    EXPECT_EQ(stage.StageType, endStageType::BOSS);
    EXPECT_EQ(stage.MineAttachedPointType, endAttachedPointType::STANDARD);
    EXPECT_EQ(stage.FriendAttachedPointType, endAttachedPointType::NONE);
}

}  // namespace
}  // namespace game::test
