// Whole headless games of the sample stage: random swipes from the stage-start reply to the
// result command, through the turn machine, the rules, the census and the fake frame loop.
// Reports games per second and turns per game.
#include <benchmark/benchmark.h>

#include <fstream>
#include <random>
#include <sstream>

#include "engine/log/Log.h"
#include "tests/board/HeadlessGame.h"

namespace {

using game::endDirectionType;
using game::test::FakeGoal;
using game::test::HeadlessGame;

std::string SampleStage() {
    // The test fixture, found next to the resources folder (the source tree).
    std::ifstream file(std::string(GAME_RESOURCE_DIR) + "/../tests/fixtures/board/sample_stage.json");
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

void BM_WholeGames(benchmark::State& state) {
    engine::Log::SetMinimumLevel(engine::LogLevel::Error);
    const auto quiet = engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
    const std::string stage = SampleStage();
    long long games = 0;
    long long turns = 0;
    long long stuck = 0;
    long long won = 0;
    for (auto _ : state) {
        HeadlessGame game(static_cast<int>(games + 1));
        FakeGoal goal;
        goal.Priority = game::kHurdlePriorityMain;
        goal.Kind = game::endRoomStageHurdle::ROOM_STAGE_HURDLE_MAKE_UNIT_UPPER;
        goal.Value1 = game::Code(game::endBoardUnitType::BOARD_UNIT_TYPE_32);
        game.services.goals = {goal};
        game.Start(stage);
        std::mt19937 directions(static_cast<unsigned>(games + 1));
        for (int swipes = 0; !game.Over() && swipes < 500; ++swipes) {
            game.board.RequestElementMove(static_cast<endDirectionType>(directions() % 4));
            if (!game.Settle(2000)) {
                ++stuck;
                break;
            }
        }
        turns += game.board.ProcessInformation.UseTurn;
        won += game.Over() && game.services.requests[0] == game::endGameOverReason::GAME_OVER_SUCCESS ? 1 : 0;
        ++games;
    }
    engine::Log::SetSink(quiet);
    state.counters["games_per_second"] =
        benchmark::Counter(static_cast<double>(games), benchmark::Counter::kIsRate);
    state.counters["turns_per_game"] = games ? static_cast<double>(turns) / static_cast<double>(games) : 0.0;
    state.counters["won_games"] = static_cast<double>(won);
    state.counters["stuck_games"] = static_cast<double>(stuck);
}
BENCHMARK(BM_WholeGames)->Iterations(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
