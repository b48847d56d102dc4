// GameBoard: one firing of a disturb slot on the board, and the free-cell counters its
// placements pick from. Placements go on cells that have land only.
#include <string>

#include "board/model/GameMonsterTypes.h"
#include "board/rules/GameBoard.h"
#include "engine/log/Log.h"

namespace game {

namespace {
using D = endRoomStageDisturb;
using U = endBoardUnitType;
using O = endBoardObstacleType;
using MT = endBoardElementMoveType;
constexpr auto kOnce = BoardSoundFlag::PLAY_ONE_SOURCE_UNTIL_RESET;

// Only BOARD_LAND_TYPE_NONE counts as missing land; any other land code passes.
bool HasLand(const cldElementMap& cell) {
    return cell.Land != endBoardLandType::BOARD_LAND_TYPE_NONE;
}
// Codes 301 to 304 are the four single directions, in the order up, down, left, right used by
// IsArrowLoop; the codes from 351 form the second arrow group.
bool IsArrowCode(int code) {
    return detail::InRange(code, 301, 304) || detail::InRange(code, 351, 353);
}
// The low and high ice codes that ProcessDisturb places. IsArrowLoop lets a path slide across
// them.
bool IsIceCode(int code) {
    return code == 151 || code == 152;
}
}  // namespace

// ---- Free-cell counters ----

bool GameBoard::IsNonObstacleSpace(const ElementMapGrid& map, int x, int y, bool blWithUnit,
                                   bool blOnlyEdge) const {
    // Tested first because the map is indexed right after it.
    if (!IsOnBoard(x, y)) return false;
    const cldElementMap& cell = map[x][y];
    if (!HasLand(cell)) return false;
    // blWithUnit asks for more, not less: when it is true the cell must hold no unit either. When
    // it is false a normal unit may stand there, but stones and cookies are still refused below.
    if (blWithUnit && cell.Unit != U::BOARD_UNIT_TYPE_NONE) return false;
    if (blOnlyEdge && !IsEdgeCell(x, y)) return false;
    if (IsStoneBoardUnit(cell.Unit, false) || IsCookieBoardUnit(cell.Unit)) return false;
    return cell.Obstacle == O::BOARD_OBSTACLE_TYPE_NONE;
}

// Goes with IsNonObstacleSpace: pass the same two flags here and in the test given to
// PickDisturbCell, or the count will not fit the cells.
int GameBoard::GetTotalNonObstacleCount(const ElementMapGrid& map, bool blWithUnit, bool blOnlyEdge) const {
    int count = 0;
    for (int x = 0; x < CountX; ++x) {
        for (int y = 0; y < CountY; ++y)
            count += IsNonObstacleSpace(map, x, y, blWithUnit, blOnlyEdge) ? 1 : 0;
    }
    return count;
}

// The bounds test guards the map access through short-circuit evaluation, so it has to stay in
// front. Obstacle and cover are not looked at.
bool GameBoard::IsNonUnitSpace(const ElementMapGrid& map, int x, int y) const {
    return IsOnBoard(x, y) && HasLand(map[x][y]) && map[x][y].Unit == U::BOARD_UNIT_TYPE_NONE;
}

int GameBoard::GetTotalNonUnitCount(const ElementMapGrid& map) const {
    int count = 0;
    for (int x = 0; x < CountX; ++x) {
        for (int y = 0; y < CountY; ++y) count += IsNonUnitSpace(map, x, y) ? 1 : 0;
    }
    return count;
}

bool GameBoard::IsNonCoverSpace(const ElementMapGrid& map, int x, int y) const {
    return IsOnBoard(x, y) && HasLand(map[x][y]) &&
           map[x][y].Cover == endBoardCoverType::BOARD_COVER_TYPE_NONE;
}

int GameBoard::GetTotalNonCoverCount(const ElementMapGrid& map) const {
    int count = 0;
    for (int x = 0; x < CountX; ++x) {
        for (int y = 0; y < CountY; ++y) count += IsNonCoverSpace(map, x, y) ? 1 : 0;
    }
    return count;
}

// Free means plain land here. Cells that already carry an operator or a socket are left out, and
// so are cells without land.
bool GameBoard::IsNonLandSpace(const ElementMapGrid& map, int x, int y) const {
    if (!IsOnBoard(x, y)) return false;
    const endBoardLandType land = map[x][y].Land;
    return land == endBoardLandType::BOARD_LAND_TYPE_NORMAL ||
           land == endBoardLandType::BOARD_LAND_TYPE_NORMAL_NON_REGEN;
}

int GameBoard::GetTotalNonLandCount(const ElementMapGrid& map) const {
    int count = 0;
    for (int x = 0; x < CountX; ++x) {
        for (int y = 0; y < CountY; ++y) count += IsNonLandSpace(map, x, y) ? 1 : 0;
    }
    return count;
}

// Counts by exact unit type. Unlike the free-cell tests it does not ask for land.
int GameBoard::GetTotalTypeUnitCount(const ElementMapGrid& map, endBoardUnitType enUnitType,
                                     bool blOnlyNoObstaclePos) const {
    int count = 0;
    for (int x = 0; x < CountX; ++x) {
        for (int y = 0; y < CountY; ++y) {
            const cldElementMap& cell = map[x][y];
            if (cell.Unit != enUnitType) continue;
            if (blOnlyNoObstaclePos && cell.Obstacle != O::BOARD_OBSTACLE_TYPE_NONE) continue;
            ++count;
        }
    }
    return count;
}

// Picks one qualifying cell at random: it draws an index below count and walks column by column to
// that match. With count 3 and a draw of 1, the first match is passed and the second taken. count
// must equal the number of cells that qualify; if it is too high, the walk can end with false and
// out untouched. A count below 1 returns before any random number is drawn.
bool GameBoard::PickDisturbCell(const std::function<bool(int, int)>& qualifies, int count, Point& out) {
    if (count < 1) return false;
    int wanted = random_->Random(0, count - 1);
    for (int x = 0; x < CountX; ++x) {
        for (int y = 0; y < CountY; ++y) {
            if (!qualifies(x, y)) continue;
            if (wanted-- == 0) {
                out = {x, y};
                return true;
            }
        }
    }
    return false;
}

// ---- Firing ----

void GameBoard::ProcessDisturb(srdDisturb& srDisturb) {
    // Each firing either changes board cells at once or reserves the next unit in
    // ProcessInformation. The slot is passed by reference, and some kinds write to it: webs
    // correct their params, ghosts switch the slot off and tsunamis remember their line.
    auto& info = ProcessInformation;
    ElementMapGrid& map = ElementMap;
    const D kind = srDisturb.Type;
    // A cell without an element on that layer is skipped silently.
    const auto setElement = [this](endBoardType layer, Point cell, int value, MT move, bool force) {
        if (BoardElement* element = GetElement(layer, cell.X, cell.Y))
            element->SetValueCode(value, move, force);
    };
    // Overwrites whatever is reserved. Kinds that must respect an earlier reservation test for it
    // before they call this.
    const auto reserve = [&info](U unit) { info.ReservedNextUnit = unit; };

    switch (kind) {
        case D::ROOM_STAGE_DISTURB_FOG_LOW:
        case D::ROOM_STAGE_DISTURB_FOG_HIGH:
        case D::ROOM_STAGE_DISTURB_ICE_LOW:
        case D::ROOM_STAGE_DISTURB_ICE_HIGH: {
            // Either the slot or a minimum difficulty stage restricts the placement to edge cells.
            bool edge = srDisturb.ParamY > 0 || IsMinimumDifficultyStage(goals_->StageIndex());
            int count = GetTotalNonObstacleCount(map, false, edge);
            // With no free edge cell left, the whole board is used. Clearing edge also changes the
            // test below, which captures it by reference, so count and test stay in step.
            if (count < 1 && edge) {
                edge = false;
                count = GetTotalNonObstacleCount(map, false, false);
            }
            Point cell;
            if (!PickDisturbCell([&](int x, int y) { return IsNonObstacleSpace(map, x, y, false, edge); },
                                 count, cell)) {
                return;
            }
            const bool fog = kind == D::ROOM_STAGE_DISTURB_FOG_LOW || kind == D::ROOM_STAGE_DISTURB_FOG_HIGH;
            const int value = kind == D::ROOM_STAGE_DISTURB_FOG_LOW    ? 101
                              : kind == D::ROOM_STAGE_DISTURB_FOG_HIGH ? 102
                              : kind == D::ROOM_STAGE_DISTURB_ICE_LOW  ? 151
                                                                       : 152;
            setElement(endBoardType::BOARD_TYPE_OBSTACLE, cell, value, MT::APPEAR, false);
            events_.EffectPlayed(
                fog ? endEffectType::OBSTACLE_FOG_APPEAR : endEffectType::OBSTACLE_ICE_APPEAR, cell);
            events_.SoundPlayed("Effect/Appear_Obstacle", 1.0f, BoardSoundFlag::NONE);
            return;
        }
        case D::ROOM_STAGE_DISTURB_WEB:
        case D::ROOM_STAGE_DISTURB_WEB_POISON: {
            // ParamX is the preferred highest unit code and ParamY the hard limit, with 0 for
            // none. If only the limit is given, it serves as the preference too.
            if (srDisturb.ParamX == 0 && srDisturb.ParamY > 0) srDisturb.ParamX = srDisturb.ParamY.Value();
            if (srDisturb.ParamY > 0 && srDisturb.ParamY < srDisturb.ParamX) {
                engine::Log::Error("[경고] 거미줄 최대 제한 유닛이 선호 유닛보다 낮을 수 없음 (X : " +
                                   std::string(MemberName(UnitOf(srDisturb.ParamX))) +
                                   ", Y : " + std::string(MemberName(UnitOf(srDisturb.ParamY))) + ")");
                // A limit below the preference is raised to it: 105 with limit 103 becomes 105
                // with limit 105. The change is made in the slot itself, so later firings find it
                // corrected.
                srDisturb.ParamY = srDisturb.ParamX.Value();
            }
            const int preferred = srDisturb.ParamX;
            const int limit = srDisturb.ParamY;
            // Cells within the preference are tried first, and the limit counts only if there are
            // none. With 104 and 106, a web goes on a unit up to 104 while one is free, otherwise
            // on one up to 106.
            const int prefer = GetTotalDropUnitCount(map, true, UnitOf(preferred));
            const int count = prefer > 0 ? prefer : GetTotalDropUnitCount(map, true, UnitOf(limit));
            if (count == 0) return;
            // Has to accept the same cells that the count above stands for, because
            // PickDisturbCell draws its index from that count.
            const auto qualifies = [&](int x, int y) {
                const cldElementMap& c = map[x][y];
                if (!HasLand(c) || !IsDropBoardUnit(c.Unit, false) ||
                    c.Obstacle != O::BOARD_OBSTACLE_TYPE_NONE) {
                    return false;
                }
                // Skipped when prefer is 0, since the pick then falls back to the limit alone.
                if (prefer > 0 && preferred > 0 && Code(c.Unit) > preferred) return false;
                return !(limit > 0 && Code(c.Unit) > limit);
            };
            Point cell;
            if (!PickDisturbCell(qualifies, count, cell)) return;
            setElement(endBoardType::BOARD_TYPE_OBSTACLE, cell, kind == D::ROOM_STAGE_DISTURB_WEB ? 201 : 202,
                       MT::APPEAR, false);
            events_.SoundPlayed("Effect/Appear_Spiderweb", 0.3f, BoardSoundFlag::NONE);
            return;
        }
        case D::ROOM_STAGE_DISTURB_COOKIE_1:
        case D::ROOM_STAGE_DISTURB_COOKIE_2:
        case D::ROOM_STAGE_DISTURB_COOKIE_3: {
            // Moves the disturb code into the cookie unit range while keeping the step: 251 gives
            // 451 and 253 gives 453.
            const int cookie = 451 + (Code(kind) - 251);
            // A ParamX of 0 or less still places one cookie.
            const int times = std::max<int>(1, srDisturb.ParamX);
            for (int i = 0; i < times; ++i) {
                // One empty cell always stays for the new unit.
                const int empty = GetTotalNonUnitCount(map);
                if (empty < 2) break;
                Point cell;
                if (!PickDisturbCell([&](int x, int y) { return IsNonUnitSpace(map, x, y); }, empty, cell))
                    break;
                setElement(endBoardType::BOARD_TYPE_UNIT, cell, cookie, MT::APPEAR, false);
                // Also written straight into the map, so the next pass counts this cell as taken
                // even if it has no element.
                map[cell.X][cell.Y].Unit = UnitOf(cookie);
                map[cell.X][cell.Y].AvoidNewBlock = true;
                events_.EffectPlayed(endEffectType::UNIT_BOMB, cell);
            }
            return;
        }
        case D::ROOM_STAGE_DISTURB_ARROW_RANDOM:
            ProcessDisturbArrowRandom(srDisturb);
            return;
        case D::ROOM_STAGE_DISTURB_ARROW_DISABLE:
            ProcessDisturbArrowDisable();
            return;
        case D::ROOM_STAGE_DISTURB_STONE_2:
            reserve(U::BOARD_UNIT_TYPE_STONE_2);
            return;
        case D::ROOM_STAGE_DISTURB_STONE_4:
            reserve(U::BOARD_UNIT_TYPE_STONE_4);
            return;
        case D::ROOM_STAGE_DISTURB_LAND_MULTIPLE_ACTION:
        case D::ROOM_STAGE_DISTURB_LAND_DIVIDE_ACTION: {
            // The land code this kind removes: 201 for multiply, 211 for divide.
            const int from = kind == D::ROOM_STAGE_DISTURB_LAND_MULTIPLE_ACTION ? 201 : 211;
            for (int x = 0; x < CountX; ++x) {
                for (int y = 0; y < CountY; ++y) {
                    BoardElement* land = GetElement(endBoardType::BOARD_TYPE_LAND, x, y);
                    // Matches the element's current code exactly, so cells of the other operator
                    // are left alone.
                    if (!land || land->GetValueCode() != from) continue;
                    land->SetValueCode(Code(endBoardLandType::BOARD_LAND_TYPE_NORMAL), MT::NONE, true);
                    map[x][y].AvoidNewBlock = true;
                    events_.EffectPlayed(endEffectType::UNIT_BOMB, {x, y});
                    CalculateObstacleHurdle(map);
                }
            }
            // One sound for the whole sweep, after the per-cell effects.
            events_.SoundReserved("Effect/Break_Multiple", 0.1f, 0.7f, BoardSoundFlag::NONE);
            return;
        }
        case D::ROOM_STAGE_DISTURB_UNIT_SOCKET: {
            Point cell;
            const int count = GetTotalNonLandCount(map);
            if (!PickDisturbCell([&](int x, int y) { return IsNonLandSpace(map, x, y); }, count, cell))
                return;
            // Both params are land codes, and the draw may fall on a code in between that is no
            // socket. The check below turns such a draw into a logged firing that places nothing.
            const int land = random_->Random(srDisturb.ParamX, srDisturb.ParamY);
            if (!IsUnitSocketLand(LandOf(land)) || !IsMemberValue<endBoardLandType>(land)) {
                engine::Log::Warning("GameBoard::ProcessDisturb: the socket disturb in slot " +
                                     std::to_string(srDisturb.Index) + " drew the land " +
                                     std::to_string(land) + ", no socket land; nothing placed");
                return;
            }
            setElement(endBoardType::BOARD_TYPE_LAND, cell, land, MT::APPEAR, false);
            events_.EffectPlayed(endEffectType::UNIT_BOMB, cell);
            events_.SoundReserved("Effect/Appear_Socket", 0.1f, 0.7f, BoardSoundFlag::NONE);
            return;
        }
        case D::ROOM_STAGE_DISTURB_BLACK_UNIT:
            reserve(U::BOARD_UNIT_TYPE_BLACK);
            return;
        case D::ROOM_STAGE_DISTURB_BLACK_HELMET_UNIT:
            reserve(U::BOARD_UNIT_TYPE_BLACK_HELMET);
            return;
        case D::ROOM_STAGE_DISTURB_BOMB_CYAN:
        case D::ROOM_STAGE_DISTURB_BOMB_BLUE:
        case D::ROOM_STAGE_DISTURB_BOMB_RED:
        case D::ROOM_STAGE_DISTURB_BOMB_GRAY:
        case D::ROOM_STAGE_DISTURB_BOMB_BLACK: {
            // A bomb waits for a free slot: an existing reservation, such as a star from a combo,
            // is kept and this firing has no effect.
            if (info.ReservedNextUnit != U::BOARD_UNIT_TYPE_NONE) return;
            // Bomb units have codes 10 below their disturb kinds, so both enumerations must keep
            // that distance.
            reserve(UnitOf(Code(kind) - 10));
            const int low = srDisturb.ParamX;
            const int high = srDisturb.ParamY;
            // A random param is drawn only for a real range. With 5 and 9 it lies between them;
            // with 5 and 0 it is 5.
            info.ReservedNextUnitParam = high > low ? random_->Random(low, high) : low;
            return;
        }
        case D::ROOM_STAGE_DISTURB_GHOST_FOG:
        case D::ROOM_STAGE_DISTURB_GHOST_WEB:
        case D::ROOM_STAGE_DISTURB_GHOST_ICE: {
            // Unlike a bomb, a ghost replaces any unit already reserved.
            reserve(kind == D::ROOM_STAGE_DISTURB_GHOST_FOG   ? U::BOARD_UNIT_TYPE_GHOST_FOG
                    : kind == D::ROOM_STAGE_DISTURB_GHOST_WEB ? U::BOARD_UNIT_TYPE_GHOST_WEB
                                                              : U::BOARD_UNIT_TYPE_GHOST_ICE);
            info.ReservedNextUnitParam = srDisturb.ParamX.Value();
            // Switches the slot off after this one firing.
            srDisturb.Active = false;
            return;
        }
        case D::ROOM_STAGE_DISTURB_QUESTION_UNIT:
        case D::ROOM_STAGE_DISTURB_QUESTION_STAR:
            reserve(kind == D::ROOM_STAGE_DISTURB_QUESTION_UNIT ? U::BOARD_UNIT_TYPE_QUESTION_UNIT
                                                                : U::BOARD_UNIT_TYPE_QUESTION_STAR);
            info.ReservedNextUnitParam = srDisturb.ParamX.Value();
            return;
        case D::ROOM_STAGE_DISTURB_STAR_DIVIDE_2:
            reserve(U::BOARD_UNIT_TYPE_RED_STAR_2);
            return;
        case D::ROOM_STAGE_DISTURB_STAR_DIVIDE_4:
            reserve(U::BOARD_UNIT_TYPE_RED_STAR_4);
            return;
        case D::ROOM_STAGE_DISTURB_STAR_DIVIDE_8:
            reserve(U::BOARD_UNIT_TYPE_RED_STAR_8);
            return;
        case D::ROOM_STAGE_DISTURB_DARKCLOUD: {
            Point cell;
            // Count and test both look at the cover alone, so a cloud may settle over a unit or an
            // obstacle.
            const int count = GetTotalNonCoverCount(map);
            if (!PickDisturbCell([&](int x, int y) { return IsNonCoverSpace(map, x, y); }, count, cell))
                return;
            setElement(endBoardType::BOARD_TYPE_COVER, cell,
                       Code(endBoardCoverType::BOARD_COVER_TYPE_BLACK_CLOUD), MT::APPEAR, false);
            return;
        }
        case D::ROOM_STAGE_DISTURB_TSUNAMI_LOW:
        case D::ROOM_STAGE_DISTURB_TSUNAMI_HIGH:
            ProcessDisturbTsunami(srDisturb);
            return;
        case D::ROOM_STAGE_DISTURB_NO_STARS:
            // Acts on an existing reservation, so it works only if the star was reserved before
            // this firing. Other reserved units stay.
            if (IsStarBoardUnit(info.ReservedNextUnit, false)) reserve(U::BOARD_UNIT_TYPE_NONE);
            return;
        case D::ROOM_STAGE_DISTURB_STAR_DIVIDE_INSTEAD:
            // Swaps a reserved star for the unit whose code is 10 higher. Like the kind above, it
            // has to fire after the star was reserved.
            if (IsStarBoardUnit(info.ReservedNextUnit, false))
                reserve(UnitOf(Code(info.ReservedNextUnit.Value()) + 10));
            return;
        case D::ROOM_STAGE_DISTURB_NO_REGEN:
            // Only fills an empty reservation, so a star or bomb that is already due still comes.
            if (info.ReservedNextUnit == U::BOARD_UNIT_TYPE_NONE) reserve(U::BOARD_UNIT_TYPE_NON_REGEN);
            return;
        case D::ROOM_STAGE_DISTURB_ONLY_REGEN_WITH: {
            if (info.ReservedNextUnit != U::BOARD_UNIT_TYPE_NONE) return;
            const int unit = srDisturb.ParamX;
            // Code 0 is refused separately, before the question whether the number is a unit code
            // at all.
            if (unit == 0 || !IsMemberValue<endBoardUnitType>(unit)) {
                engine::Log::Warning("GameBoard::ProcessDisturb: the only-regen disturb in slot " +
                                     std::to_string(srDisturb.Index) + " names the unit " +
                                     std::to_string(unit) + ", no unit code; nothing reserved");
                return;
            }
            reserve(UnitOf(unit));
            return;
        }
        default:
            return;
    }
}

// Works as a toggle: enabled arrows become disabled, and disabled ones return to normal at the
// next firing. The direction in ElementMap does not change.
void GameBoard::ProcessDisturbArrowDisable() {
    for (int x = 0; x < CountX; ++x) {
        for (int y = 0; y < CountY; ++y) {
            if (!IsArrowBoardObstacle(ElementMap[x][y].Obstacle)) continue;
            BoardElement* element = GetElement(endBoardType::BOARD_TYPE_OBSTACLE, x, y);
            if (element) {
                const bool disabled = element->GetState() == endBoardElementState::DISABLE;
                // The same code is set again and only the move type differs, so the call passes
                // true for force.
                element->SetValueCode(Code(ElementMap[x][y].Obstacle), disabled ? MT::NONE : MT::DISABLE,
                                      true);
            }
            events_.EffectPlayed(endEffectType::OBSTACLE_ARROW_CHANGE, {x, y});
        }
    }
    events_.SoundPlayed("Effect/Action_Arrow", 0.5f, kOnce);
}

bool GameBoard::IsArrowLoop(int startX, int startY, endBoardObstacleType candidate,
                            const std::array<std::array<bool, 5>, 5>& done) const {
    // Turning one arrow can also close a loop that runs through its neighbours, so the walk is
    // repeated from each adjacent arrow.
    std::vector<Point> starts{{startX, startY}};
    for (const Point& way : Position4Ways) {
        const int nx = startX + way.X;
        const int ny = startY + way.Y;
        if (IsOnBoard(nx, ny) && IsArrowCode(Code(ElementMap[nx][ny].Obstacle))) starts.push_back({nx, ny});
    }
    for (const Point& start : starts) {
        Point p = start;
        Point direction{0, 0};
        // One step per board cell is the limit, which ends a walk that circles without meeting its
        // start again.
        for (int step = 0; step < CountX * CountY; ++step) {
            // The cell being turned already counts with its candidate direction.
            const int o =
                (p.X == startX && p.Y == startY) ? Code(candidate) : Code(ElementMap[p.X][p.Y].Obstacle);
            if (detail::InRange(o, 301, 304)) {
                // The order must match codes 301 to 304: 303 reads kWay[2], a step to the left.
                static constexpr Point kWay[] = {{0, -1}, {0, 1}, {-1, 0}, {1, 0}};  // UP DOWN LEFT RIGHT
                direction = kWay[o - 301];
                p = {p.X + direction.X, p.Y + direction.Y};
            } else if (IsIceCode(o)) {
                // Ice has no direction of its own; the path goes on the way it came.
                p = {p.X + direction.X, p.Y + direction.Y};
            } else if (!detail::InRange(o, 351, 353)) {
                break;
            }
            if (!IsOnBoard(p.X, p.Y)) break;
            // Must stand before the done test, because the cell being turned is not marked yet.
            // With a right arrow settled at (0, 0) and left as candidate at (1, 0), the walk goes
            // to (0, 0), returns to (1, 0) and reports a loop.
            if (p == start) return true;
            // Cells not yet visited in this sweep may still turn, so a path through them proves
            // nothing and ends here.
            if (!done[p.X][p.Y]) break;
            const int here = Code(ElementMap[p.X][p.Y].Obstacle);
            if (!IsArrowCode(here) && !IsIceCode(here)) break;
        }
    }
    return false;
}

void GameBoard::ProcessDisturbArrowRandom(srdDisturb& srDisturb) {
    // Chooses the corner where the sweep starts: 1 runs x and y upwards, 2 reverses y, 3 reverses
    // x, 4 reverses both.
    const int walk = random_->Random(1, 4);
    // Marks the cells whose direction is settled in this sweep. The fixed size requires CountX and
    // CountY to be at most 5.
    std::array<std::array<bool, 5>, 5> done{};
    bool first = true;
    static constexpr O kDirections[] = {O::BOARD_OBSTACLE_TYPE_ARROW_UP, O::BOARD_OBSTACLE_TYPE_ARROW_DOWN,
                                        O::BOARD_OBSTACLE_TYPE_ARROW_LEFT,
                                        O::BOARD_OBSTACLE_TYPE_ARROW_RIGHT};
    const auto opposite = [](O e) {
        switch (e) {
            case O::BOARD_OBSTACLE_TYPE_ARROW_UP:
                return O::BOARD_OBSTACLE_TYPE_ARROW_DOWN;
            case O::BOARD_OBSTACLE_TYPE_ARROW_DOWN:
                return O::BOARD_OBSTACLE_TYPE_ARROW_UP;
            case O::BOARD_OBSTACLE_TYPE_ARROW_LEFT:
                return O::BOARD_OBSTACLE_TYPE_ARROW_RIGHT;
            default:
                return O::BOARD_OBSTACLE_TYPE_ARROW_LEFT;
        }
    };
    for (int i = 0; i < CountX; ++i) {
        const int x = walk <= 2 ? i : CountX - 1 - i;
        for (int j = 0; j < CountY; ++j) {
            const int y = (walk == 1 || walk == 3) ? j : CountY - 1 - j;
            BoardElement* element = GetElement(endBoardType::BOARD_TYPE_OBSTACLE, x, y);
            // The element's state takes precedence; the state in the map is used only when there
            // is no element.
            const endBoardElementState state = element ? element->GetState() : ElementMap[x][y].ObstacleState;
            // Disabled arrows do not turn. They are not marked as done either, so IsArrowLoop
            // stops at them.
            if (state == endBoardElementState::DISABLE) continue;
            const O e = ElementMap[x][y].Obstacle;
            if (e == O::BOARD_OBSTACLE_TYPE_ARROW_SPLIT_HORIZONTAL ||
                e == O::BOARD_OBSTACLE_TYPE_ARROW_SPLIT_VERTICAL) {
                const O other = e == O::BOARD_OBSTACLE_TYPE_ARROW_SPLIT_HORIZONTAL
                                    ? O::BOARD_OBSTACLE_TYPE_ARROW_SPLIT_VERTICAL
                                    : O::BOARD_OBSTACLE_TYPE_ARROW_SPLIT_HORIZONTAL;
                if (element) element->SetValueCode(Code(other), MT::NONE, false);
                events_.EffectPlayed(endEffectType::OBSTACLE_ARROW_CHANGE, {x, y});
            } else if (detail::InRange(Code(e), 301, 304)) {
                // Draws until a direction passes all tests. If 100 draws fail, the arrow keeps its
                // old direction.
                for (int attempt = 0; attempt < 100; ++attempt) {
                    const O t = kDirections[random_->Random(0, 3)];
                    if (t == e) continue;
                    // With ParamY 1 an arrow may only flip to its opposite.
                    if (srDisturb.ParamY == 1 && t != opposite(e)) continue;
                    // Directions that point off the board are refused for the first 50 draws only.
                    // A down arrow at y = 0 that may only flip would otherwise never turn, since
                    // up leads off the board.
                    if (attempt < 50) {
                        const bool offBoard = (t == O::BOARD_OBSTACLE_TYPE_ARROW_UP && y == 0) ||
                                              (t == O::BOARD_OBSTACLE_TYPE_ARROW_DOWN && y == CountY - 1) ||
                                              (t == O::BOARD_OBSTACLE_TYPE_ARROW_LEFT && x == 0) ||
                                              (t == O::BOARD_OBSTACLE_TYPE_ARROW_RIGHT && x == CountX - 1);
                        if (offBoard) continue;
                    }
                    // The first cell handled has no settled cells around it, so there is no path
                    // to follow yet.
                    if (!first && IsArrowLoop(x, y, t, done)) continue;
                    // Written at once, because the loop tests for the following cells read the new
                    // direction from the map.
                    ElementMap[x][y].Obstacle = t;
                    if (element) element->SetValueCode(Code(t), MT::NONE, false);
                    events_.EffectPlayed(endEffectType::OBSTACLE_ARROW_CHANGE, {x, y});
                    break;
                }
            }
            done[x][y] = true;
            first = false;
        }
    }
    events_.SoundPlayed("Effect/Action_Arrow", 0.5f, kOnce);
}

void GameBoard::ProcessDisturbTsunami(srdDisturb& srDisturb) {
    const D kind = srDisturb.Type;
    const bool high = kind == D::ROOM_STAGE_DISTURB_TSUNAMI_HIGH;
    // InstanceParamX holds the chosen line plus 1, and 0 means none. The line is therefore drawn
    // once and kept over the following firings, so the alarm and the strike hit the same cells.
    if (srDisturb.InstanceParamX == 0) {
        std::vector<int> lines;
        // Each bit adds a group of PositionLineWays: 1 the lines along x, 2 those along y, 4 the
        // two diagonals. A ParamX of 5 leaves seven lines to choose from, 0 to 4 plus 10 and 11.
        // With none of these bits set, nothing happens.
        const int bits = srDisturb.ParamX;
        if (bits & 1)
            for (int l = 0; l <= 4; ++l) lines.push_back(l);
        if (bits & 2)
            for (int l = 5; l <= 9; ++l) lines.push_back(l);
        if (bits & 4) lines.insert(lines.end(), {10, 11});
        if (lines.empty()) return;
        srDisturb.InstanceParamX =
            lines[static_cast<std::size_t>(random_->Random(0, static_cast<int>(lines.size()) - 1))] + 1;
        // A high tsunami covers the full line. A low one covers three cells and starts at 0, 1 or
        // 2, so it always fits.
        srDisturb.InstanceParamY = high ? 0 : random_->Random(0, 2);
    }
    const int line = srDisturb.InstanceParamX - 1;
    // Catches a stored line outside 0 to 11 before it is used as an index. Setting it to 0 makes
    // the next firing draw again.
    if (line < 0 || line >= static_cast<int>(PositionLineWays.size())) {
        engine::Log::Warning("GameBoard::ProcessDisturbTsunami: slot " + std::to_string(srDisturb.Index) +
                             " holds the line " + std::to_string(line) + "; a new line is chosen next time");
        srDisturb.InstanceParamX = 0;
        return;
    }
    // Below the frequency the firing only shows the alarm; once the gauge has reached it, the wave
    // strikes.
    const bool strike = srDisturb.Gauge >= srDisturb.Frequency;
    if (strike) {
        events_.Shaken(10.0f, 0.8f);
        // Frees the slot for a new line next time. This strike is not affected, as line was read
        // before.
        srDisturb.InstanceParamX = 0;
        events_.SoundPlayed("Effect/Action_Bomb", 0.3f, kOnce);
    }
    // The clamp and the cap of 5 keep j inside the five cells of a line, whatever start the slot
    // holds. A low wave starting at 1 covers 1, 2 and 3.
    const int first = std::clamp(srDisturb.InstanceParamY, 0, 4);
    const int last = std::min(first + (high ? 5 : 3), 5);
    for (int j = first; j < last; ++j) {
        const Point cell = PositionLineWays[static_cast<std::size_t>(line)][static_cast<std::size_t>(j)];
        if (!IsOnBoard(cell.X, cell.Y)) continue;
        if (strike) {
            events_.EffectPlayed(endEffectType::OBSTACLE_TSUNAMI_ACTION, cell);
            // The delay grows with the position on the line, from 0 at the first cell to 0.2 at
            // the fifth, so the explosions run along it.
            events_.EffectReserved(endEffectType::EXPLOSION_02, cell, 0.05f * static_cast<float>(j),
                                   {1.0f, 1.0f, 1.0f});
            if (BoardElement* unit = GetElement(endBoardType::BOARD_TYPE_UNIT, cell.X, cell.Y)) {
                const int code = unit->GetValueCode();
                // Units from 101 to 117 drop one step, 105 to 104 for example, and 101 is removed.
                // Units outside this range stay as they are.
                if (detail::InRange(code, 101, 117)) {
                    if (code == 101) {
                        unit->SetValueCode(0, MT::NONE, false);
                    } else {
                        unit->SetValueCode(code - 1, MT::APPEAR, false);
                    }
                    events_.EffectReserved(endEffectType::EXPLOSION_00, cell, 0.1f, {1.5f, 1.5f, 1.3f});
                }
            }
            // Set for each struck cell, even one without a unit; the alarm leaves the flag alone.
            ElementMap[cell.X][cell.Y].AvoidNewBlock = true;
        } else {
            events_.EffectPlayed(endEffectType::OBSTACLE_TSUNAMI_ALARM, cell);
            events_.EffectReserved(endEffectType::UNIT_COMBINE, cell, 0.0f, {0.6f, 0.6f, 1.0f});
        }
    }
}

}  // namespace game
