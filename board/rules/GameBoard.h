#pragma once
// GameBoard is the puzzle board of one seat: 5 x 5 cells, four element layers per cell (land,
// obstacle, unit, cover) and the logical cell map on which every rule runs. This header holds
// the model, the map conversions, the stage set-up, the move and merge engine, the combine
// breaks and remix, the end-of-step resolution and the new-unit placement; the turn machine,
// combos, goals and items build on it. Rules that take `blOnlySimulation` run the same code on
// a copy of the map and touch nothing else. The board tells what happens through its events
// (BoardEvents), reports to and reads its goals through BoardGoals (the seat's monster) and asks
// its other neighbours through BoardServices; random choices through BoardRandom.
// Owned by its GameSeat; elements are owned by the board.
// Use: GameBoard board(nullptr, 5, 5); board.Initialize(); board.ApplyLevelDesign("2 0 0 102");

#include <array>
#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "board/model/BoardEnums.h"
#include "board/model/BoardEvents.h"
#include "board/model/BoardGoals.h"
#include "board/model/BoardRandom.h"
#include "board/model/BoardServices.h"
#include "board/model/DEFINE_BOARD.h"
#include "board/model/GameBoardTypes.h"
#include "board/model/Point.h"
#include "board/model/cldElementMap.h"
#include "board/rules/BoardElement.h"
#include "board/rules/GameBoardElement.h"
#include "core/values/Tuple.h"
// Turn state machine, undo, items and cards
#include <optional>

#include "board/model/GameBoardTurnTypes.h"
#include "engine/routines/Routine.h"
// Goal census, combos and turn bonuses, disturbs
#include "board/model/GoalCensusTypes.h"

namespace game {

class GameSeat;
struct srdDisturb;  // Goal census, combos and turn bonuses, disturbs: a monster's disturb slot

class GameBoard {
  public:
    using MoveList = std::vector<srdBoardElementMoveResult>;
    // Makes the element of one layer of one cell; the room scene installs the visual one.
    using ElementFactory = std::function<std::unique_ptr<BoardElement>(endBoardType, GameBoard&, int, int)>;
    static constexpr int MaxElementType = 4;

    // seat: the owning seat or none (not owned). The counts are clamped to the 5 x 5 board.
    GameBoard(GameSeat* seat, int countX, int countY);
    ~GameBoard();
    GameBoard(const GameBoard&) = delete;
    GameBoard& operator=(const GameBoard&) = delete;

    // Seams. None is owned; a null pointer restores the do-nothing default.
    void SetServices(BoardServices* services);
    [[nodiscard]] BoardServices& Services() const { return *services_; }
    // The seat installs its monster's; a board without a seat keeps none or gets a test's.
    void SetGoals(BoardGoals* goals);
    [[nodiscard]] BoardGoals& Goals() const { return *goals_; }
    // What the board tells its listeners; they connect and keep the connections.
    [[nodiscard]] BoardEvents& Events() { return events_; }
    void SetRandom(BoardRandom* random);
    [[nodiscard]] BoardRandom& Random() const { return *random_; }
    // Must be set before Initialize; by default the headless element is made.
    void SetElementFactory(ElementFactory factory) { elementFactory_ = std::move(factory); }

    // Lifecycle.
    void Initialize();
    void Reinitialize();
    void ResetBoard();
    void Uninitialize();
    void RefreshBoard();
    void RefreshElementValue();
    void RefreshElementFlag();
    void RefreshAllElementParamText(int x, int y);

    [[nodiscard]] endBoardState GetState() const { return State; }
    void SetState(endBoardState state, bool blUpdateStateTime);
    void SetFlag(endBoardFlag bits) { Flag = Flag | bits; }
    void UnsetFlag(endBoardFlag bits) { Flag = Flag & ~bits; }
    // True when any of the bits is set.
    [[nodiscard]] bool IsSetFlag(endBoardFlag bits) const { return Code(Flag & bits) != 0; }
    // True when all five ready bits are set: only then may the board leave READY.
    [[nodiscard]] bool IsReadyToPlay() const;
    static constexpr endBoardFlag kReadyMask = static_cast<endBoardFlag>(0x386);

