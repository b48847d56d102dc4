// The play pack that `make play` serves: it is exactly what the generator makes of its recipe,
// the server's validator accepts all of it, and every product it can grant or show has its
// name row in the client's item tables in both languages.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>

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

}  // namespace
}  // namespace server::test
