// What a merge breaks at and around its cell (clouds, cookies, breakable obstacles, operator
// lands), the unit hidden in a cookie, and the remix that reshuffles units until a swipe merges.
#include <string>

#include "board/rules/GameBoard.h"
#include "engine/log/Log.h"

namespace game {

namespace {
using U = endBoardUnitType;
using O = endBoardObstacleType;

// Builds the REMOVE_DISTURB achievement target as layer code, slash, element code: layer 3 with
// code 151 would read "3/151".
std::string LayerTarget(endBoardType layer, int code) {
    return std::to_string(Code(layer)) + "/" + std::to_string(code);
}
}  // namespace

// The four neighbour steps: two along x, then two along y. IsArrowLoop treats y - 1 as up, so y
// grows downwards. Diagonal cells do not count as neighbours.
const std::array<Point, 4> GameBoard::Position4Ways = {Point{-1, 0}, Point{1, 0}, Point{0, -1}, Point{0, 1}};

// Twelve lines of five cells on a 5 by 5 board: 0 to 4 keep y fixed and run along x, 5 to 9 keep x
// fixed and run along y, 10 is the diagonal from (0, 0) and 11 the one from (4, 0). Entry [7][3]
// is therefore (2, 3). ProcessDisturbTsunami picks its lines by these indexes, so the order of the
// groups must stay.
const std::array<std::array<Point, 5>, 12> GameBoard::PositionLineWays = [] {
    std::array<std::array<Point, 5>, 12> lines{};
    for (int i = 0; i < 5; ++i) {
        for (int j = 0; j < 5; ++j) {
            lines[i][j] = {j, i};
            lines[5 + i][j] = {i, j};
        }
        lines[10][i] = {i, i};
        lines[11][i] = {4 - i, i};
    }
    return lines;
}();

// out is set to no cover before the test, so it holds that value even when the result is false.
// Read it only after a true result.
bool GameBoard::IsBreakableBoardCoverWhenCombine(endBoardCoverType cover, endBoardCoverType& out) {
    out = endBoardCoverType::BOARD_COVER_TYPE_NONE;
    return IsCloudBoardCover(cover);
}

// A cookie loses one layer per call: 3 becomes 2, 2 becomes 1, and 1 gives way to the unit whose
// code lies in unitParam. A negative unitParam counts as code 0. A unit that is no cookie comes
// back unchanged in out, with false.
bool GameBoard::IsBreakableBoard4WayUnitWhenCombine(endBoardUnitType unit, int unitParam,
                                                    endBoardUnitType& out) {
    switch (unit) {
        case U::BOARD_UNIT_TYPE_COOKIE_3:
            out = U::BOARD_UNIT_TYPE_COOKIE_2;
            return true;
        case U::BOARD_UNIT_TYPE_COOKIE_2:
            out = U::BOARD_UNIT_TYPE_COOKIE_1;
            return true;
        case U::BOARD_UNIT_TYPE_COOKIE_1:
            out = UnitOf(unitParam < 0 ? 0 : unitParam);
            return true;
        default:
            out = unit;
            return false;
    }
}

// High fog needs two breaks, since the first one only lowers it to low fog; the other listed
// obstacles vanish at once. An obstacle that is not listed comes back unchanged with false, which
// lets CalculateObstacleCoverBreak go on to the land.
bool GameBoard::IsBreakableBoardObstacleWhenCombine(endBoardObstacleType obstacle,
                                                    endBoardObstacleType& out) {
    switch (obstacle) {
        case O::BOARD_OBSTACLE_TYPE_FOG_HIGH:
            out = O::BOARD_OBSTACLE_TYPE_FOG_LOW;
            return true;
        case O::BOARD_OBSTACLE_TYPE_FOG_LOW:
        case O::BOARD_OBSTACLE_TYPE_ICE_LOW:
        case O::BOARD_OBSTACLE_TYPE_WEB:
        case O::BOARD_OBSTACLE_TYPE_WEB_POISON:
        case O::BOARD_OBSTACLE_TYPE_MUD:
            out = O::BOARD_OBSTACLE_TYPE_NONE;
            return true;
        default:
            out = obstacle;
            return false;
    }
}

// As with covers, out is filled in whatever the result, so it means something only after true.
bool GameBoard::IsBreakableBoardLandWhenCombine(endBoardLandType land, endBoardLandType& out) {
    out = endBoardLandType::BOARD_LAND_TYPE_NORMAL;
    return land == endBoardLandType::BOARD_LAND_TYPE_MULTIPLE ||
           land == endBoardLandType::BOARD_LAND_TYPE_DIVIDE;
}

// Breaks at most one layer of the merged cell, tried in the order cover, cookie, obstacle, land: a
// cloud over fog loses the cloud, and the fog waits for another merge. Then the cookies on the
// four neighbours break too. A simulation still changes the layers in rsrElementMap but reports no
// events and no goal updates.
void GameBoard::CalculateObstacleCoverBreak(ElementMapGrid& rsrElementMap, int itX, int itY,
                                            bool blOnlySimulation, bool blOnlyRemoveCurrentPosition) {
    if (!IsOnBoard(itX, itY)) {
        engine::Log::Warning("GameBoard::CalculateObstacleCoverBreak: cell (" + std::to_string(itX) + ", " +
                             std::to_string(itY) + ") is off the board; nothing broken");
        return;
    }
    const bool real = !blOnlySimulation;
    const float delay = ProcessInformation.MovingDepth == 0 ? 0.2f : 0.0f;
    cldElementMap& cell = rsrElementMap[itX][itY];
    endBoardCoverType newCover{};
    endBoardObstacleType newObstacle{};
    endBoardLandType newLand{};
    if (IsBreakableBoardCoverWhenCombine(cell.Cover, newCover)) {
        if (real) {
            // Sent before the cell is overwritten, because the target needs the code of the cover
            // that was there.
            events_.AchievementEarned(BoardAchievement::REMOVE_DISTURB,
                                      LayerTarget(endBoardType::BOARD_TYPE_COVER, Code(cell.Cover)));
        }
        cell.Cover = newCover;
    } else if (IsCookieBoardUnit(cell.Unit)) {
        // BreakCookie reports its own achievement, so this branch sends none.
        BreakCookie(rsrElementMap, itX, itY, blOnlySimulation, delay);
    } else if (IsBreakableBoardObstacleWhenCombine(cell.Obstacle, newObstacle)) {
        if (real) {
            events_.AchievementEarned(BoardAchievement::REMOVE_DISTURB,
                                      LayerTarget(endBoardType::BOARD_TYPE_OBSTACLE, Code(cell.Obstacle)));
        }
        cell.Obstacle = newObstacle;
    } else if (IsBreakableBoardLandWhenCombine(cell.Land, newLand)) {
        if (real) {
            events_.AchievementEarned(BoardAchievement::REMOVE_DISTURB,
                                      LayerTarget(endBoardType::BOARD_TYPE_LAND, Code(cell.Land)));
            events_.SoundReserved("Effect/Break_Multiple", 0.1f, 0.7f, BoardSoundFlag::NONE);
        }
        cell.Land = newLand;
    }
    // With this flag the break stays local, and neighbouring cookies keep their layers.
    if (blOnlyRemoveCurrentPosition) return;
    for (const Point& offset : Position4Ways) {
        const int nx = itX + offset.X;
        const int ny = itY + offset.Y;
        // The bounds test must come first: next to an edge cell, nx or ny can be -1 or one past
        // the end.
        if (IsOnBoard(nx, ny) && IsCookieBoardUnit(rsrElementMap[nx][ny].Unit)) {
            BreakCookie(rsrElementMap, nx, ny, blOnlySimulation, delay);
        }
    }
}

// The cell must hold a cookie; CalculateObstacleCoverBreak tests that before both of its calls.
// The next unit is worked out first, because the appearing step further down writes a new
// UnitParam.
void GameBoard::BreakCookie(ElementMapGrid& map, int x, int y, bool blOnlySimulation, float delay) {
    cldElementMap& cell = map[x][y];
    endBoardUnitType next{};
    (void)IsBreakableBoard4WayUnitWhenCombine(cell.Unit, cell.UnitParam, next);
    if (!blOnlySimulation) {
        const endBoardUnitType cookie = cell.Unit;
        events_.AchievementEarned(BoardAchievement::REMOVE_DISTURB,
                                  LayerTarget(endBoardType::BOARD_TYPE_UNIT, Code(cookie)));
        // The goal receives the running total, counted per layer: taking a COOKIE_3 down to its
        // hidden unit adds 3.
        ProcessInformation.CookieBreakCount = ProcessInformation.CookieBreakCount + 1;
        goals_->OnHurdleUpdate(endRoomStageHurdle::ROOM_STAGE_HURDLE_BREAK_COOKIES,
                               ProcessInformation.CookieBreakCount, 0);
        // A last layer that hid nothing has no unit to show, so the appearing step is skipped and
        // the cell is just emptied below.
        if (next != U::BOARD_UNIT_TYPE_NONE) {
            CalculatePostAppearingUnitAfterBreaking(cell, x, y, cookie, cell.UnitParam, cell.UnitFlagParam,
                                                    next, delay);
        }
    }
    // A simulation never runs the appearing step, so the new unit must be written here for the
    // trial map as well.
    cell.Unit = next;
    cell.AvoidMove = true;
    cell.AvoidNewBlock = true;
    if (!blOnlySimulation) goals_->ResetDecidedHurdlesBasedOnRegeneratedUnit(next);
}

void GameBoard::CalculatePostAppearingUnitAfterBreaking(cldElementMap& cell, int itX, int itY,
                                                        endBoardUnitType enOldUnit, int /*itOldUnitParam*/,
                                                        int itOldUnitFlagParam, endBoardUnitType enNewUnit,
                                                        float flEffectDelay) {
    // If the old unit was no cookie, the cell stays as it is and nothing is shown.
    if (!IsCookieBoardUnit(enOldUnit)) return;
    cell.MoveType = endBoardElementMoveType::APPEAR;
    cell.Unit = enNewUnit;
    cell.UnitParam = itOldUnitFlagParam;
    if (cell.Obstacle == O::BOARD_OBSTACLE_TYPE_WEB_POISON) cell.ObstacleParam = -1;
    events_.SoundReserved("Effect/Break_Cookie", flEffectDelay, 1.0f,
                          BoardSoundFlag::PLAY_ONE_SOURCE_UNTIL_RESET);
    events_.EffectReserved(endEffectType::OBSTACLE_COOKIE_BREAK, {itX, itY}, flEffectDelay,
                           kEffectNaturalScale);
    events_.EffectReserved(endEffectType::UNIT_BOMB, {itX, itY}, flEffectDelay, kEffectNaturalScale);
}

// The same step for callers that hold the whole map: it checks the bounds, then hands the single
// cell to the overload above. An off-board position is logged and leaves the map untouched.
void GameBoard::CalculatePostAppearingUnitAfterBreaking(ElementMapGrid& map, int itX, int itY,
                                                        endBoardUnitType enOldUnit, int itOldUnitParam,
                                                        int itOldUnitFlagParam, endBoardUnitType enNewUnit,
                                                        float flEffectDelay) {
    if (!IsOnBoard(itX, itY)) {
        engine::Log::Warning("GameBoard::CalculatePostAppearingUnitAfterBreaking: cell (" +
                             std::to_string(itX) + ", " + std::to_string(itY) +
                             ") is off the board; nothing appears");
        return;
    }
    CalculatePostAppearingUnitAfterBreaking(map[itX][itY], itX, itY, enOldUnit, itOldUnitParam,
                                            itOldUnitFlagParam, enNewUnit, flEffectDelay);
}

// Tries up to ten random arrangements and stops at the first in which a swipe in some direction
// merges; the result tells whether one was found. Without blAffectNow the board stays as it was,
// but ItemEffectPositionList is still rebuilt and random numbers are used up.
bool GameBoard::CalculateRemixBoard(ElementMapGrid& rclElementMap, bool blAffectNow) {
    using M = endBoardElementMoveType;
    // Units are exchanged only between cells that pass this test, so webbed units, stones and
    // cookies keep their places.
    const auto takesPart = [&](const cldElementMap& cell) {
        if (cell.Land == endBoardLandType::BOARD_LAND_TYPE_NONE || IsHoleBoardLand(cell.Land)) return false;
        if (IsWebBoardObstacle(cell.Obstacle)) return false;
        return !IsStoneBoardUnit(cell.Unit, false) && !IsCookieBoardUnit(cell.Unit);
    };
    ElementMapGrid arranged = rclElementMap;
    bool merges = false;
    MoveList results;
    for (int attempt = 0; attempt < 10 && !merges; ++attempt) {
        // Each attempt starts again from the given board, not from the arrangement that just
        // failed.
        arranged = rclElementMap;
        ItemEffectPositionList.clear();
        for (int x = 0; x < CountX; ++x) {
            for (int y = 0; y < CountY; ++y) {
                if (takesPart(arranged[x][y])) ItemEffectPositionList.push_back({x, y});
            }
        }
        random_->Shuffle(ItemEffectPositionList);
        std::size_t k = 0;
        for (int x = 0; x < CountX && k < ItemEffectPositionList.size(); ++x) {
            for (int y = 0; y < CountY && k < ItemEffectPositionList.size(); ++y) {
                if (!takesPart(rclElementMap[x][y])) continue;
                const Point b = ItemEffectPositionList[k];
                // A cell drawn for itself is passed over without advancing k, so the same entry is
                // offered to the next cell.
                if (b == Point{x, y}) continue;
                cldElementMap& cellA = arranged[x][y];
                cldElementMap& cellB = arranged[b.X][b.Y];
                // The unit trades places together with its params and flags, while cover, obstacle
                // and land stay with the cell. As each step is a swap, no unit is lost or doubled.
                std::swap(cellA.Unit, cellB.Unit);
                std::swap(cellA.UnitParam, cellB.UnitParam);
                std::swap(cellA.UnitFlag, cellB.UnitFlag);
                std::swap(cellA.UnitFlagParam, cellB.UnitFlagParam);
                ++k;
            }
        }
        for (endDirectionType direction : {endDirectionType::UP, endDirectionType::DOWN,
                                           endDirectionType::LEFT, endDirectionType::RIGHT}) {
            // Each direction gets its own copy, so a trial move cannot alter arranged or the start
            // of the next direction.
            ElementMapGrid trial = arranged;
            CalculateMovableElementList(direction, trial, results, true);
            for (const srdBoardElementMoveResult& result : results) {
                if (result.Type == M::COMBINE || result.Type == M::MULTIPLE ||
                    result.Type == M::COMBINE_MULTIPLE || result.Type == M::COMBINE_MULTIPLE_PARAM) {
                    merges = true;
                }
            }
            if (merges) break;
        }
    }
    // The last arrangement is written back even when ten attempts found no merge, so a false
    // result does not mean an unchanged board.
    if (blAffectNow) {
        rclElementMap = arranged;
        for (int x = 0; x < CountX; ++x) {
            for (int y = 0; y < CountY; ++y) {
                BoardElement* unit = GetElement(endBoardType::BOARD_TYPE_UNIT, x, y);
                if (!unit) continue;
                const cldElementMap& cell = arranged[x][y];
                unit->SetParam(cell.UnitParam);
                unit->CopyFlag(cell.UnitFlag);
                unit->SetFlagParam(cell.UnitFlagParam);
                unit->SetValueCode(Code(cell.Unit), M::APPEAR, false);
            }
        }
        RefreshElementFlag();
    }
    return merges;
}

}  // namespace game
