// Achievements: definitions and conditions, which are active, local progress in the cache and
// its upkeep against the server's counts, the display order, claimable rewards, and the cache
// surviving a restart in the preference store.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "tests/data/DataFixture.h"

namespace game::test {
namespace {

using A = endAchievementType;

// Checks the achievements of the player state, from the parsed definitions to the rewards that can
// be claimed. Progress goes into a local cache under "kind|target" keys, and the server's stars
// and counts are merged with it. SetUp places the player on stage 9, one short of what PLAY_TIME
// asks for, so a test can stand on both sides of that condition. Entries come from the canned list
// through LoadList or from hand-made rows through Table, and they must exist before points are
// added, since a point for an unknown entry is dropped.
class AchievementTest : public DataTest {
  protected:
    void SetUp() override {
        DataTest::SetUp();
        mine->Information.Stage = 9;
    }
    void LoadList() { mine->ParseAchievementList(LoadReply("achievement_list.json", "ACHIEVEMENT_LIST")); }
    // The reference leads into mine's own table, so writing Star through it changes the state
    // under test. Do not keep it across a call that rebuilds the table.
    Mine::srdAchievementElement& Entry(A type, std::string_view target = "") {
        Mine::srdAchievementElement* entry = mine->GetAchievementElement(type, target);
        EXPECT_NE(entry, nullptr);
        return *entry;
    }
    // This is the shown progress, the larger of the cached and the server's count, not the bare
    // cache. Read LoadAchievementRecord to see what is really stored.
    int Cached(A type, std::string_view target = "") {
        return static_cast<int>(mine->GetCachedAchievementPoint(Entry(type, target)));
    }
    // The entries in display order, by kind name.
    std::vector<std::string> Order() const {
        std::vector<std::string> names;
        // The loop ends at the first null, so an index past the last entry must give null.
        for (int i = 0; const Mine::srdAchievementElement* e = mine->GetAchievementByOrderIndex(i); ++i)
            names.emplace_back(MemberName(e->Type));
        return names;
    }
    // A small hand-made table: one entry per (kind, order, stars, levels' point targets).
    void Table(std::initializer_list<std::tuple<A, int, int, std::vector<int>>> rows) {
        // Fills the table without the parser, so SortAchievementOrder has to run before Order can
        // show these rows.
        mine->AchievementTable.clear();
        for (const auto& [type, order, star, points] : rows) {
            Mine::srdAchievementElement e;
            e.Type = type;
            e.OrderIndex = order;
            e.Star = star;
            // MaxStar is taken from the number of targets, so {10} makes one level and the two
            // cannot disagree.
            e.MaxStar = static_cast<int>(points.size());
            for (int p : points) e.Levels.push_back({p, 1});
            mine->AchievementTable.push_back(e);
        }
    }
};

TEST_F(AchievementTest, TheListKeepsEveryGoodDefinitionAroundABadOne) {
    LoadList();
    // The bad definition is reported by name while the six good ones around it are kept.
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[경고] Mine.ParseAchievementList : "));
    EXPECT_TRUE(log.Contains("NOT_A_KIND"));
    ASSERT_EQ(mine->CountAchievement(), 6);  // "TodayAchievement" and the table keys are no entries

    const Mine::srdAchievementElement& first = Entry(A::CLEAR_STAGE);
    EXPECT_EQ(first.OrderIndex, 2);
    EXPECT_EQ(first.MaxStar, 3);
    EXPECT_TRUE(first.IsInstance);
    // Stops the test here on a wrong size, because Levels[2] is read next.
    ASSERT_EQ(first.Levels.size(), 3u);
    EXPECT_EQ(first.Levels[2].MaxPoint, 20);
    EXPECT_EQ(first.Levels[2].Reward, 3);
    // Without a progress reply the server's count is absent, which is not the same as a count of
    // 0.
    EXPECT_FALSE(first.ServerPoint.has_value());
    // "Point" shorter than MaxStar: the missing targets read 0.
    EXPECT_EQ(Entry(A::MAKE_DROP, "7").Levels[1].MaxPoint, 0);

    mine->ParseTodayAchievementList(LoadReply("achievement_list.json"));
    // The number is an order index: in the sorting test below, a today's list of {7} picks the
    // entry whose OrderIndex is 7.
    EXPECT_TRUE(mine->IsTodayAchievement(3));
    EXPECT_FALSE(mine->IsTodayAchievement(2));
    mine->ParseTodayAchievementList(Reply("{}"));  // no key: the old list stays
    EXPECT_TRUE(mine->IsTodayAchievement(3));
}

TEST_F(AchievementTest, ConditionTexts) {
    struct Case {
        const char* text;
        bool ok;
        A type;
        const char* target;
        int star;
    };
    // Only a text of exactly three words, parted by single spaces, makes a condition of kind,
    // target and star. The double space in "CLEAR_STAGE  3" yields an empty middle word, hence no
    // target and star 3. A star that is no number reads 0, and two or four words mean no
    // condition, which still counts as parsed. Kind names are case-sensitive, so "clear_stage" is
    // the one failure.
    const Case cases[] = {
        {"", true, A::ACHIEVEMENT_TYPE_NONE, "", 0},
        {"#DISABLE#", true, A::ACHIEVEMENT_TYPE_DISABLE, "", 0},
        {"CLEAR_STAGE  3", true, A::CLEAR_STAGE, "", 3},
        {"USE_ITEM 330 x", true, A::USE_ITEM, "330", 0},
        {"a b c d", true, A::ACHIEVEMENT_TYPE_NONE, "", 0},
        {"USE_ITEM 330", true, A::ACHIEVEMENT_TYPE_NONE, "", 0},
        {"clear_stage x 1", false, A::ACHIEVEMENT_TYPE_NONE, "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // A fresh object for each case, so the failing text is also checked to leave the defaults
        // in place.
        Mine::srdAchievementElementCondition condition;
        EXPECT_EQ(condition.ParseCondition(c.text), c.ok);
        EXPECT_EQ(condition.Type, c.type);
        EXPECT_EQ(condition.Target, c.target);
        EXPECT_EQ(condition.Star, c.star);
    }
}

TEST_F(AchievementTest, ActiveByStageAndByTheStarsOfAnother) {
    LoadList();
    EXPECT_FALSE(mine->IsActiveAchievement(Entry(A::PLAY_TIME)));  // from stage 10
    mine->Information.Stage = 10;
    // The bound is inclusive: reaching stage 10 is enough.
    EXPECT_TRUE(mine->IsActiveAchievement(Entry(A::PLAY_TIME)));

    EXPECT_FALSE(mine->IsActiveAchievement(Entry(A::MAKE_DROP, "7")));  // after one star of CLEAR_STAGE
    // The other entry's stars are looked up at each call, so raising them takes effect without
    // parsing the list again.
    Entry(A::CLEAR_STAGE).Star = 1;
    EXPECT_TRUE(mine->IsActiveAchievement(Entry(A::MAKE_DROP, "7")));

    EXPECT_FALSE(mine->IsActiveAchievement(Entry(A::KILL_MONSTER)));  // disabled for good
    EXPECT_TRUE(mine->IsActiveAchievement(Entry(A::GET_COIN)));       // four words: no condition
}

TEST_F(AchievementTest, LocalProgressAddsSetsAndFollowsTheServer) {
    LoadList();
    // Nothing is cached yet, so the first addition starts from the server's 5: 5 + 3 = 8.
    Entry(A::USE_ITEM, "330").SetServerPoint(5);

    mine->AddAchievementPoint(A::USE_ITEM, "330", EncryptInt(3));
    EXPECT_EQ(Cached(A::USE_ITEM, "330"), 8);
    // Without an amount, one point is added.
    mine->AddAchievementPoint(A::USE_ITEM, "330");
    EXPECT_EQ(Cached(A::USE_ITEM, "330"), 9);
    // Stored as the hex of a masked value, under "kind|target".
    EXPECT_EQ(mine->LoadAchievementRecord()["USE_ITEM|330"], EncryptInt(9).GetHexCode());

    // Setting keeps the larger value: 4 against the cached 9 leaves 9, while 12 replaces it.
    mine->SetAchievementPoint(A::USE_ITEM, "330", EncryptInt(4));  // never drops
    EXPECT_EQ(Cached(A::USE_ITEM, "330"), 9);
    mine->SetAchievementPoint(A::USE_ITEM, "330", EncryptInt(12));
    EXPECT_EQ(Cached(A::USE_ITEM, "330"), 12);

    // Inactive, unknown or disabled entries count nothing.
    mine->AddAchievementPoint(A::PLAY_TIME, "");
    mine->AddAchievementPoint(A::USE_ITEM, "999");
    mine->AddAchievementPoint(A::KILL_MONSTER, "");
    // The single member is USE_ITEM|330, so none of the three calls above wrote a record.
    EXPECT_EQ(mine->LoadAchievementRecord().size(), 1u);

    // The server's count raises a cached one, creates none, and shown progress takes the larger.
    mine->SetAchievementPoint(A::CLEAR_STAGE, "", EncryptInt(6));
    mine->UpdateCachedAchievementPoint(A::CLEAR_STAGE, "", EncryptInt(7));
    EXPECT_EQ(Cached(A::CLEAR_STAGE), 7);
    // GET_COIN is active, so the missing record comes from the rule that an update only touches
    // members already cached.
    mine->UpdateCachedAchievementPoint(A::GET_COIN, "", EncryptInt(7));
    EXPECT_FALSE(mine->LoadAchievementRecord().contains("GET_COIN|"));
    Entry(A::CLEAR_STAGE).SetServerPoint(10);
    EXPECT_EQ(Cached(A::CLEAR_STAGE), 10);

    // A confirmed count drops the member only when it covers what is cached.
    mine->DeleteCachedAchievementPoint("CLEAR_STAGE|", 6);
    // The cache still holds 7, although 10 was shown from the server's count. A confirmed 6 leaves
    // one point unsent and keeps the member; a confirmed 7 covers it.
    EXPECT_TRUE(mine->LoadAchievementRecord().contains("CLEAR_STAGE|"));
    mine->DeleteCachedAchievementPoint("CLEAR_STAGE|", 7);
    EXPECT_FALSE(mine->LoadAchievementRecord().contains("CLEAR_STAGE|"));
}

TEST_F(AchievementTest, TheProgressReplyUpdatesStarsAndPointsAndSkipsMalformedNames) {
    RecordHooks();
    LoadList();
    // A smaller cached value than the reply's 4, to show that the reply raises it.
    mine->SetAchievementPoint(A::USE_ITEM, "330", EncryptInt(2));
    // "Record" is a JSON object packed as text, so it is parsed a second time. In each member "s"
    // becomes the star and "p" the server's count. "oops" has no bar to split kind from target,
    // and "NOPE" is no kind; both are passed over without losing the members around them.
    mine->ParseAchievementElement(Reply(
        R"({"Record": "{\"USE_ITEM|330\": {\"s\": 1, \"p\": 4}, \"oops\": {\"s\": 9}, \"NOPE|x\": {\"s\": 9}, \"CLEAR_STAGE|\": {\"s\": 0, \"p\": 5}}"})"));

    EXPECT_EQ(Entry(A::USE_ITEM, "330").Star, 1);
    EXPECT_EQ(static_cast<int>(Entry(A::USE_ITEM, "330").ServerPoint.value()), 4);
    EXPECT_EQ(Cached(A::USE_ITEM, "330"), 4);  // the cached 2 was raised
    EXPECT_TRUE(log.Contains("NOPE|x"));
    // CLEAR_STAGE has 5 of 5 for its first level: claimable; USE_ITEM has 4 of 6 for its second.
    EXPECT_EQ(mine->EnableRequestRewardCount(), 1);
    EXPECT_TRUE(Called("OnChangeAchievement"));

    mine->ParseAchievementElement(Reply("{}"));  // no "Record": nothing at all
    // Still one call: the first reply reported its changes once, not per entry, and the empty one
    // reported nothing.
    EXPECT_EQ(calls.size(), 1u);
}

TEST_F(AchievementTest, TodaysComeFirstThenClaimableThenTheRestByOrder) {
    Table({{A::GET_COIN, 1, 0, {10}},     // not claimable, order 1
           {A::CLEAR_STAGE, 2, 0, {1}},   // claimable, order 2
           {A::FAIL_STAGE, 1, 0, {1}},    // claimable, order 1
           {A::PLAY_TIME, 0, 1, {1}},     // every level reached: never claimable
           {A::USE_CLOUD, 7, 0, {99}}});  // today's
    // Today's entries are chosen by order index, so 7 means USE_CLOUD, which leads although it has
    // no points.
    mine->Array_Today_Achievement = std::vector<int>{7};
    mine->SetAchievementPoint(A::CLEAR_STAGE, "", EncryptInt(1));
    mine->SetAchievementPoint(A::FAIL_STAGE, "", EncryptInt(1));
    mine->SetAchievementPoint(A::PLAY_TIME, "", EncryptInt(5));

    mine->SortAchievementOrder();
    // The order index does not rank the claimable group: CLEAR_STAGE with 2 stands ahead of
    // FAIL_STAGE with 1. It does rank the rest, where PLAY_TIME with 0 precedes GET_COIN with 1.
    EXPECT_EQ(Order(),
              (std::vector<std::string>{"USE_CLOUD", "CLEAR_STAGE", "FAIL_STAGE", "PLAY_TIME", "GET_COIN"}));
    mine->UpdateEnableRequestAchievementCount();
    // CLEAR_STAGE and FAIL_STAGE count. PLAY_TIME has 5 points for a target of 1, but its only
    // star is already taken.
    EXPECT_EQ(mine->EnableRequestRewardCount(), 2);

    // Before the first player information the order stays as it was.
    mine->Information.Stage = -1;
    // The table shrinks to four entries, so an order that still has five shows the sort did not
    // run.
    mine->AchievementTable.erase(mine->AchievementTable.begin());
    mine->SortAchievementOrder();
    EXPECT_EQ(mine->AchievementOrder.size(), 5u);
}

TEST_F(AchievementTest, LevelsStayInBoundsWithoutLevelsOrPastTheLast) {
    LoadList();
    const Mine::srdAchievementElement& none = Entry(A::GET_COIN);  // MaxStar 0
    EXPECT_EQ(none.CurrentLevel(), nullptr);
    mine->SetAchievementPoint(A::GET_COIN, "", EncryptInt(1000));
    // No current level means no target to meet, so even 1000 points claim nothing.
    EXPECT_FALSE(mine->IsClaimableAchievement(none));

    Mine::srdAchievementElement& done = Entry(A::CLEAR_STAGE);
    // A star count past the end is held at the last of the three levels, whose target is 20; a
    // negative one gives no level at all.
    done.Star = 7;  // more stars than levels, as a bad progress reply could say
    ASSERT_NE(done.CurrentLevel(), nullptr);
    EXPECT_EQ(done.CurrentLevel()->MaxPoint, 20);
    done.Star = -2;
    EXPECT_EQ(done.CurrentLevel(), nullptr);

    // The reply decides how many levels are made, so the count is capped before a huge MaxStar can
    // exhaust memory, and a negative one makes none.
    mine->ParseAchievementList(Reply(R"({"Huge": {"Type": "GET_CARD", "MaxStar": 2000000000},
                                         "Negative": {"Type": "GET_MANA", "MaxStar": -3}})"));
    EXPECT_EQ(Entry(A::GET_CARD).Levels.size(), static_cast<std::size_t>(Mine::MAX_ACHIEVEMENT_LEVELS));
    EXPECT_TRUE(Entry(A::GET_MANA).Levels.empty());
}

TEST_F(AchievementTest, RegisteringSendsTheWholeCacheAndNothingWhenItIsEmpty) {
    RecordHooks();
    LoadList();
    mine->RegisterAchievementPoint();
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(mine->GetAchievementCache(), std::nullopt);

    mine->AddAchievementPoint(A::CLEAR_STAGE, "", EncryptInt(2));
    mine->AddAchievementPoint(A::USE_ITEM, "330", std::nullopt, true);  // sent at once
    // Sending does not empty the cache, so this call repeats the message that the line above
    // already sent.
    mine->RegisterAchievementPoint();
    // The comparison relies on equal numbers always masking to the same hex text.
    const std::string expected = "ACHIEVEMENT_UPDATE {\"CLEAR_STAGE|\":\"" + EncryptInt(2).GetHexCode() +
                                 "\",\"USE_ITEM|330\":\"" + EncryptInt(1).GetHexCode() + "\"}";
    EXPECT_EQ(calls, (std::vector<std::string>{expected, expected}));
}

TEST_F(AchievementTest, TheCacheSurvivesARestartThroughThePreferenceStore) {
    // The process id keeps test processes running side by side off each other's file.
    const std::filesystem::path file = std::filesystem::path(::testing::TempDir()) /
                                       ("achievement_cache_" + std::to_string(::getpid()) + ".sqlite");
    std::filesystem::remove(file);
    engine::PreferenceStore::SetMain(engine::PreferenceStore::OpenFile(file));
    LoadList();
    mine->AddAchievementPoint(A::CLEAR_STAGE, "", EncryptInt(4));
    mine->AddAchievementPoint(A::USE_ITEM, "330");

    // A new run: a new player state, the store opened again from its file.
    engine::PreferenceStore::SetMain(nullptr);
    // The store is detached before the state is reset and reopened only afterwards, so the points
    // found later can only have come from the file.
    engine::ResetEngineState();
    Mine::ResetForTests();
    engine::PreferenceStore::SetMain(engine::PreferenceStore::OpenFile(file));
    // The fixture's pointer still means the old player state and must be fetched again. Stage and
    // definitions are not part of the cache, so they are set up anew as well.
    mine = Mine::Instance();
    mine->Information.Stage = 9;
    LoadList();

    EXPECT_EQ(Cached(A::CLEAR_STAGE), 4);
    EXPECT_EQ(Cached(A::USE_ITEM, "330"), 1);
    // Counting goes on from the restored value: 4 + 1 = 5.
    mine->AddAchievementPoint(A::CLEAR_STAGE, "");
    EXPECT_EQ(Cached(A::CLEAR_STAGE), 5);
    // Each login keeps its own.
    Main::SetSetting("LOGIN_ID", "player-2", true);
    // The loaded cache is held in memory; dropping it forces a read under the new login's key.
    mine->AchievementJson.reset();
    EXPECT_EQ(mine->GetAchievementCache(), std::nullopt);

    // Let go of the store before deleting the file it has open.
    engine::PreferenceStore::ResetForTests();
    std::filesystem::remove(file);
}

TEST_F(AchievementTest, AnUnreadableStoredCacheActsAsAnEmptyOne) {
    LoadList();
    // The key is "Achievement:" followed by the login id.
    engine::PreferenceStore::Main().SetString("Achievement:player-1", "#not json at all");
    EXPECT_EQ(mine->GetAchievementCache(), std::nullopt);
    // The new point starts from zero instead of failing on the bad text.
    mine->AddAchievementPoint(A::CLEAR_STAGE, "");
    EXPECT_EQ(Cached(A::CLEAR_STAGE), 1);
}

TEST_F(AchievementTest, TheTestFillMakesTwentyEntriesWithinTheirRanges) {
    mine->MakeVirtualAchievementList();
    // The loop below indexes twenty entries, so a shorter table must stop the test.
    ASSERT_EQ(mine->CountAchievement(), 20);
    for (int i = 0; i < 20; ++i) {
        const Mine::srdAchievementElement& e = mine->AchievementTable[static_cast<std::size_t>(i)];
        EXPECT_EQ(e.OrderIndex, i);
        EXPECT_EQ(e.Target, "target");
        // At most 4 stars against at least 5 levels leaves each entry with a level still to reach.
        EXPECT_GE(e.Star, 2);
        EXPECT_LE(e.Star, 4);
        EXPECT_GE(e.MaxStar, 5);
        EXPECT_LE(e.MaxStar, 8);
        EXPECT_EQ(e.Levels.size(), static_cast<std::size_t>(e.MaxStar));
        EXPECT_EQ(e.ConditionAchievement.Type, A::ACHIEVEMENT_TYPE_NONE);
    }
}

}  // namespace
}  // namespace game::test
