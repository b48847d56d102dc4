// The lobby map drawn offscreen at 768 x 1366 in English and in Korean from the packaged
// template, atlases and texts: at the first world, mid-scroll across a world boundary, with
// the player's and friends' markers and a locked world's gate, and at the end of the map. Each
// picture is checked for what a player must see, and goes to $GAME_TEST_SHOTS when it is
// set (tests/fixtures/screens/world keeps the ones we looked at), else to a scratch file.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/ui/UILabel.h"
#include "tests/screens/world/WorldMapFixture.h"
#include "tests/support/OffscreenShots.h"
#include "tests/support/ReadableLabels.h"

namespace game::world_tests {
namespace {

class WorldMapScreenshotTest : public WorldMapTest, protected OffscreenShots {
  protected:
    void SetUp() override {
        WorldMapTest::SetUp();
        OpenOffscreen();
    }
    void TearDown() override {
        CloseOffscreen();
        WorldMapTest::TearDown();
    }

    void Shoot(const std::string& file) {
        RunFrames(2);
        EXPECT_TRUE(Shot(file, {0.1f, 0.1f, 0.12f, 1}));
    }
    // A shown label that prints all of its text inside its box at a readable size.
    static void ExpectReadable(const engine::GameObject* object, const std::string& where) {
        ExpectShownTextFits(object, where, {.minimumSize = 20, .height = false});
    }
};

TEST_F(WorldMapScreenshotTest, TheFirstWorld) {
    if (!renderer) GTEST_SKIP() << "no SDL offscreen renderer";
    Load(10, 1, 4);
    Record(1, 3);
    Record(2, 2);
    Record(3, 1);
    OpenLobby();
    Lay();
    for (const std::string language : {"ENG", "KOR"}) {
        SCOPED_TRACE(language);
        UseLanguage(language);
        ExpectReadable(list->Object_StartWorldDesc->Find("_spSign/_lbStart"), "start sign");
        Shoot("world_first_" + language + ".png");
    }
}

// World 1 cleared: the map scrolled half-way over the border of world 2, whose gate waits for
// the stars with the open button under the player's marker.
TEST_F(WorldMapScreenshotTest, MidScrollAcrossAWorldBoundary) {
    if (!renderer) GTEST_SKIP() << "no SDL offscreen renderer";
    Load(10, 1, 21);
    mine->Property.Star = 42;
    for (int stage = 1; stage <= 20; ++stage) Record(stage, 1 + stage % 3);
    OpenLobby();
    Lay();
    // The player's stage waits behind the gate of world 2; the map looks across the border.
    PrefabWorld* second = list->GetWorld(list->GetWorldSlotIndex(2));
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(second->IsLockWorld());
    Drag({384, 500}, {0, 260}, 10, 6);
    const float border = second->Owner()->Position().y - second->BackgroundHeight() / 2.0f;
    EXPECT_GT(border, -500);
    EXPECT_LT(border, 500);
    for (const std::string language : {"ENG", "KOR"}) {
        SCOPED_TRACE(language);
        UseLanguage(language);
        ExpectReadable(second->Owner()->Find("_spLock/_obData/_lbOpenStar"), "stars needed");
        ExpectReadable(second->Owner()->Find("_spLock/_obData/_lbOpenDesc"), "gate caption");
        ExpectReadable(second->Owner()->Find("_spLock/_obData/_spHandPoint/_lbHandPoint"), "open button");
        Shoot("world_boundary_" + language + ".png");
    }
}

// The player's marker on its stage, friends on theirs: two on one stage sit 8 units apart.
TEST_F(WorldMapScreenshotTest, ThePlayerAndFriendsMarkers) {
    if (!renderer) GTEST_SKIP() << "no SDL offscreen renderer";
    Load(10, 1, 9);
    for (int stage = 1; stage < 9; ++stage) Record(stage, stage % 4);
    Friends({{"ann", 5, 10}, {"bob", 5, 9}, {"cat", 9, 15}, {"dan", 13, 22}});
    OpenLobby();
    Lay();
    for (const std::string language : {"ENG", "KOR"}) {
        SCOPED_TRACE(language);
        UseLanguage(language);
        Shoot("world_markers_" + language + ".png");
    }
}

// The last world: the clouds above it say more worlds are coming.
TEST_F(WorldMapScreenshotTest, TheEndOfTheMap) {
    if (!renderer) GTEST_SKIP() << "no SDL offscreen renderer";
    Load(2, 2, 38);
    for (int stage = 1; stage < 38; ++stage) Record(stage, 3);
    OpenLobby();
    Lay();
    Drag({384, 300}, {0, 500}, 10, 6);
    for (const std::string language : {"ENG", "KOR"}) {
        SCOPED_TRACE(language);
        UseLanguage(language);
        ExpectReadable(list->Object_LimitWorldDesc->Find("_spLock/_lbSoon"), "coming soon");
        Shoot("world_end_" + language + ".png");
    }
}

}  // namespace
}  // namespace game::world_tests
