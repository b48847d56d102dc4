// Costs of the friend list's busiest paths: a friend-list reply with its three index rebuilds
// (the ranking with its competition ranks, the stage lists, the kind lists) for a small and a
// large friend count, and a stage leaderboard of 50 rows rebuilt from its reply.

#include <benchmark/benchmark.h>

#include <string>

#include "core/app/Main.h"
#include "data/friend/Friend.h"
#include "data/json/JsonNode.h"
#include "data/mine/Mine.h"
#include "engine/app/EngineReset.h"
#include "engine/log/Log.h"

namespace {

using game::Friend;

// Holds the log for one benchmark. The destructor sets the level to Info, not to the level found
// at the start.
struct Quiet {
    engine::LogCapture log;
    Quiet() { engine::Log::SetMinimumLevel(engine::LogLevel::Error); }
    ~Quiet() { engine::Log::SetMinimumLevel(engine::LogLevel::Info); }
};

// The multiplier scatters the ids so they do not arrive in rising order: i = 13 gives 102947 %
// 100000 = 2947, so pub-102947. It shares no factor with 100000, so ids stay distinct for these
// counts. Stages repeat after 60 friends and nicks after 37, so the list of 500 has ties and the
// list of 10 has none.
engine::OrderedJson FriendList(int count) {
    engine::OrderedJson list = engine::OrderedJson::object();
    for (int i = 0; i < count; ++i)
        list["pub-" + std::to_string(100000 + i * 7919 % 100000)] = {
            {"Type", 2},
            {"Stage", 1 + i % 60},
            {"Star", i % 90},
            {"Nick", "Friend " + std::to_string(i % 37)},
            {"Portrait", ""}};
    return list;
}

void BM_ReceiveFriendList(benchmark::State& state) {
    Quiet quiet;
    engine::ResetEngineState();
    // The settings are written before Mine and Friend are first used, so both start with the bench
    // player known.
    game::Main::SetSetting("USER_ID", "bench", false);
    game::Main::SetSetting("LOGIN_ID", "bench", true);
    (void)game::Mine::Instance();
    Friend* friends = Friend::Instance();
    const game::JsonNode reply(FriendList(static_cast<int>(state.range(0))), "PLAYER_MY_FRIEND");
    // From the second pass on, the same reply replaces a list that is already filled.
    for (auto _ : state) {
        friends->OnReceiveFriend(reply);
        benchmark::DoNotOptimize(friends->GetFriendInformationByOrderIndex(0));
    }
    engine::ResetEngineState();
    game::Mine::ResetForTests();
    Friend::ResetForTests();
    game::Main::ResetForTests();
}
BENCHMARK(BM_ReceiveFriendList)->Arg(10)->Arg(500)->ArgName("friends")->Unit(benchmark::kMicrosecond);

// Row 7 carries the login id, in agreement with MyRank 7. Scores fall by 10 a row, from 3990 to
// 3500, so the rows arrive already in rank order.
void BM_LeaderboardRows(benchmark::State& state) {
    Quiet quiet;
    engine::ResetEngineState();
    game::Main::SetSetting("LOGIN_ID", "bench", true);
    Friend* friends = Friend::Instance();
    engine::OrderedJson entry = {{"MyRank", 7}, {"TotalCount", 50}, {"StageIndex", 12}};
    for (int n = 1; n <= 50; ++n)
        entry["Record_" + std::to_string(n)] = {{"ID", n == 7 ? "bench" : "pub-" + std::to_string(n)},
                                                {"Score", 4000 - n * 10},
                                                {"Star", 3 - n % 3},
                                                {"TryCount", n},
                                                {"RankRate", 12.5},
                                                {"RankGrade", n % 4}};
    const game::JsonNode reply(entry, "ROOM_RECORD");
    for (auto _ : state) {
        friends->SetLastLeaderBoardData(reply);
        // Index 49 is the last of the 50 rows, counted from zero.
        benchmark::DoNotOptimize(friends->GetRecordElement(49));
    }
    engine::ResetEngineState();
    Friend::ResetForTests();
    game::Main::ResetForTests();
}
BENCHMARK(BM_LeaderboardRows)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
