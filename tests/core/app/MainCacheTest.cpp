// The version-keyed cache of server tables in the preference store, per login group.

#include <gtest/gtest.h>

#include "engine/log/Log.h"
#include "tests/core/app/AppFixture.h"

namespace game::testing {
namespace {

// Cases start in the LIVE login group, which is why the raw preference keys they read or write
// begin with "LIVE".
class MainCacheTest : public AppTest {
  protected:
    void SetUp() override {
        AppTest::SetUp();
        Main::SetSetting("LOGIN_GROUP", "LIVE", true);
    }
    static engine::OrderedJson Table() {
        return engine::OrderedJson::parse(R"({"List":[{"Index":1},{"Index":2}]})");
    }
};

// A key is the login group, the table name and a suffix, as in "LIVE" + "Stage" + "CacheVersion".
// Version 0 stands for nothing cached, so a table never stored, such as World, reads 0.
TEST_F(MainCacheTest, StoresVersionAndTableUnderTheLoginGroup) {
    EXPECT_EQ(Main::GetCacheVersion("Stage"), 0);

    Main::SetCacheData("Stage", 42, Table());

    EXPECT_EQ(Main::GetCacheVersion("Stage"), 42);
    EXPECT_EQ(Main::GetCacheData("Stage"), Table());
    EXPECT_EQ(Prefs().GetInt("LIVEStageCacheVersion"), 42);
    EXPECT_EQ(Prefs().GetString("LIVEStageCacheData"), R"({"List":[{"Index":1},{"Index":2}]})");
    EXPECT_EQ(Main::GetCacheVersion("World"), 0);
}

// The group is looked up on each call, so switching it hides the DEV table at once: the version
// reads 0 and the data null.
TEST_F(MainCacheTest, EachLoginGroupHasItsOwnCache) {
    Main::SetSetting("LOGIN_GROUP", "DEV", true);
    Main::SetCacheData("Product", 7, Table());
    EXPECT_EQ(Main::GetCacheVersion("Product"), 7);

    Main::SetSetting("LOGIN_GROUP", "LIVE", true);
    EXPECT_EQ(Main::GetCacheVersion("Product"), 0);
    EXPECT_TRUE(Main::GetCacheData("Product").is_null());
}

TEST_F(MainCacheTest, ATableThatNoLongerParsesIsReportedAsNotCached) {
    Main::SetCacheData("Achievement", 9, Table());
    // Cuts the stored text short but leaves version 9 in place, so GetCacheVersion can answer 0
    // only by checking the data as well.
    Prefs().SetString("LIVEAchievementCacheData", R"({"List":[{"Index":1)");
    engine::LogCapture log;

    // Version 0 makes the server send the table again instead of leaving it empty for good.
    EXPECT_EQ(Main::GetCacheVersion("Achievement"), 0);
    EXPECT_TRUE(Main::GetCacheData("Achievement").is_null());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "LIVEAchievementCacheData"));

    // Its replacement is taken normally.
    Main::SetCacheData("Achievement", 10, Table());
    EXPECT_EQ(Main::GetCacheVersion("Achievement"), 10);
}

TEST_F(MainCacheTest, AVersionOfTheWrongTypeReadsZero) {
    Prefs().SetString("LIVECardCacheVersion", "twelve");
    // Valid data, so the zero can come only from the version stored as text.
    Prefs().SetString("LIVECardCacheData", "{}");
    EXPECT_EQ(Main::GetCacheVersion("Card"), 0);
}

}  // namespace
}  // namespace game::testing
