// Costs of the card and shop data on their busiest paths: a card list reply of 300 cards with
// its four sorted views (the name view looks up each monster's name), the views alone, the
// product catalogue of a login (130 products), and one product name as a label resolves it.
#include <benchmark/benchmark.h>

#include <string>

#include "core/platform/API.h"
#include "core/text/LocalizationPlatform.h"
#include "data/json/JsonNode.h"
#include "data/mine/Mine.h"
#include "data/shop/Shop.h"
#include "data/text/Item.h"
#include "engine/app/EngineReset.h"
#include "engine/log/Log.h"
#include "engine/prefs/PreferenceStore.h"

namespace {

using game::Mine;
using game::Shop;

// Sets up and tears down the state each benchmark here shares. The platform is a member because
// the API is given a pointer to it: it must live as long as the guard, so the guard has to be
// declared before anything that uses texts.
struct Quiet {
    engine::LogCapture log;
    game::LocalizationPlatform platform;
    Quiet() {
        engine::Log::SetMinimumLevel(engine::LogLevel::Error);
        game::API::SetPlatform(&platform);
        engine::ResetEngineState();
    }
    ~Quiet() {
        engine::ResetEngineState();
        Mine::ResetForTests();
        Shop::ResetForTests();
        game::Item::ResetForTests();
        engine::PreferenceStore::ResetForTests();
        // Cleared in the destructor body, while the platform member still exists, so the API is
        // not left with a pointer to a destroyed object.
        game::API::SetPlatform(nullptr);
        engine::Log::SetMinimumLevel(engine::LogLevel::Info);
    }
};

// Cards are keyed from 1 and their fields cycle: card 7 gets t 8, g 3, c 1 and l 3. The
// combination repeats after 60 cards, so 300 cards hold five of each and the sorts meet many equal
// values. The equipment entries name cards 1 to 3, so count must be at least 3.
engine::OrderedJson CardList(int count) {
    engine::OrderedJson cards = engine::OrderedJson::object();
    for (int i = 1; i <= count; ++i)
        cards[std::to_string(i)] = {{"t", 1 + i % 12}, {"g", 1 + i % 5},  {"c", i % 2},
                                    {"l", 1 + i % 5},  {"a", "TURN_ADD"}, {"ax", 2},
                                    {"rt", 3},         {"rm", 6},         {"s", 1.5}};
    return {{"FreeTime", "1700000000000"},
            {"TotalCard", count},
            {"MaxCard", count},
            {"MaxEquipment", 3},
            {"Card", cards},
            {"Equipment1", 1},
            {"Equipment2", 2},
            {"Equipment3", 3}};
}

// Product keys carry a group from 300 to 360 and the running index, which keeps them unique: i = 9
// gives item.320.9 with the item list item.300.1:5.
engine::OrderedJson ProductList(int count) {
    engine::OrderedJson list = {{"Version", 1}, {"UseLocalCache", false}};
    for (int i = 0; i < count; ++i)
        list["item." + std::to_string(300 + 10 * (i % 7)) + "." + std::to_string(i)] = {
            {"Name", "Product"},
            {"Popup", ""},
            {"ItemParam1", i},
            {"ItemParam2", 0},
            {"ItemParam3", 0},
            {"PaymentType", 3},
            {"PaymentPrice", 100.0},
            {"PaymentParam", ""},
            {"DescCount", 0},
            {"DescPercent", 0},
            {"ItemList", "item.300.1:" + std::to_string(1 + i % 5)}};
    return list;
}

void BM_ParseMineCard300(benchmark::State& state) {
    Quiet quiet;
    Mine* mine = Mine::Instance();
    mine->Information.Stage = 1;
    // Built outside the loop, so making the JSON is not part of the figure.
    const game::JsonNode reply(CardList(300), "PLAYER_MY_CARD");
    for (auto _ : state) {
        mine->ParseMineCard(reply);
        benchmark::DoNotOptimize(mine->CardOrder.data());
    }
}
BENCHMARK(BM_ParseMineCard300)->Unit(benchmark::kMicrosecond);

// The cards are parsed once before the loop and only the sort repeats. Set against
// BM_ParseMineCard300, the figure shows how much of a reply's cost is the sorting.
void BM_SortCardOrder300(benchmark::State& state) {
    Quiet quiet;
    Mine* mine = Mine::Instance();
    mine->Information.Stage = 1;
    mine->ParseMineCard(game::JsonNode(CardList(300), "PLAYER_MY_CARD"));
    for (auto _ : state) {
        mine->SortCardOrder();
        benchmark::DoNotOptimize(mine->CardOrder.data());
    }
}
BENCHMARK(BM_SortCardOrder300)->Unit(benchmark::kMicrosecond);

void BM_ParseProductList130(benchmark::State& state) {
    Quiet quiet;
    Shop* shop = Shop::Instance();
    const game::JsonNode reply(ProductList(130), "ITEM_PRODUCT_LIST");
    // Only the first pass starts from an empty catalogue; the later ones parse the same 130
    // products over it.
    for (auto _ : state) {
        shop->ParseProductList(reply);
        benchmark::DoNotOptimize(shop->ProductList.size());
    }
}
BENCHMARK(BM_ParseProductList130)->Unit(benchmark::kMicrosecond);

void BM_GetProductNameWithCount(benchmark::State& state) {
    Quiet quiet;
    // The item table is loaded here, before the loop, so its cost stays out of the name lookup.
    game::Item::Instance()->Initialize();
    Shop* shop = Shop::Instance();
    shop->ParseProductList(game::JsonNode(ProductList(130), "ITEM_PRODUCT_LIST"));
    for (auto _ : state) benchmark::DoNotOptimize(shop->GetProductName("item.320.5:2", true, 1));
}
BENCHMARK(BM_GetProductNameWithCount);

}  // namespace

BENCHMARK_MAIN();
