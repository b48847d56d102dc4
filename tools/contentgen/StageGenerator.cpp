#include "tools/contentgen/StageGenerator.h"

#include <algorithm>
#include <cstdint>
#include <set>
#include <utility>

namespace contentgen {

namespace {

using Json = nlohmann::ordered_json;

constexpr int kStagesPerWorld = 20;
constexpr int kSide = 5;
// Goal and board codes the generator places. Main goals are only of kinds the client's goal
// slots can draw (an icon and a count); any other kind shows the player an empty slot.
constexpr int kGoalCombineUpper = 101;
constexpr int kGoalMakeUnit = 111;
constexpr int kGoalRemoveFog = 301;
constexpr int kGoalRemoveIce = 321;
constexpr int kObstacleFog = 101;
constexpr int kObstacleIce = 151;
constexpr int kDisturbFog = 101;
constexpr int kBossFrequency = 4;
constexpr int kFirstNumberUnit = 101;  // 2; 102 is 4, 103 is 8 ...

// A small deterministic generator: the same seed gives the same stages on every machine.
class Draw {
  public:
    explicit Draw(std::uint64_t seed) : state_(seed) {}
    std::uint64_t Next() {
        std::uint64_t x = (state_ += 0x9E3779B97F4A7C15ULL);
        x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ULL;
        x = (x ^ (x >> 27)) * 0x94D049BB133111EBULL;
        return x ^ (x >> 31);
    }
    int Below(int n) { return static_cast<int>(Next() % static_cast<std::uint64_t>(n)); }

