// One world panel laid from the world list: which background picture and atlas it shows, the
// plain background (with a log line) for a world it cannot draw, and the drifting clouds read
// from the cloud list, including the entries it must skip.

#include <string>

#include "engine/tween/TweenPosition.h"
#include "engine/ui/UISprite.h"
#include "tests/screens/world/WorldMapFixture.h"

namespace game::world_tests {
namespace {

class PrefabWorldTest : public WorldMapTest {
  protected:
    // Four listed worlds with the given pictures and clouds; only worlds 1 to 3 have stages.
    void LoadPictures(const std::string& stWorld1Clouds) {
        Load(3, 1, 1);
        const auto world = [](int index, int image, int flip, const std::string& clouds) {
            return "\"" + std::to_string(index) + "\":{\"Index\":" + std::to_string(index) +
                   ",\"Active\":true,\"OpenCondition\":11,\"ImageIndex\":" + std::to_string(image) +
                   ",\"ImageFlip\":" + std::to_string(flip) + ",\"ImageCloud\":\"" + clouds +
                   "\",\"PassStar\":0}";
        };
        mine->ParseWorldList(JsonNode::Parse("{\"Version\":\"1\"," + world(1, 3, 0, stWorld1Clouds) + "," +
                                                 world(2, 4, 1, "") + "," + world(3, 99, 0, "") + "," +
                                                 world(4, 5, 0, "") + "}",
                                             "ROOM_WORLD_LIST"));
        mine->Information.World = 1;
        OpenLobby();
        Lay();
    }
    PrefabWorld* Panel(int itWorld) const { return list->GetWorld(list->GetWorldSlotIndex(itWorld)); }
    static engine::GameObject* Cloud(PrefabWorld* panel, const std::string& name) {
        return panel->Owner()->Find("_obAnimation/_spCloud_" + name);
    }
};

TEST_F(PrefabWorldTest, TheBackgroundComesFromItsPictureOrIsPlain) {
    LoadPictures("");
    struct Case {
        int world;
        const char* atlas;
        const char* sprite;
        engine::UISprite::Flip flip;
    };
    const Case cases[] = {
        {1, "Atlas_Background_1", "Background_World_3",
         engine::UISprite::Flip::Nothing},  // 1 to 3 share atlas 1
        {2, "Atlas_Background_2", "Background_World_4", engine::UISprite::Flip::Horizontally},
        {3, "Atlas_World", "Background_World_Plain", engine::UISprite::Flip::Nothing},  // no such picture
        {4, "Atlas_World", "Background_World_Plain", engine::UISprite::Flip::Nothing},  // no stages
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.world);
        PrefabWorld* panel = Panel(c.world);
        ASSERT_NE(panel, nullptr);
        const engine::UISprite* background = panel->Sprite_BG.Get();
        EXPECT_EQ(background->AtlasName(), c.atlas);
        EXPECT_EQ(background->SpriteName(), c.sprite);
        EXPECT_EQ(background->GetFlip(), c.flip);
        EXPECT_EQ(background->Depth(), 1000 - c.world);
    }
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "ImageIndex : 99, Reason : unknown picture"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "World : 4, ImageIndex : 5, Reason : no stages"));
}

TEST_F(PrefabWorldTest, CloudsDriftFromTheirListAndBadEntriesAreSkipped) {
    // Entry 1 is see-through, entry 3 names no cloud of the template, entry 4 lacks fields.
    LoadPictures("1 100 200 30 255|2 10 20 40 0|3 50 60 19 300|9 1 1 100 255|4 5 6|5 7 8 60 128");
    PrefabWorld* panel = Panel(1);
    ASSERT_NE(panel, nullptr);
    struct Case {
        const char* name;
        bool shown;
        engine::Vec3 from;
        float toY;
        float duration;  // counts every entry before it, skipped ones too
        int width;
        float alpha;
    };
    const Case cases[] = {
        {"1", true, {100, 200, 0}, 199, 2.0f, 30, 1.0f},         // width 30 drifts 1 unit down
        {"2", false, {}, 0, 0, 0, 0},                            // alpha 0
        {"3", true, {50, 60, 0}, 60, 2.4f, 19, 44.0f / 255.0f},  // width 19 stays; alpha 300 wraps
        {"4", false, {}, 0, 0, 0, 0},                            // too few fields
        {"5", true, {7, 8, 0}, 5, 3.0f, 60, 128.0f / 255.0f},
        {"6", false, {}, 0, 0, 0, 0},  // not listed
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::GameObject* cloud = Cloud(panel, c.name);
        ASSERT_NE(cloud, nullptr);
        EXPECT_EQ(cloud->ActiveSelf(), c.shown);
        if (!c.shown) continue;
        const auto* tween = cloud->GetComponent<engine::TweenPosition>();
        EXPECT_EQ(tween->from, c.from);
        EXPECT_EQ(tween->to, (engine::Vec3{c.from.x, c.toY, 0}));
        EXPECT_FLOAT_EQ(tween->duration, c.duration);
        EXPECT_TRUE(tween->Enabled());
        const auto* sprite = cloud->GetComponent<engine::UISprite>();
        EXPECT_EQ(sprite->Width(), c.width);
        EXPECT_FLOAT_EQ(sprite->GetColor().a, c.alpha);
    }
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Cloud : 9"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Entry : 4, Text : 4 5 6"));
    // A world without clouds shows none.
    for (const char* name : {"1", "3", "5"}) EXPECT_FALSE(Cloud(Panel(2), name)->ActiveSelf()) << name;
}

}  // namespace
}  // namespace game::world_tests
