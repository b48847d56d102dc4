/*
 * Answers questions about the integer codes of a stage's board from constant lists and switch
 * tables, and keeps no state between calls. Membership checks search the lists, while the rules
 * for goals and disturbs are written out case by case. The two rules that return an optional use
 * it in three ways: nothing means the kind has no such rule, false means it has one that this
 * element does not meet, and true means the element counts. Number ranges overlap between the
 * lists, so 201 is a land, an obstacle, a unit, a goal kind and a disturb kind, and a code means
 * nothing without its list.
 */
#include "server/content/BoardVocabulary.h"

#include <algorithm>
#include <array>

namespace server {

namespace {

// Land is the one layer whose list holds 0 itself. The other layer lists leave it out, and
// IsLayerValue admits it for them.
constexpr std::array kLands = {0,   101, 102, 201, 211, 251, 301, 302, 303, 309, 311, 401,
                               402, 403, 404, 405, 406, 407, 408, 409, 410, 411, 412};
constexpr std::array kObstacles = {101, 102, 151, 152, 201, 202, 301, 302, 303,
                                   304, 305, 351, 352, 353, 401, 402, 501};
// Every unit a design may place; the board's internal markers (explosion, mud marker, icons,
// the no-regeneration marker) are not among them.
constexpr std::array kUnits = {101, 102, 103, 104, 105, 106, 107, 108, 109, 110, 111, 112, 113, 114,
                               115, 116, 117, 201, 202, 203, 204, 205, 206, 207, 208, 209, 211, 212,
                               213, 214, 215, 216, 217, 218, 219, 301, 302, 311, 312, 400, 401, 402,
                               403, 404, 405, 406, 407, 408, 409, 410, 411, 431, 451, 452, 453, 501,
                               511, 512, 513, 514, 515, 521, 522, 523, 531, 532};
constexpr std::array kCovers = {101, 102};
// Goal kinds a stage may hold (NONE is an empty slot, never authored).
constexpr std::array kGoals = {1,   10,  11,  12,  37,  38,  39,  40,  45,  46,  47,  50,  51,  52,
                               53,  54,  55,  56,  57,  58,  60,  61,  62,  63,  64,  67,  68,  69,
                               70,  71,  72,  101, 111, 112, 121, 122, 131, 201, 211, 301, 310, 311,
                               312, 321, 331, 341, 351, 360, 361, 362, 363, 364, 365, 701, 702};
constexpr std::array kDisturbs = {101, 102, 151, 152, 201, 202, 251, 252, 253, 300, 301, 302, 401, 402,
                                  410, 411, 420, 501, 502, 521, 522, 523, 524, 525, 530, 531, 532, 540,
                                  541, 551, 552, 553, 600, 601, 610, 620, 621, 801, 802, 901, 902, 999};

// N is deduced from the list, so lists of different lengths share this search. It is linear, so a
// new code can be added at any place without keeping the list sorted.
template <std::size_t N>
bool In(const std::array<int, N>& list, int value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

// The range stops at 303 and 309 is added by itself: 302 and 309 are holes, while the neighbouring
// land 311 is not.
bool IsHoleLand(int land) {
    return (land >= 301 && land <= 303) || land == 309;
}

}  // namespace

// Checks one cell value against its own layer only; whether the layers of a cell fit together is
// not looked at here.
bool BoardVocabulary::IsLayerValue(Layer layer, int value) {
    switch (layer) {
        case Layer::Land:
            return In(kLands, value);
        case Layer::Obstacle:
            // 0 stands for an empty cell and is accepted beside the list, here and for units and
            // covers.
            return value == 0 || In(kObstacles, value);
        case Layer::Unit:
            return value == 0 || In(kUnits, value);
        case Layer::Cover:
            return value == 0 || In(kCovers, value);
        // Parameter layers hold free numbers rather than board codes, so no value is refused.
        case Layer::Param:
        case Layer::FlagParam:
            return true;
    }
    // Reached only when an integer outside the enumerators was cast to Layer; such a layer accepts
    // nothing.
    return false;
}

// 0 fails here because the list leaves it out, so an empty goal slot is not a valid kind.
bool BoardVocabulary::IsGoalKind(int kind) {
    return In(kGoals, kind);
}

bool BoardVocabulary::IsDisturbKind(int kind) {
    return In(kDisturbs, kind);
}

// Accepts 1001 to 1010 and, through IsBossFigure, 2001 to 2006; 1011 and 2007 both fail.
bool BoardVocabulary::IsFigure(int figure) {
    return (figure >= 1001 && figure <= 1010) || IsBossFigure(figure);
}

// Tells which family of codes value1 must come from. Goal 57, for example, gives NumberUnit, so a
// value1 of 105 fits it and 205 does not.
BoardVocabulary::CodeKind BoardVocabulary::Value1Kind(int goalKind) {
    switch (goalKind) {
        case 45:
        case 53:
        case 54:
        case 58:
        case 60:
        case 63:
            return CodeKind::AnyUnit;
        case 46:
            return CodeKind::StoneUnit;
        case 57:
        case 71:
        case 111:
        case 112:
            return CodeKind::NumberUnit;
        case 121:
        case 122:
            return CodeKind::StarUnit;
        case 131:
            return CodeKind::RedStarUnit;
        case 72:
            return CodeKind::Land;
        case 67:
            return CodeKind::Obstacle;
        // None also covers kinds that are not goals at all, so it does not prove that the kind is
        // valid.
        default:
            return CodeKind::None;
    }
}

// Whether the result holds a value depends on goalKind alone, not on layer or value. IsRemoveGoal
// relies on this when it probes with land 0, so a new case must return true or false for every
// layer and never nothing.
std::optional<bool> BoardVocabulary::CountsAsTarget(int goalKind, int value1, Layer layer, int value) {
    // The layer is compared first, because codes repeat across layers: for goal 39 land 201
    // counts, but unit 201 does not.
    const auto is = [&](Layer wanted, auto predicate) { return layer == wanted && predicate(value); };
    switch (goalKind) {
        case 12:  // every obstacle, cover, special land and special unit
            // Land 0, 101 and 102 are left out as ordinary ground. Units count from 300 up, so
            // number units such as 105 and star units such as 205 do not count, while 301 does.
            return (layer == Layer::Obstacle && value != 0) || (layer == Layer::Cover && value != 0) ||
                   (layer == Layer::Land && value != 0 && value != 101 && value != 102) ||
                   (layer == Layer::Unit && value >= 300);
        case 38:
            return is(Layer::Land, [](int v) { return v == 251 || IsSocketLand(v); });
        case 39:
            return is(Layer::Land, [](int v) { return v == 201; });
        case 40:
            return is(Layer::Land, [](int v) { return v == 211; });
        case 45:
            // The target comes from the stage here: with value1 105, only unit 105 counts.
            return is(Layer::Unit, [&](int v) { return v == value1; });
        case 47:
            return is(Layer::Cover, [](int v) { return v == 102; });
        case 50:
            return is(Layer::Land, IsHoleLand);
        case 72:
            return is(Layer::Land, [&](int v) { return v == value1; });
        case 301:
            return is(Layer::Obstacle, [](int v) { return v == 101 || v == 102; });
        // This goal takes in both obstacles that goals 311 and 312 count one at a time.
        case 310:
            return is(Layer::Obstacle, [](int v) { return v == 201 || v == 202; });
        case 311:
            return is(Layer::Obstacle, [](int v) { return v == 201; });
        case 312:
            return is(Layer::Obstacle, [](int v) { return v == 202; });
        case 321:
            return is(Layer::Obstacle, [](int v) { return v == 151 || v == 152; });
        case 331:
            return is(Layer::Unit, IsStoneUnit);
        case 341:
            return is(Layer::Unit, [](int v) { return v == 311 || v == 312; });
        case 351:
            return is(Layer::Unit, [](int v) { return v >= 451 && v <= 453; });
        case 360:
            return is(Layer::Unit, [](int v) { return v == 501 || (v >= 511 && v <= 515); });
        // Goals 361 to 365 each pick one unit of the group that goal 360 counts whole, and the
        // order is not numeric: 362 pairs with 514 and 364 with 512. DisturbMakesTargets follows
        // the same pairing with 524 and 522.
        case 361:
            return is(Layer::Unit, [](int v) { return v == 511; });
        case 362:
            return is(Layer::Unit, [](int v) { return v == 514; });
        case 363:
            return is(Layer::Unit, [](int v) { return v == 513; });
        case 364:
            return is(Layer::Unit, [](int v) { return v == 512; });
        case 365:
            return is(Layer::Unit, [](int v) { return v == 515; });
        default:
            return std::nullopt;
    }
}

// Unlike CountsAsTarget this gives a plain false for a goal it has no case for, so false does not
// tell an unlisted goal from a disturb that makes no targets.
bool BoardVocabulary::DisturbMakesTargets(int disturbKind, int goalKind) {
    switch (goalKind) {
        case 301:
            return disturbKind == 101 || disturbKind == 102 || disturbKind == 530;
        case 310:
        case 311:
            return disturbKind == 151 || disturbKind == 531;
        case 312:
            return disturbKind == 152;
        case 321:
            return disturbKind == 201 || disturbKind == 202 || disturbKind == 532;
        case 331:
            return disturbKind == 401 || disturbKind == 402;
        case 341:
            return disturbKind == 501 || disturbKind == 502;
        case 351:
            return disturbKind >= 251 && disturbKind <= 253;
        case 360:
            return disturbKind >= 521 && disturbKind <= 525;
        case 361:
            return disturbKind == 521;
        case 362:
            return disturbKind == 524;
        case 363:
            return disturbKind == 523;
        case 364:
            return disturbKind == 522;
        case 365:
            return disturbKind == 525;
        case 47:
            return disturbKind == 601;
        case 12:  // any disturb that acts on the board leaves something to remove
            return IsGaugeDisturb(disturbKind);
        default:
            return false;
    }
}

// As in CountsAsTarget, only the disturb kind decides whether there is an answer. A caller can
// therefore go through the cells of a board and stop at the first true: for disturb 410, one land
// 201 is enough.
std::optional<bool> BoardVocabulary::KeepsDisturbActing(int disturbKind, Layer layer, int value) {
    const auto is = [&](Layer wanted, auto test) { return layer == wanted && test(value); };
    switch (disturbKind) {
        case 101:
        case 102:
            return is(Layer::Obstacle, [](int v) { return v == 101 || v == 102; });
        case 151:
            return is(Layer::Obstacle, [](int v) { return v == 201; });
        case 152:
            return is(Layer::Obstacle, [](int v) { return v == 202; });
        case 201:  // high ice is not counted as ice
            return is(Layer::Obstacle, [](int v) { return v == 151; });
        case 251:
        case 252:
        case 253:
            return is(Layer::Unit, [](int v) { return v >= 451 && v <= 453; });
        case 401:
        case 402:
            return is(Layer::Unit, [](int v) { return IsStoneUnit(v); });
        case 410:
            return is(Layer::Land, [](int v) { return v == 201; });
        case 411:
            return is(Layer::Land, [](int v) { return v == 211; });
        case 420:
            return is(Layer::Land, [](int v) { return v == 251 || IsSocketLand(v); });
        case 501:
            return is(Layer::Unit, [](int v) { return v == 311 || v == 312; });
        case 600:
            return is(Layer::Cover, [](int v) { return v == 101; });
        case 601:
            return is(Layer::Cover, [](int v) { return v == 102; });
        case 610:
            return is(Layer::Obstacle, [](int v) { return v == 501; });
        default:
            return std::nullopt;
    }
}

// Lists the exceptions and answers true for everything else, unknown codes included, so
// IsDisturbKind has to vouch for the kind first. A new disturb that does not run on a gauge must
// be added here, which also takes it out of goal 12 in DisturbMakesTargets.
bool BoardVocabulary::IsGaugeDisturb(int disturbKind) {
    switch (disturbKind) {
        case 300:
        case 600:
        case 610:
        case 801:
        case 802:
        case 901:
        case 902:
        case 999:
            return false;
        default:
            return true;
    }
}

// The spans view constants that last as long as the program, so a caller may keep them. Values
// follow the lists, so 0 appears for Land only.
std::span<const int> BoardVocabulary::AllLayerValues(Layer layer) {
    switch (layer) {
        case Layer::Land:
            return kLands;
        case Layer::Obstacle:
            return kObstacles;
        case Layer::Unit:
            return kUnits;
        case Layer::Cover:
            return kCovers;
        // Parameter layers have no list, and an empty span here means unrestricted, not that
        // nothing is accepted.
        default:
            return {};
    }
}

std::span<const int> BoardVocabulary::AllGoalKinds() {
    return kGoals;
}

std::span<const int> BoardVocabulary::AllDisturbKinds() {
    return kDisturbs;
}

}  // namespace server
