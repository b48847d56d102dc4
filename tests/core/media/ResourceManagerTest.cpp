// Name lists and template, image, font and object caches of the resource manager, over a small
// package written into a scratch folder.

#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "engine/objects/GameObject.h"
#include "tests/core/app/AppFixture.h"

namespace game::testing {
namespace {

namespace fs = std::filesystem;
using ::testing::Pair;
using ::testing::UnorderedElementsAre;

TEST(ResourceNameListTest, TakesOnlyLinesWithExactlyOneColon) {
    // A line counts if it holds exactly one colon, so two:colons:here and the blank line drop out.
    // Backslashes become slashes and the carriage return goes, but spaces are kept on both sides,
    // and an empty path is still an entry.
    const auto list = ResourceManager::ParseNameList(
        "Menu_Pause:Prefabs/Menu/Menu_Pause\n"
        "two:colons:here\n"
        "no colon\n"
        "\n"
        "Cell_Unit:Prefabs\\Board\\Cell_Unit\r\n"
        " Spaced : Prefabs/Spaced \n"
        "Empty:");
    EXPECT_THAT(list, UnorderedElementsAre(Pair("Menu_Pause", "Prefabs/Menu/Menu_Pause"),
                                           Pair("Cell_Unit", "Prefabs/Board/Cell_Unit"),
                                           Pair(" Spaced ", " Prefabs/Spaced "), Pair("Empty", "")));
}

class ResourceManagerTest : public AppTest {
  protected:
    void SetUp() override {
        AppTest::SetUp();
        // The random number keeps test runs that share the temporary folder out of each other's
        // files.
        root =
            fs::temp_directory_path() / ("resource_manager_test_" + std::to_string(std::random_device{}()));
        // Broken is listed with a file that cannot be parsed, and Gone is listed without a file,
        // so the two kinds of failure can be told apart from an unlisted name.
        Write("Definition/PrefabList.txt",
              "Panel:Prefabs/Panel\nBroken:Prefabs/Broken\nGone:Prefabs/Gone\n Spaced :Prefabs/Panel\n");
        Write("Definition/ImageList.txt", "Icon_Coin:Images/Icon_Coin\n");
        Write("Definition/FontList.txt", "Font_GodoM:Fonts/Font_GodoM\nFont_Missing:Fonts/Nothing\n");
        Write("Prefabs/Panel.json",
              R"({"name": "Panel", "layer": 2, "position": [5, 6, 0], "scale": [2, 2, 1],
                  "children": [{"name": "Body", "children": [{"name": "Hidden", "active": false}]}]})");
        Write("Prefabs/Broken.json", "{ not a template");
        Write("Images/Icon_Coin.png", "png");
        Write("Fonts/Font_GodoM.ttf", "font");
        Write("Data/Table.txt", "a table");
        // The package is complete before the root is set and the manager is fetched, so the lists
        // are there whenever it reads them.
        engine::Resources::Instance().SetRoot(root);
        manager = ResourceManager::Instance();
    }
    void TearDown() override {
        // The fixture is taken down before its files are deleted. The error code overload keeps a
        // failed delete from throwing out of the teardown.
        AppTest::TearDown();
        std::error_code ec;
        fs::remove_all(root, ec);
    }
    void Write(const std::string& path, const std::string& text) const {
        // An output stream does not create folders, so they are made first. The stream is a
        // temporary, so the file is written and closed by the end of its statement.
        fs::create_directories((root / path).parent_path());
        std::ofstream(root / path) << text;
    }

    fs::path root;
    ResourceManager* manager = nullptr;
};

TEST_F(ResourceManagerTest, ListedNamesMapToTheirPathsAndOthersToNothing) {
    EXPECT_EQ(manager->GetPrefabPath("Panel"), "Prefabs/Panel");
    EXPECT_EQ(manager->GetPrefabPath(" Spaced "), "Prefabs/Panel");
    // Names are compared as written in the list, spaces included, so the trimmed form finds
    // nothing.
    EXPECT_EQ(manager->GetPrefabPath("Spaced"), "");
    EXPECT_EQ(manager->GetImagePath("Icon_Coin"), "Images/Icon_Coin");
    EXPECT_EQ(manager->GetFontPath("Icon_Coin"), "") << "the lists are separate name spaces";
    EXPECT_EQ(manager->ClonePrefab("Unlisted", nullptr, true, true), nullptr);
}

TEST_F(ResourceManagerTest, CloneWithoutParentKeepsItsOwnPlacementAndLayer) {
    // The third argument asks for a reset of the placement, but it has no effect without a parent:
    // the template's scale 2 and position 5 remain.
    engine::GameObject* clone = manager->ClonePrefab("Panel", nullptr, true, true);
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->Parent(), nullptr);
    EXPECT_EQ(clone->Layer(), 2);
    EXPECT_FLOAT_EQ(clone->LocalScale().x, 2);
    EXPECT_FLOAT_EQ(clone->LocalPosition().x, 5);
}

