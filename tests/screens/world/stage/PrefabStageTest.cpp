// Stage nodes laid by their world panel from the real template: the state table (locked, open,
// cleared with 0 to 3 stars, the stage to play next, boss, time stage), the flag frames, the
// click that opens the stage start popup, and the class-wide lookups of nodes and attach points.

#include "engine/ui/UIAnchor.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "tests/screens/world/WorldMapFixture.h"

namespace game::world_tests {
namespace {

class PrefabStageTest : public WorldMapTest {
  protected:
    static bool Shown(const PrefabStage* node, const char* child) {
        const engine::GameObject* object = node->Owner()->Find(child);
        return object && object->ActiveSelf();
    }
};

TEST_F(PrefabStageTest, TheNodeStateTable) {
    // The player stands at stage 10 of world 1; world 2 is locked.
    Load(2, 1, 10);
    Record(1, 1);
    Record(2, 2);
    Record(3, 3);
    Record(5, 5);
    Record(9, 0);
    Record(11, 3);  // a record beyond the progress (a replayed table) shows nothing
    OpenLobby();
    Lay();

    struct Case {
        const char* name;
        int stage;
        bool playable;
        bool lock;
        bool flag;
        float numberY;
        int grade;
        bool glow;
    };
    const Case cases[] = {
        {"cleared with one star", 1, true, false, false, -41, 1, false},
        {"cleared with two stars", 2, true, false, false, -41, 2, false},
        {"cleared with three stars", 3, true, false, false, -41, 3, false},
        {"cleared without a record", 4, true, false, false, -41, 0, false},
        {"a record of five stars shows three", 5, true, false, false, -41, 3, false},
        {"cleared with no star", 9, true, false, false, -41, 0, false},
        {"the stage to play next", 10, true, false, true, -15, 0, true},
        {"beyond the progress", 11, false, true, false, -15, 0, false},
        {"the world's boss", 20, false, true, false, -15, 0, false},
        {"a stage of a locked world", 21, false, true, false, -15, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PrefabStage* node = NodeOf(c.stage);
        ASSERT_NE(node, nullptr);
        EXPECT_TRUE(node->Owner()->ActiveSelf());
        EXPECT_EQ(node->IsActive(), c.playable);
        EXPECT_EQ(node->Button->IsEnabled(), c.playable);
        EXPECT_EQ(Shown(node, "_btButton/_spLock"), c.lock);
        EXPECT_EQ(Shown(node, "_btButton/_spFlag"), c.flag);
        EXPECT_EQ(node->Anchor_StageIndex->PixelOffset().y, c.numberY);
        EXPECT_EQ(node->ShownGrade(), c.grade);
        EXPECT_EQ(Shown(node, "_saAura"), c.glow);
        EXPECT_EQ(node->LabelStageIndex->Text(), std::to_string(c.stage));
        EXPECT_EQ(node->ButtonMessage->tagInt, c.stage);
    }
    // The stage to play next never shows stars, whatever is asked of it.
    NodeOf(10)->SetClearGrade(3);
    EXPECT_EQ(NodeOf(10)->ShownGrade(), 0);
}

TEST_F(PrefabStageTest, BossAndTimeStagesLookTheirKind) {
    OpenLaidLobby(1, 1, 20);
    const PrefabStage* boss = NodeOf(20);
    const PrefabStage* normal = NodeOf(19);
    EXPECT_EQ(boss->StageType(), endStageType::BOSS);
    EXPECT_EQ(boss->SpriteCloud->Width(), 125);
    EXPECT_EQ(normal->SpriteCloud->Width(), 99);
    EXPECT_EQ(boss->SpriteAura->Width(), 180);
    EXPECT_EQ(boss->Anchor_StageIndex->PixelOffset().x, -13.5f);
    EXPECT_EQ(normal->Anchor_StageIndex->PixelOffset().x, -10);
    EXPECT_EQ(boss->Anchor_Attached->PixelOffset().x, -71);
    EXPECT_EQ(normal->Anchor_Attached->PixelOffset().x, -58);
    const engine::Color body = boss->SpriteCloud->GetColor();
    EXPECT_NEAR(body.g, 0.792f, 1e-4);
    EXPECT_EQ(normal->SpriteCloud->GetColor(), (engine::Color{1, 1, 1, 1}));

    // Stages 7 and 14 are played against the clock (the stage list's clear type).
    EXPECT_TRUE(Shown(NodeOf(7), "_btButton/_spTimer"));
    EXPECT_TRUE(Shown(NodeOf(14), "_btButton/_spTimer"));
    EXPECT_FALSE(Shown(NodeOf(8), "_btButton/_spTimer"));
}

TEST_F(PrefabStageTest, EachStarPictureShowsTheFlagFrameOfItsStage) {
    OpenLaidLobby(1, 1, 20);
    auto frame = [](int stage, int star) {
        return NodeOf(stage)
            ->Owner()
            ->Find("_btButton/_obStar" + std::to_string(star) + "/_spFlag")
            ->GetComponent<engine::UISprite>()
            ->SpriteName();
    };
    EXPECT_EQ(frame(4, 1), "Image_Stage_Ribbon_1");
    EXPECT_EQ(frame(5, 2), "Image_Stage_Ribbon_2");
    EXPECT_EQ(frame(7, 3), "Image_Stage_Ribbon_4");
    EXPECT_EQ(frame(8, 1), "Image_Stage_Ribbon_1");
}

TEST_F(PrefabStageTest, APlayableNodeOpensTheStageStartPopup) {
    std::vector<std::pair<Menu*, int>> opened;
    ScreenHooks::Main().MenuGameReady_Show = [&opened](Menu* opener, int stage) {
        opened.emplace_back(opener, stage);
    };
    OpenLaidLobby(1, 1, 3);

    TapOn(*NodeOf(2)->Object_Button.Get());
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].first, lobby);
    EXPECT_EQ(opened[0].second, 2);
    EXPECT_TRUE(log.Contains("[안내] 스테이지 선택 (Stage : 2)"));

    // A locked node takes no tap.
    TapOn(*NodeOf(6)->Object_Button.Get());
    EXPECT_EQ(opened.size(), 1u);

    // Without the popup's code the tap is logged, never lost silently.
    ScreenHooks::Main().MenuGameReady_Show = nullptr;
    TapOn(*NodeOf(1)->Object_Button.Get());
    EXPECT_TRUE(log.Contains("ScreenHooks.MenuGameReady_Show"));
}

TEST_F(PrefabStageTest, LookupsFindTheShownNodeOfAStage) {
    OpenLaidLobby(2, 1, 3);
    PrefabStage* node = NodeOf(25);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(PrefabStage::GetAttachedObject(25, endAttachedPointType::STANDARD),
              node->Object_Attached.Get());
    EXPECT_EQ(PrefabStage::GetAttachedObject(25, endAttachedPointType::NONE), nullptr);
    EXPECT_EQ(PrefabStage::GetStageObject(41), nullptr);
    EXPECT_EQ(PrefabStage::GetStageObject(25), node->Owner());
}

}  // namespace
}  // namespace game::world_tests
