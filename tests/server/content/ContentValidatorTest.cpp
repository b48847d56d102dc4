// The content validator on bad records: each bent field of a good stage is reported, naming the
// stage and what is wrong, and a pack with any such record is never served.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include "server/content/ContentPack.h"
#include "server/content/ContentValidator.h"
#include "server/content/LevelDesign.h"
#include "tests/server/LocalServerFixture.h"

namespace server::test {
namespace {

// Builds the stage record that the stage tests start from. It passes the validator as it stands,
// so an error in a bent copy comes from the bend alone. Its values lean on each other: index 2
// lies within the 1 to 20 of world 1, and the second goal needs the obstacle on the board.
// Changing a value here can therefore alter what many cases below prove.
StageDef GoodStage() {
    StageDef s;
    s.index = 2;
    s.world = 1;
    s.clearType = 0;
    // With clearType 0 the limit counts turns, where 5 is the least allowed. The same 20 is too
    // low once clearType is 1 and the limit is read as seconds.
    s.limit = 20;
    s.position = "100 200 110 210 120 220";
    // Records are split by "|", and each is four integers with one blank between them: layer, two
    // coordinates from 0 to 4, value. This board has unit 102 on two cells and obstacle 151 at (3,
    // 3).
    s.levelDesign = "2 0 0 102|2 1 0 102|1 3 3 151";
    s.figure = 1002;
    // The first number is the priority: 0 is a main goal, 1 a star goal. The kind follows, then
    // its values. At least one main goal must remain, so raising the first goal's priority to 1 is
    // enough to fail the stage.
    s.goals = {{0, 111, 104, 0, 1}, {1, 321, 0, 0, 0}};
    return s;
}

TEST(ContentValidatorTest, AGoodStagePasses) {
    EXPECT_TRUE(ContentValidator::ValidateStage(GoodStage(), nullptr).empty());
}

TEST(ContentValidatorTest, EveryBadRecordIsReported) {
    // One row bends one good stage and names a fragment of the message it must cause. The fragment
    // is matched as plain text, so rewording a validator message means changing its row here too.
    struct Case {
        const char* what;
        std::function<void(StageDef&)> bend;
        std::string message;  // a part of the one message expected
    };
    const Case cases[] = {
        {"a coordinate of 5", [](StageDef& s) { s.levelDesign = "2 5 0 102"; }, "lies outside the board"},
        {"a unit on a removed cell", [](StageDef& s) { s.levelDesign = "0 2 2 0|2 2 2 102"; },
         "(2, 2) has no cell but holds"},
        {"an obstacle on a removed cell", [](StageDef& s) { s.levelDesign = "1 1 1 151|0 1 1 0"; },
         "(1, 1) has no cell"},
        {"four goals",
         [](StageDef& s) {
             // The good stage has two goals already, so these two more give the 4 that the message
             // reports.
             s.goals.push_back({0, 111, 105, 0, 1});
             s.goals.push_back({0, 111, 106, 0, 1});
         },
         "TotalHurdle 4"},
        {"an unknown goal kind", [](StageDef& s) { s.goals[0].type = 999; }, "kind 999 is unknown"},
        {"an unknown disturb kind",
         [](StageDef& s) {
             s.disturbs = {{777, 3, 0, 0}};
         },
         "the kind is unknown"},
        {"a value no layer holds", [](StageDef& s) { s.levelDesign = "2 0 0 601"; }, "no value of layer 2"},
        {"a record of three numbers", [](StageDef& s) { s.levelDesign = "2 0 0"; }, "not four integers"},
        {"a record with two blanks", [](StageDef& s) { s.levelDesign = "2 0  0 102"; }, "not four integers"},
        {"a layer of 6", [](StageDef& s) { s.levelDesign = "6 0 0 1"; }, "names layer 6"},
        {"too few cells",
         [](StageDef& s) {
             s.levelDesign.clear();
             // Takes away 14 of the board's 25 cells, row by row from (0, 0) to (3, 2), which
             // leaves the 11 the message counts. The index gives the coordinates: i = 13 becomes
             // 13 % 5 = 3 and 13 / 5 = 2. No "|" goes before the first record, as an empty record
             // would be a different error.
             for (int i = 0; i < 14; ++i)
                 s.levelDesign += (i ? "|" : "") + std::string("0 ") + std::to_string(i % 5) + " " +
                                  std::to_string(i / 5) + " 0";
             // The new design no longer holds obstacle 151, so the goal of kind 321 is dropped
             // with it. Otherwise that goal would have nothing to remove and would add an error of
             // its own.
             s.goals = {{0, 111, 104, 0, 1}};
         },
         "only 11 cells exist"},
        {"no free cell",
         [](StageDef& s) {
             s.levelDesign.clear();
             // Puts a unit on 24 of the 25 cells, (0, 0) to (3, 4), so that (4, 4) is the one cell
             // left free.
             for (int i = 0; i < 24; ++i)
                 s.levelDesign += (i ? "|" : "") + std::string("2 ") + std::to_string(i % 5) + " " +
                                  std::to_string(i / 5) + " 101";
         },
         "only 1 cells are free"},
        {"nothing a swipe could move", [](StageDef& s) { s.levelDesign = "1 3 3 151|2 2 2 400"; },
         "no number or star unit"},
        {"nothing to remove", [](StageDef& s) { s.levelDesign = "2 0 0 102"; },
         "nothing on the board is there to remove"},
        {"a unit code where a number unit belongs", [](StageDef& s) { s.goals[0].value1 = 451; },
         "no code this kind accepts"},
        {"a priority of 2", [](StageDef& s) { s.goals[1].priority = 2; }, "the priority must be 0"},
        {"only star goals", [](StageDef& s) { s.goals[0].priority = 1; }, "at least one main goal"},
        {"four turns", [](StageDef& s) { s.limit = 4; }, "at least 5 turns"},
        {"20 seconds",
         [](StageDef& s) {
             s.clearType = 1;
             // Equal to the good stage's limit and written out on purpose: 20 is enough as turns
             // but below the 30 needed as seconds, so the switch of clearType is what fails.
             s.limit = 20;
         },
         "at least 30 seconds"},
        {"a figure without a placement", [](StageDef& s) { s.figure = 1011; },
         "figure 1011 has no placement"},
        {"a boss with a normal figure", [](StageDef& s) { s.boss = true; },
         "a boss stage needs a boss figure"},
        {"the pass stage", [](StageDef& s) { s.index = 0; }, "the index must be 1 or more"},
        {"a stage outside its world", [](StageDef& s) { s.index = 21; }, "world 1 holds stages 1 to 20"},
        {"star percentages falling", [](StageDef& s) { s.starScore = "0 45 20"; },
         "three rising whole numbers"},
        {"a short map position", [](StageDef& s) { s.position = "100 200"; }, "six whole numbers"},
        {"a socket disturb off the sockets",
         [](StageDef& s) {
             // The last two numbers are the lands, and 101 and 102 both fall outside 401 to 412.
             // The frequency of 3 is valid, so it does not cause the error.
             s.disturbs = {{420, 3, 101, 102}};
         },
         "socket lands 401 to 412"},
        {"a disturb that never fires",
         [](StageDef& s) {
             // The second number is the frequency. Zero is below the least value of 1.
             s.disturbs = {{101, 0, 0, 0}};
         },
         "frequency must be 1 or more"},
        {"a combo goal of no length",
         [](StageDef& s) {
             s.goals[0] = {0, 201, 0, 0, 1};
         },
         "a run length of 1 or more"},
        {"a lone bomb to remove",
         [](StageDef& s) {
             // There is one 511 but a pair of 512, so the message must name 511. The pair shows
             // that bombs are counted by kind, not all together.
             s.levelDesign = "2 0 0 102|2 1 0 511|2 3 3 512|2 4 4 512";
             s.goals = {{0, 360, 0, 0, 0}};
         },
         "bomb 511 stands alone"},
        {"a fog disturb with no fog on the board",
         [](StageDef& s) {
             // The frequency is valid here. What fails is that the board has no fog for this act
             // to work on, so it could not act even on the first turn.
             s.disturbs = {{101, 4, 0, 0}};
         },
         "the monster rests it from the start"},
        {"a cookie disturb with no cookie on the board",
         [](StageDef& s) {
             s.disturbs = {{251, 4, 1, 0}};
         },
         "the monster rests it from the start"},
        {"the ice disturb with only high ice, which is not counted as ice",
         [](StageDef& s) {
             // Obstacle 152 stands where the good stage has 151. With 151 on the board the same
             // disturb 201 is accepted, as the next test shows.
             s.levelDesign = "2 0 0 102|2 1 0 102|1 3 3 152";
             s.goals = {{0, 111, 104, 0, 1}};
             s.disturbs = {{201, 4, 0, 0}};
         },
         "the monster rests it from the start"},
        {"a regeneration limited to no unit",
         [](StageDef& s) {
             s.disturbs = {{902, 0, 0, 0}};
         },
         "ParamX must be a number unit"},
    };
    for (const Case& c : cases) {
        // A fresh copy for each row, so that no bend carries over into the next.
        StageDef stage = GoodStage();
        c.bend(stage);
        const std::vector<std::string> errors = ContentValidator::ValidateStage(stage, nullptr);
        // Has to stop the test here, because the lines below call front(), which is undefined on
        // an empty vector. It also means the rows after a failing one are not run.
        ASSERT_FALSE(errors.empty()) << c.what;
        bool found = false;
        // Looks through all the messages, since one bend may break several rules and the order of
        // the errors is not fixed by this test.
        for (const std::string& e : errors) found = found || e.find(c.message) != std::string::npos;
        EXPECT_TRUE(found) << c.what << ": " << errors.front();
        // Searching backwards from position 0 can match only at the very start, so this checks
        // that the first message begins with "stage ".
        EXPECT_EQ(errors.front().rfind("stage ", 0), 0u) << c.what;
    }
}

// The counterpart of the table above: targets absent from the board are fine when the stage's own
// monster brings them. One stage is reused for three setups, and each replaces the design, the
// goals and the disturbs, so nothing is left of the setup before.
TEST(ContentValidatorTest, ADisturbThatMakesTheTargetsLetsAGoalStartWithoutThem) {
    StageDef stage = GoodStage();
    stage.levelDesign = "2 0 0 102";
    stage.goals = {{0, 301, 0, 0, 0}};
    stage.disturbs = {{530, 4, 0, 0}};  // the fog ghost comes while no fog is left
    EXPECT_TRUE(ContentValidator::ValidateStage(stage, nullptr).empty());
    // Ice that spreads keeps acting while the stage's own ice lasts.
    stage.levelDesign = "2 0 0 102|1 0 0 151";
    stage.goals = {{0, 321, 0, 0, 0}};
    stage.disturbs = {{201, 4, 0, 0}};
    EXPECT_TRUE(ContentValidator::ValidateStage(stage, nullptr).empty());
    // A lone bomb is set off by one of its kind the monster brings.
    stage.levelDesign = "2 0 0 102|2 1 0 511";
    // A lone 511 is an error in the table above. Here it passes because disturb 521 can supply its
    // partner.
    stage.goals = {{0, 361, 0, 0, 0}};
    stage.disturbs = {{521, 4, 0, 0}};
    EXPECT_TRUE(ContentValidator::ValidateStage(stage, nullptr).empty());
}

// The tiny pack's files, one of them bent, loaded from memory.
ContentPack::LoadResult LoadBent(const std::string& file, const std::function<void(nlohmann::json&)>& bend) {
    const std::filesystem::path folder = TinyPack();
    // A missing or malformed file makes parse throw, so a broken tiny pack shows up as an
    // exception and not as a list of load errors.
    const nlohmann::json manifest = nlohmann::json::parse(std::ifstream(folder / "content.json"));
    std::map<std::string, nlohmann::json> files;
    for (const char* name :
         {"config.json", "worlds.json", "stages/world_01.json", "products.json", "item_properties.json",
          "cards.json", "balls.json", "achievements.json", "attendance.json", "coupons.json"})
        files[name] = nlohmann::json::parse(std::ifstream(folder / name));
    // The name must be one of those listed above. Any other would make the map insert a null
    // document and bend that, leaving the real file untouched.
    bend(files[file]);
    // Built from the documents in memory, so the bends never reach the files on disk.
    return ContentPack::FromDocuments(manifest, files);
}

TEST(ContentValidatorTest, APackWithABadRecordIsNotServed) {
    // Loads the pack unbent first. If it failed by itself, the rows below would see no pack for a
    // reason unrelated to their bends.
    EXPECT_TRUE(LoadBent("config.json", [](nlohmann::json&) {}).pack);
    struct Case {
        const char* what;
        std::string file;
        std::function<void(nlohmann::json&)> bend;
        std::string message;
    };
    const Case cases[] = {
        {"a stage listed twice", "stages/world_01.json",
         [](nlohmann::json& j) { j["stages"].push_back(j["stages"][0]); }, "stage 1 is listed twice"},
        {"a level design that fails", "stages/world_01.json",
         [](nlohmann::json& j) { j["stages"][0]["levelDesign"] = "2 0 5 102"; }, "stage 1: level design"},
        {"a limit of the wrong type", "stages/world_01.json",
         [](nlohmann::json& j) { j["stages"][0]["limit"] = "20"; }, "\"limit\" must be a whole number"},
        {"a reward that is no product", "stages/world_01.json",
         [](nlohmann::json& j) { j["stages"][0]["reward"]["firstClearProduct"] = "item.999.1"; },
         "not in the catalogue"},
        {"a gap in the stages", "stages/world_01.json", [](nlohmann::json& j) { j["stages"].erase(1); },
         "without a gap"},
        {"a product twice", "products.json",
         [](nlohmann::json& j) { j["products"].push_back(j["products"][0]); }, "\"cloud.1\" is listed twice"},
        {"a product the client would drop", "products.json",
         [](nlohmann::json& j) { j["products"][0]["ItemList"] = "120"; }, "needs \"id:count\""},
        {"an ad product naming no slot", "products.json",
         [](nlohmann::json& j) { j["products"][1]["PaymentParam"] = "REWARDED_HEART"; }, "\"_1\" appended"},
        {"a first world behind a gate", "worlds.json",
         [](nlohmann::json& j) { j["worlds"][0]["OpenCondition"] = 11; }, "the first world must be free"},
        {"an item property twice", "item_properties.json",
         [](nlohmann::json& j) { j["items"].push_back(j["items"][0]); }, "listed twice"},
        {"a card kind without its icons", "cards.json", [](nlohmann::json& j) { j["types"].push_back(1003); },
         "no icon for kind 1003 grade 1"},
        {"a card table short of a grade", "cards.json", [](nlohmann::json& j) { j["regenTurn"].erase(4); },
         "one row per grade"},
        {"an ability no card has", "cards.json", [](nlohmann::json& j) { j["abilities"][0]["name"] = "FLY"; },
         "\"FLY\" is no card ability"},
        {"a ball level without time", "balls.json",
         [](nlohmann::json& j) {
             // The nested braces make a JSON object with the one key "minutes", and it replaces
             // the whole entry of level 3.
             j["levels"]["3"] = {{"minutes", 0}};
         },
         "level 3 needs"},
        {"an achievement of no kind", "achievements.json",
         [](nlohmann::json& j) { j["achievements"][0]["type"] = "WIN_BIG"; },
         "\"WIN_BIG\" is no achievement kind"},
        {"goals that fall", "achievements.json",
         [](nlohmann::json& j) {
             j["achievements"][0]["points"] = {5, 3, 1};
         },
         "goals rise"},
        {"a condition the client cannot read", "achievements.json",
         [](nlohmann::json& j) { j["achievements"][0]["condition"] = "CLEAR_STAGE 1"; }, "the condition is"},
        {"an attendance book of 19 days", "attendance.json", [](nlohmann::json& j) { j["days"].erase(0); },
         "the book has 20 days"},
        {"an attendance day of no item", "attendance.json", [](nlohmann::json& j) { j["days"][3] = "999:1"; },
         "day 4"},
        {"a coupon code with a blank", "coupons.json",
         [](nlohmann::json& j) { j["coupons"][0]["code"] = "NO GOOD"; }, "a code is 4 to 24"},
        {"a coupon for no product", "coupons.json",
         [](nlohmann::json& j) { j["coupons"][0]["reward"] = "reward.gem.1"; }, "names no catalogue product"},
        {"a chest prize with no icon", "config.json",
         [](nlohmann::json& j) { j["chest"][0]["reward"] = "coin.sale.1"; }, "is no shown reward"},
    };
    for (const Case& c : cases) {
        const ContentPack::LoadResult loaded = LoadBent(c.file, c.bend);
        // Unlike the stage loop, this goes on after a failure, so the last check must guard
        // front() against an empty error list.
        EXPECT_FALSE(loaded.pack) << c.what;
        bool found = false;
        for (const std::string& e : loaded.errors) found = found || e.find(c.message) != std::string::npos;
        EXPECT_TRUE(found) << c.what << ": " << (loaded.errors.empty() ? "no error" : loaded.errors.front());
    }
}

TEST(ContentValidatorTest, AServerWithABadPackDoesNotStart) {
    LocalServerConfig config;
    // A folder without a readable content.json, so loading fails at the manifest, before any
    // record is looked at.
    config.content = std::filesystem::path(GAME_TEST_DATA_DIR) / "server" / "packs" / "missing";
    config.listen = false;
    config.logSink = [](LogLevel, std::string_view) {};
    LocalServer server(std::move(config));
    EXPECT_FALSE(server.Start());
    // Start reports failure through its result, and the reason is read from Error(). The text must
    // name the file, so that a wrong content path can be told from a bad record.
    EXPECT_NE(server.Error().find("content.json: cannot be read"), std::string::npos) << server.Error();
}

}  // namespace
}  // namespace server::test