TEST_F(ResourceManagerTest, CloneUnderAParentTakesTheParentsLayerAllTheWayDown) {
    engine::GameObject* parent = engine::GameObject::Create("UI Root");
    parent->SetLayer(9);

    engine::GameObject* clone = manager->ClonePrefab("Panel", parent, true, false);
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->Parent(), parent);
    // With a parent the reset does apply, so the template's scale and position give way to 1 and
    // 0.
    EXPECT_FLOAT_EQ(clone->LocalScale().x, 1);
    EXPECT_FLOAT_EQ(clone->LocalPosition().x, 0);
    // Hidden is inactive in the template, so this also proves that the layer reaches inactive
    // children.
    for (const char* path : {"Body", "Body/Hidden"}) {
        engine::GameObject* node = clone->Find(path);
        ASSERT_NE(node, nullptr) << path;
        EXPECT_EQ(node->Layer(), 9) << path;
    }

    // Without the reset the clone keeps its world placement under the parent.
    engine::GameObject* kept = manager->ClonePrefab("Panel", parent, false, false);
    EXPECT_FLOAT_EQ(kept->Position().x, 5);
}

TEST_F(ResourceManagerTest, CachingDecidesWhetherThePackageIsReadAgain) {
    // The count is a running total for the class, so the test measures from where it stands now.
    const int start = ResourceManager::PackageLoadCount();
    ASSERT_NE(manager->ClonePrefab("Panel", nullptr, false, false), nullptr);
    ASSERT_NE(manager->ClonePrefab("Panel", nullptr, false, false), nullptr);
    EXPECT_EQ(ResourceManager::PackageLoadCount(), start + 2);

    // The two uncached calls stored nothing, so this first cached call has to read once more. The
    // second is served from the cache, which makes three reads in all.
    engine::GameObject* first = manager->ClonePrefab("Panel", nullptr, false, true);
    engine::GameObject* second = manager->ClonePrefab("Panel", nullptr, false, true);
    EXPECT_EQ(ResourceManager::PackageLoadCount(), start + 3);
    EXPECT_NE(first, second) << "every call hands out a fresh clone";
    // LoadPrefab returns the shared template from the same cache that ClonePrefab filled, so the
    // count does not move.
    EXPECT_EQ(manager->LoadPrefab("Panel", true), manager->LoadPrefab("Panel", true));
    EXPECT_EQ(ResourceManager::PackageLoadCount(), start + 3);

    EXPECT_NE(manager->GetImage("Icon_Coin", true), nullptr);
    EXPECT_EQ(manager->GetImage("Icon_Coin", true), manager->GetImage("Icon_Coin", true));
    EXPECT_EQ(ResourceManager::PackageLoadCount(), start + 4);
}

TEST_F(ResourceManagerTest, ClearCacheKeepsTheObjectCache) {
    auto table = manager->GetResource("Data/Table", true);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->Text, "a table");
    (void)manager->LoadPrefab("Panel", true);
    const int loaded = ResourceManager::PackageLoadCount();

    ResourceManager::ClearCache();

    // The same pointer and an unchanged count show that the object came from its cache and was not
    // loaded again.
    EXPECT_EQ(manager->GetResource("Data/Table", true), table);
    EXPECT_EQ(ResourceManager::PackageLoadCount(), loaded);
    (void)manager->LoadPrefab("Panel", true);
    // The template cache was emptied, so this one prefab had to be read again.
    EXPECT_EQ(ResourceManager::PackageLoadCount(), loaded + 1);
}

TEST_F(ResourceManagerTest, BrokenMissingOrUnlistedResourcesYieldNothingEveryTime) {
    // The second round runs with caching on after a failure, so a failed load must not come back
    // as a usable entry.
    for (int call = 0; call < 2; ++call) {
        EXPECT_EQ(manager->ClonePrefab("Broken", nullptr, false, true), nullptr);
        EXPECT_EQ(manager->ClonePrefab("Gone", nullptr, false, true), nullptr);
    }
    EXPECT_EQ(manager->LoadFont("Font_Unlisted"), nullptr);
    EXPECT_EQ(manager->LoadFont("Font_Missing"), nullptr);
    auto font = manager->LoadFont("Font_GodoM");
    ASSERT_NE(font, nullptr);
    // The list gives the path without an ending, and the loaded font holds the full path with the
    // .ttf that was found.
    EXPECT_EQ(font->File, root / "Fonts/Font_GodoM.ttf");
}

}  // namespace
}  // namespace game::testing