    void SetBoardRect(BoardVector2 position);
    void SetUnitRect(BoardVector2 offsetValue, BoardVector2 offsetScale, BoardVector2 sizeValue,
                     BoardVector2 sizeScale, BoardVector2 interval);
    void SetEffectRect(BoardVector2 offsetValue, BoardVector2 sizeValue, BoardVector2 interval);

    [[nodiscard]] static bool IsOnBoardCell(int x, int y, int countX, int countY) {
        return x >= 0 && y >= 0 && x < countX && y < countY;
    }
    [[nodiscard]] bool IsOnBoard(int x, int y) const { return IsOnBoardCell(x, y, CountX, CountY); }

    // Elements. None for a layer that is no element layer or a cell off the board.
    [[nodiscard]] BoardElement* GetElement(endBoardType layer, int x, int y) const;
    template <typename T>
    [[nodiscard]] GameBoardElement<T> GetElement(int x, int y) const {
        return GameBoardElement<T>(GetElement(LayerOf<T>(), x, y));
    }
    [[nodiscard]] std::vector<std::pair<int, int>> GetElementPositionList(endBoardType layer,
                                                                          int value) const;

    // Map conversions.
    void MakeElementMap(ElementMapGrid& map, bool blApplyStatus) const;
    void RenewElementMap(bool blApplyStatus) { MakeElementMap(ElementMap, blApplyStatus); }
    void ApplyElementMap(const ElementMapGrid& map);

    // ---- Stage set-up ----
    void ApplyLevelDesign(std::string_view levelDesign);
    void OnReceiveBoard(const nlohmann::json& stage);
    void OnReceiveStage(const nlohmann::json& stage);
    // The stage-start reply's terms as the player state hands them on: the clear type, the limit
    // (the total and the given turns alike, before any bought turn) and the try count.
    void SetStageTerms(endRoomStageClearType clearType, int limit, int tryCount);
    void ApplyStartItems();
    [[nodiscard]] static bool IsNoTurnLimitStage(int stageIndex);
    [[nodiscard]] static bool IsNoGameOverStage(int stageIndex);
    [[nodiscard]] static bool IsNoBonusTurnStage(int stageIndex);
    [[nodiscard]] static bool IsNoBonusStarStage(int stageIndex);
    [[nodiscard]] static bool IsNoStarQuestStage(int stageIndex);
    [[nodiscard]] static bool IsNoScoreMultipleStage(int stageIndex);
    [[nodiscard]] static bool IsNoClearExtraTurnStage(int stageIndex);
    [[nodiscard]] static bool IsMinimumDifficultyStage(int stageIndex);
    [[nodiscard]] static bool IsMaximumDifficultyStage(int stageIndex);
    static const std::vector<int> PossibleTutorialSkipStage;

