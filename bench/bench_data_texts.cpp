// The language-dependent data tables: how long a language change spends reloading the item,
// goal and tutorial tables, and how long one goal sentence takes to build (the goal list and
// goal widgets build several per refresh).
#include <benchmark/benchmark.h>

#include "core/platform/API.h"
#include "core/text/DepotLocalization.h"
#include "core/text/LocalizationPlatform.h"
#include "data/stage/Stage.h"
#include "data/text/Hurdle.h"
#include "data/text/Item.h"
#include "data/tutorial/Tutorial.h"
#include "engine/log/Log.h"
#include "engine/prefs/PreferenceStore.h"

namespace {

using game::endRoomStageHurdle;

// A plain function, not a guard: the level, sink and platform stay set after it returns. The
// platform is static because the API keeps using the pointer once this call is over.
void Quiet() {
    static game::LocalizationPlatform platform;
    game::API::SetPlatform(&platform);
    engine::PreferenceStore::ResetForTests();
    engine::Log::SetMinimumLevel(engine::LogLevel::Error);
    engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
}

void BM_ItemTableLoad(benchmark::State& state) {
    Quiet();
    game::Item* items = game::Item::Instance();
    // Each pass loads over the table the pass before filled, as a language change does.
    for (auto _ : state) items->Initialize();
    // Read after the loop, so the counter shows the rows present after the last load and a table
    // that came up empty is visible in the report.
    state.counters["rows"] = static_cast<double>(items->ItemElements().size());
}
BENCHMARK(BM_ItemTableLoad)->Unit(benchmark::kMicrosecond);

void BM_GoalTableLoad(benchmark::State& state) {
    Quiet();
    game::Hurdle* goals = game::Hurdle::Instance();
    for (auto _ : state) goals->Initialize();
    state.counters["rows"] = goals->GetHurdleElementCount();
}
BENCHMARK(BM_GoalTableLoad)->Unit(benchmark::kMicrosecond);

void BM_TutorialTableLoad(benchmark::State& state) {
    Quiet();
    game::Tutorial::srdServices services;
    // A prefix test takes the place of a real class lookup: MenuOption passes, Option does not.
    services.IsMenuClass = [](std::string_view name) { return name.starts_with("Menu"); };
    // The services go in before the first Initialize, so the load can use them.
    game::Tutorial::SetServices(std::move(services));
    game::Tutorial* tutorial = game::Tutorial::Instance();
    for (auto _ : state) tutorial->Initialize();
    state.counters["steps"] = static_cast<double>(tutorial->TutorialList().size());
}
BENCHMARK(BM_TutorialTableLoad)->Unit(benchmark::kMicrosecond);

void BM_GoalSentence(benchmark::State& state) {
    Quiet();
    // The goal table is loaded before timing, so the loop measures only the building of the
    // sentence.
    game::Hurdle::Instance()->Initialize();
    (void)game::DepotLocalization::GetLanguageString("TEXT_GAME_MANA");  // the language table loads once
    for (auto _ : state) {
        benchmark::DoNotOptimize(game::Stage::GetHurdleContent(
            game::endRoomStageHurdlePriority::ROOM_STAGE_HURDLE_PRIORITY_MAIN,
            endRoomStageHurdle::ROOM_STAGE_HURDLE_MAKE_UNIT, 2, 3, 108, 0, 0, 2, false, false, true));
    }
}
BENCHMARK(BM_GoalSentence);

}  // namespace

BENCHMARK_MAIN();
