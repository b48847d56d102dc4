// Reading the game's two largest templates (the shop, about 400 KB, and the lobby's world map,
// about 500 KB) and cloning the shop: a menu's template is read each time a scene first shows
// the menu, inside the frame that asks for it. The game's own component types stand in as
// plain components, so the clone's figure is the tree and the kit's widgets.
#include <benchmark/benchmark.h>

#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "engine/anim/AnimComponents.h"
#include "engine/app/EngineReset.h"
#include "engine/log/Log.h"
#include "engine/objects/GameObject.h"
#include "engine/templates/ComponentRegistry.h"
#include "engine/templates/Template.h"
#include "engine/ui/RegisterUiComponents.h"

namespace {

using namespace engine;

class StandIn : public Component {};

std::string Read(const std::string& relative) {
    std::ifstream in(std::string(GAME_RESOURCE_DIR) + "/Prefabs/" + relative, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The file's text, with every component type it names registered.
const std::string& Prepared(const std::string& relative) {
    static std::map<std::string, std::string> texts;
    auto [it, fresh] = texts.try_emplace(relative);
    if (!fresh) return it->second;
    it->second = Read(relative);
    Log::SetMinimumLevel(LogLevel::Error);
    RegisterAnimComponents();
    RegisterUiComponents();
    static const std::regex type("\"type\":\\s*\"([A-Za-z0-9_]+)\"");
    for (std::sregex_iterator m(it->second.begin(), it->second.end(), type), end; m != end; ++m)
        if (!ComponentRegistry::Main().Has((*m)[1])) ComponentRegistry::Main().Register<StandIn>((*m)[1]);
    return it->second;
}

void Parse(benchmark::State& state, const std::string& relative) {
    const std::string& text = Prepared(relative);
    for (auto _ : state) {
        auto parsed = Template::Parse(text, relative);
        if (!parsed) state.SkipWithError("the template did not parse");
        benchmark::DoNotOptimize(parsed);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

void BM_ParseTheShopTemplate(benchmark::State& state) {
    Parse(state, "Menu/Cards/Menu_Shop.json");
}
BENCHMARK(BM_ParseTheShopTemplate)->Unit(benchmark::kMillisecond);

void BM_ParseTheLobbyWorldTemplate(benchmark::State& state) {
    Parse(state, "Menu/World/Menu_Lobby_World.json");
}
BENCHMARK(BM_ParseTheLobbyWorldTemplate)->Unit(benchmark::kMillisecond);

void BM_CloneTheShopTemplate(benchmark::State& state) {
    const auto parsed = Template::Parse(Prepared("Menu/Cards/Menu_Shop.json"), "Menu_Shop");
    if (!parsed) {
        state.SkipWithError("the template did not parse");
        return;
    }
    for (auto _ : state) {
        GameObject* root = parsed->Instantiate();
        benchmark::DoNotOptimize(root);
        state.PauseTiming();
        ResetEngineState();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_CloneTheShopTemplate)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
