// The gate of the next world: which world may open, when, and by what.
#include <gtest/gtest.h>

#include "server/rules/WorldGate.h"
#include "tests/server/LocalServerFixture.h"

namespace server::test {
namespace {

// Checks when the next world may open, first on the bare decision and then through the commands a
// client sends. The table test hands WorldGate::Evaluate a world, the player's progress and an
// optional lock at one fixed time, so it needs no server. The fixture tests write a player to
// world 2's gate straight into the database, ask with WorldReady, open with WorldOpen and compare
// replies and rows.
constexpr std::int64_t kNow = 1'800'000'000'000;
constexpr std::int64_t kDay = 24LL * 60 * 60 * 1000;

WorldDef SecondWorld(int condition, int passStar = 0) {
    WorldDef world;
    world.index = 2;
    world.openCondition = condition;
    world.passStar = passStar;
    return world;
}

TEST(WorldGateTest, DecidesByTheWorldsCondition) {
    const WorldDef free = SecondWorld(0);
    const WorldDef stars = SecondWorld(11, 20);
    const WorldDef time = SecondWorld(22);
    // One millisecond short of kDay, so a timed world stays shut; the lock below is exactly kDay
    // old and already opens it.
    const WorldLock waitingSince = {2, kNow - kDay + 1, false};
    const WorldLock waitedADay = {2, kNow - kDay, false};
    // This lock starts at kNow and has waited 0 ms, so whatever it opens is opened by the ad flag
    // alone.
    const WorldLock watchedAnAd = {2, kNow, true};
    struct Case {
        const char* what;
        const WorldDef* world;
        int open;
        int frontierWorld;
        int stars;
        std::optional<WorldLock> lock;
        // serverReady is narrower than ready: the table expects it for an ad or a finished wait,
        // but not for a free world or one opened by stars.
        bool atGate, ready, serverReady;
    };
    // To be at world 2's gate, the open world must be 1 and the frontier must have reached 2;
    // failing either, 99 stars change nothing. Stars must exceed PassStar, so 20 against 20 fails
    // and 21 passes. They do not help a timed world either, which has 99 of them a millisecond
    // before its day is over.
    const Case cases[] = {
        {"a free world", &free, 1, 2, 0, std::nullopt, true, true, false},
        {"stars equal to PassStar", &stars, 1, 2, 20, waitingSince, true, false, false},
        {"one star more", &stars, 1, 2, 21, waitingSince, true, true, false},
        {"a star world after an ad", &stars, 1, 2, 0, watchedAnAd, true, true, true},
        {"a timed world a ms before a day", &time, 1, 2, 99, waitingSince, true, false, false},
        {"a timed world after a day", &time, 1, 2, 0, waitedADay, true, true, true},
        {"a timed world after an ad", &time, 1, 2, 0, watchedAnAd, true, true, true},
        {"a timed world without a lock yet", &time, 1, 2, 0, std::nullopt, true, false, false},
        {"the frontier still in the world before", &stars, 1, 1, 99, std::nullopt, false, false, false},
        {"a world two ahead", &stars, 0, 2, 99, std::nullopt, false, false, false},
        {"a world already open", &free, 2, 2, 0, std::nullopt, false, false, false},
        {"no such world", nullptr, 1, 2, 0, std::nullopt, false, false, false},
    };
    for (const Case& c : cases) {
        const GateState g =
            WorldGate::Evaluate({c.world, c.open, c.frontierWorld, c.stars, c.lock, kNow, kDay});
        EXPECT_EQ(g.atGate, c.atGate) << c.what;
        EXPECT_EQ(g.ready, c.ready) << c.what;
        EXPECT_EQ(g.serverReady, c.serverReady) << c.what;
    }
}

class WorldGateCommandTest : public LocalServerFixture {
  protected:
    // The player at world 2's gate of the mini pack with `stars` stars from world 1.
    WireClient AtTheGate(int stars) {
        // The login comes before the SQL because the UPDATE needs an existing progress row and the
        // inserts below refer to account 1.
        StartServer({.content = MiniPack()});
        WireClient c = LoggedIn();
        Db().Exec("UPDATE progress SET stage = 21");
        for (int stage = 1; stage <= 20; ++stage) {
            // Fills the stages in order with up to three stars each: for 20, stages 1 to 6 get 3,
            // stage 7 gets 2 and the rest get 0.
            const int star = std::min(3, std::max(0, stars - (stage - 1) * 3));
            Db().Exec("INSERT INTO stage_record (account_id, stage, best_star, clears) VALUES (1, " +
                      std::to_string(stage) + ", " + std::to_string(star) + ", 1)");
        }
        return c;
    }
};

TEST_F(WorldGateCommandTest, AStarWorldOpensWithMoreStarsThanItsPassStar) {
    WireClient c = AtTheGate(20);
    const WireReply ready = c.WorldReady(2);
    ASSERT_EQ(ready.Keys(), "ROOM_WORLD_READY");
    EXPECT_EQ(ready.At("ROOM_WORLD_READY")["CooperatorID1"], "");
    EXPECT_EQ(ready.At("ROOM_WORLD_READY")["ServerCurrentTime"], std::to_string(clock.NowMs()));
    // Exactly 20 stars are not enough, and asking for stage 21 directly is no way around the gate.
    EXPECT_EQ(c.WorldOpen().Misc(), "ERROR_MESSAGE REQUEST_UNLOCK_WORLD_YET");
    EXPECT_EQ(c.RoomRequest(21).Misc(), "ERROR_MESSAGE REQUEST_UNLOCK_WORLD_YET");
    // Stage 20 held 0 stars, so the sum rises from 20 to 23 and passes the gate.
    Db().Exec("UPDATE stage_record SET best_star = 3 WHERE stage = 20");
    const WireReply open = c.WorldOpen();
    ASSERT_EQ(open.Keys(), "ROOM_WORLD_OPEN");
    EXPECT_EQ(open.At("ROOM_WORLD_OPEN")["WorldIndex"], 2);
    EXPECT_EQ(open.At("ROOM_WORLD_OPEN")["StageIndex"], 21);
    EXPECT_EQ(c.RoomRequest(21).Keys(), "ROOM_REQUEST PLAYER_MY_STATUS PLAYER_MY_ITEM ROOM_OPEN GAME_STAGE");
}

TEST_F(WorldGateCommandTest, AnAdvertisementOpensTheGateOnceADayWithinItsLimits) {
    WireClient c = AtTheGate(0);
    const WireReply ad = c.WorldReady(2, true);
    EXPECT_EQ(ad.At("ROOM_WORLD_READY")["CooperatorID1"], "-1");
    EXPECT_EQ(Query("SELECT ad_override FROM world_lock WHERE world = 2"), 1);
    EXPECT_EQ(c.WorldOpen().Keys(), "ROOM_WORLD_OPEN");
    // Opening the world consumes its lock row, ad flag included.
    EXPECT_EQ(Query("SELECT COUNT(*) FROM world_lock"), 0);
    // Asking about a world that is no longer at the gate gives the same shape, not ready.
    const WireReply after = c.WorldReady(2, true);
    EXPECT_EQ(after.At("ROOM_WORLD_READY")["CooperatorID1"], "");
    EXPECT_EQ(c.WorldReady(-1).At("ROOM_WORLD_READY")["WorldIndex"], -1);
}

TEST_F(WorldGateCommandTest, AdClaimsBeyondTheLimitsOpenNothing) {
    WireClient c = AtTheGate(0);
    // Another world's ad a moment ago: the interval holds across worlds.
    Db().Exec(
        "INSERT INTO ad_claim (account_id, slot, day, count, last_ms) VALUES (1, 'REWARDED_WORLD:9', 0, 1, " +
        std::to_string(clock.NowMs() - 60'000) + ")");
    EXPECT_EQ(c.WorldReady(2, true).At("ROOM_WORLD_READY")["CooperatorID1"], "");
    // The other world's claim is now 60 + 900 = 960 s old, past the 900 s interval, so the same
    // request succeeds. The log line checked below stems from the refusal before this step.
    clock.Advance(15 * 60'000);
    EXPECT_EQ(c.WorldReady(2, true).At("ROOM_WORLD_READY")["CooperatorID1"], "-1");
    EXPECT_TRUE(Logged("advertisement beyond its limits"));
}

}  // namespace
}  // namespace server::test
