#pragma once
// Value records and kinds of the turn machine and its neighbours: the local game states and
// server game actions handed to the board, the in-game items and card abilities the board
// applies, the undo snapshot, the turn record handed to the local scorer and the result the
// result command sends. Plain values; the board, its services and the tests share them.
// Use: cldPlayHistoryElement snapshot; snapshot.Turn = board.Turn;

#include <array>
#include <vector>

#include "board/model/BoardEnums.h"
#include "board/model/cldElementMap.h"

namespace game {

#define GAME_STOC_GAME_STATE_LIST(X) X(ACTION_STOC_GAME_STATE_READY, 1) X(ACTION_STOC_GAME_STATE_START, 2)
GAME_DECLARE_ENUM(end_COMMAND_STOC_GAME_STATE, GAME_STOC_GAME_STATE_LIST)

// clang-format off
#define GAME_STOC_GAME_ACTION_LIST(X)         \
    X(ACTION_STOC_GAME_ACTION_EXTEND_TURN, 0) \
    X(ACTION_STOC_GAME_ACTION_REVERT_TURN, 1) X(ACTION_STOC_GAME_ACTION_CONTINUE, 2)
// clang-format on
GAME_DECLARE_ENUM(end_COMMAND_STOC_GAME_ACTION, GAME_STOC_GAME_ACTION_LIST)

// The in-game items, numbered as the player data numbers them.
// clang-format off
#define GAME_BOARD_ITEM_LIST(X)                                                       \
    X(ITEM_INDEX_RESTORE, 300)                                                        \
    X(ITEM_INDEX_STAFF, 310)                                                          \
    X(ITEM_INDEX_REMIX, 320) X(ITEM_INDEX_SPRAY, 330) X(ITEM_INDEX_STAR_BOOSTER, 340) \
        X(ITEM_INDEX_BOMB, 350) X(ITEM_INDEX_STOP_OBSTACLE, 360)
// clang-format on
GAME_DECLARE_ENUM(BoardItem, GAME_BOARD_ITEM_LIST)

// Card abilities, numbered as the card data numbers them.
// clang-format off
#define GAME_BOARD_CARD_ABILITY_LIST(X)                                                           \
    X(NONE, 0)                                                                                    \
    X(TURN_ADD, 1)                                                                                \
    X(TIME_ADD, 2) X(DROP_ADD, 3) X(STAR_ADD, 4) X(OBSTACLE_RECOUNT, 5) X(SCORE_AMPLIFICATION, 6) \
        X(SCORE_PENALTY, 7) X(ITEM_STAFF, 8) X(ITEM_REMIX, 9) X(ITEM_SPRAY, 10)
// clang-format on
GAME_DECLARE_ENUM(endCardAbility, GAME_BOARD_CARD_ABILITY_LIST)

// What the board reads of one equipped card.
struct BoardCard {
    int Index = 0;
    endCardAbility Ability = endCardAbility::NONE;
    int Ability_X = 0;
};

// clang-format off
#define GAME_BOARD_ITEM_SPRAY_TYPE_LIST(X) \
    X(DROP_1_OR_2, 0) X(DROP_RANDOM, 1) X(DROP_SPECIFIED, 2) X(STAR, 3) X(STAR_RANDOM, 4) X(BOMB, 5)
// clang-format on
GAME_DECLARE_ENUM(endGameBoardItemSprayType, GAME_BOARD_ITEM_SPRAY_TYPE_LIST)

#define GAME_BOARD_ITEM_STAFF_TYPE_LIST(X) X(NORMAL, 0) X(POWER, 1)
GAME_DECLARE_ENUM(endGameBoardItemStaffType, GAME_BOARD_ITEM_STAFF_TYPE_LIST)

// Goal priorities, as the stage data numbers them.
inline constexpr int kHurdlePriorityMain = 0;
inline constexpr int kHurdlePriorityStar = 1;
// The disturb kind the loop repair of a continue sets up.
inline constexpr int kDisturbArrowDisable = 302;

// Undo snapshot: plain copies of the board's logical state and of the monster's goal and
// disturb progress before a swipe or a cell-changing item.
class cldPlayHistoryHurdleElement {
  public:
    int Turn = 0;
    int Count = 0;
    int TotalCount = 0;
    bool Complete = false;
    bool Failed = false;
    int RawInfoRemain = 0;
    // Whether the slot exists on the monster; an absent slot is neither read nor written back.
    bool Present = false;
};

class cldPlayHistoryDisturbElement {
  public:
    bool Active = false;
    int Gauge = 0;
    int InstanceParamX = 0;
    int InstanceParamY = 0;
    bool Present = false;
};

class cldPlayHistoryElement {
  public:
    ElementMapGrid ElementMap{};
    int TotalTurn = 0;
    int BonusTurn = 0;
    int Turn = 0;
    float PastTime = 0.0f;
    float LastTime = 0.0f;
    int ComboConsecution = 0;
    int ComboSimultaneity = 0;
    endBoardUnitType ReservedNextUnit = endBoardUnitType::BOARD_UNIT_TYPE_NONE;
    int ReservedNextUnitParam = 0;
    std::array<cldPlayHistoryHurdleElement, 4> Hurdles{};
    std::array<cldPlayHistoryDisturbElement, 3> Disturbs{};
};

// One disturb slot as the loop repair of a continue sees it.
struct BoardDisturbSlot {
    int Index = -1;
    bool Active = false;
};

// The turn record the board hands to the local scorer at the end of every turn.
struct srdGameTurnReport {
    int Turn = 0;
    int BonusTurn = 0;
    int TurnScore = 0;
    int ComboConsecution = 0;
    int ComboSimultaneity = 0;
    bool CombinedTurn = false;
    int DropUnitCount = 0;
    endBoardUnitType ReservedNextUnit = endBoardUnitType::BOARD_UNIT_TYPE_NONE;
    endBoardUnitType HighDropUnit = endBoardUnitType::BOARD_UNIT_TYPE_1;
    endDirectionType Direction = endDirectionType::NONE;
};

// What the board contributes to the result command: its reason and the board's fields the
// command reads when it is sent.
struct srdGameResult {
    endGameOverReason Reason = endGameOverReason::GAME_OVER_SUCCESS;
    bool AlreadyClear = false;
    int StageTry = 0;
    int StageGivenTurn = 0;
    int StageTurnUse = 0;
    int StageTurnLeft = 0;
    int Score = 0;
};

}  // namespace game