    // ---- Unit and cell predicates ----
    [[nodiscard]] static bool IsDropBoardUnit(endBoardUnitType unit, bool blExceptMaximum);
    [[nodiscard]] static bool IsStarBoardUnit(endBoardUnitType unit, bool blExceptMaximum);
    [[nodiscard]] static bool IsRedStarBoardUnit(endBoardUnitType unit, bool blExceptMaximum);
    [[nodiscard]] static bool IsQuestionDropBoardUnit(endBoardUnitType unit);
    [[nodiscard]] static bool IsBlackDropBoardUnit(endBoardUnitType unit);
    [[nodiscard]] static bool IsStoneBoardUnit(endBoardUnitType unit, bool blExceptSpecial);
    [[nodiscard]] static bool IsCookieBoardUnit(endBoardUnitType unit);
    [[nodiscard]] static bool IsWaterBombBoardUnit(endBoardUnitType unit);
    [[nodiscard]] static bool IsBombBoardUnit(endBoardUnitType unit);
    [[nodiscard]] static bool IsGhostBoardUnit(endBoardUnitType unit);
    [[nodiscard]] static bool IsParameterizableUnit(endBoardUnitType unit);
    [[nodiscard]] static bool IsRemovableUnit(endBoardUnitType unit);
    [[nodiscard]] static bool IsCloudBoardUnit(endBoardUnitType unit);
    [[nodiscard]] static bool IsBreakableBoardUnitByUnit(endBoardUnitType obstacleUnit,
                                                         endBoardUnitType unit);
    [[nodiscard]] static bool IsFogBoardObstacle(endBoardObstacleType obstacle);
    [[nodiscard]] static bool IsIceBoardObstacle(endBoardObstacleType obstacle);
    [[nodiscard]] static bool IsWebBoardObstacle(endBoardObstacleType obstacle);
    [[nodiscard]] static bool IsMudBoardObstacle(endBoardObstacleType obstacle);
    [[nodiscard]] static bool IsArrowBoardObstacle(endBoardObstacleType obstacle);
    [[nodiscard]] static bool IsNeedAlphaObstacle(endBoardObstacleType obstacle);
    [[nodiscard]] static bool IsHoleBoardLand(endBoardLandType land);
    [[nodiscard]] static bool IsUnitSocketLand(endBoardLandType land);
    [[nodiscard]] static bool IsCloudBoardCover(endBoardCoverType cover);
    [[nodiscard]] static bool IsWhiteCloudBoardCover(endBoardCoverType cover);
    [[nodiscard]] static bool IsDarkCloudBoardCover(endBoardCoverType cover);
    // Units that take the swipe's direction (before the web is looked at).
    [[nodiscard]] static bool IsMovableBoardUnit(endBoardUnitType unit);
    // The combine table: what mover U meeting target T becomes; NONE when blocked.
    [[nodiscard]] static endBoardElementMoveType GetCombineType(endBoardUnitType mover,
                                                                endBoardUnitType target);

    // ---- Move and merge engine ----
    void CalculateMovableElementVelocity(endDirectionType enDirection, ElementMapGrid& rsrElementMap) const;
    int CalculateMovableElementList(endDirectionType enDirection, ElementMapGrid& rsrElementMap,
                                    MoveList& rliResult, bool blOnlySimulation);
    void CalculateElementMoveProc(ElementMapGrid& rsrElementMap,
                                  const srdBoardElementMoveResult& srMoveInformation, bool blOnlySimulation);
    int CalculatePostMovableElementList(ElementMapGrid& rsrElementMap);

    // ---- Combine breaks and remix ----
    [[nodiscard]] static bool IsBreakableBoardCoverWhenCombine(endBoardCoverType cover,
                                                               endBoardCoverType& out);
    [[nodiscard]] static bool IsBreakableBoard4WayUnitWhenCombine(endBoardUnitType unit, int unitParam,
                                                                  endBoardUnitType& out);
    [[nodiscard]] static bool IsBreakableBoardObstacleWhenCombine(endBoardObstacleType obstacle,
                                                                  endBoardObstacleType& out);
    [[nodiscard]] static bool IsBreakableBoardLandWhenCombine(endBoardLandType land, endBoardLandType& out);
    static const std::array<Point, 4> Position4Ways;
    static const std::array<std::array<Point, 5>, 12> PositionLineWays;
    void CalculateObstacleCoverBreak(ElementMapGrid& rsrElementMap, int itX, int itY, bool blOnlySimulation,
                                     bool blOnlyRemoveCurrentPosition);
    void CalculatePostAppearingUnitAfterBreaking(cldElementMap& cell, int itX, int itY,
                                                 endBoardUnitType enOldUnit, int itOldUnitParam,
                                                 int itOldUnitFlagParam, endBoardUnitType enNewUnit,
                                                 float flEffectDelay);
    void CalculatePostAppearingUnitAfterBreaking(ElementMapGrid& map, int itX, int itY,
                                                 endBoardUnitType enOldUnit, int itOldUnitParam,
                                                 int itOldUnitFlagParam, endBoardUnitType enNewUnit,
                                                 float flEffectDelay);
    bool CalculateRemixBoard(ElementMapGrid& rclElementMap, bool blAffectNow);

