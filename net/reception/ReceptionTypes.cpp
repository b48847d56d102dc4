/*
 * Turns a GAME_RESULT entry into the record for the result screen: plain values come from the
 * reply, while the combo, turn and best-unit fields point at the board's own counters.
 */
#include "net/reception/ReceptionTypes.h"

#include "board/rules/GameBoard.h"

namespace game {

srd_COMMAND_STOC_GAME_RESULT srd_COMMAND_STOC_GAME_RESULT::Read(const JsonNode& jsData,
                                                                const GameBoard* board) {
    srd_COMMAND_STOC_GAME_RESULT result;
    result.StageIndex = jsData.GetInt("StageIndex", 0);
    result.Reason = static_cast<endGameOverReason>(jsData.GetInt("Reason", 0));
    result.TotalScore = jsData.GetInt("TotalScore", 0);
    // Score has no key of its own here and starts equal to TotalScore.
    result.Score = result.TotalScore;
    result.StageScore = jsData.GetInt("StageScore", 0);
    result.Clear = jsData.GetBool("Clear", false);
    result.TryCount = jsData.GetInt("TryCount", 0);
    result.TryBonus = jsData.GetInt("TryBonus", 0);
    result.FailCount = jsData.GetInt("FailCount", 0);
    result.StarBonus = jsData.GetInt("StarBonus", 0);
    // A null CardBonus counts as 0.0, so AsDouble is not asked of a null node.
    result.CardBonus =
        static_cast<float>(jsData["CardBonus"].IsNull() ? 0.0 : jsData["CardBonus"].AsDouble());
    result.CountStar = jsData.GetInt("CountStar", 0);
    result.StageStar = jsData.GetInt("StageStar", 0);
    // Only addresses are taken, so later changes on the board show through the record; without a
    // board the three pointers stay null.
    if (board != nullptr) {
        result.CountCombo = &board->ProcessInformation.HighCombo;
        result.CountTurn = &board->ProcessInformation.UseTurn;
        result.BestUnit = &board->ProcessInformation.HighDropUnit;
    }
    result.ReturnedCloud = jsData.GetInt("ReturnedCloud", 0);
    result.RewardProduct = jsData.GetString("RewardProduct", "");
    result.RewardRedStar = jsData.GetBool("RewardRedStar", false);
    // The flag arrives as a number: 0 is false, 1 or 2 is true.
    result.NewStageRecord = jsData.GetInt("NewStageRecord", 0) != 0;
    return result;
}

}  // namespace game
