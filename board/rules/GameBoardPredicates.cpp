// The unit and cell predicates of the board: the one definition of every unit and layer class.
#include "board/rules/GameBoard.h"

namespace game {

namespace {
constexpr bool InRange(int code, int low, int high) {
    return code >= low && code <= high;
}
}  // namespace

// Tests run from top to bottom and the first match decides, so their order is part of the rules.
// NONE means the pair does not merge; two units of code 117 end there.
endBoardElementMoveType GameBoard::GetCombineType(endBoardUnitType mover, endBoardUnitType target) {
    using M = endBoardElementMoveType;
    const int u = Code(mover);
    const int t = Code(target);
    const auto number = [](int c) { return InRange(c, 101, 117); };
    const auto numberBelowMax = [](int c) { return InRange(c, 101, 116); };
    const auto star = [](int c) { return InRange(c, 201, 207); };
    const auto starBelowMax = [](int c) { return InRange(c, 201, 206); };
    const auto redStar = [](int c) { return InRange(c, 211, 217); };
    const auto redStarBelowMax = [](int c) { return InRange(c, 211, 216); };
    const auto black = [](int c) { return InRange(c, 311, 312); };
    const auto param = [](int c) { return IsParameterizableUnit(UnitOf(c)); };
    // Makes a rule hold whichever of the two units moves.
    const auto either = [u, t](auto a, auto b) { return (a(u) && b(t)) || (b(u) && a(t)); };

    if (u == t && numberBelowMax(u)) return M::COMBINE;
    if (either(numberBelowMax, star)) return M::MULTIPLE;
    if (either(number, redStar)) return M::DIVIDE;
    if (either(star, redStar)) return M::DIVIDE;
    if (either(black, redStar)) return M::DIVIDE;
    // Unlike numbers, two stars need not be equal: 203 with 205 matches, while 207 is left out of
    // this rule.
    if (starBelowMax(u) && starBelowMax(t)) return M::COMBINE_MULTIPLE;
    if (either(param, star)) return M::COMBINE_MULTIPLE_PARAM;
    if (redStarBelowMax(u) && redStarBelowMax(t)) return M::COMBINE_DIVIDE;
    if (either(param, redStar)) return M::COMBINE_DIVIDE_PARAM;
    // Direction matters here: the number must be the mover, and IsBreakableBoardUnitByUnit has the
    // last word on the stone.
    if (number(u) && InRange(t, 401, 411) && IsBreakableBoardUnitByUnit(target, mover))
        return M::COMBINE_STONE;
    if (number(u) && t == 431) return M::COMBINE_STONE_DEVIL;
    if (InRange(u, 511, 515) && u == t) return M::COMBINE_BOMB;
    const auto waterPartner = [](int c) {
        return InRange(c, 101, 117) || InRange(c, 201, 207) || InRange(c, 211, 217);
    };
    // 501 reacts with a number, star or red star on either side, and the top codes 117, 207 and
    // 217 are included.
    if ((u == 501 && waterPartner(t)) || (t == 501 && waterPartner(u))) return M::COMBINE_WATER_BOMB;
    return M::NONE;
}

}  // namespace game