    // ---- End-of-step resolution ----
    endReturnType CalculateObstacleUnit(ElementMapGrid& rsrElementMap);

    // ---- New-unit placement ----
    [[nodiscard]] srdAppearPosition CalculateNewBlock();
    // Fixed placements of the tutorial stages: (stage, tutorial phase, turn) and (stage, unit made).
    using StaticNextUnitTable = std::unordered_map<TupleModule::Tuple<int, int, int>, srdAppearPosition>;
    using StaticNextUnitWhenCombinedTable =
        std::unordered_map<TupleModule::Tuple<int, endBoardUnitType>, srdAppearPosition>;
    [[nodiscard]] static const StaticNextUnitTable& StaticNextUnit();
    [[nodiscard]] static const StaticNextUnitWhenCombinedTable& StaticNextUnitWhenCombined();
    // Sums of the merge counts of one simulated swipe per direction with `unit` put at (x, y).
    [[nodiscard]] std::array<srdSimulateInformation, 4> SimulateNewBlock(int x, int y, endBoardUnitType unit);

    // The class-wide cell animation table, built once (BoardAnimationTable).
    static void InitializeAnimationList();

    // ---- Fields (read and written by the turn machine and its neighbours) ----
    GameSeat* Seat = nullptr;
    int SeatIndex = 0;
    MaskedEnum<endBoardState> State = endBoardState::INITIALIZE;
    float StateUpdateTime = 0.0f;
    endBoardFlag Flag = endBoardFlag::NONE;
    ElementMapGrid ElementMap{};
    ElementMapGrid LastElementMap{};
    bool ExistLastElementMap = false;
    int LastNewBlockX = -1;
    int LastNewBlockY = -1;
    int CountX = DEFINE_BOARD::MAX_GAME_BOARD_X;
    int CountY = DEFINE_BOARD::MAX_GAME_BOARD_Y;
    MaskedInt Gauge = 0;
    MaskedInt Score = 0;
    MaskedInt Star = 0;
    MaskedInt StarFailed = 0;
    std::array<MaskedInt, 3> StarScore{};
    MaskedInt TryCount = 0;
    bool StageClear = false;
    MaskedEnum<endRoomStageClearType> ClearType = endRoomStageClearType::ROOM_STAGE_CLEAR_TYPE_TURN;
    MaskedInt ClearTurn = 0;
    MaskedInt GivenTurn = 0;
    MaskedInt TotalTurn = 0;
    MaskedInt BonusTurn = 0;
    MaskedInt DisplayDiffTurn = 0;
    MaskedInt Turn = 0;
    MaskedFloat PastTime = 0.0f;
    MaskedFloat LastTime = 0.0f;
    int LastCardCheckTurn = 0;
    srdRect Rect;
    srdProcessInformation ProcessInformation;
    srdAssetInformation AssetInformation;
    std::vector<Point> ItemEffectPositionList;

    // ---- Cell elements and slides ----
    // The per-game generation: slide ends and reserved effects carry the one they started in
    // and act only while it is still current. A new game bumps it (BeginNewGameGeneration).
    unsigned GameGeneration = 0;
    void BeginNewGameGeneration() { GameGeneration = NextGameGeneration(); }
    [[nodiscard]] static unsigned NextGameGeneration() {
        static unsigned counter = 0;
        return ++counter;
    }

