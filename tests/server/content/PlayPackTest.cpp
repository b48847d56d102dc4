// The play pack that `make play` serves: it is exactly what the generator makes of its recipe
// and its measured choices, every feature the recipe introduces is played and every stage is one
// the player bot clears, the server's validator accepts all of it, and everything it names that
// the client shows has its row or picture on the client: product names in the item tables of
// both languages, world and room backgrounds in the background atlases, each stage's monster
// figure, and the card monsters' names and pictures.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "board/monster/GameMonster.h"
#include "engine/log/Log.h"
#include "screens/world/map/WorldBackgroundName.h"
#include "screens/world/map/WorldCloudList.h"
#include "server/content/ContentPack.h"
#include "server/content/LevelDesign.h"
#include "tests/server/LocalServerFixture.h"
#include "tools/contentgen/StageGenerator.h"
#include "tools/playbot/StagePlayer.h"

namespace server::test {
namespace {

std::filesystem::path PlayPack() {
    return std::filesystem::path(GAME_RESOURCE_DIR) / "server" / "play";
}

std::string FileText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::filesystem::path ClientResources() {
    return std::filesystem::path(GAME_RESOURCE_DIR);
}

// The sprite names of one client atlas; none when the atlas file is missing or unreadable.
std::set<std::string> AtlasSprites(const std::string& atlas) {
    const std::string text = FileText(ClientResources() / "Atlas" / (atlas + ".json"));
    const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    std::set<std::string> names;
    if (json.is_object() && json.contains("sprites") && json["sprites"].is_object())
        for (const auto& [name, form] : json["sprites"].items()) names.insert(name);
    return names;
}

// Every sprite of every client atlas, for pictures whose atlas the showing screen chooses.
std::set<std::string> AllAtlasSprites() {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(ClientResources() / "Atlas"))
        if (entry.path().extension() == ".json") names.merge(AtlasSprites(entry.path().stem().string()));
    return names;
}

nlohmann::json Recipe() {
    return nlohmann::json::parse(FileText(GAME_CONTENTGEN_RECIPE));
}

nlohmann::json Measured() {
    return nlohmann::json::parse(FileText(PlayPack() / "measured.json"));
}

// The measured record of each stage, by index.
std::map<int, nlohmann::json> Records() {
    std::map<int, nlohmann::json> records;
    const nlohmann::json measured = Measured();
    for (const auto& m : measured["stages"]) records[m["index"].get<int>()] = m;
    return records;
}

TEST(PlayPackTest, TheCheckedInStagesAreWhatTheRecipeMakes) {
    const nlohmann::json recipe = Recipe();
    const nlohmann::json measured = Measured();
    std::vector<std::string> errors;
    const auto files = contentgen::StageGenerator::Generate(recipe, measured, errors);
    EXPECT_TRUE(errors.empty()) << errors.front();
    ASSERT_EQ(files.size(), 11u);
    for (const auto& [name, text] : files) EXPECT_EQ(text, FileText(PlayPack() / name)) << name << " differs";

    nlohmann::json bent = recipe;
    bent["seed"] = recipe["seed"].get<std::uint64_t>() + 1;
    const auto other = contentgen::StageGenerator::Generate(bent, measured, errors);
    EXPECT_NE(other.at("stages/world_01.json"), files.at("stages/world_01.json")) << "the seed matters";

    bent = recipe;
    bent["worlds"][1]["world"] = 5;
    EXPECT_TRUE(contentgen::StageGenerator::Generate(bent, measured, errors).empty())
        << "worlds out of order";

    errors.clear();
    nlohmann::json unmeasured = measured;
    unmeasured["stages"].erase(1);
    EXPECT_TRUE(contentgen::StageGenerator::Generate(recipe, unmeasured, errors).empty());
    ASSERT_FALSE(errors.empty());
    EXPECT_EQ(errors.front(), "stage 2 has not been measured");
}

// Every feature the recipe introduces is shown first on the stage it names, and every goal kind
// a feature brings is asked by some stage.
TEST(PlayPackTest, EveryFeatureAndGoalKindOfTheRecipeIsPlayed) {
    const ContentPack::LoadResult loaded = ContentPack::Load(PlayPack());
    ASSERT_TRUE(loaded.pack);
    const auto features = contentgen::StageGenerator::Features();
    std::set<int> asked;
    for (const auto& [index, stage] : loaded.pack->Stages())
        for (const GoalDef& goal : stage.goals) asked.insert(goal.type);
    const nlohmann::json introduced = Recipe()["features"];
    EXPECT_GE(introduced.size(), 30u);
    for (const auto& entry : introduced) {
        const std::string name = entry["name"];
        const auto feature = std::find_if(features.begin(), features.end(),
                                          [&](const contentgen::FeatureUse& f) { return f.name == name; });
        ASSERT_NE(feature, features.end()) << name;
        const StageDef* first = loaded.pack->Stage(entry["stage"].get<int>());
        ASSERT_NE(first, nullptr) << name;
        EXPECT_TRUE(contentgen::StageGenerator::Uses(*feature, *first))
            << name << " on stage " << first->index;
        for (int goal : feature->goals) EXPECT_TRUE(asked.contains(goal)) << name << ": goal kind " << goal;
    }
}

// Each kind a feature brings is met on some stage, not only the kind its teaching stage shows:
// every land, obstacle, unit and cover value it places and every one of its monster's acts.
TEST(PlayPackTest, EveryKindOfEveryFeatureIsMetSomewhere) {
    const ContentPack::LoadResult loaded = ContentPack::Load(PlayPack());
    ASSERT_TRUE(loaded.pack);
    std::set<std::pair<int, int>> placed;  // layer, value
    std::set<int> acts;
    for (const auto& [index, stage] : loaded.pack->Stages()) {
        const LevelDesign design = LevelDesign::Parse(stage.levelDesign);
        for (const auto& column : design.cells)
            for (const DesignCell& c : column)
                placed.insert({{0, c.land}, {1, c.obstacle}, {2, c.unit}, {3, c.cover}});
        for (const DisturbDef& d : stage.disturbs) acts.insert(d.type);
    }
    for (const contentgen::FeatureUse& feature : contentgen::StageGenerator::Features()) {
        for (const auto& [layer, values] : feature.layerValues)
            for (int value : values)
                EXPECT_TRUE(placed.contains({layer, value}))
                    << feature.name << ": layer " << layer << " value " << value << " is never placed";
        for (int act : feature.disturbs) EXPECT_TRUE(acts.contains(act)) << feature.name << ": act " << act;
    }
}

// A stage that introduces a feature says what it is: a tutorial step of that stage, at its start,
// in the client's tutorial table of each language.
TEST(PlayPackTest, EveryStageThatIntroducesAFeatureExplainsItInBothLanguages) {
    for (const char* language : {"ENG", "KOR"}) {
        const std::string table =
            FileText(ClientResources() / "XML" / ("XML_Tutorial_" + std::string(language) + ".xml"));
        ASSERT_FALSE(table.empty()) << language;
        std::set<int> explained;
        const std::regex step("<Stage>(\\d+)</Stage>\\s*<Turn>0</Turn>\\s*<Message>[^<]+</Message>");
        for (auto it = std::sregex_iterator(table.begin(), table.end(), step); it != std::sregex_iterator();
             ++it)
            explained.insert(std::stoi((*it)[1]));
        const nlohmann::json recipe = Recipe();  // held: the loop reads into it
        for (const auto& entry : recipe["features"])
            EXPECT_TRUE(explained.contains(entry["stage"].get<int>()))
                << language << ": stage " << entry["stage"] << " introduces " << entry["name"]
                << " unexplained";
    }
}

// Every stage is one the bot clears: its measured winning run plays again to a clear at the
// shipped limit, and its rate was measured over all the runs.
TEST(PlayPackTest, EveryStageIsClearedByTheBotInItsMeasuredRun) {
    const ContentPack::LoadResult loaded = ContentPack::Load(PlayPack());
    ASSERT_TRUE(loaded.pack);
    const auto records = Records();
    engine::Log::SetMinimumLevel(engine::LogLevel::Error);
    for (const auto& [index, stage] : loaded.pack->Stages()) {
        ASSERT_TRUE(records.contains(index)) << "stage " << index;
        const nlohmann::json& m = records.at(index);
        EXPECT_EQ(m["limit"].get<int>(), stage.limit) << "stage " << index;
        EXPECT_GE(m["wins"].get<int>(), 1) << "stage " << index;
        EXPECT_EQ(m["rate"].get<int>(), m["wins"].get<int>() * 100 / m["runs"].get<int>())
            << "stage " << index;
        const playbot::PlayResult run = playbot::StagePlayer::Play(stage, m["winSeed"].get<std::uint64_t>());
        EXPECT_TRUE(run.won) << "stage " << index << " seed " << m["winSeed"];
        EXPECT_FALSE(run.stuck) << "stage " << index;
    }
    engine::Log::SetMinimumLevel(engine::LogLevel::Info);
}

// The measurement is seeded: a stage measured again gives the same record. Stage 2 is the one a
// player meets after the first; it once shipped with four units and a goal of six merges.
TEST(PlayPackTest, MeasuringAStageAgainGivesItsRecord) {
    engine::Log::SetMinimumLevel(engine::LogLevel::Error);
    std::vector<std::string> errors;
    const nlohmann::json again = contentgen::StageGenerator::MeasureStage(Recipe(), Measured(), 2, errors);
    engine::Log::SetMinimumLevel(engine::LogLevel::Info);
    EXPECT_TRUE(errors.empty()) << errors.front();
    EXPECT_EQ(again, Records().at(2));
    EXPECT_GE(again["need"][1].get<int>(), 2) << "a stage over in one swipe";
}

TEST(PlayPackTest, TheValidatorAcceptsTheWholePack) {
    const ContentPack::LoadResult loaded = ContentPack::Load(PlayPack());
    ASSERT_TRUE(loaded.pack) << loaded.errors.front();
    const ContentPack& pack = *loaded.pack;
    EXPECT_EQ(pack.Worlds().size(), 10u);
    EXPECT_EQ(pack.Stages().size(), 200u);
    for (int w = 1; w <= 10; ++w) {
        ASSERT_EQ(pack.StagesOfWorld(w).size(), 20u) << "world " << w;
        EXPECT_TRUE(pack.Stage(20 * w)->boss) << "world " << w;
    }
    EXPECT_FALSE(pack.Bots().empty());
    EXPECT_NE(pack.NoticeText(1), nullptr);
    ASSERT_NE(pack.NoticePicture(3), nullptr);
    // The picture notice says its words in Korean too.
    ASSERT_NE(pack.NoticePicture(3, "KOR"), nullptr);
    EXPECT_NE(*pack.NoticePicture(3, "KOR"), *pack.NoticePicture(3));
}

// Every product a player can be shown (the catalogue, stage rewards, the chest, mail rewards) has a name row
// in the client's item table of each language.
TEST(PlayPackTest, EveryShownProductHasItsClientNameRow) {
    const ContentPack::LoadResult loaded = ContentPack::Load(PlayPack());
    ASSERT_TRUE(loaded.pack);
    const ContentPack& pack = *loaded.pack;
    std::set<std::string> shown;
    const auto add = [&](const std::string& grant) {
        if (!grant.empty()) shown.insert(grant.substr(0, grant.find(':')));
    };
    for (const ProductDef& p : pack.ProductList()) add(p.id);
    for (const auto& [index, stage] : pack.Stages()) add(stage.firstClearProduct);
    for (const ChestEntry& e : pack.Config().chest) add(e.reward);
    add(pack.Config().giftReward);
    add(pack.Config().rebateReward);
    add(pack.Config().reviewReward);
    for (const char* language : {"ENG", "KOR"}) {
        const std::string table = FileText(std::filesystem::path(GAME_RESOURCE_DIR) / "XML" /
                                           ("XML_Item_" + std::string(language) + ".xml"));
        ASSERT_FALSE(table.empty()) << language;
        std::vector<std::string> missing;
        for (const std::string& id : shown)
            if (table.find("IDCode=\"" + id + "\"") == std::string::npos) missing.push_back(id);
        EXPECT_TRUE(missing.empty()) << language << " lacks " << missing.size() << " rows, first "
                                     << (missing.empty() ? "" : missing.front());
    }
}

// The world map draws a world's picture and the room its background by the world record's
// numbers, named as the client names them; a world's clouds are children of the world panel.
TEST(PlayPackTest, EveryWorldsBackgroundsAndCloudsAreOnTheClient) {
    const ContentPack::LoadResult loaded = ContentPack::Load(PlayPack());
    ASSERT_TRUE(loaded.pack);
    const std::string panel =
        FileText(ClientResources() / "Prefabs" / "Menu" / "World" / "Menu_Lobby_World.json");
    ASSERT_FALSE(panel.empty());
    std::vector<std::string> missing;
    for (const WorldDef& world : loaded.pack->Worlds()) {
        const std::string where = "world " + std::to_string(world.index) + ": ";
        for (int picture : {world.imageIndex, world.imageRoom}) {
            const std::string atlas = game::WorldBackgroundName::AtlasName(picture);
            const std::string sprite = game::WorldBackgroundName::SpriteName(picture);
            if (picture <= 0 || !AtlasSprites(atlas).contains(sprite))
                missing.push_back(where + atlas + "/" + sprite);
        }
        for (const auto& cloud : game::WorldCloudList::Parse(world.imageCloud, world.index))
            if (panel.find("\"_spCloud_" + cloud.Name + "\"") == std::string::npos)
                missing.push_back(where + "cloud " + cloud.Name);
    }
    EXPECT_EQ(loaded.pack->Worlds().size(), 10u);
    EXPECT_TRUE(missing.empty()) << missing.size() << " missing, first " << missing.front();
}

// A stage's figure is placed by the client's placement table and drawn from its skeleton file;
// a card's monster is named by "Text_Monster_{type}_NAME" and pictured by "Icon_Monster_" and
// "Icon_Skill_" with the icon table's texts.
TEST(PlayPackTest, EveryMonsterHasItsFigureNameAndPictureOnTheClient) {
    const ContentPack::LoadResult loaded = ContentPack::Load(PlayPack());
    ASSERT_TRUE(loaded.pack);
    const ContentPack& pack = *loaded.pack;
    std::vector<std::string> missing;
    std::set<int> figures;
    for (const auto& [index, stage] : pack.Stages()) figures.insert(stage.figure);
    for (int figure : figures) {
        if (!game::GameMonster::MONSTER_POSITION_LIST().contains(figure))
            missing.push_back("placement of figure " + std::to_string(figure));
        const std::string file = game::GameMonster::MonsterAssetPath(figure, "_SkeletonData") + ".json";
        if (!std::filesystem::exists(ClientResources() / file)) missing.push_back(file);
    }

    const CardContent& cards = pack.Cards();
    ASSERT_FALSE(cards.types.empty());
    for (const char* language : {"ENG", "KOR"}) {
        const std::string table =
            FileText(ClientResources() / "XML" / ("XML_Localization_" + std::string(language) + ".xml"));
        ASSERT_FALSE(table.empty()) << language;
        for (int type : cards.types) {
            const std::string key = "Text_Monster_" + std::to_string(type) + "_NAME";
            if (table.find("type=\"" + key + "\"") == std::string::npos)
                missing.push_back(language + (" " + key));
        }
    }
    const std::set<std::string> sprites = AllAtlasSprites();
    ASSERT_FALSE(cards.icons.empty());
    for (const auto& [key, icon] : cards.icons)
        for (const std::string& sprite : {"Icon_Monster_" + icon.first, "Icon_Skill_" + icon.second})
            if (!sprites.contains(sprite)) missing.push_back(key + ": " + sprite);
    EXPECT_TRUE(missing.empty()) << missing.size() << " missing, first " << missing.front();
}

}  // namespace
}  // namespace server::test
