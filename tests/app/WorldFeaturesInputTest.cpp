// A stage of each board feature the play pack brings in its worlds, played in the shipped
// start-up: holes, fog, ice and a stage against the clock. The player is put at the
// first stage that has the feature (found in the pack as the server reads it), opens it from the
// map and swipes; the board holds the feature where the stage lays it out and takes the swipes.
// On the timed stage the bonus-moves booster is not offered and the clock runs down.

#include <functional>

#include "server/content/LevelDesign.h"
#include "tests/app/StageHarness.h"

namespace game::app_tests {
namespace {

struct Feature {
    const char* name;
    // Whether the stage has the feature, from its pack entry and its laid-out design.
    std::function<bool(const server::StageDef&, const server::LevelDesign&)> in;
    // Whether the board shows it at the cell where the design puts it.
    std::function<bool(const server::DesignCell&)> at;
    std::function<bool(const cldElementMap&)> shown;
};

bool AnyCell(const server::LevelDesign& design, const std::function<bool(const server::DesignCell&)>& at) {
    for (const auto& column : design.cells)
        for (const auto& cell : column)
            if (at(cell)) return true;
    return false;
}

const Feature kFeatures[] = {
    {"holes",
     {},
     [](const server::DesignCell& c) { return c.land >= 301 && c.land <= 303; },
     [](const cldElementMap& e) {
         return e.Land == endBoardLandType::BOARD_LAND_TYPE_HOLE_RED ||
                e.Land == endBoardLandType::BOARD_LAND_TYPE_HOLE_YELLOW ||
                e.Land == endBoardLandType::BOARD_LAND_TYPE_HOLE_BLUE;
     }},
    {"fog",
     {},
     [](const server::DesignCell& c) { return c.obstacle == 101 || c.obstacle == 102; },
     [](const cldElementMap& e) {
         return e.Obstacle == endBoardObstacleType::BOARD_OBSTACLE_TYPE_FOG_LOW ||
                e.Obstacle == endBoardObstacleType::BOARD_OBSTACLE_TYPE_FOG_HIGH;
     }},
    {"ice",
     {},
     [](const server::DesignCell& c) { return c.obstacle == 151 || c.obstacle == 152; },
     [](const cldElementMap& e) {
         return e.Obstacle == endBoardObstacleType::BOARD_OBSTACLE_TYPE_ICE_LOW ||
                e.Obstacle == endBoardObstacleType::BOARD_OBSTACLE_TYPE_ICE_HIGH;
     }},
    {"time", [](const server::StageDef& s, const server::LevelDesign&) { return s.clearType == 1; }, {}, {}},
};

class WorldFeaturesInputTest : public StageHarness,
                               public ::testing::WithParamInterface<std::tuple<const Feature*, const char*>> {
};

TEST_P(WorldFeaturesInputTest, TheFirstStageWithTheFeaturePlays) {
    const Feature& feature = *std::get<0>(GetParam());
    const std::string language = std::get<1>(GetParam());
    const std::string shot =
        std::string("feature-") + feature.name + "-" + (language == "English" ? "en" : "ko");
    int stage = 0;
    server::LevelDesign design;
    for (const auto& [index, def] : Pack().Stages()) {
        if (def.boss) continue;
        design = server::LevelDesign::Parse(def.levelDesign);
        if (feature.in ? feature.in(def, design) : AnyCell(design, feature.at)) {
            stage = index;
            break;
        }
    }
    ASSERT_GT(stage, 0) << "the play pack has a stage with " << feature.name;
    const server::StageDef& def = *Pack().Stage(stage);

    ASSERT_TRUE(ReachLobby());
    RaiseProgress(def.world, stage, 0);
    ASSERT_TRUE(ReachLobby());
    ASSERT_TRUE(ChooseLanguage(language));
    ASSERT_TRUE(OpenStage(stage));
    constexpr const char* kBonusMoves = "Menu_Game_Ready/04. Content/_obItem/MenuItem_Item_Slot_1";
    if (def.clearType == 1) {
        Frames(30);
        EXPECT_FALSE(ClickableWithin(kBonusMoves))
            << "the bonus moves are offered on a stage against the clock";
        Shot(shot + "-ready.png");
    } else {
        EXPECT_TRUE(ClickableWithin(kBonusMoves));
    }
    ASSERT_TRUE(BeginStage());
    // A stage that teaches its feature shows the tutorial's message over the board first.
    ASSERT_TRUE(RestsPastMessages());

    if (feature.at) {
        ElementMapGrid map;
        Board()->MakeElementMap(map, true);
        for (int x = 0; x < 5; ++x) {
            for (int y = 0; y < 5; ++y) {
                if (feature.at(design.cells[x][y])) {
                    EXPECT_TRUE(feature.shown(map[x][y])) << feature.name << " at (" << x << ", " << y << ")";
                }
            }
        }
    }
    const std::string limitBefore = FindWithin("02. TopPanel/_spTurnBG/_lbTurnValue")->text;
    // A stage that teaches is easy: it may be won within these swipes.
    for (int swipe = 0; swipe < 3 && !Board()->IsGameOverRequested(); ++swipe) {
        if (swipe > 0) {
            ASSERT_TRUE(RestsPastMessages());
        }
        ASSERT_NO_FATAL_FAILURE(
            ExpectASwipeTakesATurn(std::string("on the stage with ") + feature.name, true));
    }
    if (Board()->IsGameOverRequested()) {
        EXPECT_GT(static_cast<int>(Board()->Turn), 0);
        Frames(60);
        Shot(shot + ".png");
        return;
    }
    Frames(def.clearType == 1 ? 120 : 30);
    const std::string limitAfter = FindWithin("02. TopPanel/_spTurnBG/_lbTurnValue")->text;
    EXPECT_LT(std::atoi(limitAfter.c_str()), std::atoi(limitBefore.c_str()))
        << "the moves or the clock count down";
    Shot(shot + ".png");
}

std::string Name(const ::testing::TestParamInfo<WorldFeaturesInputTest::ParamType>& info) {
    return std::string(std::get<0>(info.param)->name) +
           (std::get<1>(info.param) == std::string("English") ? "English" : "Korean");
}

INSTANTIATE_TEST_SUITE_P(Features, WorldFeaturesInputTest,
                         ::testing::Combine(::testing::Values(&kFeatures[0], &kFeatures[1], &kFeatures[2],
                                                              &kFeatures[3]),
                                            ::testing::Values("English", "한국어")),
                         Name);

}  // namespace
}  // namespace game::app_tests
