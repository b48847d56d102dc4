// What a claimed advertisement may earn, on a manual timeline: each slot's interval, the daily
// caps on the player's local day, and the world slot's cap per world.
#include <gtest/gtest.h>

#include "server/db/AccountStore.h"
#include "server/db/Database.h"
#include "server/rules/AdLimits.h"

namespace server::test {
namespace {

constexpr std::int64_t kT0 = 1'767'225'600'000LL;  // 2026-01-01 09:00 at +09:00
constexpr std::int64_t kSecond = 1000;
constexpr int kSeoul = 540;

TEST(AdLimitsTest, EachSlotOnItsTimeline) {
    struct Step {
        std::int64_t at;  // seconds after kT0
        const char* part;
        bool allowed;
    };
    struct Case {
        const char* what;
        AdSlot slot;
        std::vector<Step> steps;
    };
    std::vector<Step> hearts;
    for (int i = 0; i < 10; ++i) hearts.push_back({180LL * i, "", true});
    hearts.push_back({1620 + 179, "", false});  // too soon after the tenth
    hearts.push_back({1800, "", false});        // the eleventh of the day
    hearts.push_back({15 * 3600, "", true});    // local midnight has passed
    const Case cases[] = {
        {"hearts: 180 s apart", AdSlot::Heart, {{0, "", true}, {179, "", false}, {180, "", true}}},
        {"hearts: ten a local day", AdSlot::Heart, hearts},
        {"turns: 300 s apart, no daily cap",
         AdSlot::Turn,
         {{0, "", true},
          {299, "", false},
          {300, "", true},
          {600, "", true},
          {900, "", true},
          {1200, "", true}}},
        {"worlds: 900 s apart over every world",
         AdSlot::World,
         {{0, "2", true}, {899, "3", false}, {900, "3", true}}},
        {"worlds: once a world a local day",
         AdSlot::World,
         {{0, "2", true}, {1800, "2", false}, {15 * 3600 - 1, "2", false}, {15 * 3600, "2", true}}},
        {"the extra bonus: 180 s apart",
         AdSlot::ExtraBonus,
         {{0, "", true}, {179, "", false}, {180, "", true}, {360, "", true}}},
    };
    for (const Case& c : cases) {
        Database db(":memory:");
        const std::int64_t id = AccountStore(db).Create("tag", "P0000000000A", "LIVE", kT0);
        AdLimits limits(db);
        for (const Step& s : c.steps)
            EXPECT_EQ(limits.TryClaim(id, c.slot, s.part, kT0 + s.at * kSecond, kSeoul), s.allowed)
                << c.what << " at " << s.at << " s";
    }
}

TEST(AdLimitsTest, TheLocalDayFollowsTheTimeZone) {
    // 2026-01-01 00:00 UTC is already 09:00 in Seoul and still 19:00 of the day before in New York.
    EXPECT_EQ(AdLimits::LocalDay(kT0, kSeoul), AdLimits::LocalDay(kT0, 0));
    EXPECT_EQ(AdLimits::LocalDay(kT0, -300), AdLimits::LocalDay(kT0, 0) - 1);
    EXPECT_EQ(AdLimits::LocalDay(kT0 + 15 * 3600 * kSecond - 1, kSeoul), AdLimits::LocalDay(kT0, kSeoul));
    EXPECT_EQ(AdLimits::LocalDay(kT0 + 15 * 3600 * kSecond, kSeoul), AdLimits::LocalDay(kT0, kSeoul) + 1);
    EXPECT_EQ(AdLimits::LocalDay(-1, 0), -1) << "before 1970 still counts down a day";
}

}  // namespace
}  // namespace server::test
