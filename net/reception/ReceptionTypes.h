#pragma once
// The vocabulary of the reply entries: the room actions, the purchase outcomes this client
// reacts to, the server's message kinds, and the stage result the result screen shows. The
// server names the actions and message kinds by member (or number), so names and values
// never change.
// Use: srd_COMMAND_STOC_GAME_RESULT result = srd_COMMAND_STOC_GAME_RESULT::Read(entry, &board);

#include <string>

#include "board/model/BoardEnums.h"
#include "board/model/GameBoardTypes.h"
#include "core/values/EncryptBool.h"
#include "core/values/EncryptEnum.h"
#include "core/values/EncryptFloat.h"
#include "core/values/EncryptInt.h"
#include "core/values/EnumMembers.h"
#include "data/json/JsonNode.h"

namespace game {

class GameBoard;

#define GAME_STOC_ROOM_ACTION_LIST(X)        \
    X(ACTION_STOC_ROOM_ACTION_RESTART, 0)    \
    X(ACTION_STOC_ROOM_ACTION_OPEN_WORLD, 1) \
    X(ACTION_STOC_ROOM_ACTION_NEXT_STAGE, 2) X(ACTION_STOC_ROOM_ACTION_REQUEST_STAGE, 3)
GAME_DECLARE_ENUM(end_COMMAND_STOC_ROOM_ACTION, GAME_STOC_ROOM_ACTION_LIST)

#define GAME_STOC_MISC_MESSAGE_LIST(X)            \
    X(ACTION_STOC_MISC_MESSAGE_SYSTEM, 0)         \
    X(ACTION_STOC_MISC_MESSAGE_NO_CLOUD, 1)       \
    X(ACTION_STOC_MISC_MESSAGE_NO_DIAMOND, 2)     \
    X(ACTION_STOC_MISC_MESSAGE_NO_COIN, 3)        \
    X(ACTION_STOC_MISC_MESSAGE_NO_RED_STAR, 4)    \
    X(ACTION_STOC_MISC_MESSAGE_FULL_ROOM, 5)      \
    X(ACTION_STOC_MISC_MESSAGE_PLAYING_ROOM, 6)   \
    X(ACTION_STOC_MISC_MESSAGE_PURCHASE_ERROR, 7) \
    X(ACTION_STOC_MISC_MESSAGE_EVENT_GIFT, 8)     \
    X(ACTION_STOC_MISC_MESSAGE_REVIEW, 9)         \
    X(ACTION_STOC_MISC_MESSAGE_FRIEND_INVITE, 10) \
    X(ACTION_STOC_MISC_MESSAGE_SYSTEM_ENCODE, 11) \
    X(ACTION_STOC_MISC_MESSAGE_ERROR, 12) X(ACTION_STOC_MISC_MESSAGE_ERROR_MESSAGE, 13)
GAME_DECLARE_ENUM(end_COMMAND_STOC_MISC_MESSAGE, GAME_STOC_MISC_MESSAGE_LIST)

// The stage result of a result reply and the board, shown by the result screen. The combo,
// turn and best-unit values are the board's own holders, read while the board lives.
struct srd_COMMAND_STOC_GAME_RESULT {
    EncryptInt StageIndex = 0;
    EncryptEnum<endGameOverReason> Reason = endGameOverReason::GAME_OVER_SUCCESS;
    EncryptInt Score = 0;
    EncryptInt TotalScore = 0;
    EncryptInt StageScore = 0;
    bool Clear = false;
    EncryptInt TryCount = 0;
    EncryptInt TryBonus = 0;
    EncryptInt FailCount = 0;
    EncryptInt StarBonus = 0;
    EncryptFloat CardBonus = 0.0f;
    EncryptInt CountStar = 0;
    EncryptInt StageStar = 0;
    const MaskedInt* CountCombo = nullptr;
    const MaskedInt* CountTurn = nullptr;
    const MaskedEnum<endBoardUnitType>* BestUnit = nullptr;
    EncryptInt ReturnedCloud = 0;
    std::string RewardProduct;
    bool RewardRedStar = false;
    bool NewStageRecord = false;

    // The record of a GAME_RESULT entry; the board gives the three values of its own, none
    // leaves them unset.
    [[nodiscard]] static srd_COMMAND_STOC_GAME_RESULT Read(const JsonNode& jsData, const GameBoard* board);
};

}  // namespace game
