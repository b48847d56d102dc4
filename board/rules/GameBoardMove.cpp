// The move and merge engine: one step of unit movement on a cell map, what meeting units
// become, and which units move again by themselves after a step (ice, arrows, ghosts).
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "board/rules/GameBoard.h"
#include "engine/log/Log.h"

namespace game {

namespace {

using M = endBoardElementMoveType;
using U = endBoardUnitType;
using O = endBoardObstacleType;
using D = endDirectionType;

// Rows grow downwards, so UP is y - 1. An unknown direction or NONE gives a zero step.
constexpr Point Step(D direction) {
    switch (direction) {
        case D::UP:
            return {0, -1};
        case D::DOWN:
            return {0, 1};
        case D::LEFT:
            return {-1, 0};
        case D::RIGHT:
            return {1, 0};
        default:
            return {0, 0};
    }
}

// NONE belongs to neither axis, so the answer is false whenever one side is NONE, even if both
// are.
constexpr bool SameAxis(D a, D b) {
    const bool aVertical = a == D::UP || a == D::DOWN;
    const bool bVertical = b == D::UP || b == D::DOWN;
    const bool aHorizontal = a == D::LEFT || a == D::RIGHT;
    const bool bHorizontal = b == D::LEFT || b == D::RIGHT;
    return (aVertical && bVertical) || (aHorizontal && bHorizontal);
}

// Builds the "layer/code" text that the removal achievements use as their target.
std::string LayerTarget(endBoardType layer, int code) {
    return std::to_string(Code(layer)) + "/" + std::to_string(code);
}

// param x 2^shift, kept inside int.
int ShiftParamUp(int param, int shift) {
    // The product is formed in 64 bits, where an int times 2^30 always fits, and then cut to the
    // int range. A parameter of 3 with shift 2 gives 12, while 2^30 with shift 2 ends at the
    // largest int.
    const std::int64_t value =
        static_cast<std::int64_t>(param) * (std::int64_t{1} << std::clamp(shift, 0, 30));
    return static_cast<int>(
        std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace

// The score grows by a factor of 1.75 per step and loses its fraction: exponents 0, 1, 2 and 3
// give 1, 1, 3 and 5. The cap of 30 keeps the result under twenty million, well inside int.
int GameBoard::TruncatedTurnScore(int exponent) {
    return static_cast<int>(std::pow(1.75, std::clamp(exponent, 0, 30)));
}

// Sets the starting state of a swipe: movable units get the swipe direction, everything else
// counts as finished. Marks left from an earlier step are cleared, so no cell starts out late or
// barred.
void GameBoard::CalculateMovableElementVelocity(endDirectionType enDirection,
                                                ElementMapGrid& rsrElementMap) const {
    for (int x = 0; x < CountX; ++x) {
        for (int y = 0; y < CountY; ++y) {
            cldElementMap& cell = rsrElementMap[x][y];
            // A web holds its unit in place, but a ghost moves through it.
            const bool held = IsWebBoardObstacle(cell.Obstacle) && !IsGhostBoardUnit(cell.Unit);
            if (IsMovableBoardUnit(cell.Unit) && !held) {
                cell.MoveFinish = false;
                cell.MoveVelocity = enDirection;
            } else {
                cell.MoveFinish = true;
                cell.MoveVelocity = D::NONE;
            }
            cell.LateMove = false;
            cell.AvoidMove = false;
        }
    }
}

// Moves each ready unit by one cell at most and lists the moves in the order in which they were
// applied to the map. With NONE as direction, the velocities already in the map are used, which is
// how units picked by CalculatePostMovableElementList get their next step. Returns the number of
// moves.
int GameBoard::CalculateMovableElementList(endDirectionType enDirection, ElementMapGrid& rsrElementMap,
                                           MoveList& rliResult, bool blOnlySimulation) {
    constexpr int kLastSweep = 10;
    if (enDirection != D::NONE) CalculateMovableElementVelocity(enDirection, rsrElementMap);
    rliResult.clear();
    const int countX = CountX;
    const int countY = CountY;
    // The first pass leaves cells marked LateMove alone. The second takes them, so they meet a
    // board on which the other moves have already been made.
    for (int pass = 0; pass < 2; ++pass) {
        // Scan order need not match move order, so waiting units are tried again. In a row of
        // three cells with units at x 0 and 1 moving right, the first sweep makes x 0 wait and
        // moves x 1 to 2. The second moves x 0 to 1.
        for (int sweep = 0; sweep <= kLastSweep; ++sweep) {
            bool handled = false;
            for (int x = 0; x < countX; ++x) {
                for (int y = 0; y < countY; ++y) {
                    cldElementMap& cell = rsrElementMap[x][y];
                    if (cell.MoveFinish || (pass == 0 && cell.LateMove)) continue;
                    // Set before the outcome is known, so a unit that merely waits also causes
                    // another sweep.
                    handled = true;
                    const auto block = [&cell] {
                        cell.MoveFinish = true;
                        cell.MoveVelocity = D::NONE;
                    };
                    // A cell whose unit has just moved away is still unfinished. Closing it here
                    // lets the sweeps run dry.
                    if (cell.Unit == U::BOARD_UNIT_TYPE_NONE) {
                        block();
                        continue;
                    }
                    const Point step = Step(cell.MoveVelocity);
                    const int tx = x + step.X;
                    const int ty = y + step.Y;
                    // The board check must come first, because the two tests after it index the
                    // map with the target position.
                    if (cell.MoveVelocity == D::NONE || !IsOnBoardCell(tx, ty, countX, countY) ||
                        rsrElementMap[tx][ty].Land == endBoardLandType::BOARD_LAND_TYPE_NONE ||
                        rsrElementMap[tx][ty].AvoidMove) {
                        block();
                        continue;
                    }
                    cldElementMap& target = rsrElementMap[tx][ty];
                    M result = M::MOVE;
                    if (target.Unit != U::BOARD_UNIT_TYPE_NONE) {
                        // The target may still move away, so no merge is decided yet. The last
                        // sweep stops waiting, which settles units that wait for each other, such
                        // as two facing one another.
                        if (!target.MoveFinish && sweep < kLastSweep) continue;  // waits for the target
                        result = GetCombineType(cell.Unit, target.Unit);
                        if (result == M::NONE) {
                            block();
                            continue;
                        }
                    }
                    const D velocity = cell.MoveVelocity;
                    const srdBoardElementMoveResult record{result, velocity, {x, y}, {tx, ty}, false};
                    CalculateElementMoveProc(rsrElementMap, record, blOnlySimulation);
                    rliResult.push_back(record);
                    // Closing the target keeps a moved or merged unit from going on in the same
                    // call. Its velocity is kept because ice and ghosts read it afterwards to
                    // carry on the same way.
                    target.MoveFinish = true;
                    target.MoveVelocity = velocity;
                }
            }
            // In the first pass, late cells do not count as handled, so they cannot keep the
            // sweeps going.
            if (sweep == kLastSweep || !handled) break;
        }
    }
    return static_cast<int>(rliResult.size());
}

// Applies one decided move to the map. Simulation still changes the cells and breaks obstacles,
// but skips score, goals, sounds, effects and achievements. The type must come from the move
// decision: the merge cases do not check again that the two units fit together.
void GameBoard::CalculateElementMoveProc(ElementMapGrid& rsrElementMap,
                                         const srdBoardElementMoveResult& srMoveInformation,
                                         bool blOnlySimulation) {
    const Point from = srMoveInformation.OldPosition;
    const Point to = srMoveInformation.NewPosition;
    if (!IsOnBoard(from.X, from.Y) || !IsOnBoard(to.X, to.Y)) {
        engine::Log::Warning("GameBoard::CalculateElementMoveProc: move from (" + std::to_string(from.X) +
                             ", " + std::to_string(from.Y) + ") to (" + std::to_string(to.X) + ", " +
                             std::to_string(to.Y) + ") leaves the board; move ignored");
        return;
    }
    cldElementMap& source = rsrElementMap[from.X][from.Y];
    cldElementMap& dest = rsrElementMap[to.X][to.Y];
    const M type = srMoveInformation.Type;
    // Everything the cases need is copied before the cells are wiped below. After that, the copies
    // are the only record of what the mover carried.
    const U mover = source.Unit;
    const U target = dest.Unit;
    const int moverCode = Code(mover);
    const int targetCode = Code(target);
    const int moverParam = source.UnitParam;
    const int targetParam = dest.UnitParam;
    const endBoardElementFlag moverFlag = source.UnitFlag;
    const int moverFlagParam = source.UnitFlagParam;

    source.UnitFlag = dest.UnitFlag = endBoardElementFlag::NONE;
    source.UnitFlagParam = dest.UnitFlagParam = 0;
    // A merge normally starts with a parameter of 0. The two PARAM merges are left out of the wipe
    // and compute the new parameter from the copies.
    if (type != M::COMBINE_MULTIPLE_PARAM && type != M::COMBINE_DIVIDE_PARAM) {
        source.UnitParam = dest.UnitParam = 0;
    }
    // The source is emptied before any obstacle breaking, so the break steps already see the board
    // without the mover.
    source.Unit = U::BOARD_UNIT_TYPE_NONE;

    const bool real = !blOnlySimulation;
    // The reference is formed in simulation too, so services_ must be set even when nothing will
    // be reported.
    BoardServices& services = *services_;
    const auto breakHere = [&] {
        CalculateObstacleCoverBreak(rsrElementMap, to.X, to.Y, blOnlySimulation, false);
    };
    const auto score = [&](int exponent) {
        if (!real) return;
        // The sum is taken in 64 bits and held at the largest int, so a long turn cannot wrap into
        // a negative score.
        const std::int64_t sum =
            static_cast<std::int64_t>(ProcessInformation.TurnScore) + TruncatedTurnScore(exponent);
        ProcessInformation.TurnScore =
            static_cast<int>(std::min<std::int64_t>(sum, std::numeric_limits<int>::max()));
    };

    switch (type) {
        case M::MOVE:
            // The one case that restores the mover's flag and parameters, since a plain move must
            // not lose them.
            dest.Unit = mover;
            dest.UnitParam = moverParam;
            dest.UnitFlag = moverFlag;
            dest.UnitFlagParam = moverFlagParam;
            dest.MoveType = M::MOVE;
            break;
        case M::COMBINE:
            // Two equal units give the next code: 103 and 103 become 104, which scores exponent 3,
            // that is 5 points.
            dest.Unit = UnitOf(targetCode + 1);
            dest.MoveType = M::COMBINE;
            breakHere();
            if (real) {
                score(Code(dest.Unit) - 101);
                services.CalculateCombine(to);
            }
            break;
        case M::MULTIPLE: {
            // Either side may be the star, so the roles are sorted out first. Number 103 with star
            // 202 gives 103 + 202 - 200 = 105, and 116 with 203 would give 119 but stops at 117.
            const bool moverIsNumber = IsDropBoardUnit(mover, false);
            const int n = moverIsNumber ? moverCode : targetCode;
            const int s = moverIsNumber ? targetCode : moverCode;
            dest.Unit = UnitOf(std::min(n + s - 200, 117));
            dest.MoveType = M::MULTIPLE;
            breakHere();
            if (real) {
                score(Code(dest.Unit) - 101);
                services.CalculateCombine(to);
                goals_->OnHurdleUpdate(endRoomStageHurdle::ROOM_STAGE_HURDLE_COMBINE_STAR, s, n);
                goals_->OnHurdleUpdate(endRoomStageHurdle::ROOM_STAGE_HURDLE_COMBINE_STAR_HIGH, s, n);
            }
            break;
        }
        case M::DIVIDE: {
            const bool moverIsRed = IsRedStarBoardUnit(mover, false);
            const int r = moverIsRed ? moverCode : targetCode;
            const int o = moverIsRed ? targetCode : moverCode;
            const int k = r - 210;
            int result = 0;
            if (IsDropBoardUnit(UnitOf(o), false)) {
                // A red star lowers a number by k steps: 105 with 212 gives 103. A result that
                // falls below 101 leaves the cell empty, as with 102 and 212.
                result = o - k > 100 ? o - k : 0;
            } else if (IsStarBoardUnit(UnitOf(o), false)) {
                // A normal star loses k levels: 203 with 211 gives 202, and 202 with 212 cancels
                // out to nothing. If the red star is stronger, the rest becomes a red star: 201
                // with 213 gives 198, and 410 - 198 = 212.
                const int lowered = o - k;
                result = lowered > 200 ? lowered : (lowered == 200 ? 0 : std::min(410 - lowered, 217));
            }
            dest.Unit = UnitOf(result);
            dest.MoveType = M::DIVIDE;
            dest.AvoidNewBlock = true;
            breakHere();
            if (real) {
                services.CalculateCombine(to);
                goals_->OnHurdleUpdate(endRoomStageHurdle::ROOM_STAGE_HURDLE_COMBINE_STAR, r, o);
                goals_->OnHurdleUpdate(endRoomStageHurdle::ROOM_STAGE_HURDLE_COMBINE_STAR_HIGH, r, o);
                events_.AchievementEarned(BoardAchievement::REMOVE_DISTURB,
                                          LayerTarget(endBoardType::BOARD_TYPE_UNIT, r));
                events_.SoundReserved("Effect/Action_RedStar", 0.1f, 0.7f,
                                      BoardSoundFlag::PLAY_ONE_SOURCE_UNTIL_RESET);
            }
            break;
        }
        case M::COMBINE_MULTIPLE:
            // Star levels add up: 202 and 203 give 205, with 207 as the ceiling.
            dest.Unit = UnitOf(std::min(moverCode + targetCode - 200, 207));
            dest.MoveType = M::COMBINE_MULTIPLE;
            breakHere();
            if (real) {
                score(Code(dest.Unit) - 201);
                services.CalculateCombine(to);
            }
            break;
        case M::COMBINE_MULTIPLE_PARAM: {
            const bool moverIsParam = IsParameterizableUnit(mover);
            const int s = moverIsParam ? targetCode : moverCode;
            dest.Unit = moverIsParam ? mover : target;
            // The star multiplies the parameter and the unit keeps its type: parameter 3 with star
            // 202 becomes 12. No obstacle is broken here and nothing is scored.
            dest.UnitParam = ShiftParamUp(moverIsParam ? moverParam : targetParam, s - 200);
            dest.MoveType = M::COMBINE;
            if (real) services.CalculateCombine(to);
            break;
        }
        case M::COMBINE_DIVIDE:
            // Red star levels add up as well: 212 and 213 give 215, with 217 as the ceiling.
            dest.Unit = UnitOf(std::min(moverCode + targetCode - 210, 217));
            dest.MoveType = M::COMBINE_DIVIDE;
            breakHere();
            if (real) {
                score(Code(dest.Unit) - 211);
                services.CalculateCombine(to);
            }
            break;
        case M::COMBINE_DIVIDE_PARAM: {
            const bool moverIsParam = IsParameterizableUnit(mover);
            const int r = moverIsParam ? targetCode : moverCode;
            const int shift = std::clamp(r - 210, 0, 30);
            dest.Unit = moverIsParam ? mover : target;
            // The division rounds down but never goes below 1: 12 with star 212 becomes 3, and 3
            // with 213 would be 0 and is kept at 1.
            dest.UnitParam = std::max((moverIsParam ? moverParam : targetParam) / (1 << shift), 1);
            dest.MoveType = M::COMBINE;
            if (real) services.CalculateCombine(to);
            break;
        }
        case M::COMBINE_STONE:
            dest.Unit = U::BOARD_UNIT_TYPE_NONE;
            dest.MoveType = M::COMBINE_STONE;
            if (real) {
                events_.AchievementEarned(BoardAchievement::REMOVE_DISTURB,
                                          std::to_string(Code(endBoardType::BOARD_TYPE_UNIT)) + "/STONE");
                services.CalculateCombine(to);
            }
            break;
        case M::COMBINE_STONE_DEVIL: {
            // The strength is held by the unit element; a headless map without elements keeps it
            // in the cell's own parameter.
            const BoardElement* element = GetElement(endBoardType::BOARD_TYPE_UNIT, to.X, to.Y);
            const int strength = element ? element->GetParam() : targetParam;
            // The hit equals the mover's number value: unit 104 takes 8, so a strength of 20 drops
            // to 12. The clamp keeps the shift valid for a mover outside the number codes.
            const int hit = 1 << std::clamp(moverCode - 101, 0, 16);
            const std::int64_t left = static_cast<std::int64_t>(strength) - hit;
            dest.UnitParam =
                static_cast<int>(std::clamp<std::int64_t>(left, 0, std::numeric_limits<int>::max()));
            // The stone breaks when nothing is left. Otherwise it stays in the cell, and the mover
            // is used up in both cases.
            if (left < 1) {
                dest.MoveType = M::COMBINE_STONE;
                dest.Unit = U::BOARD_UNIT_TYPE_NONE;
            } else {
                dest.MoveType = M::COMBINE;
                dest.Unit = target;
            }
            if (real) {
                events_.SoundReserved("Effect/WaterBomb", 0.1f, 0.4f, BoardSoundFlag::NONE);
                events_.EffectReserved(endEffectType::OBSTACLE_STONE_APPEAR, to, 0.1f, kEffectNaturalScale);
                events_.EffectReserved(endEffectType::OBSTACLE_STONE_BREAK, to, 0.1f, kEffectNaturalScale);
                events_.EffectReserved(endEffectType::UNIT_COMBINE, to, 0.1f, kEffectNaturalScale);
                // The sound and effects play on every hit, but the removal counts only when the
                // stone is really gone.
                if (left < 1) {
                    events_.AchievementEarned(BoardAchievement::REMOVE_DISTURB,
                                              LayerTarget(endBoardType::BOARD_TYPE_UNIT, 431));
                }
                services.CalculateCombine(to);
            }
            break;
        }
        case M::COMBINE_BOMB:
            // Both units disappear, and the obstacle or cover on the target cell is hit as in a
            // normal merge.
            dest.Unit = U::BOARD_UNIT_TYPE_NONE;
            dest.MoveType = M::COMBINE_BOMB;
            breakHere();
            if (real) {
                events_.AchievementEarned(BoardAchievement::REMOVE_DISTURB,
                                          LayerTarget(endBoardType::BOARD_TYPE_UNIT, moverCode));
                services.CalculateCombine(to);
                events_.SoundReserved("Effect/WaterBomb", 0.1f, 0.5f, BoardSoundFlag::NONE);
                events_.EffectReserved(endEffectType::UNIT_BOMB, to, 0.2f, {1.5f, 1.5f, 1.0f});
            }
            break;
        case M::COMBINE_WATER_BOMB:
            // The partner of the water bomb survives by type alone: its flag and parameters were
            // cleared above.
            dest.Unit = IsWaterBombBoardUnit(mover) ? target : mover;
            dest.MoveType = M::COMBINE_WATER_BOMB;
            if (real) {
                events_.SoundReserved("Effect/WaterBomb", 0.1f, 0.5f, BoardSoundFlag::NONE);
                services.CalculateCombine(to);
            }
            // Hits the 3 by 3 block around the target, centre included, and skips positions off
            // the board. The breaking also runs in simulation, so a simulated map shows the same
            // cleared cells.
            for (int dx = -1; dx <= 1; ++dx) {
                for (int dy = -1; dy <= 1; ++dy) {
                    const int ax = to.X + dx;
                    const int ay = to.Y + dy;
                    if (!IsOnBoard(ax, ay)) continue;
                    if (real) {
                        const bool diagonal = dx != 0 && dy != 0;
                        // Random numbers are drawn only in a real move, so a simulation does not
                        // shift the sequence. The four corners start up to 0.2 later than the
                        // rest.
                        const int r = diagonal ? random_->Random(0, 200) : 0;
                        events_.EffectReserved(endEffectType::UNIT_BOMB, {ax, ay}, 0.2f + r / 1000.0f,
                                               kEffectNaturalScale);
                    }
                    CalculateObstacleCoverBreak(rsrElementMap, ax, ay, blOnlySimulation, true);
                }
            }
            break;
        default:
            // Not a decision of the move list: the mover is put back untouched.
            source.Unit = mover;
            source.UnitParam = moverParam;
            source.UnitFlag = moverFlag;
            source.UnitFlagParam = moverFlagParam;
            engine::Log::Warning("GameBoard::CalculateElementMoveProc: move type " +
                                 std::string(MemberName(type)) + " is no move result; unit left in place");
            break;
    }
}

// Picks the units that go on by themselves after a step, gives them a direction and reopens them
// for CalculateMovableElementList, which is then called with NONE. Returns how many were picked,
// so 0 means that the board has come to rest.
int GameBoard::CalculatePostMovableElementList(ElementMapGrid& rsrElementMap) {
    int count = 0;
    const auto obstacleDisabled = [&](int x, int y) {
        const BoardElement* element = GetElement(endBoardType::BOARD_TYPE_OBSTACLE, x, y);
        // The live element's state wins, and the map's copy is used when there is no element.
        const endBoardElementState state = element ? element->GetState() : rsrElementMap[x][y].ObstacleState;
        return state == endBoardElementState::DISABLE;
    };
    for (int x = 0; x < CountX; ++x) {
        for (int y = 0; y < CountY; ++y) {
            cldElementMap& cell = rsrElementMap[x][y];
            const int unit = Code(cell.Unit);
            // Empty cells, stones and cookies stay put, whatever obstacle lies under them.
            if (unit == 0 || (unit >= 400 && unit <= 411) || unit == 431 || (unit >= 451 && unit <= 453))
                continue;

            const bool ghost = IsGhostBoardUnit(cell.Unit);
            // A ghost keeps its last direction by default, while other units need ice or an arrow.
            // A blocked ghost has velocity NONE and stops.
            D candidate = ghost ? cell.MoveVelocity : D::NONE;
            if (ghost) {
                // A ghost leaves its own obstacle on a cell that has none, even when it has
                // stopped. An existing obstacle is kept.
                if (cell.Obstacle == O::BOARD_OBSTACLE_TYPE_NONE) {
                    switch (cell.Unit) {
                        case U::BOARD_UNIT_TYPE_GHOST_FOG:
                            cell.Obstacle = O::BOARD_OBSTACLE_TYPE_FOG_LOW;
                            break;
                        case U::BOARD_UNIT_TYPE_GHOST_ICE:
                            cell.Obstacle = O::BOARD_OBSTACLE_TYPE_ICE_LOW;
                            break;
                        default:
                            cell.Obstacle = O::BOARD_OBSTACLE_TYPE_WEB;
                            break;
                    }
                }
                if (cell.MoveVelocity != D::NONE) {
                    events_.EffectPlayed(cell.Unit == U::BOARD_UNIT_TYPE_GHOST_FOG
                                             ? endEffectType::OBSTACLE_FOG_APPEAR
                                             : endEffectType::OBSTACLE_ICE_APPEAR,
                                         {x, y});
                    events_.SoundPlayed("Effect/Action_Ghost", 0.5f, BoardSoundFlag::NONE);
                }
            }

            D direction = candidate;
            // This comes after the ghost has laid its obstacle, so an ice ghost is judged on the
            // ice it has just put down.
            switch (cell.Obstacle) {
                case O::BOARD_OBSTACLE_TYPE_ICE_LOW:
                case O::BOARD_OBSTACLE_TYPE_ICE_HIGH:
                    // On ice a unit slides on in the direction it came from. If it was blocked,
                    // its velocity is NONE and it rests.
                    direction = cell.MoveVelocity;
                    break;
                case O::BOARD_OBSTACLE_TYPE_ARROW_UP:
                case O::BOARD_OBSTACLE_TYPE_ARROW_DOWN:
                case O::BOARD_OBSTACLE_TYPE_ARROW_LEFT:
                case O::BOARD_OBSTACLE_TYPE_ARROW_RIGHT:
                    // An active arrow overrides a ghost's own direction. A disabled one has no
                    // effect, so the ghost goes on as before.
                    if (!obstacleDisabled(x, y)) {
                        // Indexed by obstacle code - 301, so the order up, down, left, right has
                        // to follow the arrow codes.
                        static constexpr D kArrow[] = {D::UP, D::DOWN, D::LEFT, D::RIGHT};
                        direction = kArrow[Code(cell.Obstacle) - 301];
                    }
                    break;
                case O::BOARD_OBSTACLE_TYPE_ARROW_SPLIT_HORIZONTAL:
                case O::BOARD_OBSTACLE_TYPE_ARROW_SPLIT_VERTICAL: {
                    if (obstacleDisabled(x, y)) break;
                    const bool horizontal = cell.Obstacle == O::BOARD_OBSTACLE_TYPE_ARROW_SPLIT_HORIZONTAL;
                    const Point first = horizontal ? Point{x - 1, y} : Point{x, y - 1};
                    const Point second = horizontal ? Point{x + 1, y} : Point{x, y + 1};
                    // A side is open if it is on the board and either empty or holding the same
                    // unit, which the arriving one could join.
                    const auto open = [&](Point p) {
                        if (!IsOnBoard(p.X, p.Y)) return false;
                        const U other = rsrElementMap[p.X][p.Y].Unit;
                        return other == U::BOARD_UNIT_TYPE_NONE || other == cell.Unit;
                    };
                    // Reads the map without a board check, so it may be asked only about a side
                    // that open has accepted.
                    const auto empty = [&](Point p) {
                        return rsrElementMap[p.X][p.Y].Unit == U::BOARD_UNIT_TYPE_NONE;
                    };
                    const D toFirst = horizontal ? D::LEFT : D::UP;
                    const D toSecond = horizontal ? D::RIGHT : D::DOWN;
                    const bool firstOpen = open(first);
                    const bool secondOpen = open(second);
                    if (firstOpen && !secondOpen) {
                        direction = toFirst;
                    } else if (secondOpen && !firstOpen) {
                        direction = toSecond;
                    } else if (firstOpen && secondOpen) {
                        // With both sides open, an empty one wins over one with an equal unit. If
                        // both are empty or both hold an equal unit, the split gives no direction,
                        // and a unit other than a ghost stays.
                        if (empty(first) && !empty(second)) {
                            direction = toFirst;
                        } else if (empty(second) && !empty(first)) {
                            direction = toSecond;
                        }
                    }
                    break;
                }
                default:
                    break;
            }

            // A cell without a direction is left as it is, finish mark included.
            if (direction == D::NONE) continue;
            cell.MoveVelocity = direction;
            cell.MoveFinish = false;
            cell.AvoidMove = false;
            // Units moving along the swipe's axis go late, so those turned across it are settled
            // first in the next move list.
            cell.LateMove = SameAxis(direction, ProcessInformation.MovingDirection);
            ++count;
        }
    }
    return count;
}

}  // namespace game
