/*
 * Builds a seat's puzzle board, resets it for each game and carries its cells between two forms:
 * the element objects, one per layer and cell, and the plain cell map the rules compute on.
 * Elements exist only after Initialize, so the map conversions refuse to run before it.
 * MakeElementMap reads the elements into a map, the rules change that map, and ApplyElementMap
 * writes the result back to the elements. Both conversions and the refresh passes reach elements
 * through GetElement, which checks the layer and the cell.
 */
#include "board/rules/GameBoard.h"

#include <algorithm>

#include "board/rules/BoardAnimationTable.h"
#include "engine/log/Log.h"
#include "engine/time/Clock.h"

namespace game {

namespace {

// One static object, created on first use and shared by all boards without services of their own.
// With it services_ is never null, so Services() can dereference it unchecked; the goals and
// random defaults below work the same way.
BoardServices& NullServices() {
    static BoardServices services;
    return services;
}

BoardGoals& NullGoals() {
    static BoardGoals goals;
    return goals;
}

BoardRandom& DefaultRandom() {
    static BoardRandom random;
    return random;
}

// The order has to match the numeric codes of the layers: Initialize stores by position in this
// array, while GetElement looks up by Code(layer).
constexpr std::array<endBoardType, GameBoard::MaxElementType> kLayers = {
    endBoardType::BOARD_TYPE_LAND, endBoardType::BOARD_TYPE_OBSTACLE, endBoardType::BOARD_TYPE_UNIT,
    endBoardType::BOARD_TYPE_COVER};

// The stride is the maximum height, not CountY, so a cell keeps its index on a smaller board. With
// a height of 5, cell (2, 3) is at 2 * 5 + 3 = 13.
constexpr int CellIndex(int x, int y) {
    return x * DEFINE_BOARD::MAX_GAME_BOARD_Y + y;
}

}  // namespace

GameBoard::GameBoard(GameSeat* seat, int countX, int countY)
    : Seat(seat), services_(&NullServices()), goals_(&NullGoals()), random_(&DefaultRandom()) {
    // Out-of-range counts are corrected and logged, not rejected: 7 x 4 becomes 5 x 4. A negative
    // count becomes 0, which leaves a board whose cell loops never run.
    CountX = std::clamp(countX, 0, DEFINE_BOARD::MAX_GAME_BOARD_X);
    CountY = std::clamp(countY, 0, DEFINE_BOARD::MAX_GAME_BOARD_Y);
    if (CountX != countX || CountY != countY) {
        engine::Log::Warning("GameBoard: board size " + std::to_string(countX) + " x " +
                             std::to_string(countY) + " does not fit the 5 x 5 board; using " +
                             std::to_string(CountX) + " x " + std::to_string(CountY));
    }
    State = endBoardState::INITIALIZE;
    InitializeAnimationList();
}

// Frees the elements through their unique_ptrs but does not itself call Uninitialize; an owner
// that needs that step must run it first.
GameBoard::~GameBoard() = default;

void GameBoard::InitializeAnimationList() {
    BoardAnimationTable::InitializeAnimationList();
}

void GameBoard::SetServices(BoardServices* services) {
    services_ = services ? services : &NullServices();
}

void GameBoard::SetGoals(BoardGoals* goals) {
    goals_ = goals ? goals : &NullGoals();
}

void GameBoard::SetRandom(BoardRandom* random) {
    random_ = random ? random : &DefaultRandom();
}

// Set the element factory before this call, and apply level design and stage terms after it,
// because ResetBoard wipes the turn limits, clear type and try count.
void GameBoard::Initialize() {
    // Destroys the old elements, so pointers obtained from GetElement before this call are
    // dangling afterwards.
    for (auto& grid : elements_) grid.clear();
    // Every grid gets the full maximum size filled with null. Slots outside CountX x CountY stay
    // null, which is why loops over whole grids test each element.
    for (auto& grid : elements_) grid.resize(DEFINE_BOARD::MAX_GAME_BOARD_X * DEFINE_BOARD::MAX_GAME_BOARD_Y);
    for (int x = 0; x < CountX; ++x) {
        for (int y = 0; y < CountY; ++y) {
            for (int layer = 0; layer < MaxElementType; ++layer) {
                std::unique_ptr<BoardElement> element =
                    elementFactory_ ? elementFactory_(kLayers[layer], *this, x, y) : nullptr;
                // A factory may return null for a cell it does not handle; the plain element fills
                // in, so every cell on the board has all four layers.
                if (!element) element = std::make_unique<BoardElement>(kLayers[layer], this, x, y);
                elements_[layer][CellIndex(x, y)] = std::move(element);
            }
            ElementMap[x][y] = cldElementMap{};
            LastElementMap[x][y] = cldElementMap{};
        }
    }
    AssetInformation = srdAssetInformation{};
    AssetInformation.LastUpdateTime = static_cast<float>(engine::Clock::Main().Time());
    ExistLastElementMap = false;
    // Runs after the elements are made so that Reset reaches the new ones, and before the two
    // indices are set, because it replaces ProcessInformation as a whole.
    ResetBoard();
    ProcessInformation.ProcIndex = 0;
    ProcessInformation.MoveProcIndex = 0;
}

// Starts over on the existing elements, without calling the factory, so element pointers stay
// valid. The refresh comes last, once every element has been reset.
void GameBoard::Reinitialize() {
    ResetBoard();
    ProcessInformation.ProcIndex = 0;
    ProcessInformation.MoveProcIndex = 0;
    RefreshBoard();
}

void GameBoard::ResetBoard() {
    for (auto& grid : elements_) {
        for (auto& element : grid) {
            if (element) element->Reset();
        }
    }
    // Drops the ready bits too, so IsReadyToPlay answers false until all five have been set again.
    Flag = endBoardFlag::NONE;
    // -1 lies off the board and stands for no block placed yet.
    LastNewBlockX = LastNewBlockY = -1;
    State = endBoardState::INITIALIZE;
    StateUpdateTime = 0.0f;
    Gauge = Score = Star = StarFailed = TryCount = 0;
    StarScore = {0, 0, 0};
    StageClear = false;
    ClearType = endRoomStageClearType::ROOM_STAGE_CLEAR_TYPE_TURN;
    ClearTurn = GivenTurn = TotalTurn = BonusTurn = DisplayDiffTurn = Turn = 0;
    PastTime = LastTime = 0.0f;
    AssetInformation.Reset();
    ProcessInformation = srdProcessInformation{};
    ExistLastElementMap = false;
    // A new game: its undo stack, latch and pending uses start empty, and slide ends or reserved
    // effects of the game before no longer match.
    ResetTurnMachine();
    // The number comes from a counter shared by all boards, so two boards never hold the same
    // generation from this call.
    BeginNewGameGeneration();
}

// Only notifies the elements; they stay owned and reachable until Initialize replaces them or the
// board is destroyed.
void GameBoard::Uninitialize() {
    for (int x = 0; x < CountX; ++x) {
        for (int y = 0; y < CountY; ++y) {
            for (int layer = 0; layer < MaxElementType; ++layer) {
                if (BoardElement* element = GetElement(kLayers[layer], x, y)) element->Uninitialize();
            }
        }
    }
}

// The layer is the outer loop, so all land is refreshed before the first obstacle, then units,
// then covers.
void GameBoard::RefreshBoard() {
    for (int layer = 0; layer < MaxElementType; ++layer) {
        for (int x = 0; x < CountX; ++x) {
            for (int y = 0; y < CountY; ++y) {
                if (BoardElement* element = GetElement(kLayers[layer], x, y)) element->Refresh();
            }
        }
    }
}

void GameBoard::RefreshElementValue() {
    for (int layer = 0; layer < MaxElementType; ++layer) {
        for (int x = 0; x < CountX; ++x) {
            for (int y = 0; y < CountY; ++y) {
                if (BoardElement* element = GetElement(kLayers[layer], x, y)) element->RefreshParamText();
            }
        }
    }
}

void GameBoard::RefreshElementFlag() {
    for (int x = 0; x < CountX; ++x) {
        for (int y = 0; y < CountY; ++y) {
            if (BoardElement* element = GetElement(endBoardType::BOARD_TYPE_UNIT, x, y)) {
                element->ArrangePosition();
                element->AssignAnimation();
            }
        }
    }
}

void GameBoard::RefreshAllElementParamText(int x, int y) {
    for (endBoardType layer : kLayers) {
        if (BoardElement* element = GetElement(layer, x, y)) element->RefreshParamText();
    }
}

void GameBoard::SetState(endBoardState state, bool blUpdateStateTime) {
    State = state;
    // With false the old time stamp stays, so time measured from StateUpdateTime keeps running
    // across the state change.
    if (blUpdateStateTime) StateUpdateTime = static_cast<float>(engine::Clock::Main().Time());
}

bool GameBoard::IsReadyToPlay() const {
    // Compares against the whole mask, unlike IsSetFlag, which is content with one bit. Flags of
    // 0x384 give 0x384 after masking, which is not 0x386, so the board is not ready.
    return (Flag & kReadyMask) == kReadyMask;
}

void GameBoard::SetBoardRect(BoardVector2 position) {
    Rect.Board.Position = position;
}

void GameBoard::SetUnitRect(BoardVector2 offsetValue, BoardVector2 offsetScale, BoardVector2 sizeValue,
                            BoardVector2 sizeScale, BoardVector2 interval) {
    Rect.Unit.Offset = {offsetValue, offsetScale};
    Rect.Unit.Size = {sizeValue, sizeScale};
    Rect.Unit.Interval = interval;
}

// Writes only the Value parts of offset and size; their Scale parts keep what they had, whereas
// SetUnitRect sets both.
void GameBoard::SetEffectRect(BoardVector2 offsetValue, BoardVector2 sizeValue, BoardVector2 interval) {
    Rect.Effect.Offset.Value = offsetValue;
    Rect.Effect.Size.Value = sizeValue;
    Rect.Effect.Interval = interval;
}

BoardElement* GameBoard::GetElement(endBoardType layer, int x, int y) const {
    const int index = Code(layer);
    // HasElements looks at the first layer only, which is enough because Initialize sizes all four
    // grids together. The pointer returned is borrowed; the board keeps ownership.
    if (index < 0 || index >= MaxElementType || !IsOnBoard(x, y) || !HasElements()) return nullptr;
    return elements_[index][CellIndex(x, y)].get();
}

// Cells come out with x as the outer order, (0, 0), (0, 1) and so on; the list is empty when
// nothing matches or no elements exist.
std::vector<std::pair<int, int>> GameBoard::GetElementPositionList(endBoardType layer, int value) const {
    std::vector<std::pair<int, int>> cells;
    for (int x = 0; x < CountX; ++x) {
        for (int y = 0; y < CountY; ++y) {
            const BoardElement* element = GetElement(layer, x, y);
            if (element && element->GetValueCode() == value) cells.emplace_back(x, y);
        }
    }
    return cells;
}

void GameBoard::MakeElementMap(ElementMapGrid& map, bool blApplyStatus) const {
    if (!HasElements()) {
        engine::Log::Warning("GameBoard::MakeElementMap: the board has no elements yet; map left unchanged");
        return;
    }
    for (int x = 0; x < CountX; ++x) {
        for (int y = 0; y < CountY; ++y) {
            // Dereferencing is valid here because elements exist and the loops stay within the
            // counts, where Initialize left no null.
            const BoardElement& land = *GetElement(endBoardType::BOARD_TYPE_LAND, x, y);
            const BoardElement& obstacle = *GetElement(endBoardType::BOARD_TYPE_OBSTACLE, x, y);
            const BoardElement& unit = *GetElement(endBoardType::BOARD_TYPE_UNIT, x, y);
            const BoardElement& cover = *GetElement(endBoardType::BOARD_TYPE_COVER, x, y);
            cldElementMap& cell = map[x][y];
            cell.Land = LandOf(land.GetValueCode());
            cell.Obstacle = ObstacleOf(obstacle.GetValueCode());
            cell.Unit = UnitOf(unit.GetValueCode());
            cell.Cover = CoverOf(cover.GetValueCode());
            cell.UnitParam = unit.GetParam();
            cell.UnitFlag = unit.GetFlag();
            cell.UnitFlagParam = unit.GetFlagParam();
            cell.ObstacleParam = obstacle.GetParam();
            cell.UnitState = unit.GetState();
            cell.ObstacleState = obstacle.GetState();
            // Clears what an earlier move calculation left in the cell. With false these five
            // fields keep their values, so a caller reusing a map must want the old move data.
            // LateMove starts as true, unlike the other two flags.
            if (blApplyStatus) {
                cell.MoveType = endBoardElementMoveType::NONE;
                cell.MoveVelocity = endDirectionType::NONE;
                cell.MoveFinish = false;
                cell.LateMove = true;
                cell.AvoidNewBlock = false;
            }
        }
    }
}

// Works in three passes: land, obstacle and cover everywhere, then the cells without a unit, then
// the arriving units. Cells of the map outside the board's counts are ignored.
void GameBoard::ApplyElementMap(const ElementMapGrid& map) {
    if (!HasElements()) {
        engine::Log::Warning("GameBoard::ApplyElementMap: the board has no elements yet; nothing written");
        return;
    }
    using M = endBoardElementMoveType;
    for (int x = 0; x < CountX; ++x) {
        for (int y = 0; y < CountY; ++y) {
            const cldElementMap& cell = map[x][y];
            GetElement(endBoardType::BOARD_TYPE_LAND, x, y)->SetValueCode(Code(cell.Land), M::NONE, false);
            BoardElement& obstacle = *GetElement(endBoardType::BOARD_TYPE_OBSTACLE, x, y);
            obstacle.SetValueCode(Code(cell.Obstacle), M::NONE, false);
            obstacle.SetParam(cell.ObstacleParam);
            GetElement(endBoardType::BOARD_TYPE_COVER, x, y)->SetValueCode(Code(cell.Cover), M::NONE, false);
        }
    }
    // Vacated cells are cleared before any unit arrives, so a unit moving from A to B never
    // meets its own old element.
    for (int x = 0; x < CountX; ++x) {
        for (int y = 0; y < CountY; ++y) {
            const cldElementMap& cell = map[x][y];
            if (cell.Unit != endBoardUnitType::BOARD_UNIT_TYPE_NONE) continue;
            BoardElement& unit = *GetElement(endBoardType::BOARD_TYPE_UNIT, x, y);
            unit.SetParam(0);
            unit.ClearFlag();
            unit.SetFlagParam(0);
            // The cell's own MoveType is passed even though the unit is gone, so the element
            // learns how its cell was vacated.
            unit.SetValueCode(0, cell.MoveType, false);
        }
    }
    for (int x = 0; x < CountX; ++x) {
        for (int y = 0; y < CountY; ++y) {
            const cldElementMap& cell = map[x][y];
            BoardElement& unit = *GetElement(endBoardType::BOARD_TYPE_UNIT, x, y);
            if (cell.Unit != endBoardUnitType::BOARD_UNIT_TYPE_NONE) {
                // Parameter and flags go in before the value code, so the element already holds
                // the new ones when SetValueCode runs.
                unit.SetParam(cell.UnitParam);
                unit.CopyFlag(cell.UnitFlag);
                unit.SetFlagParam(cell.UnitFlagParam);
                unit.SetValueCode(Code(cell.Unit), cell.MoveType, false);
            } else {
                // Clears the parameter and flags again but does not resend the value code, so
                // SetValueCode runs exactly once per unit element in each call.
                unit.SetParam(0);
                unit.ClearFlag();
                unit.SetFlagParam(0);
            }
        }
    }
}

}  // namespace game
