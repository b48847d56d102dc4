/*
 * Turns the optional feature files of a content pack into typed records and later checks the
 * values in them. Read looks up a key in the manifest, fetches the document through the callback
 * and hands it to the matching reader, which appends shape faults to the shared error list and
 * carries on with what remains. Validate starts from a filled pack and returns a list of its own,
 * covering ranges, duplicates and references between records. Rewards are looked up with
 * pack.Product, so the catalogue has to be loaded before Validate runs, while Read does not need
 * it.
 */
#include "server/content/FeatureContent.h"

#include <algorithm>
#include <set>

#include "server/content/ContentFields.h"
#include "server/content/ContentPack.h"
#include "server/rules/AchievementRules.h"
#include "server/rules/NickRule.h"
#include "server/util/Text.h"
#include "server/wire/Request.h"
#include "server/wire/WireNames.h"

namespace server {

namespace {

using nlohmann::json;

// A list of whole numbers, or the fallback with an error when it is anything else.
template <std::size_t N>
std::array<int, N> IntRow(const json& node, const std::string& where, std::vector<std::string>& errors) {
    // Starts as all zeros, so a list of the wrong length yields zeros, and a bad entry leaves the
    // numbers before it in place: [5, "x", 7] gives 5, 0, 0.
    std::array<int, N> row{};
    if (!node.is_array() || node.size() != N) {
        errors.push_back(where + " needs " + std::to_string(N) + " whole numbers");
        return row;
    }
    for (std::size_t i = 0; i < N; ++i) {
        // JSON keeps 3 and 3.0 apart, so a number written with a decimal point is refused here
        // even when its fraction is zero.
        if (!node[i].is_number_integer()) {
            errors.push_back(where + " needs whole numbers");
            return row;
        }
        row[i] = node[i].get<int>();
    }
    return row;
}

// Reads a table indexed [grade][level], both from 0. The outer size is checked here, the length of
// a row by IntRow.
std::array<std::array<int, kCardLevels>, kCardGrades> Grid(const json& node, const std::string& where,
                                                           std::vector<std::string>& errors) {
    std::array<std::array<int, kCardLevels>, kCardGrades> grid{};
    if (!node.is_array() || node.size() != kCardGrades) {
        errors.push_back(where + " needs one row per grade (" + std::to_string(kCardGrades) + ")");
        return grid;
    }
    // A faulty row reports its own grade and the other rows still load. Messages count grades from
    // 1, so grid[0] is "grade 1".
    for (std::size_t g = 0; g < kCardGrades; ++g)
        grid[g] = IntRow<kCardLevels>(node[g], where + " grade " + std::to_string(g + 1), errors);
    return grid;
}

// Reads a low and high pair. An empty list stands for 0 to 0; otherwise exactly two whole numbers
// are needed, so [5, 10] gives 5 and 10 while [5] is an error. That low does not exceed high is
// left to ValidateCards.
std::array<int, 2> Range(ContentFields& f, const char* key, std::vector<std::string>& errors) {
    const json& node = f.Array(key);
    if (node.empty()) return {0, 0};
    return IntRow<2>(node, f.Where() + " \"" + key + "\"", errors);
}

CardContent ReadCards(const json& doc, std::vector<std::string>& errors) {
    CardContent c;
    ContentFields f(doc, "cards", errors);
    // A wrong entry is reported and left out, and the kinds around it are still kept.
    for (const json& t : f.Array("types")) {
        if (t.is_number_integer())
            c.types.push_back(t.get<int>());
        else
            errors.push_back("cards: \"types\" lists monster kinds as whole numbers");
    }
    c.regenTurn = Grid(f.Array("regenTurn"), "cards: \"regenTurn\"", errors);
    c.sellMana = Grid(f.Array("sellMana"), "cards: \"sellMana\"", errors);
    c.upgradeMana = Grid(f.Array("upgradeMana"), "cards: \"upgradeMana\"", errors);
    c.evolutionPercent =
        IntRow<kCardGrades>(f.Array("evolutionPercent"), "cards: \"evolutionPercent\"", errors);
    // Read by hand because these are fractions, and IntRow accepts whole numbers only.
    const json& bonus = f.Array("scoreBonus");
    if (bonus.size() == kCardGrades) {
        for (std::size_t g = 0; g < kCardGrades; ++g)
            c.scoreBonus[g] = bonus[g].is_number() ? bonus[g].get<double>() : 0.0;
    } else {
        errors.push_back("cards: \"scoreBonus\" needs one number per grade");
    }
    // The key is kept as written. ValidateCards looks icons up as kind, underscore, grade, with
    // the grade counted from 1.
    for (const auto& [key, icon] : f.Object("icons").items()) {
        ContentFields i(icon, "cards: icon \"" + key + "\"", errors);
        c.icons[key] = {i.Text("Icon_Monster"), i.Text("Icon_Skill")};
    }
    // A reader of its own for the nested object, so that faults inside it are reported under
    // "cards: draw".
    ContentFields draw(f.Object("draw"), "cards: draw", errors);
    c.normalWeights = IntRow<kCardGrades>(draw.Array("normal"), "cards: draw \"normal\"", errors);
    c.premiumWeights = IntRow<kCardGrades>(draw.Array("premium"), "cards: draw \"premium\"", errors);
    // Raised before use, so the first ability is called 1 in messages. The name is stored
    // unchecked here and compared with kCardAbilities in ValidateCards.
    int n = 0;
    for (const json& node : f.Array("abilities")) {
        ContentFields a(node, "cards: ability " + std::to_string(++n), errors);
        CardAbilityDef def;
        def.name = a.Text("name");
        def.weight = a.Int("weight", 1);
        def.x = Range(a, "x", errors);
        def.y = Range(a, "y", errors);
        def.z = Range(a, "z", errors);
        c.abilities.push_back(std::move(def));
    }
    ContentFields pick(f.Object("pickBonus"), "cards: pickBonus", errors);
    c.normalPickBonus = pick.Text("normal");
    c.premiumPickBonus = pick.Text("premium");
    return c;
}

// A formula over the level (base + step * (level - 1)), with single levels overridden by a table.
std::vector<BallLevelDef> ReadBalls(const json& doc, std::vector<std::string>& errors) {
    ContentFields f(doc, "balls", errors);
    ContentFields formula(f.Object("formula"), "balls: formula", errors);
    const int coinBase = formula.Int("coinBase", 100), coinStep = formula.Int("coinStep", 100);
    const int minutesBase = formula.Int("minutesBase", 10), minutesStep = formula.Int("minutesStep", 10);
    const int diamondBase = formula.Int("diamondBase", 5), diamondStep = formula.Int("diamondStep", 5);
    std::vector<BallLevelDef> levels;
    // Fills all levels from the formula first, so that the table below only has to name
    // exceptions. With base and step of 100 and 100 coins, 10 and 10 minutes, 5 and 5 diamonds,
    // level 3 costs 300 coins, lasts 30 minutes (1,800,000 ms) and takes 15 diamonds.
    for (int level = 1; level <= kBallMaxLevel; ++level)
        levels.push_back({coinBase + coinStep * (level - 1),
                          static_cast<std::int64_t>(minutesBase + minutesStep * (level - 1)) * 60'000,
                          diamondBase + diamondStep * (level - 1)});
    for (const auto& [key, node] : f.Object("levels").items()) {
        // JSON object keys are texts, so the level has to be parsed. The range test must come
        // before the index below: level 1 is levels[0], and 0 or a number past kBallMaxLevel would
        // reach outside the vector.
        const auto level = Request::ParseInteger(key);
        if (!level || *level < 1 || *level > kBallMaxLevel) {
            errors.push_back("balls: level \"" + key + "\" is not 1 to " + std::to_string(kBallMaxLevel));
            continue;
        }
        BallLevelDef& def = levels[static_cast<std::size_t>(*level - 1)];
        ContentFields l(node, "balls: level " + key, errors);
        // The formula's value is passed along as the default, which lets an entry change a single
        // field.
        def.coin = l.Int("coin", def.coin);
        // The file counts minutes and the record milliseconds, so the default is divided by 60,000
        // and the result multiplied back.
        def.durationMs = l.Int64("minutes", def.durationMs / 60'000) * 60'000;
        def.diamond = l.Int("diamond", def.diamond);
    }
    return levels;
}

// Appends to both output lists without clearing them, so they should be empty when a pack is read.
// Whether an order in "today" belongs to an achievement is tested in Validate, once all
// achievements are known.
void ReadAchievements(const json& doc, std::vector<AchievementDef>& out, std::vector<int>& today,
                      std::vector<std::string>& errors) {
    ContentFields f(doc, "achievements", errors);
    for (const json& order : f.Array("today")) {
        if (order.is_number_integer())
            today.push_back(order.get<int>());
        else
            errors.push_back("achievements: \"today\" lists orders as whole numbers");
    }
    int n = 0;
    for (const json& node : f.Array("achievements")) {
        ContentFields a(node, "achievements: achievement " + std::to_string(++n), errors);
        AchievementDef def;
        def.type = a.Text("type");
        def.target = a.Text("target");
        // The record's position in the file, counted from 1, is passed as the default order.
        def.order = a.Int("order", n);
        def.conditionStage = a.Int("conditionStage", 0);
        def.condition = a.Text("condition");
        def.instance = a.Bool("instance", false);
        // A wrong entry becomes -1 instead of being dropped, which keeps goals and rewards lined
        // up by star. Validate then refuses it, since goals start at 1 and rewards at 0.
        for (const json& p : a.Array("points"))
            def.points.push_back(p.is_number_integer() ? p.get<int>() : -1);
        for (const json& r : a.Array("rewards"))
            def.rewards.push_back(r.is_number_integer() ? r.get<int>() : -1);
        out.push_back(std::move(def));
    }
}

// The position in the list is the day. An entry that is no text is dropped, so later days move up
// by one and the list comes out shorter than the book.
std::vector<std::string> ReadAttendance(const json& doc, std::vector<std::string>& errors) {
    std::vector<std::string> days;
    ContentFields f(doc, "attendance", errors);
    for (const json& day : f.Array("days")) {
        if (day.is_string())
            days.push_back(day.get<std::string>());
        else
            errors.push_back("attendance: every day is an \"index:count\" text");
    }
    return days;
}

std::vector<CouponDef> ReadCoupons(const json& doc, std::vector<std::string>& errors) {
    std::vector<CouponDef> coupons;
    ContentFields f(doc, "coupons", errors);
    int n = 0;
    for (const json& node : f.Array("coupons")) {
        ContentFields c(node, "coupons: coupon " + std::to_string(++n), errors);
        // The values are matched to CouponDef by position, so the order here has to follow the
        // order of its fields.
        coupons.push_back({c.Text("code"), c.Text("reward"), c.Int("maxUses", 0), c.Int64("expiresMs", 0),
                           c.Bool("byMail", true)});
    }
    return coupons;
}

void ReadBots(const json& doc, std::vector<BotDef>& bots, std::uint64_t& seed,
              std::vector<std::string>& errors) {
    ContentFields f(doc, "bots", errors);
    // A negative seed wraps modulo 2^64 in this cast, which is well defined, so the same file
    // value gives the same seed again.
    seed = static_cast<std::uint64_t>(f.Int64("seed", 0));
    int n = 0;
    for (const json& node : f.Array("bots")) {
        ContentFields b(node, "bots: bot " + std::to_string(++n), errors);
        // Matched to BotDef by position as well. The bounds of skill and frontier are tested in
        // Validate, not here.
        bots.push_back({b.Text("key"), b.Text("nick"), b.Int("skill", 50), b.Int("frontier", 1)});
    }
}

// "index:count|...", every index one the server grants and every count above 0.
bool IsGrantList(std::string_view list) {
    // An empty text grants nothing and is refused, so an attendance day cannot be left blank.
    if (list.empty()) return false;
    for (const std::string_view part : Text::Split(list, '|')) {
        const std::size_t colon = part.find(':');
        if (colon == std::string_view::npos) return false;
        const auto index = Request::ParseInteger(part.substr(0, colon));
        const auto count = Request::ParseInteger(part.substr(colon + 1));
        if (!index || !count || *count <= 0) return false;
        const int i = static_cast<int>(*index);
        if (i != item::kDiamond && i != item::kCoin && i != item::kCloud && !item::IsBooster(i) &&
            !item::IsInGame(i))
            return false;
    }
    return true;
}

// "product.id" or "product.id:count" naming a catalogue product.
bool NamesProduct(const ContentPack& pack, const std::string& reward) {
    // The part after the colon is a count from 1 to 999. Without a colon no count is tested and
    // only the name matters.
    const std::size_t colon = reward.find(':');
    if (colon != std::string::npos) {
        const auto count = Request::ParseInteger(reward.substr(colon + 1));
        if (!count || *count <= 0 || *count >= 1000) return false;
    }
    // When there is no colon, substr(0, npos) yields the whole text, so one lookup serves both
    // forms: "a.b:3" and "a.b" both look up "a.b".
    return pack.Product(reward.substr(0, colon)) != nullptr;
}

// Lower-case letters and blanks are refused, so "AB-1" passes while "ab-1" and the three-character
// "AB1" do not.
bool IsCouponCode(const std::string& code) {
    if (code.size() < 4 || code.size() > 24) return false;
    return std::all_of(code.begin(), code.end(),
                       [](char c) { return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-'; });
}

// Runs only when the pack has card content. It reports a fault and goes on, so a single run can
// list several.
void ValidateCards(const CardContent& c, const ContentPack& pack, std::vector<std::string>& errors) {
    if (c.Empty()) return;
    const auto fail = [&](const std::string& what) { errors.push_back("cards: " + what); };
    // The set drops repeats, so a smaller size shows a duplicate: kinds 3, 3, 5 leave two entries
    // against three.
    std::set<int> types(c.types.begin(), c.types.end());
    if (types.size() != c.types.size()) fail("a monster kind is listed twice");
    // Each kind needs an icon for each grade. Kind 3 at grade 2 is looked up as "3_2"; grades
    // count from 1 here but from 0 in the tables below.
    for (const int t : c.types)
        for (int g = 1; g <= kCardGrades; ++g)
            if (!c.icons.contains(std::to_string(t) + "_" + std::to_string(g)))
                fail("no icon for kind " + std::to_string(t) + " grade " + std::to_string(g));
    for (int g = 0; g < kCardGrades; ++g) {
        for (int l = 0; l < kCardLevels; ++l)
            if (c.regenTurn[g][l] < 1 || c.sellMana[g][l] < 0 || c.upgradeMana[g][l] < 0)
                fail("grade " + std::to_string(g + 1) + " level " + std::to_string(l + 1) +
                     ": recharge turns start at 1, prices at 0");
        if (c.evolutionPercent[g] < 0 || c.evolutionPercent[g] > 100)
            fail("evolution percentages are 0 to 100");
    }
    // Despite its name this lets single weights be 0, which keeps a grade out of a draw. It
    // refuses negative weights and a table of zeros, from which nothing could be drawn.
    const auto positive = [](const std::array<int, kCardGrades>& w) {
        return std::all_of(w.begin(), w.end(), [](int v) { return v >= 0; }) &&
               std::any_of(w.begin(), w.end(), [](int v) { return v > 0; });
    };
    if (!positive(c.normalWeights) || !positive(c.premiumWeights))
        fail("a draw table needs weights of 0 or more, one above 0");
    if (c.abilities.empty()) fail("no ability to draw");
    for (const CardAbilityDef& a : c.abilities) {
        if (std::find(kCardAbilities.begin(), kCardAbilities.end(), a.name) == kCardAbilities.end())
            fail("\"" + a.name + "\" is no card ability");
        // Low and high may be equal, so the 0 to 0 that Range gives for an empty list passes.
        if (a.weight < 1 || a.x[0] > a.x[1] || a.y[0] > a.y[1] || a.z[0] > a.z[1])
            fail("ability \"" + a.name + "\" needs a weight and ranges from low to high");
    }
    // An empty bonus means none and is skipped. Otherwise the part before the colon must be an
    // icon code, and the whole text must name a product with a valid count.
    for (const std::string* bonus : {&c.normalPickBonus, &c.premiumPickBonus})
        if (!bonus->empty() &&
            (!IsIconCode(bonus->substr(0, bonus->find(':'))) || !NamesProduct(pack, *bonus)))
            fail("the draw bonus \"" + *bonus + "\" is no shown reward of the catalogue");
}

}  // namespace

// The list is built on the first call and lives until the program ends, so the returned reference
// stays valid. Read looks up the same six keys, so a new feature file has to be added in both
// places.
const std::vector<const char*>& FeatureContent::ManifestKeys() {
    static const std::vector<const char*> keys = {"cards",      "balls",   "achievements",
                                                  "attendance", "coupons", "bots"};
    return keys;
}

void FeatureContent::Read(ContentPack& pack, const json& manifest,
                          const std::function<const json*(const std::string&)>& document,
                          std::vector<std::string>& errors) {
    // A key that is absent gives nullptr without an error, because the files are optional. A key
    // that holds something other than text is reported.
    const auto named = [&](const char* key) -> const json* {
        if (!manifest.is_object() || !manifest.contains(key)) return nullptr;
        if (!manifest[key].is_string()) {
            errors.push_back(std::string("content.json: \"") + key + "\" names a file");
            return nullptr;
        }
        return document(manifest[key].get<std::string>());
    };
    // Without a document the matching part of the pack is left untouched. Cards, balls, attendance
    // and coupons are replaced as a whole.
    if (const json* doc = named("cards")) pack.cards_ = ReadCards(*doc, errors);
    if (const json* doc = named("balls")) pack.ballLevels_ = ReadBalls(*doc, errors);
    // Achievements, like the bots below, are appended to what the pack already holds, so reading
    // twice into one pack would double them.
    if (const json* doc = named("achievements"))
        ReadAchievements(*doc, pack.achievements_, pack.todayAchievements_, errors);
    if (const json* doc = named("attendance")) pack.attendance_ = ReadAttendance(*doc, errors);
    if (const json* doc = named("coupons")) pack.coupons_ = ReadCoupons(*doc, errors);
    if (const json* doc = named("bots")) ReadBots(*doc, pack.bots_, pack.botSeed_, errors);
}

std::vector<std::string> FeatureContent::Validate(const ContentPack& pack) {
    std::vector<std::string> errors;
    ValidateCards(pack.Cards(), pack, errors);

    // A pack without ball levels skips this loop. The shortest duration, 60,000 ms, is the one
    // minute named in the message.
    for (std::size_t i = 0; i < pack.BallLevels().size(); ++i) {
        const BallLevelDef& l = pack.BallLevels()[i];
        if (l.coin < 0 || l.durationMs < 60'000 || l.diamond < 1)
            errors.push_back(
                "balls: level " + std::to_string(i + 1) +
                " needs a price of 0 or more, a minute at least and a finish price of 1 or more");
    }

    // Both sets grow during the loop. The check of today's orders needs the complete set of orders
    // and therefore has to come after it.
    std::set<std::string> keys;
    std::set<int> orders;
    for (const AchievementDef& a : pack.Achievements()) {
        const std::string where = "achievements: \"" + a.Key() + "\": ";
        const AchievementKind* kind = AchievementRules::Kind(a.type);
        if (!kind) errors.push_back(where + "\"" + a.type + "\" is no achievement kind");
        // A condition is written "KIND target star" with blanks between its parts, so a target
        // with a blank in it could not be told apart from them.
        if (a.target.find('|') != std::string::npos || a.target.find(' ') != std::string::npos)
            errors.push_back(where + "a target holds neither \"|\" nor a blank");
        if (!keys.insert(a.Key()).second) errors.push_back(where + "listed twice");
        orders.insert(a.order);
        if (a.MaxStar() < 1 || a.MaxStar() > 10 || a.rewards.size() != a.points.size())
            errors.push_back(where + "1 to 10 stars, each with a goal and a reward");
        // Goals must rise strictly: 1, 5, 5 is refused at the third star because 5 is not above 5.
        // The test of s against rewards.size() is needed because a difference in length was only
        // reported above, and the loop still runs.
        for (std::size_t s = 0; s < a.points.size(); ++s)
            if (a.points[s] < 1 || (s > 0 && a.points[s] <= a.points[s - 1]) ||
                (s < a.rewards.size() && a.rewards[s] < 0))
                errors.push_back(where + "goals rise from 1 and rewards are 0 or more");
        if (!AchievementRules::IsCondition(a.condition))
            errors.push_back(where + "the condition is \"\", \"#DISABLE#\" or \"KIND target star\"");
    }
    for (const int order : pack.TodayAchievements())
        if (!orders.contains(order))
            errors.push_back("achievements: today's order " + std::to_string(order) + " is no achievement's");

    // No attendance at all is allowed, but a book that exists must be complete.
    if (!pack.Attendance().empty() && pack.Attendance().size() != kAttendanceDays)
        errors.push_back("attendance: the book has " + std::to_string(kAttendanceDays) + " days");
    for (std::size_t d = 0; d < pack.Attendance().size(); ++d)
        if (!IsGrantList(pack.Attendance()[d]))
            errors.push_back("attendance: day " + std::to_string(d + 1) + " \"" + pack.Attendance()[d] +
                             "\" is not \"index:count|...\" of grantable items");

    std::set<std::string> codes;
    for (const CouponDef& c : pack.Coupons()) {
        const std::string where = "coupons: \"" + c.code + "\": ";
        if (!IsCouponCode(c.code)) errors.push_back(where + "a code is 4 to 24 of A-Z, 0-9 and \"-\"");
        // insert reports false for a code already in the set, so the second and later copies are
        // the ones flagged.
        if (!codes.insert(c.code).second) errors.push_back(where + "listed twice");
        if (!NamesProduct(pack, c.reward)) errors.push_back(where + "the reward names no catalogue product");
        if (c.maxUses < 0) errors.push_back(where + "the use limit is 0 (none) or more");
    }

    std::set<std::string> botKeys;
    for (const BotDef& b : pack.Bots()) {
        const std::string where = "bots: \"" + b.key + "\": ";
        // The empty test comes first, so an empty key is reported without entering the set.
        if (b.key.empty() || !botKeys.insert(b.key).second) errors.push_back(where + "a key is given once");
        // Bots are shown to the player like any friend: the same nick rule holds.
        if (NickRule::Sanitize(b.nick).value_or("") != b.nick)
            errors.push_back(where + "the nick breaks the nick rule");
        if (b.skill < 0 || b.skill > 100 || b.frontier < 1)
            errors.push_back(where + "a skill of 0 to 100 and a frontier of 1 or more");
    }

    // These settings are checked for any pack, whether or not it brings feature files.
    const EconomyConfig& config = pack.Config();
    // A chest reward may not be empty, unlike the optional rewards below: it needs an icon code, a
    // catalogue product and a weight of at least 1.
    for (const ChestEntry& e : config.chest)
        if (!IsIconCode(e.reward.substr(0, e.reward.find(':'))) || !NamesProduct(pack, e.reward) ||
            e.weight < 1)
            errors.push_back("config: the chest reward \"" + e.reward +
                             "\" is no shown reward of the catalogue with a weight");
    // Walks over name and pointer pairs, so the two optional rewards share one check and the
    // message can say which of them failed. An empty text means no reward.
    for (const auto& [name, reward] :
         {std::pair{"gift", &config.giftReward}, {"rebate", &config.rebateReward}})
        if (!reward->empty() && !NamesProduct(pack, *reward))
            errors.push_back(std::string("config: the ") + name + " reward names no catalogue product");
    if (config.friendMax < 1 || config.newAccountBots < 0 || config.giftsPerDay < 0 ||
        config.invitesPerDay < 0 || config.rebateRewardsPerDay < 0 || config.boastCoin < 0)
        errors.push_back("config: friend limits need a cap of 1 or more and counts of 0 or more");
    if (!config.reviewReward.empty() && !NamesProduct(pack, config.reviewReward))
        errors.push_back("config: the review reward names no catalogue product");
    // The store may start at its cap but not above it: a start of 30 with a cap of 30 passes, a
    // start of 50 with a cap of 40 does not.
    if (config.cardStartEquip < 1 || config.cardStartEquip > 3 || config.cardStartMax < 1 ||
        config.cardCapMax < config.cardStartMax || config.cardCapMax > 999)
        errors.push_back("config: card limits need 1 to 3 slots and a store of 1 to 999 that may grow");
    return errors;
}

}  // namespace server
