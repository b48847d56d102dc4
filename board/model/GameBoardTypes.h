#pragma once
// Value records of the board: the move result of one step, the per-game bookkeeping, the
// display references, the screen geometry and the new-unit placement result. They live in
// their own header so that the rules, the turn machine and the screens share them without
// pulling in the whole board.

#include <map>
#include <set>
#include <utility>
#include <vector>

#include "board/model/BoardEnums.h"
#include "board/model/DEFINE_BOARD.h"
#include "board/model/Point.h"
#include "core/values/EncryptBool.h"
#include "core/values/EncryptEnum.h"
#include "core/values/EncryptFloat.h"
#include "core/values/EncryptInt.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace game {

class BoardElement;

// Counters of the board live only in masked form in memory.
using MaskedInt = EncryptInt;
using MaskedBool = EncryptBool;
using MaskedFloat = EncryptFloat;
template <typename E>
using MaskedEnum = EncryptEnum<E>;

// One unit's move or merge in a step; a step's move list holds them in decision order.
struct srdBoardElementMoveResult {
    endBoardElementMoveType Type = endBoardElementMoveType::NONE;
    endDirectionType Direction = endDirectionType::NONE;
    Point OldPosition;
    Point NewPosition;
    bool PostMove = false;

    friend bool operator==(const srdBoardElementMoveResult&, const srdBoardElementMoveResult&) = default;
};

struct srdRect {
    struct ValueScale {
        BoardVector2 Value;
        BoardVector2 Scale;
    };
    struct Area {
        ValueScale Offset;
        ValueScale Size;
        BoardVector2 Interval;
    };
    struct {
        BoardVector2 Position;
    } Board;
    Area Unit;
    Area Effect;
};

struct srdTurnGuideMessage {
    bool Print_5_Turn = false;
    bool Print_10_Turn = false;
    void Reset() { *this = {}; }
};

// Display references are the scene nodes the room scene binds; the board only stores them
// (not owned; the scene outlives the game).
struct srdAssetInformation {
    struct {
        engine::GameObject* TurnMissileEffectPosition = nullptr;
        engine::GameObject* TurnExplosionEffectPosition = nullptr;
        engine::GameObject* Turn = nullptr;
        engine::GameObject* TurnLabel1 = nullptr;
        engine::GameObject* TurnLabel2 = nullptr;
        engine::GameObject* TurnSprite = nullptr;
        engine::GameObject* Score = nullptr;
        engine::GameObject* ComboAnimator = nullptr;
        engine::GameObject* ComboNumber = nullptr;
        engine::GameObject* ComboAnchor = nullptr;
        engine::GameObject* CombineAnimator = nullptr;
        engine::GameObject* CombineSprite = nullptr;
    } Asset;
    int PrintTurn = -1;
    int PrintStar = -1;
    int PrintStarCount = -1;
    int PrintScore = -1;
    int PrintScoreCount = -1;
    float LastUpdateTime = 0.0f;
    srdTurnGuideMessage TurnGuideMessage;

    void Reset() {
        TurnGuideMessage.Reset();
        PrintTurn = PrintStar = PrintStarCount = PrintScore = PrintScoreCount = -1;
        LastUpdateTime = 0.0f;
    }
};

// Per-game and per-turn bookkeeping; a default-constructed record holds the reset values.
struct srdProcessInformation {
    int ProcIndex = 0;
    int MoveProcIndex = 0;
    MaskedInt ComboConsecution = 0;
    MaskedInt ComboSimultaneity = 0;
    MaskedBool CombinedTurn = false;
    MaskedInt ComboSoundIndex = 0;
    MaskedEnum<endBoardUnitType> ReservedNextUnit = endBoardUnitType::BOARD_UNIT_TYPE_NONE;
    MaskedInt ReservedNextUnitParam = 0;
    MaskedInt TurnScore = 0;
    MaskedEnum<endBoardUnitType> HighDropUnit = endBoardUnitType::BOARD_UNIT_TYPE_1;
    MaskedInt DropUnitCount = 0;
    MaskedInt ObstacleCount = 0;
    MaskedInt HighCombo = 0;
    MaskedInt UseTurn = 0;
    endDirectionType MovingDirection = endDirectionType::UP;
    std::vector<BoardElement*> MovingElement;
    int MovingDepth = 0;
    float MovingSoundTime = 0.0f;
    MaskedInt UnitAppearRange = DEFINE_BOARD::UNIT_APPEAR_RANGE;
    MaskedInt WithStarItemTurn = 0;
    MaskedInt BombItemTurn = 0;
    MaskedInt StarBoosterItemTurn = 0;
    MaskedInt Unit4BoosterItemTurn = 0;
    MaskedInt CookieBreakCount = 0;
    MaskedBool CookieBreakCountProc = false;
    MaskedBool ItemUsed = false;
    MaskedBool CardUsed = false;
    MaskedInt RandomKey = 0;
    float DifficultyMin = DEFINE_BOARD::DIFFICULTY_MIN_RANGE;
    float DifficultyMax = DEFINE_BOARD::DIFFICULTY_MAX_RANGE;
    endDirectionType ReservedDirection = endDirectionType::NONE;
    endDirectionType SecondReservedDirection = endDirectionType::NONE;
    std::set<endBoardUnitType> CombinedUnits;
    std::map<std::pair<int, int>, MaskedInt> TurnBonusAnimation_Combo;
    std::map<std::pair<int, int>, MaskedInt> TurnBonusAnimation_Cloud;
    MaskedInt StarBonusWeight = 0;
    MaskedInt StarBonusTurn = 0;
    MaskedInt StarPenaltyWeight = 0;
    MaskedInt StarPenaltyTurn = 0;
    endGameOverReason GameOverReason = endGameOverReason::GAME_OVER_SUCCESS;
    MaskedBool AlreadyClear = false;
    int FirstCombinedX = 0;
    int FirstCombinedY = 0;
    int LastCombinedX = 0;
    int LastCombinedY = 0;
};

// The decision of the new-unit placement.
struct srdAppearPosition {
    MaskedEnum<endBoardUnitType> Unit = endBoardUnitType::BOARD_UNIT_TYPE_NONE;
    MaskedInt UnitParam = 0;
    bool Fixed = false;
    bool WhenClear = false;
    int X = 0;
    int Y = 0;
};

struct srdAppearPositionRaw {
    endBoardUnitType Unit = endBoardUnitType::BOARD_UNIT_TYPE_NONE;
    int UnitParam = 0;
    int X = 0;
    int Y = 0;
};

struct srdSimulateInformation {
    int Combine = 0;
    int MultiCombine = 0;
};

}  // namespace game
