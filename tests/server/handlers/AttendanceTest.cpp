// The attendance book over the player's local days: one day a local day, one claim a day, the
// claim of a day still open after its midnight, the book turning over after day 20, and the
// advertisement bonus.
#include <gtest/gtest.h>

#include "tests/server/LocalServerFixture.h"

namespace server::test {
namespace {

// Moves a test clock across local midnights and checks which day the lobby shows and what a claim
// pays. A lobby request opens the day's page, a claim pays it, and the next lobby request on a
// later local day moves the book on. Days are counted in the player's time zone, so the tests add
// the zone's offset before dividing by this length. Later days are reached by writing the
// attendance row directly.
constexpr std::int64_t kDayMs = 86'400'000;

class AttendanceTest : public LocalServerFixture {
  protected:
    void SetUp() override { StartServer(); }

    // The count the lobby shows, or 0 when it shows no book.
    int LobbyCount(WireClient& c) {
        // This request is more than a read: it is what opens a new day, so where it stands in a
        // test matters. A day already claimed shows no book and gives 0.
        const WireReply lobby = c.Lobby();
        return lobby.Has("FUNC_ATTENDANCE") ? lobby.At("FUNC_ATTENDANCE")["AttendanceCount"].get<int>() : 0;
    }
    std::int64_t Coins() { return Query("SELECT coin FROM wallet"); }
};

TEST_F(AttendanceTest, OneDayALocalDayInEitherTimeZone) {
    struct Zone {
        const char* tz;
        int offsetMinutes;
    };
    for (const Zone zone : {Zone{"+09:00", 540}, Zone{"-05:00", -300}}) {
        // A fresh server for each zone, as the balances expected below count from the starting 500
        // coins and 20 diamonds.
        StartServer();
        WireClient c = Client();
        c.timeZone = zone.tz;
        ASSERT_TRUE(c.Login().At("SERVER_LOGIN")["Active"].get<bool>());
        const std::int64_t local = clock.NowMs() + zone.offsetMinutes * 60'000LL;
        // At 09:00 local time, 32,400,000 ms of the day are gone and 54,000,000 ms, or 15 hours,
        // remain.
        const std::int64_t toMidnight = kDayMs - local % kDayMs;

        EXPECT_EQ(LobbyCount(c), 1) << zone.tz;
        EXPECT_EQ(LobbyCount(c), 1) << zone.tz << ": the same day, still waiting for its claim";
        const WireReply claim = c.AttendanceClaim();
        EXPECT_EQ(claim.Keys(), "FUNC_ATTENDANCE_CLAIM PLAYER_MY_STATUS") << zone.tz;
        EXPECT_EQ(claim.At("FUNC_ATTENDANCE_CLAIM")["ExtraBonus"], 0);
        EXPECT_EQ(Coins(), 520) << zone.tz << ": day 1 is 20 coins";
        // Equal snapshots around the second claim show that a refusal leaves no trace in the
        // stored state.
        const std::string before = Snapshot();
        EXPECT_EQ(c.AttendanceClaim().Misc(), "ERROR_MESSAGE ERROR_PROCESS") << zone.tz << ": a double claim";
        EXPECT_EQ(Snapshot(), before) << zone.tz;
        EXPECT_EQ(LobbyCount(c), 0) << zone.tz << ": claimed today";

        clock.Advance(toMidnight - 60'000);
        EXPECT_EQ(LobbyCount(c), 0) << zone.tz << ": a minute before local midnight";
        // Two minutes from one minute before midnight land one minute after it.
        clock.Advance(120'000);
        EXPECT_EQ(LobbyCount(c), 2) << zone.tz << ": a minute after local midnight";
        EXPECT_EQ(c.AttendanceClaim().At("PLAYER_MY_STATUS")["Diamond"], 23)
            << zone.tz << ": day 2 is 3 diamonds";
    }
}

TEST_F(AttendanceTest, ADayOpenAtMidnightIsStillClaimedOnce) {
    WireClient c = LoggedIn();  // +09:00: local midnight is 15 hours on
    EXPECT_EQ(LobbyCount(c), 1);
    // One hour past local midnight, with no lobby request in between, so day 1 is still the open
    // page.
    clock.Advance(16 * 3'600'000LL);
    EXPECT_EQ(c.AttendanceClaim().Misc(), "") << "the book opened yesterday is claimed after midnight";
    EXPECT_EQ(Coins(), 520);
    EXPECT_EQ(LobbyCount(c), 2) << "today moves the book on";
    EXPECT_EQ(c.AttendanceClaim().Misc(), "");
    EXPECT_EQ(c.AttendanceClaim().Misc(), "ERROR_MESSAGE ERROR_PROCESS");
}

TEST_F(AttendanceTest, TheBookTurnsOverAfterDay20) {
    WireClient c = LoggedIn();
    // The number of the local day, with +09:00 as 540 minutes; the division drops the time of day.
    const std::int64_t today = (clock.NowMs() + 540 * 60'000LL) / kDayMs;
    // Puts the book at day 20, opened today and not yet claimed, before the first lobby request.
    Db().Exec("INSERT INTO attendance VALUES (1, 20, " + std::to_string(today) + ", NULL)");
    EXPECT_EQ(LobbyCount(c), 20);
    c.AttendanceClaim();
    EXPECT_EQ(Coins(), 700) << "day 20 is 200 coins";
    clock.Advance(kDayMs);
    EXPECT_EQ(LobbyCount(c), 1) << "the day after day 20 is day 1 again";
    c.AttendanceClaim();
    // Day 1 pays its 20 coins again, on top of 700.
    EXPECT_EQ(Coins(), 720);
}

TEST_F(AttendanceTest, ItemDaysAndTheAdvertisementBonus) {
    WireClient c = LoggedIn();
    const std::int64_t today = (clock.NowMs() + 540 * 60'000LL) / kDayMs;
    Db().Exec("INSERT INTO attendance VALUES (1, 3, " + std::to_string(today) + ", NULL)");
    const WireReply item = c.AttendanceClaim(true);
    EXPECT_EQ(item.Keys(), "FUNC_ATTENDANCE_CLAIM PLAYER_MY_STATUS PLAYER_MY_ITEM");
    EXPECT_EQ(item.At("FUNC_ATTENDANCE_CLAIM")["ExtraBonus"], 1) << "the client then shows the bonus dialog";
    EXPECT_EQ(Query("SELECT count FROM item WHERE item_index = 200"), 3) << "day 3's booster, twice";

    // The bonus advertisement passes its limits once in 180 s.
    clock.Advance(kDayMs);
    // Opens day 4, so the refusal below cannot be due to an already claimed day.
    EXPECT_EQ(LobbyCount(c), 4);
    // The last bonus is placed one second ago, well inside the 180 s.
    Db().Exec("INSERT INTO ad_claim VALUES (1, 'REWARDED_EXTRA_BONUS', 0, 1, " +
              std::to_string(clock.NowMs() - 1000) + ")");
    const std::string before = Snapshot();
    EXPECT_EQ(c.AttendanceClaim(true).Misc(), "ERROR_MESSAGE ERROR_PROCESS");
    EXPECT_EQ(Snapshot(), before);
    // The refused bonus must not use up the day, or this claim would fail as a double one.
    EXPECT_EQ(c.AttendanceClaim(false).Misc(), "") << "the plain claim is still open";
}

}  // namespace
}  // namespace server::test
