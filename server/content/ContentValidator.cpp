/*
 * Checks loaded content against the rules of the game and gathers each violation as one line of
 * text, so an empty list means that no check failed. Validate walks a whole ContentPack: worlds,
 * then stages, then the run of stage numbers in each world, then products, item properties, the
 * feature content and the stamina settings. ValidateStage and ValidateProduct judge a single
 * record and can be called on their own. A stage's level design is parsed once, and the counting
 * helpers then compare that board with the stage's goals and disturbs, using BoardVocabulary for
 * what each code means. Nothing is thrown or changed here, and a fault does not stop the checks
 * that follow it, so one run can report many.
 */
#include "server/content/ContentValidator.h"

#include <algorithm>
#include <functional>
#include <set>
#include <sstream>

#include "server/content/BoardVocabulary.h"
#include "server/content/ContentPack.h"
#include "server/content/FeatureContent.h"
#include "server/content/LevelDesign.h"
#include "server/wire/Request.h"

namespace server {

namespace {

// World w holds stages 20 * (w - 1) + 1 to 20 * w, so world 2 holds 21 to 40. Validate writes the
// same 20 as a literal in its gap check, so the two must change together.
constexpr int kStagesPerWorld = 20;
constexpr int kMaxGoals = 3;  // the display has three goal slots
constexpr int kMaxDisturbs = 3;
// The messages in ValidateStage spell out these limits as text, so a new value here needs a new
// wording there.
constexpr int kMinTurns = 5;
constexpr int kMinSeconds = 30;

// Splits on whitespace and parses each piece as a whole number. On the first piece that does not
// parse it sets `ok` to false and returns the numbers before it, so callers must test `ok` as well
// as the size. Empty text gives an empty list with `ok` true.
std::vector<int> Integers(const std::string& text, bool& ok) {
    std::vector<int> numbers;
    std::istringstream in(text);
    std::string piece;
    ok = true;
    while (in >> piece) {
        const auto value = Request::ParseInteger(piece);
        if (!value) {
            ok = false;
            return numbers;
        }
        numbers.push_back(static_cast<int>(*value));
    }
    return numbers;
}

// Tells whether a goal's first value belongs to the family of codes its kind expects. A kind that
// takes no code accepts any number, and the two layer families and AnyUnit refuse 0 before the
// layer is asked.
bool CodeFits(BoardVocabulary::CodeKind kind, int code) {
    using K = BoardVocabulary::CodeKind;
    // The switch has no default, so a CodeKind added without a case here falls through to the
    // final false and is refused.
    switch (kind) {
        case K::None:
            return true;
        case K::NumberUnit:
            return BoardVocabulary::IsNumberUnit(code);
        case K::AnyUnit:
            return code != 0 && BoardVocabulary::IsLayerValue(Layer::Unit, code);
        case K::StoneUnit:
            return BoardVocabulary::IsStoneUnit(code);
        case K::StarUnit:
            return BoardVocabulary::IsStarUnit(code);
        case K::RedStarUnit:
            return BoardVocabulary::IsRedStarUnit(code);
        case K::Land:
            return code != 0 && BoardVocabulary::IsLayerValue(Layer::Land, code);
        case K::Obstacle:
            return code != 0 && BoardVocabulary::IsLayerValue(Layer::Obstacle, code);
    }
    return false;
}

// The elements of the cells that exist for which `counts` holds.
int CountElements(const LevelDesign& design, const std::function<bool(Layer, int)>& counts) {
    int count = 0;
    for (const auto& column : design.cells) {
        for (const DesignCell& cell : column) {
            // Land 0 marks a cell that does not exist, so whatever its other layers hold must not
            // count.
            if (cell.land == 0) continue;
            // Each layer is offered separately, so one cell can add up to four: if both its
            // obstacle and its unit match, it counts twice.
            const std::pair<Layer, int> parts[] = {{Layer::Land, cell.land},
                                                   {Layer::Obstacle, cell.obstacle},
                                                   {Layer::Unit, cell.unit},
                                                   {Layer::Cover, cell.cover}};
            for (const auto& [layer, value] : parts) count += counts(layer, value) ? 1 : 0;
        }
    }
    return count;
}

// Counts what the goal would accept as a target on the starting board. A kind for which the
// vocabulary gives no answer counts as no match, hence value_or(false).
int CountTargets(const LevelDesign& design, const GoalDef& goal) {
    return CountElements(design, [&](Layer layer, int value) {
        return BoardVocabulary::CountsAsTarget(goal.type, goal.value1, layer, value).value_or(false);
    });
}

// The elements on the board that keep a disturb acting; -1 when it acts without any.
int CountKeepingActive(const LevelDesign& design, int disturbKind) {
    // The probe with land 0 only asks whether this kind has a rule at all: an empty optional means
    // it depends on no element. The -1 keeps that case apart from a true count of 0, which
    // ValidateStage reports as a fault.
    if (!BoardVocabulary::KeepsDisturbActing(disturbKind, Layer::Land, 0)) return -1;
    return CountElements(design, [&](Layer layer, int value) {
        return BoardVocabulary::KeepsDisturbActing(disturbKind, layer, value).value_or(false);
    });
}

int CountUnits(const LevelDesign& design, int unit) {
    int count = 0;
    for (const auto& column : design.cells)
        for (const DesignCell& cell : column) count += cell.land != 0 && cell.unit == unit ? 1 : 0;
    return count;
}

}  // namespace

// `pack` may be null for a stage judged alone; then only the look-up of the first-clear product is
// skipped.
std::vector<std::string> ContentValidator::ValidateStage(const StageDef& stage, const ContentPack* pack) {
    std::vector<std::string> errors;
    const auto fail = [&](const std::string& what) {
        errors.push_back("stage " + std::to_string(stage.index) + ": " + what);
    };

    if (stage.index < 1) fail("the index must be 1 or more (0 is the pass stage)");
    if (stage.world < 1)
        fail("the world must be 1 or more");
    else if (stage.index < kStagesPerWorld * (stage.world - 1) + 1 ||
             stage.index > kStagesPerWorld * stage.world)
        fail("world " + std::to_string(stage.world) + " holds stages " +
             std::to_string(kStagesPerWorld * (stage.world - 1) + 1) + " to " +
             std::to_string(kStagesPerWorld * stage.world));

    // Parse errors are reported and the checks go on with the design as parsed, so one bad design
    // may also cause complaints about missing targets further down.
    const LevelDesign design = LevelDesign::Parse(stage.levelDesign);
    for (const std::string& error : design.errors) fail("level design: " + error);

    if (stage.clearType != 0 && stage.clearType != 1) fail("the clear type must be 0 (turns) or 1 (seconds)");
    if (stage.clearType == 0 && stage.limit < kMinTurns) fail("a turn stage needs at least 5 turns");
    if (stage.clearType == 1 && stage.limit < kMinSeconds) fail("a time stage needs at least 30 seconds");

    // The boss test runs only for a figure that has a placement, and it works both ways: a boss
    // stage needs a boss figure, and a plain stage must not have one.
    if (!BoardVocabulary::IsFigure(stage.figure))
        fail("figure " + std::to_string(stage.figure) + " has no placement");
    else if (BoardVocabulary::IsBossFigure(stage.figure) != stage.boss)
        fail(stage.boss ? "a boss stage needs a boss figure (2001 to 2006)"
                        : "figure 2001 to 2006 is for bosses");

    bool ok = true;
    const std::vector<int> stars = Integers(stage.starScore, ok);
    // The size is tested before any element is read, and the order of these conditions keeps the
    // indexing in range. "0 20 45" passes; "0 45 45" fails because the steps must strictly rise.
    if (!ok || stars.size() != 3 || stars[0] != 0 || stars[1] <= stars[0] || stars[2] <= stars[1] ||
        stars[2] > 100)
        fail("the star percentages \"" + stage.starScore +
             "\" must be three rising whole numbers from 0 to 100");
    // Integers sets `ok` afresh, so a bad star score does not carry over into this check.
    const std::vector<int> position = Integers(stage.position, ok);
    if (!ok || position.size() != 6)
        fail("the map position needs six whole numbers (x y and two way points)");
    if (stage.difficultyMin < 0 || stage.difficultyMax > 1 || stage.difficultyMin > stage.difficultyMax)
        fail("the difficulty range must lie within 0 to 1, lowest first");

    if (stage.goals.size() > static_cast<std::size_t>(kMaxGoals))
        fail("TotalHurdle " + std::to_string(stage.goals.size()) + " is more than the 3 goal slots");
    int mainGoals = 0;
    int starGoals = 0;
    // Goals beyond the slot limit are still checked one by one.
    for (std::size_t i = 0; i < stage.goals.size(); ++i) {
        const GoalDef& goal = stage.goals[i];
        const std::string where = "goal " + std::to_string(i + 1) + " (" + goal.RawData() + "): ";
        // The priority is counted before the kind is checked, so a main goal of unknown kind does
        // not also raise the "at least one main goal" error.
        if (goal.priority == 0)
            ++mainGoals;
        else if (goal.priority == 1)
            ++starGoals;
        else
            fail(where + "the priority must be 0 (main) or 1 (star)");
        if (!BoardVocabulary::IsGoalKind(goal.type)) {
            fail(where + "kind " + std::to_string(goal.type) + " is unknown");
            continue;
        }
        if (!CodeFits(BoardVocabulary::Value1Kind(goal.type), goal.value1))
            fail(where + "the first value " + std::to_string(goal.value1) + " is no code this kind accepts");
        if (goal.count < 0 || goal.value1 < 0 || goal.value2 < 0) fail(where + "values must not be negative");
        // The monster counts a run of combining turns only toward a length of at least one.
        if (goal.type == 201 && goal.value1 < 1) fail(where + "a combo goal needs a run length of 1 or more");
        // Bombs go off only when two of a kind merge: a lone bomb of its kind stays for good.
        if (goal.type >= 360 && goal.type <= 365) {
            for (int bomb = 511; bomb <= 515; ++bomb) {
                if (!BoardVocabulary::CountsAsTarget(goal.type, 0, Layer::Unit, bomb).value_or(false))
                    continue;
                // The disturb kind that makes a bomb is the bomb's code plus 10: disturb 521 makes
                // bomb 511. With such a disturb a second bomb can appear, so a single one on the
                // board is accepted.
                const bool made = std::any_of(stage.disturbs.begin(), stage.disturbs.end(),
                                              [&](const DisturbDef& d) { return d.type == bomb + 10; });
                // Only a count of exactly one is refused here. Two or more can merge, and none at
                // all is left to the remove-goal check below.
                if (CountUnits(design, bomb) == 1 && !made)
                    fail(where + "bomb " + std::to_string(bomb) + " stands alone, and no merge sets it off");
            }
        }
        if (BoardVocabulary::IsRemoveGoal(goal.type)) {
            // A remove goal may start with no target on the board as long as one of the stage's
            // disturbs makes them during play.
            const bool made = std::any_of(
                stage.disturbs.begin(), stage.disturbs.end(),
                [&](const DisturbDef& d) { return BoardVocabulary::DisturbMakesTargets(d.type, goal.type); });
            if (CountTargets(design, goal) == 0 && !made)
                fail(where + "nothing on the board is there to remove, and no disturb makes any");
        }
    }
    if (mainGoals == 0) fail("a stage needs at least one main goal");
    if (starGoals > 1) fail("a stage holds at most one star goal");

    if (stage.disturbs.size() > static_cast<std::size_t>(kMaxDisturbs))
        fail("TotalDisturb " + std::to_string(stage.disturbs.size()) + " is more than the 3 disturb slots");
    for (std::size_t i = 0; i < stage.disturbs.size(); ++i) {
        const DisturbDef& d = stage.disturbs[i];
        const std::string where =
            "disturb " + std::to_string(i + 1) + " (kind " + std::to_string(d.type) + "): ";
        if (!BoardVocabulary::IsDisturbKind(d.type)) {
            fail(where + "the kind is unknown");
            // The checks below depend on the kind, so an unknown one ends here.
            continue;
        }
        if (BoardVocabulary::IsGaugeDisturb(d.type) && d.frequency < 1)
            fail(where + "the frequency must be 1 or more");
        // The monster rests such a disturb from the first turn, and the boss never acts.
        if (CountKeepingActive(design, d.type) == 0)
            fail(where + "it works on what the stage never places, so the monster rests it from the start");
        // Both ends are included and may be equal, so 405 to 405 is a valid range of one land.
        if (d.type == 420 && (!BoardVocabulary::IsSocketLand(d.paramX) ||
                              !BoardVocabulary::IsSocketLand(d.paramY) || d.paramX > d.paramY))
            fail(where + "the socket range must be socket lands 401 to 412, lowest first");
        if (d.type == 902 && !BoardVocabulary::IsNumberUnit(d.paramX))
            fail(where + "ParamX must be a number unit code");
        // Here 0 is allowed beside number unit codes, unlike for kind 902 above, and each
        // parameter is judged separately.
        if ((d.type == 151 || d.type == 152) &&
            ((d.paramX != 0 && !BoardVocabulary::IsNumberUnit(d.paramX)) ||
             (d.paramY != 0 && !BoardVocabulary::IsNumberUnit(d.paramY))))
            fail(where + "ParamX and ParamY must be 0 or number unit codes");
        if (d.type >= 251 && d.type <= 253 && d.paramX < 1) fail(where + "at least one cookie per firing");
        if (d.type >= 521 && d.type <= 525 && (d.paramX < 0 || d.paramX > d.paramY))
            fail(where + "the bomb parameter range must be lowest first and not negative");
    }

    if (stage.rewardCoins < 0) fail("the clear reward cannot be negative");
    if (!stage.firstClearProduct.empty() && pack) {
        // Cuts off the count: "a.b:3" looks up "a.b". Without a colon, find gives npos and substr
        // keeps the whole text.
        const std::string id = stage.firstClearProduct.substr(0, stage.firstClearProduct.find(':'));
        if (!pack->Product(id)) fail("the first-clear product \"" + id + "\" is not in the catalogue");
    }
    return errors;
}

std::vector<std::string> ContentValidator::ValidateProduct(const ProductDef& product) {
    std::vector<std::string> errors;
    const auto fail = [&](const std::string& what) {
        errors.push_back("product \"" + product.id + "\": " + what);
    };
    // Only the entry before the first '|' is checked, since that is the one whose count is read.
    // An empty list has no colon and so fails too.
    const std::string first = product.itemList.substr(0, product.itemList.find('|'));
    if (first.find(':') == std::string::npos) fail("the first ItemList entry needs \"id:count\"");
    static const std::set<int> kPayments = {0, 1, 2, 3, 4, 5, 10};
    if (!kPayments.contains(product.paymentType))
        fail("payment type " + std::to_string(product.paymentType) + " is unknown");
    if (product.paymentPrice < 0) fail("the price cannot be negative");
    if (product.paymentType == 4 && !product.paymentParam.ends_with("_1"))
        fail("an advertisement product names its ad slot with \"_1\" appended");
    return errors;
}

// Expects a pack whose worlds, stages and products are already filled in, because the checks look
// records up across them.
std::vector<std::string> ContentValidator::Validate(const ContentPack& pack) {
    std::vector<std::string> errors;
    const auto add = [&](std::vector<std::string> more) {
        errors.insert(errors.end(), more.begin(), more.end());
    };

    const auto& worlds = pack.Worlds();
    if (worlds.empty()) errors.push_back("the pack has no world");
    for (std::size_t i = 0; i < worlds.size(); ++i) {
        const WorldDef& w = worlds[i];
        const std::string where = "world " + std::to_string(w.index) + ": ";
        // The index must equal the position plus one, which rules out gaps, repeats and wrong
        // order in a single test.
        if (w.index != static_cast<int>(i) + 1)
            errors.push_back(where + "worlds must be numbered 1, 2, ... in order");
        static const std::set<int> kConditions = {0, 11, 12, 21, 22};
        if (!kConditions.contains(w.openCondition)) errors.push_back(where + "unknown open condition");
        if (i == 0 && w.openCondition != 0) errors.push_back(where + "the first world must be free");
        if (w.passStar < 0) errors.push_back(where + "PassStar cannot be negative");
        if (w.imageRoom < 1 || w.imageIndex < 1) errors.push_back(where + "image numbers start at 1");
        if (w.imageFlip < 0 || w.imageFlip > 3) errors.push_back(where + "ImageFlip is 0 to 3");
        if (pack.StagesOfWorld(w.index).empty()) errors.push_back(where + "holds no stage");
    }
    for (const auto& [index, stage] : pack.Stages()) {
        if (!pack.World(stage.world))
            errors.push_back("stage " + std::to_string(index) + ": its world is not listed");
        // Passing the pack turns on the catalogue check for the first-clear product.
        add(ValidateStage(stage, &pack));
    }
    for (const WorldDef& w : worlds) {
        const auto stages = pack.StagesOfWorld(w.index);
        // The k-th stage, from 0, must be the world's first number plus k. If world 2 has 21, 23
        // and 24, both 23 and 24 are reported, since 22 and 23 were due there. A world may stop
        // short of 20 stages, and an empty one was reported above.
        for (std::size_t k = 0; k < stages.size(); ++k)
            if (stages[k]->index != 20 * (w.index - 1) + 1 + static_cast<int>(k))
                errors.push_back("world " + std::to_string(w.index) + ": its stages must run on from " +
                                 std::to_string(20 * (w.index - 1) + 1) + " without a gap");
    }
    for (const ProductDef& product : pack.ProductList()) add(ValidateProduct(product));
    std::set<int> items;
    for (const ItemPropertyDef& p : pack.ItemProperties()) {
        static const std::set<int> kItems = {200, 210, 220, 230, 300, 310, 320, 330, 340, 350, 360};
        if (!kItems.contains(p.item))
            errors.push_back("item property " + std::to_string(p.item) + ": no such item");
        // insert gives false for an item already seen. Unknown items are inserted as well, so a
        // repeated unknown one gets both errors.
        if (!items.insert(p.item).second)
            errors.push_back("item property " + std::to_string(p.item) + ": listed twice");
        if (p.useStage < 1)
            errors.push_back("item property " + std::to_string(p.item) + ": the use stage starts at 1");
    }
    add(FeatureContent::Validate(pack));
    const EconomyConfig& c = pack.Config();
    if (c.staminaMax < 1 || c.staminaRefillMs < 1000)
        errors.push_back("config: stamina needs a maximum and a refill time");
    return errors;
}

}  // namespace server