    // ---- Turn state machine ----
    // One tick: the state's work, the turn counter and the display's tutorial update.
    void OnUpdate();
    void RequestElementMove(endDirectionType enDirection);
    void ProcessElementMove(const srdBoardElementMoveResult& srMoveResult);
    // A slide ended: the element leaves the moving list and the tick runs at once.
    void ProcessElementMoveEnd(ElementMapGrid& map, BoardElement* element,
                               const srdBoardElementMoveResult& move);
    // Ends the game once: a second request before the game is taken up again answers false.
    bool RequestGameOver(endGameOverReason enReason);
    void OnServerGameState(end_COMMAND_STOC_GAME_STATE enState, int itParam);
    void OnServerGameAction(const nlohmann::json& action);
    void ClearReservedDirection();
    [[nodiscard]] bool IsPreparedGameTutorialStart() const;
    [[nodiscard]] bool IsPreparedGameStart() const;
    [[nodiscard]] bool IsAvailablePreInput() const;
    void RefreshInformation(bool blImmediate);
    void SetTurnGuideMessage(bool blTurn5, bool blTurn10);
    void DisableComboEffect();
    void OnAfterItemUse();
    void OnPrintedScoreChanged(int itPrintedScore, int itScore);
    void RequestGameSync();
    void OnUpdateEvent() {}
    void OnUpdateElement() {}
    [[nodiscard]] srdGameTurnReport MakeGameTurnReport() const;
    [[nodiscard]] srdGameResult MakeGameResult(endGameOverReason enReason) const;
    [[nodiscard]] bool IsGameOverRequested() const { return gameOverRequested_; }
    // Back to the start of a game: no undo snapshot, no pending use, no game-over latch.
    void ResetTurnMachine();
    // Starts the visual slide of an element; answers false when it has none, and the board then
    // ends the slide itself after the headless slide time on the engine clock.
    using SlideStarter = std::function<bool(BoardElement&, const srdBoardElementMoveResult&)>;
    void SetSlideStarter(SlideStarter starter) { slideStarter_ = std::move(starter); }
    void SetHeadlessSlideSeconds(float seconds) { headlessSlideSeconds_ = seconds; }

    // ---- Undo history, turn extend, revert and continue ----
    std::vector<cldPlayHistoryElement> PlayHistory;
    void AddLastGameHistory();
    std::optional<cldPlayHistoryElement> PopLastGameHistory();
    [[nodiscard]] int GetPlayHistoryCount() const { return static_cast<int>(PlayHistory.size()); }
    void ProcessTurnBackTime();
    void ProcessTurnExtend(const nlohmann::json& action);
    engine::Routine ProcessTurnRevert(const nlohmann::json& action);
    engine::Routine ProcessTurnContinue(const nlohmann::json& action);

    // ---- Items and cards on the board ----
    bool RequestItemUse(BoardItem enItem);
    float ProcessItemUseStart(BoardItem enItem, int itX, int itY);
    void ProcessItemUse(BoardItem enItem, int itX, int itY);
    void ProcessItemUseEnd(BoardItem enItem, int itX, int itY);
    void ProcessItemCancel(BoardItem enItem);
    bool RequestCardUse(int itSlot, const BoardCard& card);
    float ProcessCardUseStart(int itSlot, const BoardCard& card, int itX, int itY);
    void ProcessCardUse(int itSlot, const BoardCard& card, int itX, int itY);
    void ProcessCardUseEnd(int itSlot, const BoardCard& card, int itX, int itY);
    void ProcessCardCancel(int itSlot, const BoardCard& card);
    [[nodiscard]] bool IsRemovableSpace(const ElementMapGrid& map, int itX, int itY) const;
    bool RefillObstacleParam(int itX, int itY, bool blOnlySimulation);
    void BuildItemEffectPositionAndCount(BoardItem enItem);
    void ProcessItemUse_Common_Spread(endGameBoardItemSprayType enType, int itCount, endBoardUnitType enUnit);
    void ProcessItemUse_Staff(endGameBoardItemStaffType enType, int itX, int itY, bool blPushHistory);
    void OnAfterCardUse();
    [[nodiscard]] std::optional<BoardItem> PendingItemUse() const { return pendingItem_; }

