// SceneRoomPrivate: the game end, from the result reply to the result screen and the stage's
// achievements.

#include <string>

#include "board/monster/GameMonster.h"
#include "board/rules/GameBoard.h"
#include "board/seat/GameSeat.h"
#include "core/platform/Debug.h"
#include "data/mine/Mine.h"
#include "menus/base/Menu.h"
#include "net/reception/ReceptionTypes.h"
#include "scenes/base/SceneCommands.h"
#include "scenes/room/RoomScreenHooks.h"
#include "scenes/room/SceneRoomPrivate.h"

namespace game {

void SceneRoomPrivate::OnGameEnd(const JsonNode& jsData) {
    Mine* mine = Mine::Existing();
    GameSeat* seat = mine ? mine->Seat : nullptr;
    GameBoard* board = seat ? &seat->GetBoard() : nullptr;
    srd_COMMAND_STOC_GAME_RESULT result = srd_COMMAND_STOC_GAME_RESULT::Read(jsData, board);
    if (board) board->SetFlag(endBoardFlag::GAME_RESULT_RECEIVED);

    Menu* screen = RoomScreenHooks::Main().MenuGameEnd_ShowResult(result);
    if (screen) {
        screen->SetEnabled(true);
    } else {
        // Without a result screen nothing would ever close the room: leave for the lobby after
        // a moment so the last move can be seen.
        Debug::LogWarning("[경고] 결과 화면을 열 수 없어 잠시 후 로비로 돌아감");
        StartRoutine(
            []() -> engine::Routine {
                co_await engine::WaitForSeconds{RESULT_FALLBACK_LEAVE_DELAY};
                SceneCommands::Main().RoomClose();
            }(),
            "LeaveWithoutResultScreen");
    }

    if (!mine) return;
    const endGameOverReason reason = result.Reason;
    if (reason == endGameOverReason::GAME_OVER_PASS) return;
    if (reason != endGameOverReason::GAME_OVER_SUCCESS) {
        mine->AddAchievementPoint(endAchievementType::FAIL_STAGE, "");
        return;
    }
    if (board) board->ProcessInformation.AlreadyClear = true;
    mine->AddAchievementPoint(endAchievementType::CLEAR_STAGE, "");
    if (board && board->ProcessInformation.ItemUsed)
        mine->AddAchievementPoint(endAchievementType::CLEAR_STAGE_WITH_ITEM, "");
    if (board && board->ProcessInformation.CardUsed)
        mine->AddAchievementPoint(endAchievementType::CLEAR_STAGE_WITH_CARD, "");
    // A seat the room-open reply never bound leaves no seat monster; the room's own is the same.
    const GameMonster* monster = seat ? seat->GetMonster() : Monster.get();
    if (monster)
        mine->AddAchievementPoint(endAchievementType::KILL_MONSTER, std::to_string(monster->MonsterIndex));
}

}  // namespace game
