// Costs of the player data's busiest paths: parsing a stage list of 400 stages (the largest
// table a login brings), one achievement point counted by the board (a read of the local cache,
// its masked form and a preference write, file-backed and in memory), and the stamina display
// a screen recomputes every frame it shows it.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "core/app/Main.h"
#include "data/json/JsonNode.h"
#include "data/mine/Mine.h"
#include "data/stage/Stage.h"
#include "engine/app/EngineReset.h"
#include "engine/log/Log.h"
#include "engine/prefs/PreferenceStore.h"

namespace {

using game::Mine;

// Builds a stage list reply: two header entries, then one entry per stage keyed by its index as
// text. Twenty stages share one w value and the last of them has c set: stage 20 gives 19 / 20 + 1
// = 1 with c 1, stage 21 gives w 2 with c 0.
engine::OrderedJson StageList(int count) {
    engine::OrderedJson list = {{"Version", 1}, {"UseLocalCache", false}};
    for (int i = 1; i <= count; ++i) {
        list[std::to_string(i)] = {
            {"i", i},
            {"w", (i - 1) / 20 + 1},
            {"c", i % 20 == 0 ? 1 : 0},
            {"tn", 20 + i % 7},
            {"p", std::to_string(100 + i) + " " + std::to_string(300 + i) + " 1 2 3 4"},
            {"hm1", "111 4 0 3"},
            {"hm2", "301 0 0 2"},
            {"t", 0}};
    }
    return list;
}

// Declare it first in a benchmark so it outlives what follows. The destructor sets the level to
// Info, whatever it was before, and its body runs before the log member is destroyed.
struct Quiet {
    engine::LogCapture log;
    Quiet() { engine::Log::SetMinimumLevel(engine::LogLevel::Error); }
    ~Quiet() { engine::Log::SetMinimumLevel(engine::LogLevel::Info); }
};

void BM_ParseStageList400(benchmark::State& state) {
    Quiet quiet;
    engine::ResetEngineState();
    const game::JsonNode list(StageList(400), "ROOM_STAGE_LIST");
    Mine* mine = Mine::Instance();
    // 20 is the w that StageList gives stage 400: 399 / 20 + 1.
    game::Stage::Instance()->SetLimitWorldIndex(20);
    // The node is built once above, so only the parse is timed. From the second pass on, the parse
    // runs over the stages the pass before left behind.
    for (auto _ : state) {
        mine->ParseStageList(list);
        benchmark::DoNotOptimize(game::Stage::Instance()->GetStageElement(400));
    }
    // The singletons outlive the benchmark, so they are reset here to keep 400 stages out of the
    // next one.
    engine::ResetEngineState();
    Mine::ResetForTests();
    game::Stage::ResetForTests();
}
BENCHMARK(BM_ParseStageList400)->Unit(benchmark::kMicrosecond);

void BM_AddAchievementPoint(benchmark::State& state) {
    Quiet quiet;
    const bool onDisk = state.range(0) != 0;
    // The process id in the name keeps two runs at the same time out of each other's folder.
    const auto folder = std::filesystem::temp_directory_path() / ("bench-data-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    // The store is chosen before the first setting is written, so the login and all progress go to
    // the store being measured.
    engine::PreferenceStore::SetMain(onDisk ? engine::PreferenceStore::OpenFile(folder / "prefs.sqlite")
                                            : engine::PreferenceStore::OpenInMemory());
    engine::ResetEngineState();
    game::Main::SetSetting("LOGIN_ID", "bench", true);
    Mine* mine = Mine::Instance();
    mine->Information.Stage = 1;
    // Twenty active definitions, ten of them with progress in the cache already.
    engine::OrderedJson list = engine::OrderedJson::object();
    // The targets run from 101 to 120, one for each definition.
    for (int i = 0; i < 20; ++i)
        list["A" + std::to_string(i)] = {{"Type", "MAKE_DROP"},
                                         {"Target", std::to_string(101 + i)},
                                         {"MaxStar", 3},
                                         {"Point", {10, 100, 1000}}};
    mine->ParseAchievementList(game::JsonNode(list, "ACHIEVEMENT_LIST"));
    // Targets 101 to 110 are each counted once here, so the timed target 105 already has an entry
    // before the loop starts.
    for (int i = 0; i < 10; ++i)
        mine->AddAchievementPoint(game::endAchievementType::MAKE_DROP, std::to_string(101 + i));
    for (auto _ : state) mine->AddAchievementPoint(game::endAchievementType::MAKE_DROP, "105");
    engine::ResetEngineState();
    Mine::ResetForTests();
    game::Main::ResetForTests();
    engine::PreferenceStore::ResetForTests();
    // The folder is removed last, after the store that may have its file there has been reset.
    std::filesystem::remove_all(folder);
}
// Argument 0 measures the in-memory store and 1 the file-backed one.
BENCHMARK(BM_AddAchievementPoint)->Arg(0)->Arg(1)->ArgName("file")->Unit(benchmark::kMicrosecond);

void BM_CalculateClouds(benchmark::State& state) {
    engine::ResetEngineState();
    Mine* mine = Mine::Instance();
    // Two clouds of five keep the count below its maximum when the loop starts.
    mine->Property.Cloud = 2;
    mine->Property.CloudMax = 5;
    mine->Property.CloudTime = 1;
    mine->Property.CloudRefillTime = 600000;
    for (auto _ : state) {
        mine->CalculateClouds();
        benchmark::DoNotOptimize(mine->Property.PrintedCloudTime);
    }
    engine::ResetEngineState();
    Mine::ResetForTests();
}
BENCHMARK(BM_CalculateClouds);

}  // namespace

BENCHMARK_MAIN();