    // ---- Goal census, combos and turn bonuses, disturbs ----
    // Census: each counts the given map and reports to the seat's goals through the services.
    void CalculateTurnHurdle(ElementMapGrid& map);
    void CalculateUnitHurdle(ElementMapGrid& map);
    void CalculateObstacleHurdle(ElementMapGrid& map);
    [[nodiscard]] int GetTotalDropUnitCount(const ElementMapGrid& map, bool blOnlyNoObstaclePos,
                                            endBoardUnitType enPrecedenceUnitType) const;
    void GetTotalDropUnitList(const ElementMapGrid& map, srdDropUnitList& out) const;
    // Adds to the counters (they must start at 0); returns the total.
    int GetTotalObstacleCount(const ElementMapGrid& map, ObstacleCounters& counters) const;
    // Combos: one merge at a cell, the end-of-turn count and reservation, the shown counts.
    void CalculateCombine(int x, int y);
    void CalculateComboAndNextUnit(ElementMapGrid& map);
    void OnComboConsecution(int count);
    void OnComboSimultaneity(int count);
    void ProcessTurnBonus(int x, int y);
    // What a unit's new look means for the rules, whether or not it is drawn: a star that
    // appears and a merge count toward the goals (a merge also toward the next unit and the
    // turn bonus), a broken stone pays its bonus. `mine`: the seat is the player's own.
    void OnUnitShown(endBoardUnitType unit, endBoardElementState state, Point cell, bool mine);
    [[nodiscard]] static int TurnBonusComboSimultaneity(int combines);  // 0 when the table has no row
    [[nodiscard]] static int TurnBonusCloudOf(endBoardUnitType unit);   // 0 when the table has no row
    [[nodiscard]] static endBoardUnitType StarBonusComboConsecution(int turns);  // NONE when no row
    // Disturbs: one firing of a monster slot on this board, and the free-cell counters.
    void ProcessDisturb(srdDisturb& srDisturb);
    [[nodiscard]] int GetTotalNonObstacleCount(const ElementMapGrid& map, bool blWithUnit,
                                               bool blOnlyEdge) const;
    [[nodiscard]] bool IsNonObstacleSpace(const ElementMapGrid& map, int x, int y, bool blWithUnit,
                                          bool blOnlyEdge) const;
    [[nodiscard]] int GetTotalNonUnitCount(const ElementMapGrid& map) const;
    [[nodiscard]] bool IsNonUnitSpace(const ElementMapGrid& map, int x, int y) const;
    [[nodiscard]] int GetTotalNonCoverCount(const ElementMapGrid& map) const;
    [[nodiscard]] bool IsNonCoverSpace(const ElementMapGrid& map, int x, int y) const;
    [[nodiscard]] int GetTotalNonLandCount(const ElementMapGrid& map) const;
    [[nodiscard]] bool IsNonLandSpace(const ElementMapGrid& map, int x, int y) const;
    [[nodiscard]] int GetTotalTypeUnitCount(const ElementMapGrid& map, endBoardUnitType enUnitType,
                                            bool blOnlyNoObstaclePos) const;
    [[nodiscard]] bool IsEdgeCell(int x, int y) const {
        return x == 0 || y == 0 || x == CountX - 1 || y == CountY - 1;
    }

  private:
    [[nodiscard]] bool HasElements() const { return !elements_[0].empty(); }
    void BreakCookie(ElementMapGrid& map, int x, int y, bool blOnlySimulation, float delay);
    void ReportMadeUnit(endBoardUnitType unit);
    void ReportUnitGoals(std::initializer_list<endRoomStageHurdle> kinds, int value);
    [[nodiscard]] static int TruncatedTurnScore(int exponent);
    [[nodiscard]] int NearestNumberDistance(int x, int y) const;
    [[nodiscard]] std::vector<Point> NeighbourSquare(int x, int y) const;

