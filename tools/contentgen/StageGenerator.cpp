#include "tools/contentgen/StageGenerator.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <set>
#include <utility>

#include "server/content/ContentPack.h"
#include "server/content/ContentValidator.h"
#include "server/content/LevelDesign.h"
#include "tools/playbot/StagePlayer.h"

namespace contentgen {

namespace {

using Json = nlohmann::ordered_json;

constexpr int kStagesPerWorld = 20;
constexpr int kSide = 5;
constexpr int kGoalCombineUpper = 101;
constexpr int kGoalMakeUnit = 111;
constexpr int kFirstNumberUnit = 101;  // 1; 102 is 2, 103 is 4 ...
// The limits a candidate is first played with: enough that only a stage the bot cannot clear
// at all is lost for want of moves.
constexpr int kOpenTurns = 60;
constexpr int kOpenSeconds = 240;
constexpr int kMinTurns = 5;
constexpr int kMinSeconds = 30;
constexpr int kMostTurns = 50;
constexpr int kMostSeconds = 150;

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
    int Below(int n) { return n <= 1 ? 0 : static_cast<int>(Next() % static_cast<std::uint64_t>(n)); }
    template <typename T>
    const T& Pick(const std::vector<T>& list) {
        return list[static_cast<std::size_t>(Below(static_cast<int>(list.size())))];
    }

