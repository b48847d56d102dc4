// Cost of deciding what a shop tab lists, which the lobby shop does on every tab switch and
// every player-status reply: each tab against the player's full catalogue, for a new player and
// for one who has bought before.
#include <benchmark/benchmark.h>

#include <fstream>
#include <string>

#include "core/platform/API.h"
#include "core/text/LocalizationPlatform.h"
#include "data/json/JsonNode.h"
#include "data/shop/Shop.h"
#include "engine/app/EngineReset.h"
#include "engine/log/Log.h"
#include "screens/cards/shop/ShopTabPlan.h"

namespace {

using game::endShopTab;
using game::Shop;
using game::ShopTabPlan;

// Sets up the global shop for one benchmark run and undoes it on destruction. The API gets the
// address of the platform member, so this object must outlive every use of the shop; the
// destructor body clears that pointer before the members are destroyed.
struct Catalogue {
    engine::LogCapture log;
    game::LocalizationPlatform platform;
    Catalogue() {
        engine::Log::SetMinimumLevel(engine::LogLevel::Error);
        game::API::SetPlatform(&platform);
        engine::ResetEngineState();
        std::ifstream in(std::string(GAME_RESOURCE_DIR) + "/server/mini/products.json");
        const engine::OrderedJson pack = engine::OrderedJson::parse(in);
        // The pack holds an array of products that carry their own id, while the shop is given one
        // object keyed by id beside "Version". So {"id":"a","n":2} becomes "a":{"n":2}.
        engine::OrderedJson list = {{"Version", 1}};
        for (const auto& product : pack["products"]) {
            // Works on a copy because the pack is const and the id has to be removed from the
            // entry.
            engine::OrderedJson entry = product;
            entry.erase("id");
            list[product["id"].get<std::string>()] = entry;
        }
        Shop::Instance()->ParseProductList(game::JsonNode(list));
    }
    ~Catalogue() {
        Shop::ResetForTests();
        engine::ResetEngineState();
        game::API::SetPlatform(nullptr);
        engine::Log::SetMinimumLevel(engine::LogLevel::Info);
    }
};

void BM_ShopTabPlan(benchmark::State& state) {
    Catalogue catalogue;
    const auto tab = static_cast<endShopTab>(state.range(0));
    const bool bought = state.range(1) != 0;
    // A tab value other than the three named here falls through to "cloud.".
    const char* prefix = tab == endShopTab::TAB_DIAMOND ? "diamond.sale."
                         : tab == endShopTab::TAB_COIN  ? "coin.sale."
                         : tab == endShopTab::TAB_ITEM  ? "item.330."
                                                        : "cloud.";
    for (auto _ : state) {
        ShopTabPlan::srdPlan plan = ShopTabPlan::Plan(tab, prefix, bought, 0, *Shop::Instance(), true);
        benchmark::DoNotOptimize(plan);
    }
}
// Tab 0 runs both as a new player and as a buyer, tab 1 only as a buyer, tabs 2 and 3 only as a
// new player.
BENCHMARK(BM_ShopTabPlan)
    ->ArgNames({"tab", "bought"})
    ->Args({0, 0})
    ->Args({0, 1})
    ->Args({1, 1})
    ->Args({2, 0})
    ->Args({3, 0});

}  // namespace

BENCHMARK_MAIN();