    // ---- Turn state machine (private) ----
    void OnHoldingBoard();
    void OnUpdateTime();
    void ProcessTurnPreparation();
    void ProcessTurnEnd(bool blFinishMode);
    void ProcessNextTurn();
    void ProcessContinueTurn();
    void RequestNextTurn();
    bool ProcessNewBlock();
    void OnElementCanNotMove(endDirectionType enDirection);
    void PlayTurnGuideMessage(endRoomStageClearType enClearType, int itTurnsLeft);
    void OnPrintedTurnUpdated(int itPrintedTurn);
    void RefreshScore();
    void ReportGameTurn();
    void RecountGoals(bool blWithTurn);
    void EndTurnBookkeeping();
    void StartPostMoves(MoveList& moves);
    void EndHeadlessSlides();
    // Whether a swipe in some direction would move anything (a simulation on a copy of the map).
    [[nodiscard]] bool CanMoveAnyDirection();
    [[nodiscard]] bool IsSeatMine() const;
    [[nodiscard]] bool IsClockStage() const {
        return ClearType == endRoomStageClearType::ROOM_STAGE_CLEAR_TYPE_TIME;
    }
    [[nodiscard]] static float Now();
    struct HeadlessSlide {
        BoardElement* Element = nullptr;
        double Due = 0;
    };
    std::vector<HeadlessSlide> headlessSlides_;
    SlideStarter slideStarter_;
    float headlessSlideSeconds_ = 0.0f;
    bool gameOverRequested_ = false;
    MoveList turnMoves_;
    // Dies with the board: the revert and continue routines run on another object and check it.
    std::shared_ptr<const bool> aliveToken_ = std::make_shared<const bool>(true);
    // ---- Items and cards (private) ----
    std::optional<BoardItem> pendingItem_;
    std::optional<int> pendingCardSlot_;
    // A swipe made after an item's effect ended while its server half still holds the board;
    // played as soon as the board rests.
    std::optional<endDirectionType> heldSwipe_;
    // ---- Goal census, combos and turn bonuses, disturbs (private) ----
    // The n-th (from 0) cell, X outer and Y inner, that passes the test; false when none.
    bool PickDisturbCell(const std::function<bool(int, int)>& qualifies, int count, Point& out);
    void ProcessDisturbArrowRandom(srdDisturb& srDisturb);
    void ProcessDisturbArrowDisable();
    void ProcessDisturbTsunami(srdDisturb& srDisturb);
    [[nodiscard]] bool IsArrowLoop(int startX, int startY, endBoardObstacleType candidate,
                                   const std::array<std::array<bool, 5>, 5>& done) const;

