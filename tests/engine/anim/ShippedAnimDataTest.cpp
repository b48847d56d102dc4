// The atlases, clips and skeletons the game ships: each loads cleanly and names only what exists.

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/anim/SkeletonData.h"
#include "engine/anim/SpriteClipLibrary.h"
#include "engine/log/Log.h"
#include "tests/engine/anim/AnimTestSupport.h"

namespace engine {
namespace {

// Runs against the game's own resource folder, so a failure here points to the data as often as to
// the code.
class ShippedAnimDataTest : public test::AnimTest {
  protected:
    void SetUp() override {
        test::AnimTest::SetUp();
        // Must come after the base SetUp, which sets the root to the animation test data.
        DataFile::SetRoot(GAME_RESOURCE_DIR);
    }
};

TEST_F(ShippedAnimDataTest, EveryAtlasLoadsWithoutFaults) {
    LogCapture log;
    int atlases = 0;
    for (const auto& entry : std::filesystem::directory_iterator(std::string(GAME_RESOURCE_DIR) + "/Atlas")) {
        // The folder may hold other files, such as images; the .json files are the atlases, loaded
        // by file name without extension.
        if (entry.path().extension() != ".json") continue;
        ++atlases;
        const Atlas* atlas = AtlasLibrary::Main().Load(entry.path().stem().string());
        ASSERT_NE(atlas, nullptr) << entry.path();
        EXPECT_GT(atlas->Count(), 0u) << entry.path();
    }
    // Without this an empty folder would pass, as the loop would check nothing.
    EXPECT_GE(atlases, 1);
    // The message is built only on failure, so front() is not called on an empty list.
    EXPECT_EQ(log.Records().size(), 0u) << log.Records().front().text;
}

TEST_F(ShippedAnimDataTest, BoardClipsShowOnlySpritesTheirAtlasHas) {
    auto clips = AnimDataCache::Main().Clips("Clips/Board");
    ASSERT_NE(clips, nullptr);
    ASSERT_NE(clips->Find("None"), nullptr);
    for (const char* name :
         {"Operator_Multiple_Stand", "Ice_DisAppear_High", "Web_Poison_DisAppear", "Mud_Disappear",
          "Arrow_None_Stand", "Cloud_Dark_DisAppear", "UnitSocket_2048_Stand"}) {
        const SpriteClip* clip = clips->Find(name);
        ASSERT_NE(clip, nullptr) << name;
        // A frame names a sprite in the clip's own atlas, so each name is looked up there.
        for (const auto& frame : clip->frames)
            EXPECT_TRUE(AtlasLibrary::Main().Has(clip->atlas, frame)) << name << " " << frame;
    }
    // A name without a clip gives null, which code that plays clips by name must expect.
    EXPECT_EQ(clips->Find("Arrow_None_Disable"), nullptr);
}

TEST_F(ShippedAnimDataTest, TheUnitSkeletonHasASkinPerNumberAndEveryAnimationTheCellsPlay) {
    auto unit = AnimDataCache::Main().Skeleton("6. Animations/Unit/Unit_SkeletonData");
    ASSERT_NE(unit, nullptr);
    // Doubles from 1 to 65536, which is 17 skins, such as BOARD_UNIT_TYPE_2 and BOARD_UNIT_TYPE_4.
    for (int n = 1; n <= 65536; n *= 2)
        EXPECT_TRUE(unit->HasSkin("BOARD_UNIT_TYPE_" + std::to_string(n))) << n;
    EXPECT_TRUE(unit->HasSkin("BOARD_UNIT_TYPE_MUD"));
    for (const char* anim : {"Idle", "Idle_Alpha", "Jump", "Union", "Union_Alpha", "Appear", "Bomb_Stay",
                             "Stay", "Appear_Fall", "Explosion_Stay"})
        EXPECT_NE(unit->FindAnimation(anim), nullptr) << anim;
}

TEST_F(ShippedAnimDataTest, EachMonsterFigureHasItsAnimations) {
    for (int figure : {1001, 1007, 1010, 2001, 2006}) {
        // The figure number appears in both folder and file: 1001 gives "6.
        // Animations/Monster/Monster_1001/Monster_1001_SkeletonData".
        const std::string path = "6. Animations/Monster/Monster_" + std::to_string(figure) + "/Monster_" +
                                 std::to_string(figure) + "_SkeletonData";
        auto data = AnimDataCache::Main().Skeleton(path);
        ASSERT_NE(data, nullptr) << path;
        // Each figure must have all six, since a missing animation is otherwise noticed only when
        // it is asked for.
        for (const char* anim : {"None", "Appear", "Idle", "Damage", "Attack", "Die"})
            EXPECT_NE(data->FindAnimation(anim), nullptr) << path << " " << anim;
    }
}

}  // namespace
}  // namespace engine