  private:
    std::uint64_t state_;
};

// What a feature adds to a stage. A placed feature puts `min` to `max` elements of its values
// on free cells of its layer; a disturb feature has the monster act; a goal feature asks a goal.
struct Feature {
    const char* name = "";
    int layer = -1;  // -1: places nothing
    std::vector<int> values = {};
    int min = 0;
    int max = 0;
    int goal = 0;  // the goal that comes with it, 0 for none
    int goalValue1 = 0;
    int goalCount = 0;
    int disturb = 0;
    std::vector<int> otherDisturbs = {};  // kinds of the same act, taking turns with it
    int frequency = 0;
    int paramX = 0;
    int paramY = 0;
    bool timed = false;
    std::vector<int> with = {};  // units placed beside it that a player needs to remove it
    bool same = false;           // all its elements of one drawn value (bombs merge only alike)
};

// Every feature the generator can place. Goals are only of kinds the client's goal slots draw
// (an icon and a count); any other kind shows the player an empty slot.
const std::vector<Feature>& Catalogue() {
    static const std::vector<Feature> features = {
        {.name = "numbers", .goal = kGoalMakeUnit},
        {.name = "merges", .goal = kGoalCombineUpper},
        {.name = "timed", .timed = true},
        {.name = "holes", .layer = 0, .values = {301, 302, 303}, .min = 2, .max = 3, .same = true},
        {.name = "fog", .layer = 1, .values = {101}, .min = 1, .max = 3, .goal = 301},
        {.name = "fog.monster", .goal = 301, .disturb = 101, .otherDisturbs = {102}, .frequency = 6},
        {.name = "ice", .layer = 1, .values = {151}, .min = 1, .max = 3, .goal = 321},
        {.name = "stars",
         .layer = 2,
         .values = {201},
         .min = 2,
         .max = 3,
         .goal = 121,
         .goalValue1 = 202,
         .goalCount = 1},
        {.name = "webs", .layer = 1, .values = {201}, .min = 1, .max = 2, .goal = 311},
        {.name = "arrows", .layer = 1, .values = {301, 302, 303, 304, 305}, .min = 1, .max = 2},
        {.name = "stones", .layer = 2, .values = {401, 402, 403, 404, 405}, .min = 1, .max = 2, .goal = 331},
        {.name = "multiply", .layer = 0, .values = {201}, .min = 1, .max = 2},
        {.name = "cookies", .layer = 2, .values = {451, 452, 453}, .min = 1, .max = 2, .goal = 351},
        {.name = "cookies.monster", .disturb = 251, .otherDisturbs = {252, 253}, .frequency = 5, .paramX = 1},
        {.name = "bombs", .layer = 2, .values = {511}, .min = 2, .max = 2, .goal = 361},
        {.name = "divide", .layer = 0, .values = {211}, .min = 1, .max = 1},
        {.name = "clouds", .layer = 3, .values = {101}, .min = 1, .max = 2},
        {.name = "combo", .goal = 201, .goalValue1 = 5, .goalCount = 1},
        {.name = "black", .layer = 2, .values = {311}, .min = 1, .max = 2, .goal = 341, .with = {212, 212}},
        {.name = "mud", .layer = 1, .values = {501}, .min = 1, .max = 2},
        {.name = "darkclouds", .layer = 3, .values = {102}, .min = 1, .max = 2},
        {.name = "poisonwebs", .layer = 1, .values = {202}, .min = 1, .max = 2, .goal = 312},
        {.name = "redstars",
         .layer = 2,
         .values = {211},
         .min = 2,
         .max = 2,
         .goal = 131,
         .goalValue1 = 212,
         .goalCount = 1},
        {.name = "splits", .layer = 1, .values = {351, 352, 353}, .min = 1, .max = 1},
        {.name = "explosives", .layer = 1, .values = {401, 402}, .min = 1, .max = 1},
        {.name = "sockets", .layer = 0, .values = {401, 402, 403, 404, 405}, .min = 1, .max = 2},
        {.name = "mystery", .layer = 2, .values = {301}, .min = 1, .max = 2},
        {.name = "stove", .layer = 0, .values = {311}, .min = 1, .max = 1},
        {.name = "ice.monster", .disturb = 201, .otherDisturbs = {202}, .frequency = 6},
        {.name = "bombs.monster", .disturb = 521, .otherDisturbs = {522, 523, 524, 525}, .frequency = 6},
        {.name = "webs.monster", .disturb = 151, .otherDisturbs = {152}, .frequency = 6},
        {.name = "stones.monster", .disturb = 401, .otherDisturbs = {402}, .frequency = 7},
        {.name = "black.monster", .disturb = 501, .otherDisturbs = {502}, .frequency = 7},
        {.name = "simultaneous", .goal = 211, .goalValue1 = 2, .goalCount = 1},
        {.name = "nonregen", .layer = 0, .values = {102}, .min = 1, .max = 2},
        {.name = "highice", .layer = 1, .values = {152}, .min = 1, .max = 2},
        {.name = "highfog", .layer = 1, .values = {102}, .min = 1, .max = 2, .goal = 301},
        {.name = "bombkinds",
         .layer = 2,
         .values = {512, 513, 514, 515},
         .min = 2,
         .max = 2,
         .goal = 360,
         .same = true},
        {.name = "darkclouds.monster", .disturb = 601, .frequency = 6},
        {.name = "sparkholes", .layer = 0, .values = {309}, .min = 2, .max = 2},
        {.name = "waterbombs", .layer = 2, .values = {501}, .min = 1, .max = 1},
        {.name = "devilstone", .layer = 2, .values = {431}, .min = 1, .max = 1, .goal = 331},
        {.name = "arrows.monster",
         .layer = 1,
         .values = {301, 302, 303, 304},
         .min = 1,
         .max = 2,
         .disturb = 301,
         .otherDisturbs = {302},
         .frequency = 6},
        {.name = "whiteclouds.monster", .disturb = 600, .frequency = 6},
        {.name = "mud.monster", .disturb = 610, .frequency = 6},
        // A question drop turns black when its count runs out: the monster's come with a few turns.
        {.name = "question.monster", .disturb = 540, .otherDisturbs = {541}, .frequency = 6, .paramX = 4},
        {.name = "ghosts.monster", .disturb = 530, .frequency = 6},
        {.name = "noregen.monster", .disturb = 901, .frequency = 8},
        {.name = "helmets", .layer = 2, .values = {312}, .min = 1, .max = 1, .goal = 341, .with = {212}},
        {.name = "graybombs", .layer = 2, .values = {514}, .min = 2, .max = 2, .goal = 362},
        {.name = "blackbombs", .layer = 2, .values = {515}, .min = 2, .max = 2, .goal = 365},
        {.name = "bluebombs", .layer = 2, .values = {512}, .min = 2, .max = 2, .goal = 364},
        {.name = "redbombs", .layer = 2, .values = {513}, .min = 2, .max = 2, .goal = 363},
        {.name = "bigsockets", .layer = 0, .values = {406, 407}, .min = 1, .max = 1},
        {.name = "sockets.monster", .disturb = 420, .frequency = 6, .paramX = 401, .paramY = 403},
        {.name = "reddivide.monster", .disturb = 551, .otherDisturbs = {552, 553}, .frequency = 6},
        {.name = "tsunami.monster", .disturb = 620, .otherDisturbs = {621}, .frequency = 5, .paramX = 3},
        {.name = "ghostice.monster", .disturb = 532, .frequency = 6},
        {.name = "ghostwebs.monster", .disturb = 531, .frequency = 6},
        {.name = "onlyregen.monster", .disturb = 902, .frequency = 5, .paramX = 102},
    };
    return features;
}

const Feature* FindFeature(const std::string& name) {
    for (const Feature& f : Catalogue())
        if (name == f.name) return &f;
    return nullptr;
}

// The feature whose elements a disturb works on, and the one value of them it needs (0: any of
// the feature's). Nothing for a disturb that acts on any board.
const Feature* FamilyOf(int disturb, int& value) {
    value = 0;
    const char* name = nullptr;
    if (disturb == 101 || disturb == 102) {
        name = "fog";
        value = 101;
    } else if (disturb == 151 || disturb == 152) {
        name = disturb == 151 ? "webs" : "poisonwebs";
    } else if (disturb == 201 || disturb == 202) {
        name = "ice";
        value = 151;  // only low ice counts as ice
    } else if (disturb >= 251 && disturb <= 253) {
        name = "cookies";
    } else if (disturb == 401 || disturb == 402) {
        name = "stones";
    } else if (disturb == 501 || disturb == 502) {
        name = disturb == 501 ? "black" : "helmets";
    } else if (disturb >= 521 && disturb <= 525) {
        // Bombs go off in pairs of a kind: the kind the monster brings.
        name = disturb == 521 ? "bombs" : "bombkinds";
        value = disturb - 10;
    } else if (disturb == 600 || disturb == 601) {
        name = disturb == 600 ? "clouds" : "darkclouds";
    } else if (disturb == 610) {
        name = "mud";
    } else if (disturb == 420) {
        name = "sockets";
    }
    return name ? FindFeature(name) : nullptr;
}

std::uint64_t Mix(std::uint64_t x) {
    return Draw(x).Next();
}

struct Cell {
    int x = 0;
    int y = 0;
};

struct WorldRecipe {
    int world = 0;
    int coins = 20;
    int low = 0;  // the band of clear rates, in percent
    int high = 100;
    int bossLow = 0;
    int bossHigh = 100;
};

struct Introduced {
    const Feature* feature = nullptr;
    int stage = 0;
};

struct Recipe {
    std::uint64_t seed = 0;
    int runs = 16;
    int candidates = 8;
    std::vector<WorldRecipe> worlds;
    std::vector<Introduced> order;  // by the stage that first shows each
    std::map<int, Json> fixed;      // stages laid out by hand, by index
};

bool ReadRecipe(const nlohmann::json& node, Recipe& r, std::vector<std::string>& errors) {
    if (!node.is_object() || !node.contains("seed") || !node["seed"].is_number_unsigned() ||
        !node.contains("worlds") || !node["worlds"].is_array()) {
        errors.push_back("recipe.json: needs a whole \"seed\" and a list of \"worlds\"");
        return false;
    }
    r.seed = node["seed"].get<std::uint64_t>();
    r.runs = node.value("runs", 16);
    r.candidates = node.value("candidates", 8);
    int expected = 1;
    for (const nlohmann::json& w : node["worlds"]) {
        WorldRecipe world;
        world.world = w.value("world", 0);
        world.coins = w.value("coins", 20);
        const auto band = w.value("band", nlohmann::json::array({0, 100}));
        const auto boss = w.value("bossBand", band);
        world.low = band.at(0).get<int>();
        world.high = band.at(1).get<int>();
        world.bossLow = boss.at(0).get<int>();
        world.bossHigh = boss.at(1).get<int>();
        if (world.world != expected++) {
            errors.push_back("recipe.json: worlds are listed 1, 2, ... in order");
            return false;
        }
        if (world.low < 1 || world.low > world.high || world.high > 100 || world.bossLow < 1 ||
            world.bossLow > world.bossHigh || world.bossHigh > 100)
            errors.push_back("recipe.json: world " + std::to_string(world.world) +
                             ": a band is two percentages from 1 to 100, lowest first");
        r.worlds.push_back(world);
    }
    int last = 0;
    for (const nlohmann::json& f : node.value("features", nlohmann::json::array())) {
        const std::string name = f.value("name", std::string());
        const Feature* feature = FindFeature(name);
        const int stage = f.value("stage", 0);
        if (!feature) {
            errors.push_back("recipe.json: no feature \"" + name + "\"");
            continue;
        }
        if (stage <= last || stage > kStagesPerWorld * static_cast<int>(r.worlds.size())) {
            errors.push_back("recipe.json: feature \"" + name + "\" needs a later stage of the pack");
            continue;
        }
        last = stage;
        r.order.push_back({feature, stage});
    }
    for (const nlohmann::json& s : node.value("fixed", nlohmann::json::array()))
        r.fixed[s.value("index", 0)] = s;
    return errors.empty();
}

std::string Record(int layer, Cell c, int value) {
    return std::to_string(layer) + " " + std::to_string(c.x) + " " + std::to_string(c.y) + " " +
           std::to_string(value);
}

Json Goal(int priority, int type, int value1, int value2, int count) {
    return Json{
        {"priority", priority}, {"type", type}, {"value1", value1}, {"value2", value2}, {"count", count}};
}

Json Disturb(const Feature& f) {
    return Json{{"type", f.disturb}, {"frequency", f.frequency}, {"paramX", f.paramX}, {"paramY", f.paramY}};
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

int WorldOf(int index) {
    return (index - 1) / kStagesPerWorld + 1;
}

bool IsBoss(int index) {
    return index % kStagesPerWorld == 0;
}

const Feature* TaughtAt(const Recipe& r, int index) {
    for (const Introduced& i : r.order)
        if (i.stage == index) return i.feature;
    return nullptr;
}

bool Known(const Recipe& r, const char* name, int index) {
    return std::any_of(r.order.begin(), r.order.end(), [&](const Introduced& i) {
        return i.stage <= index && std::string(i.feature->name) == name;
    });
}

// The features a mixed stage draws from: those shown so far, the newest twice, so a player meets
// a new idea again soon after it is taught.
std::vector<const Feature*> Pool(const Recipe& r, int index) {
    std::vector<const Feature*> known;
    for (const Introduced& i : r.order)
        if (i.stage < index && !i.feature->timed && std::string(i.feature->name) != "numbers")
            known.push_back(i.feature);
    std::vector<const Feature*> pool = known;
    for (std::size_t k = known.size() > 4 ? known.size() - 4 : 0; k < known.size(); ++k)
        pool.push_back(known[k]);
    return pool;
}

// What the stages before one have placed and had the monster do, so a feature's kinds not met
// yet come first.
struct Met {
    std::set<std::pair<int, int>> placed;  // layer, value
    std::set<int> acts;

    void Add(const Json& stage) {
        std::string text = stage["levelDesign"].get<std::string>();
        for (std::size_t at = 0; at < text.size();) {
            const std::size_t end = std::min(text.find('|', at), text.size());
            int layer = 0, x = 0, y = 0, value = 0;
            if (std::sscanf(text.substr(at, end - at).c_str(), "%d %d %d %d", &layer, &x, &y, &value) == 4)
                placed.insert({layer, value});
            at = end + 1;
        }
        if (stage.contains("disturbs"))
            for (const Json& d : stage["disturbs"]) acts.insert(d["type"].get<int>());
    }
};

// Whether the feature has a kind no stage before has shown.
bool Unmet(const Feature& f, const Met& met) {
    if (f.layer >= 0 && std::any_of(f.values.begin(), f.values.end(), [&](int v) {
            return !met.placed.contains({f.layer, v});
        }))
        return true;
    if (f.disturb && !met.acts.contains(f.disturb)) return true;
    return std::any_of(f.otherDisturbs.begin(), f.otherDisturbs.end(),
                       [&](int d) { return !met.acts.contains(d); });
}

// Candidate `candidate` of stage `index`, with its limit. The same numbers always give the same stage.
Json MakeCandidate(const Recipe& r, int index, int candidate, int limit, const Met& met) {
    const WorldRecipe& w = r.worlds[static_cast<std::size_t>(WorldOf(index) - 1)];
    const int n = (index - 1) % kStagesPerWorld + 1;
    const bool boss = IsBoss(index);
    Draw draw(Mix(r.seed * 1000003ULL + static_cast<std::uint64_t>(index) * 7919ULL +
                  static_cast<std::uint64_t>(candidate)));
    const Feature* taught = TaughtAt(r, index);

    std::vector<const Feature*> chosen;
    if (taught && !taught->timed) {
        chosen.push_back(taught);
    } else if (index > 2) {
        const std::vector<const Feature*> pool = Pool(r, index);
        const int most = std::min(3, 1 + w.world / 3);
        const int count = boss ? std::min(2, most) : draw.Below(most + 1);
        for (int k = 0; k < count && !pool.empty(); ++k) {
            const Feature* f = draw.Pick(pool);
            if (std::find(chosen.begin(), chosen.end(), f) == chosen.end()) chosen.push_back(f);
        }
        // A feature with kinds not met yet comes back until each has been shown, in every other
        // candidate, so a stage the bot cannot clear with it is still made.
        for (const Introduced& i : r.order)
            if (candidate % 2 == 0 && i.stage < index && Unmet(*i.feature, met)) {
                if (std::find(chosen.begin(), chosen.end(), i.feature) == chosen.end())
                    chosen.push_back(i.feature);
                break;
            }
        // A boss acts on the board: one of the monster's disturbs met so far.
        if (boss && std::none_of(chosen.begin(), chosen.end(), [](const Feature* f) { return f->disturb; })) {
            std::vector<const Feature*> disturbs;
            for (const Feature* f : pool)
                if (f->disturb) disturbs.push_back(f);
            if (!disturbs.empty()) chosen.push_back(draw.Pick(disturbs));
        }
    }
    const bool timed = ((taught && taught->timed) || (index % 7 == 0 && Known(r, "timed", index))) && !boss &&
                       !(taught && !taught->timed);

    std::vector<Cell> free;
    for (int x = 0; x < kSide; ++x)
        for (int y = 0; y < kSide; ++y) free.push_back({x, y});
    const auto take = [&]() {
        const std::size_t at = static_cast<std::size_t>(draw.Below(static_cast<int>(free.size())));
        const Cell c = free[at];
        free.erase(free.begin() + static_cast<std::ptrdiff_t>(at));
        return c;
    };

    std::vector<std::string> design;
    std::vector<Json> goals;
    std::vector<Json> disturbs;
    const auto hasGoal = [&](int type) {
        return std::any_of(goals.begin(), goals.end(), [&](const Json& g) { return g["type"] == type; });
    };
    // The first stages bring no new unit but from merges, so they start with more.
    const bool noNewUnits = index <= 4 || index == 15;
    const int units = (noNewUnits ? 5 : 2) + draw.Below(3);
    std::vector<Cell> held;  // cells with a unit, where an obstacle breaks at the next merge
    for (int i = 0; i < units; ++i) {
        // Two draws for one record: named apart so every compiler takes them in the same order.
        const int unit = kFirstNumberUnit + draw.Below(3);
        const Cell cell = take();
        design.push_back(Record(2, cell, unit));
        held.push_back(cell);
    }
    // `count` elements of the feature, of `only` when it is given.
    // A feature shows first the kinds no stage before has, so each kind is met somewhere in the
    // pack; once all are met they take turns over the stages. `layer` -1 is the monster's acts.
    const auto turn = [&](const Feature& f, const std::vector<int>& kinds, int layer, int i) {
        std::vector<int> fresh;
        for (int kind : kinds)
            if (layer < 0 ? !met.acts.contains(kind) : !met.placed.contains({layer, kind}))
                fresh.push_back(kind);
        const std::vector<int>& from = fresh.empty() ? kinds : fresh;
        const int start = fresh.empty() && taught != &f ? index : 0;
        return from[static_cast<std::size_t>((start + i) % static_cast<int>(from.size()))];
    };
    const auto place = [&](const Feature& f, int count, int only) {
        const int one = only ? only : turn(f, f.values, f.layer, 0);
        for (int i = 0; i < count && free.size() > 6; ++i) {
            const int value = only || f.same ? one : turn(f, f.values, f.layer, i);
            // An obstacle a goal asks to remove lies over a unit: the next merge there breaks it.
            if (f.layer == 1 && f.goal && !held.empty()) {
                const std::size_t at = static_cast<std::size_t>(draw.Below(static_cast<int>(held.size())));
                design.push_back(Record(1, held[at], value));
                held.erase(held.begin() + static_cast<std::ptrdiff_t>(at));
                continue;
            }
            const Cell cell = take();
            design.push_back(Record(f.layer, cell, value));
        }
        for (int unit : f.with) {
            if (free.size() <= 6) break;
            const Cell cell = take();
            design.push_back(Record(2, cell, unit));
        }
    };
    for (const Feature* f : chosen) {
        // A stage that teaches shows its feature few times, so the first meeting is gentle.
        if (f->layer >= 0) place(*f, taught == f ? f->min : f->min + draw.Below(f->max - f->min + 1), 0);
        if (f->disturb && disturbs.size() < 3) {
            Json d = Disturb(*f);
            std::vector<int> kinds = {f->disturb};
            kinds.insert(kinds.end(), f->otherDisturbs.begin(), f->otherDisturbs.end());
            d["type"] = turn(*f, kinds, -1, 0);
            if (boss) d["frequency"] = std::max(3, f->frequency - 2);
            disturbs.push_back(d);
        }
        const int main = static_cast<int>(
            std::count_if(goals.begin(), goals.end(), [](const Json& g) { return g["priority"] == 0; }));
        if (f->goal && main < 2 && !hasGoal(f->goal) && f->goal != kGoalMakeUnit &&
            f->goal != kGoalCombineUpper) {
            const int count = f->goal == 201 || f->goal == 211 ? f->goalCount + draw.Below(2) : f->goalCount;
            goals.push_back(Goal(0, f->goal, f->goalValue1, 0, count));
        }
    }
    // The monster rests a disturb while none of what it works on is on the board: each comes
    // with two of its elements, counting those the stage already places.
    for (const Json& d : disturbs) {
        int value = 0;
        const Feature* family = FamilyOf(d["type"].get<int>(), value);
        if (!family) continue;
        const int placed =
            static_cast<int>(std::count_if(design.begin(), design.end(), [&](const std::string& text) {
                int layer = 0, x = 0, y = 0, v = 0;
                return std::sscanf(text.c_str(), "%d %d %d %d", &layer, &x, &y, &v) == 4 &&
                       layer == family->layer &&
                       (value ? v == value
                              : std::find(family->values.begin(), family->values.end(), v) !=
                                    family->values.end());
            }));
        if (placed < 2) place(*family, 2 - placed, value);
    }
    // The number goal rises with the world and through it.
    const int target =
        std::min(kFirstNumberUnit + 7, kFirstNumberUnit + 3 + (w.world - 1) / 3 + n / 10 + (boss ? 1 : 0));
    const bool merges = std::any_of(chosen.begin(), chosen.end(),
                                    [](const Feature* f) { return f->goal == kGoalCombineUpper; }) ||
                        (Known(r, "merges", index - 1) && draw.Below(3) == 0);
    if (goals.empty() || (boss && goals.size() < 2)) {
        if (merges) {
            static constexpr int kCombines[] = {6, 10, 16, 24};
            const int combines = kCombines[std::min(3, (w.world - 1) / 3 + draw.Below(2))];
            goals.push_back(Goal(0, kGoalCombineUpper, 0, 0, combines));
        } else {
            // Where no new unit comes, one unit made from those placed.
            if (noNewUnits)
                goals.push_back(Goal(0, kGoalMakeUnit, kFirstNumberUnit + 3, 0, 1));
            else
                goals.push_back(Goal(0, kGoalMakeUnit, target, 0, 1 + (n % 3 == 0 ? 1 : 0)));
        }
    }
    if (n % 4 == 0 && goals.size() < 3)
        goals.push_back(Goal(1, kGoalMakeUnit, std::min(target + 1, kFirstNumberUnit + 8), 0, 1));

    Json stage;
    stage["index"] = index;
    stage["world"] = w.world;
    stage["boss"] = boss;
    stage["clearType"] = timed ? 1 : 0;
    stage["limit"] = limit > 0 ? limit : (timed ? kOpenSeconds : kOpenTurns);
    stage["position"] = Position(n);
    std::string text;
    for (const std::string& record : design) text += (text.empty() ? "" : "|") + record;
    stage["levelDesign"] = text;
    // Whole hundredths, so no compiler rounds them differently.
    const int step = std::min(10, w.world - 1);
    stage["difficulty"] = Json::array({(50 + step) / 100.0, (80 + step) / 100.0});
    stage["figure"] = boss ? 2000 + (w.world - 1) % 6 + 1 : 1001 + (index - 1) % 10;
    stage["goals"] = goals;
    if (!disturbs.empty()) stage["disturbs"] = disturbs;
    return stage;
}

// A hand-laid stage: the recipe's fields over a drawn candidate.
Json FixedStage(const Recipe& r, int index, int limit, const Met& met) {
    Json stage = MakeCandidate(r, index, 0, limit, met);
    for (const auto& [key, value] : r.fixed.at(index).items())
        if (key != "limit" || limit <= 0) stage[key] = value;
    if (!r.fixed.at(index).contains("disturbs")) stage.erase("disturbs");
    return stage;
}

Json Candidate(const Recipe& r, int index, int candidate, int limit, const Met& met) {
    return r.fixed.contains(index) ? FixedStage(r, index, limit, met)
                                   : MakeCandidate(r, index, candidate, limit, met);
}

// The bot's runs of one stage at one limit: the wins and what each needed.
struct Runs {
    int wins = 0;
    int stuck = 0;
    std::vector<int> needs;  // turns (or seconds) of each won run, rising
    int winSeed = 0;         // the first seed that won
};

Runs PlayRuns(const Json& stage, int runs) {
    std::vector<std::string> errors;
    const server::StageDef def = server::ContentPack::ReadStage(nlohmann::json::parse(stage.dump()), errors);
    Runs result;
    for (int seed = 1; seed <= runs; ++seed) {
        const playbot::PlayResult played = playbot::StagePlayer::Play(def, static_cast<std::uint64_t>(seed));
        result.stuck += played.stuck ? 1 : 0;
        if (!played.won) continue;
        if (result.wins++ == 0) result.winSeed = seed;
        result.needs.push_back(def.clearType == 1 ? played.seconds : played.turns);
    }
    std::sort(result.needs.begin(), result.needs.end());
    return result;
}

int Percent(int part, int whole) {
    return whole == 0 ? 0 : part * 100 / whole;
}

// The turns (or seconds) the bot's median clear must take; a stage that teaches asks less.
int MinimumNeed(const Recipe& r, int index) {
    return TaughtAt(r, index) ? 2 : std::min(3 + WorldOf(index), 10);
}

// One stage measured: candidates drawn until one's clear rate at its limit is inside the band.
Json MeasureOne(const Recipe& r, int index, const Met& met, std::vector<std::string>& errors) {
    const WorldRecipe& w = r.worlds[static_cast<std::size_t>(WorldOf(index) - 1)];
    const int low = IsBoss(index) ? w.bossLow : w.low;
    // A stage that teaches may be as easy as it likes.
    const int high = TaughtAt(r, index) ? 100 : IsBoss(index) ? w.bossHigh : w.high;
    const int aim = (low + high) / 2;
    Json best;
    int bestDistance = 1000;
    // A boss's band is narrow and low: it gets more tries to land in it.
    const int candidates = r.fixed.contains(index) ? 1 : IsBoss(index) ? 3 * r.candidates : r.candidates;
    for (int k = 0; k < candidates; ++k) {
        const Json open = Candidate(r, index, k, 0, met);
        std::vector<std::string> faults;
        const server::StageDef def =
            server::ContentPack::ReadStage(nlohmann::json::parse(open.dump()), faults);
        const auto invalid = server::ContentValidator::ValidateStage(def, nullptr);
        if (!faults.empty() || !invalid.empty()) continue;
        const Runs first = PlayRuns(open, r.runs);
        if (first.wins == 0 || Percent(first.wins, r.runs) < low) continue;
        // A stage over in a swipe or two teaches nothing: the bot's median clear takes a few
        // turns, more in later worlds.
        if (!r.fixed.contains(index) && first.needs[first.needs.size() / 2] < MinimumNeed(r, index)) continue;
        const bool timed = def.clearType == 1;
        int limit = r.fixed.contains(index) && r.fixed.at(index).contains("limit")
                        ? r.fixed.at(index)["limit"].get<int>()
                        : 0;
        if (limit == 0) {
            // The limit at which the share of runs that would have won lies in the band, nearest
            // its middle; where runs need alike, the nearest to the band there is.
            int bestMiss = 1000;
            for (const int need : first.needs) {
                const int at = std::max(need + (timed ? 2 : 0), timed ? kMinSeconds : kMinTurns);
                const int won =
                    static_cast<int>(std::count_if(first.needs.begin(), first.needs.end(),
                                                   [&](int n) { return n + (timed ? 2 : 0) <= at; }));
                const int rate = Percent(won, r.runs);
                const int miss = rate < low    ? 100 + low - rate
                                 : rate > high ? 100 + rate - high
                                               : std::abs(rate - aim);
                if (miss < bestMiss) {
                    bestMiss = miss;
                    limit = at;
                }
            }
            // A stage that needs more is a chore, whatever its rate.
            if (limit > (timed ? kMostSeconds : kMostTurns)) continue;
        }
        const Json stage = Candidate(r, index, k, limit, met);
        const Runs played = PlayRuns(stage, r.runs);
        // A board that stops taking input is a fault of the stage, whatever the rate.
        if (played.wins == 0 || played.stuck > 0) continue;
        const int rate = Percent(played.wins, r.runs);
        const int distance = rate < low ? low - rate : rate > high ? rate - high : 0;
        if (distance >= bestDistance) continue;
        // Two stars for a clear as good as the bot's median, three for its best quarter: the
        // share of the limit left over.
        std::vector<int> left;
        for (int need : played.needs) left.push_back((limit - need) * 100 / limit);
        std::sort(left.rbegin(), left.rend());
        const int unit = (100 + limit - 1) / limit;  // one turn (or second), in percent
        int two = std::max(left[left.size() / 2], unit);
        int three = std::max(left[left.size() / 4], two + unit);
        if (three > 100) {
            three = 100;
            two = std::min(two, 100 - unit);
        }
        const std::size_t wins = played.needs.size();
        best =
            Json{{"index", index},
                 {"candidate", k},
                 {"limit", limit},
                 {"runs", r.runs},
                 {"wins", played.wins},
                 {"rate", rate},
                 {"need", Json::array({played.needs.front(), played.needs[wins / 2], played.needs.back()})},
                 {"stars", "0 " + std::to_string(two) + " " + std::to_string(three)},
                 {"winSeed", played.winSeed}};
        bestDistance = distance;
        if (distance == 0) break;
    }
    if (best.is_null())
        errors.push_back("stage " + std::to_string(index) + ": the bot cleared none of its candidates");
    return best;
}

// The goal kinds and features of a world's stages, for the measured document's summary.
Json WorldSummary(const Recipe& r, int world, const std::vector<Json>& records,
                  const std::vector<Json>& stages) {
    std::vector<std::string> introduced;
    for (const Introduced& i : r.order)
        if (WorldOf(i.stage) == world) introduced.push_back(i.feature->name);
    std::set<int> goalKinds;
    for (const Json& s : stages)
        for (const Json& g : s["goals"]) goalKinds.insert(g["type"].get<int>());
    std::vector<int> rates;
    int needSum = 0, limitSum = 0;
    for (const Json& m : records) {
        rates.push_back(m["rate"].get<int>());
        needSum += m["need"][1].get<int>();
        limitSum += m["limit"].get<int>();
    }
    std::sort(rates.begin(), rates.end());
    const int count = static_cast<int>(records.size());
    return Json{{"world", world},
                {"introduced", introduced},
                {"goalKinds", goalKinds},
                {"rate", Json::array({rates.front(), rates[rates.size() / 2], rates.back()})},
                {"medianNeed", count ? needSum / count : 0},
                {"limit", count ? limitSum / count : 0}};
}

}  // namespace

std::map<std::string, std::string> StageGenerator::Generate(const nlohmann::json& recipe,
                                                            const nlohmann::json& measured,
                                                            std::vector<std::string>& errors) {
    Recipe r;
    if (!ReadRecipe(recipe, r, errors)) return {};
    std::map<int, Json> records;
    if (measured.is_object() && measured.contains("stages") && measured["stages"].is_array())
        for (const auto& m : measured["stages"]) records[m.value("index", 0)] = Json::parse(m.dump());
    std::map<std::string, std::string> files;
    Json summary = Json::array();
    std::vector<Json> all;
    Met met;
    for (const WorldRecipe& w : r.worlds) {
        Json stages = Json::array();
        std::vector<Json> worldRecords;
        std::vector<Json> worldStages;
        for (int n = 1; n <= kStagesPerWorld; ++n) {
            const int index = (w.world - 1) * kStagesPerWorld + n;
            const auto found = records.find(index);
            if (found == records.end()) {
                errors.push_back("stage " + std::to_string(index) + " has not been measured");
                continue;
            }
            const Json& m = found->second;
            Json stage = Candidate(r, index, m["candidate"].get<int>(), m["limit"].get<int>(), met);
            met.Add(stage);
            stage["starScore"] = m["stars"];
            // The harder the bot found it, the more it pays.
            Json reward;
            reward["coins"] = w.coins + (100 - m["rate"].get<int>()) / 4 + (IsBoss(index) ? 10 : 0);
            static constexpr const char* kItems[] = {"item.200.1", "item.210.1", "item.350.1", "item.300.1",
                                                     "item.230.1"};
            if (n % 5 == 0) {
                std::string product = kItems[(index / 5) % 5];
                if (w.world > 1) product += ":2";
                reward["firstClearProduct"] = product;
            }
            if (IsBoss(index)) reward["firstClearRedStar"] = true;
            stage["reward"] = reward;
            stages.push_back(stage);
            worldRecords.push_back(m);
            worldStages.push_back(stage);
            all.push_back(m);
        }
        if (!errors.empty()) return {};
        char name[32];
        std::snprintf(name, sizeof name, "stages/world_%02d.json", w.world);
        files[name] = Json{{"stages", stages}}.dump(2) + "\n";
        summary.push_back(WorldSummary(r, w.world, worldRecords, worldStages));
    }
    Json doc;
    doc["worlds"] = summary;
    doc["stages"] = all;
    // One stage a line: the file is long, and a diff shows which stages changed.
    std::string text = "{\n  \"worlds\": [\n";
    for (std::size_t i = 0; i < summary.size(); ++i)
        text += "    " + summary[i].dump() + (i + 1 < summary.size() ? ",\n" : "\n");
    text += "  ],\n  \"stages\": [\n";
    for (std::size_t i = 0; i < all.size(); ++i)
        text += "    " + all[i].dump() + (i + 1 < all.size() ? ",\n" : "\n");
    text += "  ]\n}\n";
    files["measured.json"] = text;
    return files;
}

nlohmann::json StageGenerator::MeasureStage(const nlohmann::json& recipe, const nlohmann::json& measured,
                                            int index, std::vector<std::string>& errors) {
    Recipe r;
    if (!ReadRecipe(recipe, r, errors)) return {};
    // The stages before it, as measured, decide which kinds it shows first.
    std::map<int, Json> records;
    if (measured.is_object() && measured.contains("stages") && measured["stages"].is_array())
        for (const auto& m : measured["stages"]) records[m.value("index", 0)] = Json::parse(m.dump());
    Met met;
    for (int before = 1; before < index; ++before) {
        const auto found = records.find(before);
        if (found == records.end()) {
            errors.push_back("stage " + std::to_string(before) + " has not been measured");
            return {};
        }
        met.Add(Candidate(r, before, found->second["candidate"].get<int>(), found->second["limit"].get<int>(),
                          met));
    }
    return nlohmann::json::parse(MeasureOne(r, index, met, errors).dump());
}

nlohmann::json StageGenerator::Measure(const nlohmann::json& recipe, std::vector<std::string>& errors,
                                       const std::function<void(const std::string&)>& log) {
    Recipe r;
    if (!ReadRecipe(recipe, r, errors)) return {};
    Json stages = Json::array();
    Met met;
    for (int index = 1; index <= kStagesPerWorld * static_cast<int>(r.worlds.size()); ++index) {
        Json m = MeasureOne(r, index, met, errors);
        if (m.is_null()) continue;
        met.Add(Candidate(r, index, m["candidate"].get<int>(), m["limit"].get<int>(), met));
        if (log)
            log("stage " + std::to_string(index) + ": candidate " + m["candidate"].dump() + ", limit " +
                m["limit"].dump() + ", cleared " + m["rate"].dump() + "% (needs " + m["need"].dump() + ")");
        stages.push_back(m);
    }
    return nlohmann::json::parse(Json{{"stages", stages}}.dump());
}

std::vector<FeatureUse> StageGenerator::Features() {
    std::vector<FeatureUse> uses;
    for (const Feature& f : Catalogue()) {
        FeatureUse use;
        use.name = f.name;
        if (f.layer >= 0) use.layerValues.push_back({f.layer, f.values});
        if (f.disturb) use.disturbs.push_back(f.disturb);
        use.disturbs.insert(use.disturbs.end(), f.otherDisturbs.begin(), f.otherDisturbs.end());
        if (f.goal) use.goals.push_back(f.goal);
        use.timed = f.timed;
        uses.push_back(use);
    }
    return uses;
}

bool StageGenerator::Uses(const FeatureUse& feature, const server::StageDef& stage) {
    if (feature.timed) return stage.clearType == 1;
    const server::LevelDesign design = server::LevelDesign::Parse(stage.levelDesign);
    const auto placed = [&](int layer, int value) {
        for (const auto& column : design.cells)
            for (const server::DesignCell& c : column) {
                const int held = layer == 0   ? c.land
                                 : layer == 1 ? c.obstacle
                                 : layer == 2 ? c.unit
                                              : c.cover;
                if (held == value) return true;
            }
        return false;
    };
    for (const auto& [layerOf, values] : feature.layerValues) {
        const int layer = layerOf;  // a structured binding cannot be captured under every compiler
        if (std::none_of(values.begin(), values.end(), [&](int v) { return placed(layer, v); })) return false;
    }
    if (!feature.disturbs.empty() &&
        std::none_of(stage.disturbs.begin(), stage.disturbs.end(), [&](const server::DisturbDef& s) {
            return std::find(feature.disturbs.begin(), feature.disturbs.end(), s.type) !=
                   feature.disturbs.end();
        }))
        return false;
    if (feature.layerValues.empty() && feature.disturbs.empty())
        for (int g : feature.goals)
            if (std::none_of(stage.goals.begin(), stage.goals.end(),
                             [&](const server::GoalDef& s) { return s.type == g; }))
                return false;
    return true;
}

}  // namespace contentgen