    // Reused by the placement's simulations so that they allocate nothing.
    MoveList simulationMoves_;
    BoardServices* services_;
    BoardGoals* goals_;
    BoardEvents events_;
    BoardRandom* random_;
    ElementFactory elementFactory_;
    // One grid per layer, index = endBoardType 0..3, cells stored [X * 5 + Y].
    std::array<std::vector<std::unique_ptr<BoardElement>>, MaxElementType> elements_;
};

namespace detail {
constexpr bool InRange(int code, int low, int high) {
    return code >= low && code <= high;
}
}  // namespace detail

// The predicates are inline: the move engine asks them for every cell of every simulated step.
inline bool GameBoard::IsDropBoardUnit(endBoardUnitType unit, bool blExceptMaximum) {
    return detail::InRange(Code(unit), 101, blExceptMaximum ? 116 : 117);
}
inline bool GameBoard::IsStarBoardUnit(endBoardUnitType unit, bool blExceptMaximum) {
    return detail::InRange(Code(unit), 201, blExceptMaximum ? 206 : 207);
}
inline bool GameBoard::IsRedStarBoardUnit(endBoardUnitType unit, bool blExceptMaximum) {
    return detail::InRange(Code(unit), 211, blExceptMaximum ? 216 : 217);
}
inline bool GameBoard::IsQuestionDropBoardUnit(endBoardUnitType unit) {
    return detail::InRange(Code(unit), 301, 302);
}
inline bool GameBoard::IsBlackDropBoardUnit(endBoardUnitType unit) {
    return detail::InRange(Code(unit), 311, 312);
}
inline bool GameBoard::IsStoneBoardUnit(endBoardUnitType unit, bool blExceptSpecial) {
    const int code = Code(unit);
    if (detail::InRange(code, 401, 411)) return true;
    return !blExceptSpecial && (code == 400 || code == 431);
}
inline bool GameBoard::IsCookieBoardUnit(endBoardUnitType unit) {
    return detail::InRange(Code(unit), 451, 453);
}
inline bool GameBoard::IsWaterBombBoardUnit(endBoardUnitType unit) {
    return Code(unit) == 501;
}
inline bool GameBoard::IsBombBoardUnit(endBoardUnitType unit) {
    return detail::InRange(Code(unit), 511, 515);
}
inline bool GameBoard::IsGhostBoardUnit(endBoardUnitType unit) {
    return detail::InRange(Code(unit), 521, 523);
}
inline bool GameBoard::IsParameterizableUnit(endBoardUnitType unit) {
    const int code = Code(unit);
    return code == 431 || detail::InRange(code, 511, 515) || detail::InRange(code, 521, 523) || code == 601;
}
inline bool GameBoard::IsRemovableUnit(endBoardUnitType unit) {
    return Code(unit) != 400 && Code(unit) != 601;
}
inline bool GameBoard::IsCloudBoardUnit(endBoardUnitType) {
    return false;
}
inline bool GameBoard::IsBreakableBoardUnitByUnit(endBoardUnitType obstacleUnit, endBoardUnitType unit) {
    const int stone = Code(obstacleUnit);
    const int number = Code(unit);
    if (detail::InRange(stone, 401, 411)) return number == stone - 300;
    if (stone == 431) return IsDropBoardUnit(unit, false);
    return false;
}
inline bool GameBoard::IsFogBoardObstacle(endBoardObstacleType obstacle) {
    return detail::InRange(Code(obstacle), 101, 102);
}
inline bool GameBoard::IsIceBoardObstacle(endBoardObstacleType obstacle) {
    return detail::InRange(Code(obstacle), 151, 152);
}
inline bool GameBoard::IsWebBoardObstacle(endBoardObstacleType obstacle) {
    return detail::InRange(Code(obstacle), 201, 202);
}
inline bool GameBoard::IsMudBoardObstacle(endBoardObstacleType obstacle) {
    return Code(obstacle) == 501;
}
inline bool GameBoard::IsArrowBoardObstacle(endBoardObstacleType obstacle) {
    const int code = Code(obstacle);
    return detail::InRange(code, 301, 304) || detail::InRange(code, 351, 353);
}
inline bool GameBoard::IsNeedAlphaObstacle(endBoardObstacleType obstacle) {
    return IsArrowBoardObstacle(obstacle);
}
inline bool GameBoard::IsHoleBoardLand(endBoardLandType land) {
    const int code = Code(land);
    return detail::InRange(code, 301, 303) || code == 309;
}
inline bool GameBoard::IsUnitSocketLand(endBoardLandType land) {
    const int code = Code(land);
    return detail::InRange(code, 401, 412) || code == 251;
}
inline bool GameBoard::IsCloudBoardCover(endBoardCoverType cover) {
    return detail::InRange(Code(cover), 101, 102);
}
inline bool GameBoard::IsWhiteCloudBoardCover(endBoardCoverType cover) {
    return Code(cover) == 101;
}
inline bool GameBoard::IsDarkCloudBoardCover(endBoardCoverType cover) {
    return Code(cover) == 102;
}

inline bool GameBoard::IsMovableBoardUnit(endBoardUnitType unit) {
    const int code = Code(unit);
    return detail::InRange(code, 101, 117) || detail::InRange(code, 201, 207) ||
           detail::InRange(code, 211, 217) || detail::InRange(code, 301, 302) ||
           detail::InRange(code, 311, 312) || code == 501 || detail::InRange(code, 511, 515) ||
           detail::InRange(code, 521, 523);
}

}  // namespace game
