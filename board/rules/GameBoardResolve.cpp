// End-of-step resolution: once the units of a turn have stopped, every cell's land, obstacle,
// unit countdown and dark cloud act on what stands there, then the bombs count down.
#include <algorithm>
#include <limits>
#include <string>

#include "board/rules/GameBoard.h"
#include "engine/log/Log.h"

namespace game {

namespace {
using U = endBoardUnitType;
using O = endBoardObstacleType;
using L = endBoardLandType;
using R = endReturnType;
using S = endBoardElementState;
using H = endRoomStageHurdle;
using M = endBoardElementMoveType;
constexpr BoardSoundFlag kOnce = BoardSoundFlag::PLAY_ONE_SOURCE_UNTIL_RESET;

bool InRange(int code, int low, int high) {
    return code >= low && code <= high;
}

// One less, staying inside int for any parameter the stage data may hold.
int Lowered(int value) {
    // At the lowest int, subtracting would overflow, so the value stays put; it still counts as
    // run out in the <= 0 tests.
    return value == std::numeric_limits<int>::min() ? value : value - 1;
}

// The unit a multiply (true) or divide (false) land makes of `code`; -1 when the land does nothing.
int OperatorLandResult(int code, bool multiply) {
    // For 105, multiply gives 106 and divide 104, while 101 divided gives 0, which empties the
    // cell. The top codes 117 and 207 cannot be multiplied.
    if (InRange(code, 101, 116)) return multiply ? code + 1 : (code == 101 ? 0 : code - 1);
    if (code == 117) return multiply ? -1 : code - 1;
    if (InRange(code, 201, 206)) return multiply ? code + 1 : (code == 201 ? 0 : code - 1);
    if (code == 207) return multiply ? -1 : code - 1;
    // Red stars run the other way: multiplying lowers the code and dividing raises it, so 213
    // becomes 212 or 214, and 211 multiplied is used up.
    if (code == 211) return multiply ? 0 : code + 1;
    if (InRange(code, 212, 216)) return multiply ? code - 1 : code + 1;
    if (code == 217) return multiply ? code - 1 : -1;
    return -1;
}
}  // namespace

void GameBoard::ReportUnitGoals(std::initializer_list<endRoomStageHurdle> kinds, int value) {
    for (endRoomStageHurdle kind : kinds) goals_->OnHurdleUpdate(kind, value, 0);
}

void GameBoard::ReportMadeUnit(endBoardUnitType unit) {
    // Numbers, stars and red stars are all reported through the same set of goals and both
    // achievements. The callers in CalculateObstacleUnit skip the call when the unit was used up,
    // so they never pass code 0.
    const int v = Code(unit);
    ReportUnitGoals(
        {H::ROOM_STAGE_HURDLE_MAKE_UNIT, H::ROOM_STAGE_HURDLE_MAKE_STAR, H::ROOM_STAGE_HURDLE_MAKE_RED_STAR,
         H::ROOM_STAGE_HURDLE_MAKE_HIGH_UNIT, H::ROOM_STAGE_HURDLE_MAKE_HIGH_STAR},
        v);
    events_.AchievementEarned(BoardAchievement::MAKE_DROP, std::to_string(v));
    events_.AchievementEarned(BoardAchievement::MAKE_STAR, std::to_string(v));
}

std::vector<Point> GameBoard::NeighbourSquare(int x, int y) const {
    std::vector<Point> cells;
    // The centre is part of the result: on a board of at least 3 x 3, an inner cell gives 9 points
    // and a corner 4. The split and cloud steps drop the centre through their own tests, while the
    // bombs include their own cell.
    for (int dx = -1; dx <= 1; ++dx) {
        for (int dy = -1; dy <= 1; ++dy) {
            if (IsOnBoard(x + dx, y + dy)) cells.push_back({x + dx, y + dy});
        }
    }
    return cells;
}

// Works on the map in place, column by column, so a change to a cell further on is seen when the
// scan gets there in the same pass. The map holds what stands in each cell, while BoardElement
// holds the land and cover counters and the disabled state. The result gathers flags from both
// passes.
endReturnType GameBoard::CalculateObstacleUnit(ElementMapGrid& map) {
    // The element lambda below dereferences GetElement without a test, so the elements must exist
    // before the scan starts.
    if (!HasElements()) {
        engine::Log::Warning("GameBoard::CalculateObstacleUnit: the board has no elements; nothing resolved");
        return R::NONE;
    }
    R result = R::NONE;
    BoardEvents& fx = events_;
    const int procIndex = ProcessInformation.ProcIndex;
    const auto element = [this](endBoardType layer, int x, int y) -> BoardElement& {
        return *GetElement(layer, x, y);
    };

    for (int x = 0; x < CountX; ++x) {
        for (int y = 0; y < CountY; ++y) {
            cldElementMap& cell = map[x][y];
            const Point here{x, y};
            BoardElement& land = element(endBoardType::BOARD_TYPE_LAND, x, y);
            const bool bare = cell.Obstacle == O::BOARD_OBSTACLE_TYPE_NONE &&
                              cell.Cover == endBoardCoverType::BOARD_COVER_TYPE_NONE;

            // a. Land.
            const int landCode = Code(cell.Land);
            // A cell whose MoveType is NONE is skipped; otherwise a unit resting there would be
            // changed again on every turn.
            if ((cell.Land == L::BOARD_LAND_TYPE_MULTIPLE || cell.Land == L::BOARD_LAND_TYPE_DIVIDE) &&
                bare && cell.MoveType != M::NONE) {
                const bool multiply = cell.Land == L::BOARD_LAND_TYPE_MULTIPLE;
                const int made = OperatorLandResult(Code(cell.Unit), multiply);
                if (made >= 0) {
                    cell.Unit = UnitOf(made);
                    fx.EffectPlayed(endEffectType::OBSTACLE_ARROW_CHANGE, here);
                    fx.EffectPlayed(endEffectType::UNIT_BOMB, here);
                    if (made != 0) ReportMadeUnit(cell.Unit);
                    bool usedUp = false;
                    // An original parameter below 1 means unlimited use, and the && then leaves
                    // the counter untouched. With 2, the first use leaves 1 and the second reaches
                    // 0 and ends the land.
                    if (land.GetOriginalParam() >= 1 && land.AddParam(-1) <= 0) usedUp = true;
                    if (usedUp) {
                        cell.Land = L::BOARD_LAND_TYPE_NORMAL;
                        // Tier 1 of CalculateNewBlock passes over flagged cells, so the next unit
                        // prefers another place.
                        cell.AvoidNewBlock = true;
                        fx.EffectPlayed(endEffectType::UNIT_BOMB, here);
                        fx.SoundPlayed("Effect/Break_Multiple", 0.7f, kOnce);
                    } else {
                        fx.SoundPlayed(multiply ? "Effect/Action_Multiple" : "Effect/Action_Divide", 0.3f,
                                       kOnce);
                    }
                    land.RefreshParamText();
                }
            } else if (InRange(landCode, 401, 412)) {
                // A socket takes exactly one unit code: land 401 wants 101 and land 412 wants 112.
                // Unit and socket vanish together; a unit with another code leaves the socket as
                // it is.
                if (IsDropBoardUnit(cell.Unit, false) && bare && Code(cell.Unit) == landCode - 300) {
                    cell.Land = L::BOARD_LAND_TYPE_NORMAL;
                    cell.Unit = U::BOARD_UNIT_TYPE_NONE;
                    fx.EffectPlayed(endEffectType::UNIT_COMBINE, here);
                    fx.AchievementEarned(
                        BoardAchievement::REMOVE_DISTURB,
                        std::to_string(Code(endBoardType::BOARD_TYPE_LAND)) + "/SOCKET_DROP");
                    fx.SoundPlayed("Effect/Break_Socket", 0.6f, kOnce);
                }
            } else if (cell.Land == L::BOARD_LAND_TYPE_QUESTION) {
                if (IsQuestionDropBoardUnit(cell.Unit) && bare) {
                    // Draws 1 to 10. A question star becomes STAR_2 on 1 to 9 and STAR_4 on 10. A
                    // question unit becomes type 1 on 1 to 4, type 2 on 5 to 7, type 4 on 8 or 9,
                    // and type 8 on 10.
                    const int r = random_->Random(1, 10);
                    const bool star = cell.Unit == U::BOARD_UNIT_TYPE_QUESTION_STAR;
                    U revealed;
                    if (star) {
                        revealed = r <= 9 ? U::BOARD_UNIT_TYPE_STAR_2 : U::BOARD_UNIT_TYPE_STAR_4;
                    } else {
                        revealed = r <= 4   ? U::BOARD_UNIT_TYPE_1
                                   : r <= 7 ? U::BOARD_UNIT_TYPE_2
                                   : r <= 9 ? U::BOARD_UNIT_TYPE_4
                                            : U::BOARD_UNIT_TYPE_8;
                    }
                    // This runs before the countdown in part c, so a question unit on its last
                    // turn is revealed here instead of turning into a black unit or a red star.
                    cell.Unit = revealed;
                    // The leftover countdown must go: on a number unit the same field is the
                    // remaining mud time.
                    cell.UnitParam = 0;
                    cell.MoveType = M::APPEAR;
                    fx.EffectPlayed(endEffectType::UNIT_COMBINE, here);
                    if (star) {
                        ReportUnitGoals({H::ROOM_STAGE_HURDLE_MAKE_STAR, H::ROOM_STAGE_HURDLE_MAKE_HIGH_STAR},
                                        Code(revealed));
                    } else {
                        ReportUnitGoals({H::ROOM_STAGE_HURDLE_MAKE_UNIT, H::ROOM_STAGE_HURDLE_MAKE_HIGH_UNIT},
                                        Code(revealed));
                    }
                    fx.SoundPlayed("Effect/Break_Socket", 0.6f, kOnce);
                    // Unlike the operator lands there is no unlimited case; a counter that starts
                    // at 1 or below ends with the first reveal.
                    if (land.AddParam(-1) <= 0) {
                        cell.Land = L::BOARD_LAND_TYPE_NORMAL;
                        fx.SoundPlayed("Effect/Action_Divide", 0.8f, kOnce);
                        fx.AchievementEarned(BoardAchievement::REMOVE_DISTURB,
                                             std::to_string(Code(endBoardType::BOARD_TYPE_LAND)) + "/251");
                    }
                    land.RefreshParamText();
                }
            } else if (IsHoleBoardLand(cell.Land)) {
                if (land.GetState() != S::DISABLE && cell.Obstacle == O::BOARD_OBSTACLE_TYPE_NONE &&
                    IsDropBoardUnit(cell.Unit, false)) {
                    const bool spark = cell.Land == L::BOARD_LAND_TYPE_HOLE_SPARK;
                    std::vector<Point> exits;
                    for (int ox = 0; ox < CountX; ++ox) {
                        for (int oy = 0; oy < CountY; ++oy) {
                            if (ox == x && oy == y) continue;
                            const cldElementMap& other = map[ox][oy];
                            // An exit must be an enabled hole of the same land type with no unit
                            // on it, so different hole types never link.
                            if (other.Land == cell.Land &&
                                element(endBoardType::BOARD_TYPE_LAND, ox, oy).GetState() != S::DISABLE &&
                                other.Unit == U::BOARD_UNIT_TYPE_NONE) {
                                exits.push_back({ox, oy});
                            }
                        }
                    }
                    // The entrance closes if fewer than two exits were found, since the jump uses
                    // up the last free one, or if it is a spark hole. With no exit at all it
                    // closes and the unit stays where it is.
                    if (exits.size() < 2 || spark) {
                        land.SetValueCode(landCode, M::DISABLE, true);
                        fx.SoundPlayed("Effect/Break_Fire", 0.2f, BoardSoundFlag::NONE);
                    }
                    if (!exits.empty()) {
                        random_->Shuffle(exits);
                        const Point exit = exits.front();
                        const U unit = cell.Unit;
                        // A spark hole copies the unit instead of moving it, which is why only
                        // that case is reported as a made unit below.
                        if (!spark) cell.Unit = U::BOARD_UNIT_TYPE_NONE;
                        cldElementMap& out = map[exit.X][exit.Y];
                        out.Unit = unit;
                        out.MoveType = M::APPEAR;
                        // The exit closes as well. The scan may still reach it in this pass, and
                        // an enabled exit with a unit on it would send that unit on again.
                        element(endBoardType::BOARD_TYPE_LAND, exit.X, exit.Y)
                            .SetValueCode(Code(out.Land), M::DISABLE, true);
                        fx.EffectPlayed(endEffectType::EXPLOSION_04, exit);
                        if (spark) {
                            ReportUnitGoals(
                                {H::ROOM_STAGE_HURDLE_MAKE_UNIT, H::ROOM_STAGE_HURDLE_MAKE_HIGH_UNIT},
                                Code(unit));
                        }
                        fx.SoundPlayed("Effect/Action_Hole", 0.3f, kOnce);
                        fx.EffectPlayed(endEffectType::OBSTACLE_ARROW_CHANGE, here);
                        fx.EffectPlayed(endEffectType::UNIT_BOMB, here);
                    }
                }
            } else if (cell.Land == L::BOARD_LAND_TYPE_STOVE) {
                // A disabled stove counts down to its next burn. With an original parameter below
                // 1 it is never relit here.
                if (land.GetState() == S::DISABLE && land.GetOriginalParam() >= 1) {
                    if (land.AddParam(-1) <= 0) {
                        // Relit before the burning test below, so a unit already on the stove can
                        // be burned in the same step.
                        land.SetValueCode(Code(L::BOARD_LAND_TYPE_STOVE), M::NONE, true);
                        cell.AvoidNewBlock = true;
                        fx.SoundPlayed("Effect/Appear_Fire", 0.8f, kOnce);
                    }
                    land.RefreshParamText();
                }
                if (land.GetState() != S::DISABLE && cell.Obstacle == O::BOARD_OBSTACLE_TYPE_NONE) {
                    bool acted = false;
                    if (IsDropBoardUnit(cell.Unit, false)) {
                        cell.Unit = U::BOARD_UNIT_TYPE_NONE;
                        fx.EffectPlayed(endEffectType::EXPLOSION_07, here);
                        fx.SoundPlayed("Effect/Action_Fire", 0.5f, kOnce);
                        acted = true;
                    } else if (IsBombBoardUnit(cell.Unit)) {
                        cell.UnitParam = 0;
                        acted = true;
                    }
                    // A stove whose value was already updated in this step, such as one just
                    // relit, stays lit. Otherwise the counter is refilled and the stove goes out:
                    // with an original parameter of 3 it lights again on the third step after
                    // that.
                    if (acted && land.GetLastValueUpdatedProcIndex() != procIndex) {
                        land.SetParam(land.GetOriginalParam());
                        land.SetValueCode(Code(L::BOARD_LAND_TYPE_STOVE), M::DISABLE, true);
                    }
                }
            }

            // b. Obstacle.
            const int unitCode = Code(cell.Unit);
            BoardElement& obstacle = element(endBoardType::BOARD_TYPE_OBSTACLE, x, y);
            if (cell.Obstacle == O::BOARD_OBSTACLE_TYPE_WEB_POISON &&
                (IsDropBoardUnit(cell.Unit, false) || IsStarBoardUnit(cell.Unit, false) ||
                 IsRedStarBoardUnit(cell.Unit, false))) {
                // Counts the steps units have stood in the web. From 0 the first step gives 1; the
                // second gives 2, weakens the unit and resets the count. It is not touched while
                // the cell is empty, so the next unit inherits it.
                cell.ObstacleParam = cell.ObstacleParam >= 2 ? 2 : cell.ObstacleParam + 1;
                if (cell.ObstacleParam >= 2) {
                    int shrunk = 0;
                    if (IsRedStarBoardUnit(cell.Unit, false)) {
                        // A red star weakens by going up, at most to 217, and a number or star by
                        // going down; 101 and 201 vanish.
                        shrunk = std::min(unitCode + 1, 217);
                    } else {
                        shrunk = (unitCode == 101 || unitCode == 201) ? 0 : unitCode - 1;
                    }
                    cell.Unit = UnitOf(shrunk);
                    fx.EffectPlayed(endEffectType::OBSTACLE_ARROW_CHANGE, here);
                    fx.EffectPlayed(endEffectType::EXPLOSION_05, here);
                    fx.SoundPlayed("Effect/Action_WebPoison", 0.3f, kOnce);
                    cell.ObstacleParam = 0;
                    if (shrunk != 0) ReportMadeUnit(cell.Unit);
                }
                obstacle.SetParam(cell.ObstacleParam);
                obstacle.RefreshParamText();
            } else if ((cell.Obstacle == O::BOARD_OBSTACLE_TYPE_ARROW_SPLIT_HORIZONTAL ||
                        cell.Obstacle == O::BOARD_OBSTACLE_TYPE_ARROW_SPLIT_VERTICAL) &&
                       InRange(unitCode, 102, 117) && obstacle.GetState() != S::DISABLE) {
                // Code 101 is too small to split and stays. A larger unit gives two of the next
                // lower code: 105 becomes two 104.
                const bool horizontal = cell.Obstacle == O::BOARD_OBSTACLE_TYPE_ARROW_SPLIT_HORIZONTAL;
                const Point first = horizontal ? Point{x - 1, y} : Point{x, y - 1};
                const Point second = horizontal ? Point{x + 1, y} : Point{x, y + 1};
                // A half never lands where there is no cell.
                const auto free = [&](Point p) {
                    return IsOnBoard(p.X, p.Y) && map[p.X][p.Y].Unit == U::BOARD_UNIT_TYPE_NONE &&
                           map[p.X][p.Y].Land != L::BOARD_LAND_TYPE_NONE;
                };
                // Both sides are tested before anything is written; with one side blocked, the
                // unit stays whole in its cell.
                if (free(first) && free(second)) {
                    cell.Unit = U::BOARD_UNIT_TYPE_NONE;
                    for (const Point& p : {first, second}) {
                        // The half at x + 1 or y + 1 lies ahead of the scan, so the land and
                        // obstacle there can act on it in this same pass; the other half lies
                        // behind it.
                        map[p.X][p.Y].Unit = UnitOf(unitCode - 1);
                        map[p.X][p.Y].MoveType = M::APPEAR;
                        ReportUnitGoals({H::ROOM_STAGE_HURDLE_MAKE_UNIT, H::ROOM_STAGE_HURDLE_MAKE_HIGH_UNIT},
                                        unitCode - 1);
                    }
                    fx.SoundPlayed("Effect/Action_Divide", 0.3f, kOnce);
                    fx.EffectPlayed(endEffectType::OBSTACLE_ARROW_CHANGE, here);
                    fx.EffectPlayed(endEffectType::EXPLOSION_05, here);
                    result |= R::BACK_TO_PROGRESS_TURN_STATE;
                }
            } else if (cell.Obstacle == O::BOARD_OBSTACLE_TYPE_ARROW_SPLIT_MULTI &&
                       IsDropBoardUnit(cell.Unit, false) && obstacle.GetState() != S::DISABLE) {
                std::vector<Point> candidates;
                for (const Point& p : NeighbourSquare(x, y)) {
                    const cldElementMap& other = map[p.X][p.Y];
                    // The unit still stands in its own cell at this point, so the centre is never
                    // a candidate.
                    if (other.Land != L::BOARD_LAND_TYPE_NONE && other.Unit == U::BOARD_UNIT_TYPE_NONE) {
                        candidates.push_back(p);
                    }
                }
                // Two pieces of the next lower code need two free neighbours. With only one free,
                // 105 moves there whole, as 101 does in any case; with none free the unit stays.
                int pieces = unitCode >= 102 ? 2 : 1;
                if (static_cast<int>(candidates.size()) < pieces)
                    pieces = static_cast<int>(candidates.size());
                if (pieces > 0) {
                    random_->Shuffle(candidates);
                    cell.Unit = U::BOARD_UNIT_TYPE_NONE;
                    const int made = pieces == 2 ? unitCode - 1 : unitCode;
                    for (int i = 0; i < pieces; ++i) {
                        const Point p = candidates[i];
                        map[p.X][p.Y].Unit = UnitOf(made);
                        map[p.X][p.Y].MoveType = M::APPEAR;
                        fx.EffectPlayed(endEffectType::EXPLOSION_04, p);
                        ReportUnitGoals({H::ROOM_STAGE_HURDLE_MAKE_UNIT, H::ROOM_STAGE_HURDLE_MAKE_HIGH_UNIT},
                                        made);
                    }
                    fx.SoundPlayed("Effect/Action_Divide", 0.3f, kOnce);
                    fx.EffectPlayed(endEffectType::OBSTACLE_ARROW_CHANGE, here);
                    fx.EffectPlayed(endEffectType::UNIT_BOMB, here);
                }
            } else if (cell.Obstacle == O::BOARD_OBSTACLE_TYPE_MUD && IsDropBoardUnit(cell.Unit, false)) {
                cell.UnitParam = DEFINE_BOARD::UNIT_MUD_DURATION;
                cell.UnitFlag |= endBoardElementFlag::COVER_WITH_MUD;
                // Records the step of the smear, so that part c does not already take off a turn
                // in the same step. A unit that stays in the mud gets the full duration again each
                // time.
                cell.UnitFlagParam = procIndex;
                fx.EffectPlayed(endEffectType::UNIT_MUD_SMEAR, here);
                fx.SoundPlayed("Effect/Action_Mud", 0.2f, kOnce);
                result |= R::ELEMENT_FLAG_CHANGED;
            }

            // c. Unit countdown.
            if (cell.Unit == U::BOARD_UNIT_TYPE_QUESTION_UNIT) {
                // A parameter of 1 drops to 0 and the unit turns now; one already at 0 or below
                // turns at once as well.
                cell.UnitParam = Lowered(cell.UnitParam);
                if (cell.UnitParam <= 0) {
                    fx.EffectPlayed(endEffectType::EXPLOSION_00, here);
                    cell.Unit = U::BOARD_UNIT_TYPE_BLACK;
                    cell.UnitParam = 0;
                    ReportUnitGoals({H::ROOM_STAGE_HURDLE_MAKE_UNIT}, Code(U::BOARD_UNIT_TYPE_BLACK));
                    fx.SoundPlayed("Effect/Appear_Black", 0.7f, kOnce);
                }
                result |= R::ELEMENT_PARAM_CHANGED;
            } else if (cell.Unit == U::BOARD_UNIT_TYPE_QUESTION_STAR) {
                cell.UnitParam = Lowered(cell.UnitParam);
                if (cell.UnitParam <= 0) {
                    fx.EffectPlayed(endEffectType::EXPLOSION_00, here);
                    const int r = random_->Random(1, 5);
                    cell.Unit = r <= 4 ? U::BOARD_UNIT_TYPE_RED_STAR_2 : U::BOARD_UNIT_TYPE_RED_STAR_4;
                    ReportUnitGoals({H::ROOM_STAGE_HURDLE_MAKE_STAR, H::ROOM_STAGE_HURDLE_MAKE_HIGH_STAR},
                                    Code(cell.Unit));
                    cell.UnitParam = 0;
                    fx.SoundPlayed("Effect/Appear_RedStar", 0.7f, kOnce);
                }
                result |= R::ELEMENT_PARAM_CHANGED;
            } else if (IsGhostBoardUnit(cell.Unit)) {
                // A ghost with a parameter below 1 has no time limit and stays. The && also keeps
                // the parameter from going negative.
                if (cell.UnitParam >= 1 && --cell.UnitParam == 0) {
                    const U ghost = cell.Unit;
                    fx.EffectPlayed(endEffectType::EXPLOSION_00, here);
                    cell.Unit = U::BOARD_UNIT_TYPE_NONE;
                    fx.SoundPlayed("Effect/Break_Ghost", 0.7f, BoardSoundFlag::NONE);
                    fx.AchievementEarned(BoardAchievement::REMOVE_DISTURB,
                                         std::to_string(Code(endBoardType::BOARD_TYPE_UNIT)) + "/" +
                                             std::to_string(Code(ghost)));
                }
                result |= R::ELEMENT_PARAM_CHANGED;
            } else if (IsDropBoardUnit(cell.Unit, false) && cell.UnitParam >= 1 &&
                       Code(cell.UnitFlag & endBoardElementFlag::COVER_WITH_MUD) != 0 &&
                       cell.UnitFlagParam != procIndex) {
                // Reached only from the step after the smear. At 0 the mud flag goes while the
                // unit itself stays.
                if (--cell.UnitParam == 0) {
                    fx.EffectPlayed(endEffectType::UNIT_MUD_WASH, here);
                    cell.UnitFlag = cell.UnitFlag & ~endBoardElementFlag::COVER_WITH_MUD;
                    result |= R::ELEMENT_FLAG_CHANGED;
                }
                result |= R::ELEMENT_PARAM_CHANGED;
            }

            // d. Dark cloud.
            BoardElement& cover = element(endBoardType::BOARD_TYPE_COVER, x, y);
            // The proc index test holds back a cloud that was placed earlier in this pass; without
            // it one cloud could run across the board in a single step.
            if (cell.Cover == endBoardCoverType::BOARD_COVER_TYPE_BLACK_CLOUD &&
                cover.GetLastValueUpdatedProcIndex() != procIndex) {
                fx.SoundPlayed("Effect/Appear_BlackCloud", 0.3f, kOnce);
                std::vector<Point> candidates;
                for (const Point& p : NeighbourSquare(x, y)) {
                    // A cloud never spreads onto a position without a cell.
                    const cldElementMap& other = map[p.X][p.Y];
                    if (other.Cover == endBoardCoverType::BOARD_COVER_TYPE_NONE &&
                        other.Land != L::BOARD_LAND_TYPE_NONE) {
                        candidates.push_back(p);
                    }
                }
                if (!candidates.empty()) {
                    random_->Shuffle(candidates);
                    const Point p = candidates.front();
                    cldElementMap& target = map[p.X][p.Y];
                    target.Cover = endBoardCoverType::BOARD_COVER_TYPE_BLACK_CLOUD;
                    target.MoveType = M::APPEAR;
                    BoardElement& targetCover = element(endBoardType::BOARD_TYPE_COVER, p.X, p.Y);
                    targetCover.SetValueCode(Code(endBoardCoverType::BOARD_COVER_TYPE_BLACK_CLOUD), M::APPEAR,
                                             false);
                    // The counter travels with the cloud, so the copy must come before the
                    // decrease below.
                    targetCover.SetParam(cover.GetParam());
                    targetCover.SetOriginalParam(cover.GetOriginalParam());
                    // While the counter stays above 0 the cloud moves and the old cell clears.
                    // When it runs out, both cells keep a cloud with a full counter: from 3 it
                    // moves at 2 and 1, then doubles at 0.
                    if (targetCover.AddParam(-1) > 0) {
                        cell.Cover = endBoardCoverType::BOARD_COVER_TYPE_NONE;
                        cell.MoveType = M::NONE;
                    } else {
                        cover.SetParam(cover.GetOriginalParam());
                        targetCover.SetParam(targetCover.GetOriginalParam());
                    }
                    result |= R::ELEMENT_PARAM_CHANGED;
                }
            }
        }
    }

    // Pass 2: bombs.
    for (int x = 0; x < CountX; ++x) {
        // The bombs wait for a pass of their own, so that a blast acts on cells whose land,
        // obstacle, countdown and cloud steps are already done.
        for (int y = 0; y < CountY; ++y) {
            cldElementMap& cell = map[x][y];
            const Point here{x, y};
            const U bomb = cell.Unit;
            const bool coloured = InRange(Code(bomb), 511, 514);
            const bool black = bomb == U::BOARD_UNIT_TYPE_BOMB_BLACK || bomb == U::BOARD_UNIT_TYPE_EXPLOSION;
            if (!coloured && !black) continue;
            result |= R::ELEMENT_PARAM_CHANGED;
            // A parameter below 1 means no running countdown, so such a bomb stays. From 3 it goes
            // to 2 and waits; from 1 it reaches 0 and goes off.
            if (cell.UnitParam < 1 || --cell.UnitParam != 0) continue;

            fx.EffectPlayed(endEffectType::EXPLOSION_00, here);
            fx.EffectReserved(endEffectType::UNIT_BOMB, here, 0.1f, {1.5f, 1.5f, 1.0f});
            fx.Shaken(10.0f, coloured ? 0.5f : 0.8f);
            // The bomb's own cell is in the square too, so a coloured bomb can also mark the cell
            // it stood in.
            for (const Point& p : NeighbourSquare(x, y)) {
                cldElementMap& target = map[p.X][p.Y];
                if (coloured) {
                    // Nothing grows on a position without a cell.
                    if (target.Unit == U::BOARD_UNIT_TYPE_STONE ||
                        target.Unit == U::BOARD_UNIT_TYPE_EXPLOSION ||
                        target.Land == L::BOARD_LAND_TYPE_NONE) {
                        continue;
                    }
                    bool matched = true;
                    const bool noObstacle = target.Obstacle == O::BOARD_OBSTACLE_TYPE_NONE;
                    // Obstacle and cover exclude each other here: a bomb that sets one clears the
                    // other. Cyan is the only colour that works twice, from no obstacle to low fog
                    // and from low fog to high.
                    if (bomb == U::BOARD_UNIT_TYPE_BOMB_CYAN && noObstacle) {
                        target.Obstacle = O::BOARD_OBSTACLE_TYPE_FOG_LOW;
                        target.Cover = endBoardCoverType::BOARD_COVER_TYPE_NONE;
                    } else if (bomb == U::BOARD_UNIT_TYPE_BOMB_CYAN &&
                               target.Obstacle == O::BOARD_OBSTACLE_TYPE_FOG_LOW) {
                        target.Obstacle = O::BOARD_OBSTACLE_TYPE_FOG_HIGH;
                        target.Cover = endBoardCoverType::BOARD_COVER_TYPE_NONE;
                    } else if (bomb == U::BOARD_UNIT_TYPE_BOMB_BLUE && noObstacle) {
                        target.Obstacle = O::BOARD_OBSTACLE_TYPE_ICE_LOW;
                        target.Cover = endBoardCoverType::BOARD_COVER_TYPE_NONE;
                    } else if (bomb == U::BOARD_UNIT_TYPE_BOMB_RED && noObstacle) {
                        target.Obstacle = O::BOARD_OBSTACLE_TYPE_WEB;
                        target.Cover = endBoardCoverType::BOARD_COVER_TYPE_NONE;
                    } else if (bomb == U::BOARD_UNIT_TYPE_BOMB_GRAY &&
                               target.Cover == endBoardCoverType::BOARD_COVER_TYPE_NONE) {
                        // Gray looks at the cover alone and wipes whatever obstacle was there.
                        target.Obstacle = O::BOARD_OBSTACLE_TYPE_NONE;
                        target.Cover = endBoardCoverType::BOARD_COVER_TYPE_WHITE_CLOUD;
                    } else {
                        matched = false;
                    }
                    if (matched) {
                        target.MoveType = M::APPEAR;
                        target.AvoidNewBlock = true;
                    }
                } else {
                    fx.EffectReserved(endEffectType::UNIT_BOMB, p, 0.0f, kEffectNaturalScale);
                    // A black bomb frees the cell of fog, ice and web; other obstacles stay.
                    if (IsFogBoardObstacle(target.Obstacle) || IsIceBoardObstacle(target.Obstacle) ||
                        IsWebBoardObstacle(target.Obstacle)) {
                        target.Obstacle = O::BOARD_OBSTACLE_TYPE_NONE;
                        target.MoveType = M::NONE;
                    }
                    const U unit = target.Unit;
                    if (IsDropBoardUnit(unit, false) || IsStarBoardUnit(unit, false) ||
                        IsBlackDropBoardUnit(unit) || InRange(Code(unit), 400, 411) ||
                        unit == U::BOARD_UNIT_TYPE_STONE_DEVIL || IsCookieBoardUnit(unit)) {
                        target.Unit = U::BOARD_UNIT_TYPE_NONE;
                        target.MoveType = M::NONE;
                    }
                    // Gives a delay of 0.1 or 0.2. The draw comes from the same generator as the
                    // shuffles and reveals, so taking it out would change later results.
                    const int r = random_->Random(0, 1);
                    fx.EffectReserved(endEffectType::EXPLOSION_00, p, 0.1f + r / 10.0f, {1.5f, 1.5f, 1.3f});
                    target.AvoidNewBlock = true;
                }
            }
            // New fog, ice or webs can undo a goal that asks for none to be left, so its decision
            // is reset. Gray resets no goal here.
            if (bomb == U::BOARD_UNIT_TYPE_BOMB_CYAN) {
                goals_->ResetDecidedHurdles(H::ROOM_STAGE_HURDLE_REMOVE_ALL_FOG);
            } else if (bomb == U::BOARD_UNIT_TYPE_BOMB_BLUE) {
                goals_->ResetDecidedHurdles(H::ROOM_STAGE_HURDLE_REMOVE_ALL_ICE);
            } else if (bomb == U::BOARD_UNIT_TYPE_BOMB_RED) {
                goals_->ResetDecidedHurdles(H::ROOM_STAGE_HURDLE_REMOVE_ALL_WEB);
                goals_->ResetDecidedHurdles(H::ROOM_STAGE_HURDLE_REMOVE_ALL_WEB_NORMAL);
            }
            // Cleared after the loop, so the bomb leaves its cell whatever the blast did there;
            // coloured, taken from the earlier copy, still selects the sound.
            cell.Unit = U::BOARD_UNIT_TYPE_NONE;
            fx.SoundPlayed(coloured ? "Effect/WaterBomb" : "Effect/Action_Bomb", coloured ? 0.7f : 1.0f,
                           BoardSoundFlag::PLAY_ONE_SOURCE);
        }
    }
    return result;
}

}  // namespace game