  private:
    std::uint64_t state_;
};

struct Cell {
    int x = 0;
    int y = 0;
    bool operator<(const Cell& o) const { return std::pair(x, y) < std::pair(o.x, o.y); }
};

struct WorldRecipe {
    int world = 0;
    std::set<std::string> features;
    int turnBase = 16;
    int coins = 20;
};

std::string Record(int layer, Cell c, int value) {
    return std::to_string(layer) + " " + std::to_string(c.x) + " " + std::to_string(c.y) + " " +
           std::to_string(value);
}

Json Goal(int priority, int type, int value1, int value2, int count) {
    return Json{
        {"priority", priority}, {"type", type}, {"value1", value1}, {"value2", value2}, {"count", count}};
}

// The map position and two waypoints toward the previous stage, on a zigzag up the world map.
std::string Position(int n) {
    static constexpr int kColumns[] = {150, 300, 450, 600, 450, 300};
    const int x = kColumns[(n - 1) % 6];
    const int y = 1250 - 55 * (n - 1);
    const int px = n == 1 ? x : kColumns[(n - 2) % 6];
    const int py = n == 1 ? y + 33 : y + 55;
    return std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(px) + " " + std::to_string(py) +
           " " + std::to_string((x + px) / 2) + " " + std::to_string((y + py) / 2);
}

Json MakeStage(const WorldRecipe& w, int n, Draw& draw) {
    const int index = (w.world - 1) * kStagesPerWorld + n;
    const bool boss = n == kStagesPerWorld;
    const bool timed = index % 7 == 0;
    // Free cells, taken as things are placed.
    std::vector<Cell> free;
    for (int x = 0; x < kSide; ++x)
        for (int y = 0; y < kSide; ++y) free.push_back({x, y});
    const auto take = [&]() {
        const std::size_t at = static_cast<std::size_t>(draw.Below(static_cast<int>(free.size())));
        const Cell c = free[at];
        free.erase(free.begin() + static_cast<std::ptrdiff_t>(at));
        return c;
    };
    const auto has = [&](const char* feature) {
        return w.features.contains(feature) || (w.features.contains("mixed") && draw.Below(2) == 0);
    };

    std::vector<std::string> design;
    std::vector<Json> goals;
    std::vector<Json> disturbs;
    if (has("holes")) {
        const int holes = 1 + draw.Below(std::min(3, 1 + w.world / 3));
        for (int i = 0; i < holes; ++i) design.push_back(Record(0, take(), 0));
    }
    const int units = 2 + draw.Below(3);
    for (int i = 0; i < units; ++i) {
        // Two draws for one record: named apart so every compiler takes them in the same order.
        const int unit = kFirstNumberUnit + draw.Below(3);
        const Cell cell = take();
        design.push_back(Record(2, cell, unit));
    }
    if (has("ice")) {
        const int ice = 2 + draw.Below(2);
        for (int i = 0; i < ice; ++i) design.push_back(Record(1, take(), kObstacleIce));
        goals.push_back(Goal(0, kGoalRemoveIce, 0, 0, 0));
    } else if (has("fog")) {
        for (int i = 0; i < 2; ++i) design.push_back(Record(1, take(), kObstacleFog));
        goals.push_back(Goal(0, kGoalRemoveFog, 0, 0, 0));
        disturbs.push_back(Json{{"type", kDisturbFog}, {"frequency", 6}, {"paramX", 0}, {"paramY", 0}});
    }
    // The main number goal rises with the world and through it.
    const int target =
        std::min(kFirstNumberUnit + 7, kFirstNumberUnit + 3 + (w.world - 1) / 3 + n / 10 + (boss ? 1 : 0));
    if (goals.empty() && n % 2 == 0) {
        static constexpr int kCombines[] = {6, 10, 16, 24};
        const int combines = kCombines[std::min(3, (w.world - 1) / 3 + draw.Below(2))];
        goals.push_back(Goal(0, kGoalCombineUpper, 0, 0, combines));
    } else {
        const int count = 1 + (n % 3 == 0 ? 1 : 0);
        goals.push_back(Goal(0, kGoalMakeUnit, target, 0, count));
    }
    // A boss acts on the board: fog within every few turns, sooner than in the fog worlds.
    if (boss) {
        if (disturbs.empty())
            disturbs.push_back(
                Json{{"type", kDisturbFog}, {"frequency", kBossFrequency}, {"paramX", 0}, {"paramY", 0}});
        else
            disturbs.front()["frequency"] = kBossFrequency;
    }
    if (n % 4 == 0 && goals.size() < 3)
        goals.push_back(Goal(1, kGoalMakeUnit, std::min(target + 1, 109), 0, 1));

    const int limit = timed ? 60 + 5 * w.world + n
                            : w.turnBase + n / 2 + (boss ? 10 : 0) + static_cast<int>(goals.size()) * 2;
    Json stage;
    stage["index"] = index;
    stage["world"] = w.world;
    stage["boss"] = boss;
    stage["clearType"] = timed ? 1 : 0;
    stage["limit"] = limit;
    stage["position"] = Position(n);
    std::string text;
    for (const std::string& r : design) text += (text.empty() ? "" : "|") + r;
    stage["levelDesign"] = text;
    const double step = std::min(0.1, 0.01 * (w.world - 1));
    stage["difficulty"] = Json::array({0.5 + step, 0.8 + step});
    stage["figure"] = boss ? 2000 + (w.world - 1) % 6 + 1 : 1001 + (index - 1) % 10;
    stage["goals"] = goals;
    if (!disturbs.empty()) stage["disturbs"] = disturbs;
    Json reward;
    reward["coins"] = w.coins + (boss ? 10 : 0);
    static constexpr const char* kItems[] = {"item.200.1", "item.210.1", "item.350.1", "item.300.1",
                                             "item.230.1"};
    if (n % 5 == 0) {
        std::string product = kItems[(index / 5) % 5];
        if (w.world > 1) product += ":2";
        reward["firstClearProduct"] = product;
    }
    if (boss) reward["firstClearRedStar"] = true;
    stage["reward"] = reward;
    return stage;
}

}  // namespace

std::map<std::string, std::string> StageGenerator::Generate(const nlohmann::json& recipe,
                                                            std::vector<std::string>& errors) {
    std::map<std::string, std::string> files;
    if (!recipe.is_object() || !recipe.contains("seed") || !recipe["seed"].is_number_unsigned() ||
        !recipe.contains("worlds") || !recipe["worlds"].is_array()) {
        errors.push_back("recipe.json: needs a whole \"seed\" and a list of \"worlds\"");
        return files;
    }
    const std::uint64_t seed = recipe["seed"].get<std::uint64_t>();
    int expected = 1;
    for (const nlohmann::json& node : recipe["worlds"]) {
        WorldRecipe w;
        w.world = node.value("world", 0);
        w.turnBase = node.value("turnBase", 16);
        w.coins = node.value("coins", 20);
        for (const auto& f : node.value("features", nlohmann::json::array()))
            if (f.is_string()) w.features.insert(f.get<std::string>());
        if (w.world != expected++) {
            errors.push_back("recipe.json: worlds are listed 1, 2, ... in order");
            return {};
        }
        if (w.turnBase < 5)
            errors.push_back("recipe.json: world " + std::to_string(w.world) + " needs 5 turns at least");
        // One stream per world, so a change to one world leaves the others as they were.
        Draw draw(seed * 1000003ULL + static_cast<std::uint64_t>(w.world));
        Json stages = Json::array();
        for (int n = 1; n <= kStagesPerWorld; ++n) stages.push_back(MakeStage(w, n, draw));
        char name[32];
        std::snprintf(name, sizeof name, "stages/world_%02d.json", w.world);
        files[name] = Json{{"stages", stages}}.dump(2) + "\n";
    }
    return files;
}

}  // namespace contentgen
