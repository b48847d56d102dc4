// GameBoard: the goal census. Counts a cell map and reports the figures, one goal kind at a
// time, to the seat's goals; the obstacle census also switches the disturb slots.
#include "board/model/GameMonsterTypes.h"
#include "board/rules/GameBoard.h"

namespace game {

namespace {
using H = endRoomStageHurdle;
using D = endRoomStageDisturb;
}  // namespace

// The map is unused here: the goal gets the turn number itself, with 0 in the place where other
// reports pass the turns left.
void GameBoard::CalculateTurnHurdle(ElementMapGrid&) {
    goals_->OnHurdleUpdate(H::ROOM_STAGE_HURDLE_ALIVE, Turn, 0);
}

// Counts the cells whose unit passes IsDropBoardUnit. Both filters are optional:
// blOnlyNoObstaclePos drops cells with an obstacle, and BOARD_UNIT_TYPE_NONE as
// enPrecedenceUnitType switches the code limit off.
int GameBoard::GetTotalDropUnitCount(const ElementMapGrid& map, bool blOnlyNoObstaclePos,
                                     endBoardUnitType enPrecedenceUnitType) const {
    int count = 0;
    for (int x = 0; x < CountX; ++x) {
        for (int y = 0; y < CountY; ++y) {
            const cldElementMap& cell = map[x][y];
            if (!IsDropBoardUnit(cell.Unit, false)) continue;
            if (blOnlyNoObstaclePos && cell.Obstacle != endBoardObstacleType::BOARD_OBSTACLE_TYPE_NONE)
                continue;
            // The limit is inclusive: with code 103 as the limit, units 101 to 103 are counted and
            // 104 is skipped.
            if (enPrecedenceUnitType != endBoardUnitType::BOARD_UNIT_TYPE_NONE &&
                Code(cell.Unit) > Code(enPrecedenceUnitType)) {
                continue;
            }
            ++count;
        }
    }
    return count;
}

// Adds to whatever out already holds and clears nothing, so a caller that wants the figures of one
// map must pass a fresh list.
void GameBoard::GetTotalDropUnitList(const ElementMapGrid& map, srdDropUnitList& out) const {
    const auto inRange = detail::InRange;
    for (int x = 0; x < CountX; ++x) {
        for (int y = 0; y < CountY; ++y) {
            const cldElementMap& cell = map[x][y];
            const int unit = Code(cell.Unit);
            if (inRange(unit, 101, 117) || inRange(unit, 201, 207) || inRange(unit, 211, 217) ||
                inRange(unit, 311, 312) || inRange(unit, 400, 411) || unit == 431 ||
                inRange(unit, 451, 453) || inRange(unit, 521, 523)) {
                // The unit code itself is the index, so Units has to cover codes up to 523. Codes
                // outside the listed ranges are left out of the table.
                ++out.Units[static_cast<std::size_t>(unit)];
            }
            // A number unit is worth a power of two by its code: 101 adds 1, 102 adds 2, 104 adds
            // 8. A map with units 101 and 103 gives 1 + 4 = 5.
            if (inRange(unit, 101, 117)) out.Sum += 1 << (unit - 101);
            const int obstacle = Code(cell.Obstacle);
            if (inRange(obstacle, 101, 102) || inRange(obstacle, 151, 152) || inRange(obstacle, 201, 202)) {
                ++out.Obstacles[static_cast<std::size_t>(obstacle)];
            }
            const int land = Code(cell.Land);
            // These are the same codes that GetTotalObstacleCount files under Socket and Hole.
            // Here they stay apart by code, so that a goal can ask for one particular land.
            if (land == 251 || inRange(land, 401, 412) || inRange(land, 301, 303) || land == 309) {
                ++out.Lands[static_cast<std::size_t>(land)];
            }
        }
    }
}

// Looks at four layers of a cell on their own, so one cell can raise the total by up to four. The
// counters in c are added to and not reset, so c must arrive zeroed. The total is no sum of the
// counters: some codes raise only the total, and webs and bombs raise two counters for one count.
int GameBoard::GetTotalObstacleCount(const ElementMapGrid& map, ObstacleCounters& c) const {
    using C = ObstacleCounter;
    const auto inRange = detail::InRange;
    int total = 0;
    // Raises a counter and the total together. Where one thing belongs to two counters, add is
    // used for one of them and a bare increment for the other, or it would enter the total twice.
    const auto add = [&](C counter) {
        ++c[Idx(counter)];
        ++total;
    };
    for (int x = 0; x < CountX; ++x) {
        for (int y = 0; y < CountY; ++y) {
            const cldElementMap& cell = map[x][y];
            const int obstacle = Code(cell.Obstacle);
            if (obstacle == 101 || obstacle == 102) {
                add(C::Fog);
            } else if (obstacle == 151) {
                add(C::Ice);
            } else if (obstacle == 201) {
                add(C::Web);
                // Web is the sum of both web kinds. A map with one 201 and one 202 gives Web 2,
                // WebNormal 1, WebPoison 1 and a total of 2.
                ++c[Idx(C::WebNormal)];
            } else if (obstacle == 202) {
                add(C::Web);
                ++c[Idx(C::WebPoison)];
            } else if (obstacle == 501) {
                add(C::Mud);
            } else if (obstacle != 0) {
                // An obstacle code without a counter of its own still counts towards the total.
                ++total;
            }

            const int cover = Code(cell.Cover);
            if (cover == 102) {
                add(C::DarkCloud);
            } else if (cover == 101) {
                add(C::WhiteCloud);
            } else if (cover != 0) {
                ++total;
            }

            const int land = Code(cell.Land);
            if (land == 201) {
                add(C::MultipleLand);
            } else if (land == 211) {
                add(C::DivideLand);
            } else if (land == 251 || inRange(land, 401, 412)) {
                add(C::Socket);
            } else if (inRange(land, 301, 303) || land == 309) {
                add(C::Hole);
            } else if (land != 0 && land != 101 && land != 102) {
                // Land 0, 101 and 102 do not count as a disturbance. Another land code without a
                // counter raises the total.
                ++total;
            }

            const int unit = Code(cell.Unit);
            // Unlike the other layers, this chain has no closing branch for unlisted codes: number
            // units and stars also live here and must not raise the total.
            if (unit == 311 || unit == 312) {
                add(C::BlackUnit);
            } else if (inRange(unit, 400, 411) || unit == 431) {
                add(C::Stone);
            } else if (inRange(unit, 451, 453)) {
                add(C::Cookie);
            } else if (inRange(unit, 511, 515)) {
                // The table is indexed by unit - 511, so its order has to follow the unit codes:
                // 511 is cyan, 512 blue, 513 red, 514 gray and 515 black.
                static constexpr C kBomb[] = {C::BombCyan, C::BombBlue, C::BombRed, C::BombGray,
                                              C::BombBlack};
                add(kBomb[unit - 511]);
                ++c[Idx(C::Bomb)];
            } else if (unit == 521) {
                add(C::GhostFog);
            } else if (unit == 522) {
                add(C::GhostIce);
            } else if (unit == 523) {
                add(C::GhostWeb);
            }
        }
    }
    return total;
}

// Takes two censuses of the same map, the unit count and the per-code tables, and hands them to
// the goals. The count is stored in ProcessInformation before the first goal is told. The map is
// not changed.
void GameBoard::CalculateUnitHurdle(ElementMapGrid& map) {
    const int turnsLeft = TotalTurn - Turn;
    ProcessInformation.DropUnitCount =
        GetTotalDropUnitCount(map, false, endBoardUnitType::BOARD_UNIT_TYPE_NONE);
    srdDropUnitList list;
    GetTotalDropUnitList(map, list);
    const int units = ProcessInformation.DropUnitCount;
    goals_->OnHurdleUpdate(H::ROOM_STAGE_HURDLE_KEEP_UNIT_UNDER, units, turnsLeft);
    goals_->OnHurdleUpdate(H::ROOM_STAGE_HURDLE_MAKE_UNIT_UPPER, units, turnsLeft);
    for (const H kind :
         {H::ROOM_STAGE_HURDLE_KEEP_TARGET_UNIT_UNDER, H::ROOM_STAGE_HURDLE_KEEP_TARGET_UNIT_UPPER,
          H::ROOM_STAGE_HURDLE_MAKE_TARGET_UNIT_UNDER, H::ROOM_STAGE_HURDLE_MAKE_TARGET_UNIT_UPPER,
          H::ROOM_STAGE_HURDLE_TARGET_UNIT_TURN, H::ROOM_STAGE_HURDLE_REMOVE_TARGET_UNIT,
          H::ROOM_STAGE_HURDLE_REMOVE_TARGET_STONE}) {
        // The value is 0 because the figures are in the table: these goal kinds all get the
        // complete per-code counts rather than one number.
        goals_->OnHurdleUpdateWithCounts(kind, 0, turnsLeft, list.Units);
    }
    // The plain sum goals get 0 for the turns left, while the two KEEP_SUM goals below get the
    // real figure.
    goals_->OnHurdleUpdate(H::ROOM_STAGE_HURDLE_SUM, list.Sum, 0);
    goals_->OnHurdleUpdate(H::ROOM_STAGE_HURDLE_SUM_UNDER, list.Sum, 0);
    goals_->OnHurdleUpdate(H::ROOM_STAGE_HURDLE_KEEP_SUM_UPPER, list.Sum, turnsLeft);
    goals_->OnHurdleUpdate(H::ROOM_STAGE_HURDLE_KEEP_SUM_UNDER, list.Sum, turnsLeft);
    goals_->OnHurdleUpdateWithCounts(H::ROOM_STAGE_HURDLE_KEEP_TARGET_OBSTACLE_UNDER, 0, turnsLeft,
                                     list.Obstacles);
    goals_->OnHurdleUpdateWithCounts(H::ROOM_STAGE_HURDLE_REMOVE_TARGET_HOLE, 0, turnsLeft, list.Lands);
}

// Takes one census and uses it three times: for the goals, for the disturb slots and for the
// stored obstacle count. A new counter has to be filled in GetTotalObstacleCount before it can be
// reported here.
void GameBoard::CalculateObstacleHurdle(ElementMapGrid& map) {
    using C = ObstacleCounter;
    const int turnsLeft = TotalTurn - Turn;
    // The braces zero the counters, which the census relies on because it only adds.
    ObstacleCounters c{};
    const int total = GetTotalObstacleCount(map, c);
    const auto report = [&](H kind, int value) { goals_->OnHurdleUpdate(kind, value, 0); };
    report(H::ROOM_STAGE_HURDLE_REMOVE_ALL_DISTURB, total);
    report(H::ROOM_STAGE_HURDLE_REMOVE_ALL_MULTIPLE_LAND, c[Idx(C::MultipleLand)]);
    report(H::ROOM_STAGE_HURDLE_REMOVE_ALL_DIVIDE_LAND, c[Idx(C::DivideLand)]);
    report(H::ROOM_STAGE_HURDLE_REMOVE_ALL_FOG, c[Idx(C::Fog)]);
    report(H::ROOM_STAGE_HURDLE_REMOVE_ALL_ICE, c[Idx(C::Ice)]);
    report(H::ROOM_STAGE_HURDLE_REMOVE_ALL_WEB, c[Idx(C::Web)]);
    report(H::ROOM_STAGE_HURDLE_REMOVE_ALL_WEB_NORMAL, c[Idx(C::WebNormal)]);
    report(H::ROOM_STAGE_HURDLE_REMOVE_ALL_WEB_POISON, c[Idx(C::WebPoison)]);
    report(H::ROOM_STAGE_HURDLE_REMOVE_ALL_MUD, c[Idx(C::Mud)]);
    report(H::ROOM_STAGE_HURDLE_REMOVE_ALL_BLACK_UNIT, c[Idx(C::BlackUnit)]);
    report(H::ROOM_STAGE_HURDLE_REMOVE_ALL_STONE, c[Idx(C::Stone)]);
    report(H::ROOM_STAGE_HURDLE_REMOVE_ALL_DARKCLOUD, c[Idx(C::DarkCloud)]);
    report(H::ROOM_STAGE_HURDLE_REMOVE_ALL_COOKIE, c[Idx(C::Cookie)]);
    report(H::ROOM_STAGE_HURDLE_REMOVE_ALL_SOCKET, c[Idx(C::Socket)]);
    report(H::ROOM_STAGE_HURDLE_REMOVE_ALL_BOMB, c[Idx(C::Bomb)]);
    report(H::ROOM_STAGE_HURDLE_REMOVE_ALL_BOMB_CYAN, c[Idx(C::BombCyan)]);
    report(H::ROOM_STAGE_HURDLE_REMOVE_ALL_BOMB_GRAY, c[Idx(C::BombGray)]);
    report(H::ROOM_STAGE_HURDLE_REMOVE_ALL_BOMB_RED, c[Idx(C::BombRed)]);
    report(H::ROOM_STAGE_HURDLE_REMOVE_ALL_BOMB_BLUE, c[Idx(C::BombBlue)]);
    report(H::ROOM_STAGE_HURDLE_REMOVE_ALL_BOMB_BLACK, c[Idx(C::BombBlack)]);
    report(H::ROOM_STAGE_HURDLE_REMOVE_ALL_HOLE, c[Idx(C::Hole)]);
    // The KEEP goals are sent directly and not through report, because they need the turns left,
    // which report fixes at 0.
    goals_->OnHurdleUpdate(H::ROOM_STAGE_HURDLE_KEEP_FOG_OBSTACLE_UNDER, c[Idx(C::Fog)], turnsLeft);
    goals_->OnHurdleUpdate(H::ROOM_STAGE_HURDLE_KEEP_WEB_OBSTACLE_UNDER, c[Idx(C::Web)], turnsLeft);
    goals_->OnHurdleUpdate(H::ROOM_STAGE_HURDLE_KEEP_ICE_OBSTACLE_UNDER, c[Idx(C::Ice)], turnsLeft);

    // Pairs a disturb slot with the counter that feeds it. Slots that differ only in strength or
    // size share a counter: with two fog cells, both FOG_LOW and FOG_HIGH are given 2. The two web
    // slots use WebNormal and WebPoison, not the combined Web.
    const std::pair<D, C> activation[] = {
        {D::ROOM_STAGE_DISTURB_WEB, C::WebNormal},
        {D::ROOM_STAGE_DISTURB_WEB_POISON, C::WebPoison},
        {D::ROOM_STAGE_DISTURB_FOG_LOW, C::Fog},
        {D::ROOM_STAGE_DISTURB_FOG_HIGH, C::Fog},
        {D::ROOM_STAGE_DISTURB_ICE_LOW, C::Ice},
        {D::ROOM_STAGE_DISTURB_MUD, C::Mud},
        {D::ROOM_STAGE_DISTURB_BLACK_UNIT, C::BlackUnit},
        {D::ROOM_STAGE_DISTURB_STONE_2, C::Stone},
        {D::ROOM_STAGE_DISTURB_STONE_4, C::Stone},
        {D::ROOM_STAGE_DISTURB_COOKIE_1, C::Cookie},
        {D::ROOM_STAGE_DISTURB_COOKIE_2, C::Cookie},
        {D::ROOM_STAGE_DISTURB_COOKIE_3, C::Cookie},
        {D::ROOM_STAGE_DISTURB_WHITECLOUD, C::WhiteCloud},
        {D::ROOM_STAGE_DISTURB_DARKCLOUD, C::DarkCloud},
        {D::ROOM_STAGE_DISTURB_LAND_MULTIPLE_ACTION, C::MultipleLand},
        {D::ROOM_STAGE_DISTURB_LAND_DIVIDE_ACTION, C::DivideLand},
        {D::ROOM_STAGE_DISTURB_UNIT_SOCKET, C::Socket},
        {D::ROOM_STAGE_DISTURB_GHOST_FOG, C::GhostFog},
        {D::ROOM_STAGE_DISTURB_GHOST_WEB, C::GhostWeb},
        {D::ROOM_STAGE_DISTURB_GHOST_ICE, C::GhostIce},
    };
    // A count of zero is sent as well, so a slot also hears that its last obstacle has gone.
    for (const auto& [kind, counter] : activation)
        goals_->OnDisturbActivationUpdate(Code(kind), c[Idx(counter)]);
    // Stored last, so while the goals and slots above are being told, ProcessInformation still
    // holds the count of the previous census.
    ProcessInformation.ObstacleCount = total;
}

}  // namespace game
