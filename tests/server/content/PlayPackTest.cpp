// The play pack that `make play` serves: it is exactly what the generator makes of its recipe,
// the server's validator accepts all of it, and everything it names that the client shows has
// its row or picture on the client: product names in the item tables of both languages, world
// and room backgrounds in the background atlases, each stage's monster figure, and the card
// monsters' names and pictures.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "board/monster/GameMonster.h"
#include "screens/world/map/WorldBackgroundName.h"
#include "screens/world/map/WorldCloudList.h"
#include "server/content/ContentPack.h"
#include "tests/server/LocalServerFixture.h"
#include "tools/contentgen/StageGenerator.h"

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

TEST(PlayPackTest, TheCheckedInStagesAreWhatTheRecipeMakes) {
    const nlohmann::json recipe = nlohmann::json::parse(FileText(GAME_CONTENTGEN_RECIPE));
    std::vector<std::string> errors;
    const auto files = contentgen::StageGenerator::Generate(recipe, errors);
    EXPECT_TRUE(errors.empty()) << errors.front();
    ASSERT_EQ(files.size(), 10u);
    for (const auto& [name, text] : files) EXPECT_EQ(text, FileText(PlayPack() / name)) << name << " differs";

    nlohmann::json bent = recipe;
    bent["seed"] = recipe["seed"].get<std::uint64_t>() + 1;
    const auto other = contentgen::StageGenerator::Generate(bent, errors);
    EXPECT_NE(other.at("stages/world_01.json"), files.at("stages/world_01.json")) << "the seed matters";

    bent = recipe;
    bent["worlds"][1]["world"] = 5;
    EXPECT_TRUE(contentgen::StageGenerator::Generate(bent, errors).empty()) << "worlds out of order";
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
    EXPECT_NE(pack.NoticePicture(3), nullptr);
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
