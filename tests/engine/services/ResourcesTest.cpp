/*
 * Checks how logical resource names become files: which extensions a kind tries, what a miss
 * gives, and that names and links leading outside the root are refused. Each fixture test gets a
 * fresh package folder, with one file placed beside the root for an escaping name to find.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "ScratchFolder.h"
#include "engine/log/Log.h"
#include "engine/resources/Resources.h"

namespace engine {
namespace {

using engine::service_tests::ScratchFolder;

class ResourcesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Resources::ResetForTests();
        Resources::Instance().SetRoot(package_.Path() / "resources");
        package_.Write("resources/XML/Localization_ENG.xml", "<Root/>");
        package_.Write("resources/Definition/PrefabList.txt", "Menu_Option:UI/Menu_Option\n");
        // Shares its name with the .txt above and must lose to it, so this text in a result would
        // show a wrong probing order.
        package_.Write("resources/Definition/PrefabList.xml", "<shadowed/>");
        package_.Write("resources/Sound/Effect/Click.wav", "RIFF");
        package_.Write("resources/Templates/Menu_Option.template.json", "{}");
        // Lies next to `resources`, not in it: `../secret` plus the .txt extension would land here
        // if it weren't refused.
        package_.Write("secret.txt", "outside");
    }
    void TearDown() override { Resources::ResetForTests(); }

    ScratchFolder package_;
};

TEST_F(ResourcesTest, ProbesTheExtensionsOfEachKindInOrder) {
    Resources& resources = Resources::Instance();
    EXPECT_EQ(resources.LoadText("XML/Localization_ENG"), "<Root/>");
    EXPECT_EQ(resources.LoadText("Definition/PrefabList"),
              "Menu_Option:UI/Menu_Option\n");  // .txt before .xml
    EXPECT_EQ(resources.LoadTemplate("Templates/Menu_Option"), "{}");
    auto clip = resources.Resolve(ResourceKind::Audio, "Sound/Effect/Click");
    ASSERT_TRUE(clip.has_value());
    EXPECT_EQ(clip->filename(), "Click.wav");
    EXPECT_EQ(resources.LoadBytes(ResourceKind::Audio, "Sound/Effect/Click").size(), 4u);
    // A kind never finds another kind's file.
    EXPECT_FALSE(resources.Exists(ResourceKind::Image, "Sound/Effect/Click"));
}

TEST_F(ResourcesTest, MissingResourceIsAWarningAndEmpty) {
    LogCapture log;
    EXPECT_EQ(Resources::Instance().LoadText("XML/Localization_KOR"), "");
    EXPECT_TRUE(Resources::Instance().LoadBytes(ResourceKind::Font, "Font/Main").empty());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "\"XML/Localization_KOR\" (text) not found"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "\"Font/Main\" (font) not found"));
    // Exists() is a plain question, so unlike a load it logs nothing on a miss.
    log.Clear();
    EXPECT_FALSE(Resources::Instance().Exists(ResourceKind::Text, "Nope"));
    EXPECT_TRUE(log.Records().empty());
}

TEST_F(ResourcesTest, RefusesPathsThatCouldLeaveThePackage) {
    // The count of 25 keeps the part behind the NUL: 20 characters, the NUL and `.png`. A C file
    // call would stop at the NUL and open another name than the one checked.
    const std::string refused[] = {
        "../secret",
        "XML/../../secret",
        "..",
        "/etc/hostname",
        "XML\\Localization_ENG",
        std::string("XML/Localization_ENG\0.png", 25),
        "",
    };
    for (const std::string& path : refused) {
        LogCapture log;
        EXPECT_EQ(Resources::Instance().LoadText(path), "") << path;
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "refused")) << path;
    }
    // Dots inside names are fine.
    EXPECT_TRUE(Resources::IsSafeLogicalPath("Sound/..Effect/a..b"));
}

TEST_F(ResourcesTest, LinkLeadingOutsideThePackageIsRefused) {
    // The name `Leak` has nothing suspicious in it, so only following the link to its target can
    // reveal that it leaves the root.
    std::filesystem::create_symlink(package_.Path() / "secret.txt",
                                    package_.Path() / "resources" / "Leak.txt");
    LogCapture log;
    EXPECT_EQ(Resources::Instance().LoadText("Leak"), "");
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "outside"));
}

TEST_F(ResourcesTest, DefaultRootIsTheBuildResourceFolder) {
    // Undoes the root chosen in SetUp(), so that the built-in default shows.
    Resources::ResetForTests();
    EXPECT_EQ(Resources::Instance().Root(), std::filesystem::path(GAME_RESOURCE_DIR));
}

}  // namespace
}  // namespace engine
