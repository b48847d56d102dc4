// Transmission: the game result and the local scorer's turn and goal reports.
#include <array>

#include "board/monster/GameMonster.h"
#include "board/rules/GameBoard.h"
#include "board/seat/GameSeat.h"
#include "board/seat/Server.h"
#include "core/platform/API.h"
#include "core/platform/Debug.h"
#include "core/text/TextFormat.h"
#include "data/mine/Mine.h"
#include "net/comm/CommandAddress.h"
#include "net/transmission/Transmission.h"

namespace game {
namespace {

std::string Int(long long value) {
    return API::Int64ToStr(value, false);
}

std::string Flag(bool value) {
    return value ? "1" : "0";
}

// The board and monster of the player's seat, while the room still holds them.
struct SeatParts {
    // Both pointers are borrowed from the seat and own nothing, so they must not be kept across a
    // wait during which the room may close.
    GameBoard* board = nullptr;
    GameMonster* monster = nullptr;
};

// Without player data or a seat both parts come back null. A seat that has lost just one of them
// still returns the other, and SeatGone treats either null as a missing seat.
SeatParts PlayerSeatParts() {
    const Mine* mine = Mine::Existing();
    if (mine == nullptr || mine->Seat == nullptr) return {};
    return {mine->Seat->Board.get(), mine->Seat->GetMonster()};
}

// One step of the result routine found the seat's board or monster gone: the room was torn
// down, and a result read from nothing would be a wrong result.
bool SeatGone(const SeatParts& parts, std::string_view stWhen) {
    if (parts.board != nullptr && parts.monster != nullptr) return false;
    Debug::LogError(
        TextFormat::Format("[경고] 게임 결과 송신 취소: 좌석의 보드나 몬스터가 없음 ({0})", {stWhen}));
    return true;
}

// The caller hears that no result went out as it hears a failed exchange: its failure callback
// runs, with an exchange that was never sent.
engine::Routine ReportNotSent(Transmission::WWWCallBack cbFailure) {
    if (!cbFailure) co_return;
    CommCmdInstance unsent(CommandAddress::CommandUrl(endCTOSCommand::GAME_RESULT),
                           endCTOSCommand::GAME_RESULT);
    // The exchange is marked as disposed before the callback sees it. Both it and the empty
    // parameter are locals of this coroutine, so they stay alive until the awaited callback has
    // finished. A callback must expect the parameter to hold no value.
    unsent.SetCallFlag(endCommCallFlag::DISPOSED);
    const std::any param;
    co_await cbFailure(unsent, param);
}

}  // namespace

// Runs as a coroutine: it checks the seat, waits one second, checks again, settles whether the
// stage was cleared, then gathers the score and board figures and sends them. If the seat is
// missing at either check, nothing is sent and the failure callback runs through ReportNotSent.
engine::Routine Transmission::Func_COMMAND_CTOS_GAME_RESULT(endGameOverReason enReason,
                                                            CmdCallBack cbTransfer, WWWCallBack cbFailure) {
    CommTransferCallBacks transfer;
    SeatParts parts = PlayerSeatParts();
    if (SeatGone(parts, "start")) {
        co_await ReportNotSent(std::move(cbFailure));
        co_return;
    }
    // The stage index is taken before the wait and used to the end, so the result is reported for
    // the stage that was being played when the routine began. The other monster values are read
    // after the wait.
    const int stageIndex = parts.monster->StageIndex;
    bool clear = false;
    int score = 0;
    int star = 0;
    co_await engine::WaitForSeconds{1.0};

    // The wait lets the room go away; everything below reads the seat again.
    parts = PlayerSeatParts();
    if (SeatGone(parts, "after wait")) {
        co_await ReportNotSent(std::move(cbFailure));
        co_return;
    }
    // These references hold for the rest of the routine because there is no further suspension
    // point below. An added co_await would require reading and checking the seat again.
    GameBoard& board = *parts.board;
    GameMonster& monster = *parts.monster;
    // The reply carries the stage's friend leaderboard as a ROOM_RECORD entry.
    if (cbTransfer) transfer.emplace(endSTOCCommand::ROOM_RECORD, std::move(cbTransfer));

    // Stage 0 counts as cleared whatever the caller's reason was, and goes out as a pass. On other
    // stages a met clear condition turns the reason into success; otherwise the caller's reason
    // stands and clear remains false.
    if (stageIndex == 0) {
        clear = true;
        enReason = endGameOverReason::GAME_OVER_PASS;
    } else if (monster.IsStageClear(false)) {
        clear = true;
        enReason = endGameOverReason::GAME_OVER_SUCCESS;
    }
    // Without a local scorer, score and star keep their starting value of 0 and are sent that way.
    if (Server* scorer = Server::Instance()) scorer->SimulateClearBonusScore(score, star);

    std::array<int, 4> goalTurns{};
    for (std::size_t i = 0; i < goalTurns.size(); ++i) {
        const auto& goal = monster.Hurdle[i];
        // A goal's turn counts only if the goal exists and was completed. Goals completed at turn
        // 7, not completed and not set give 7, 0 and 0.
        const bool counted =
            goal.Type != endRoomStageHurdle::ROOM_STAGE_HURDLE_NONE && static_cast<bool>(goal.Complete);
        goalTurns[i] = counted ? static_cast<int>(goal.Turn) : 0;
    }

    // The board gets the reason as settled above, so this call has to stay below the clear check.
    const srdGameResult result = board.MakeGameResult(enReason);
    const Mine* mine = Mine::Existing();
    const int usedCloud = mine ? mine->Room.UsedCloud : 0;
    // The value -1 lies below every real stage, so without player data a cleared stage is reported
    // as newly cleared. With the player at stage 12, clearing 12 sends StageNewClear "1" and
    // clearing 11 sends "0".
    const int playerStage = mine ? mine->Information.Stage : -1;
    Send(endCTOSCommand::GAME_RESULT, endCommCallFlag::ALERT_RETRY,
         WithPrefix({
             "Reason",         Int(static_cast<int>(enReason)),
             "AlreadyClear",   Flag(result.AlreadyClear),
             "Clear",          Flag(clear),
             "StageScore",     Int(score),
             "StageIndex",     Int(stageIndex),
             "StageVersion",   Int(monster.StageVersion),
             "StageStar",      Int(star),
             "StageCloud",     Int(usedCloud),
             "StageTry",       Int(result.StageTry),
             "StageGivenTurn", Int(result.StageGivenTurn),
             "StageTurnUse",   Int(result.StageTurnUse),
             "StageTurnLeft",  Int(result.StageTurnLeft),
             "StageNewClear",  Flag(clear && stageIndex >= playerStage),
             "Goal1TurnLeft",  Int(goalTurns[0]),
             "Goal2TurnLeft",  Int(goalTurns[1]),
             "Goal3TurnLeft",  Int(goalTurns[2]),
         }),
         std::move(cbFailure), std::move(transfer));
}

// True means only that the routine was started; it may still give up when the seat is gone. False
// means there was no Transmission object or the start returned a null handle. With no object the
// callbacks are never run, so the caller has to handle false itself.
bool Transmission::StartGameResult(endGameOverReason enReason, CmdCallBack cbTransfer,
                                   WWWCallBack cbFailure) {
    Transmission* self = Instance();
    if (self == nullptr) return false;
    return !self->StartRoutine(
                    Func_COMMAND_CTOS_GAME_RESULT(enReason, std::move(cbTransfer), std::move(cbFailure)),
                    "Func_COMMAND_CTOS_GAME_RESULT")
                .IsNull();
}

void Transmission::Func_COMMAND_CTOS_GAME_TURN(const GameBoard& board, bool blVirtualServer) {
    // The turn record is handed to the local scorer and never passes through Send. It is built
    // before the flag is looked at, so a call without the virtual server still makes the report
    // and then drops it.
    const srd_COMMAND_CTOS_GAME_TURN record = board.MakeGameTurnReport();
    if (!blVirtualServer) return;
    if (Server* scorer = Server::Instance()) scorer->OnReceiveGameTurn(record);
}

void Transmission::Func_COMMAND_CTOS_GAME_ACTION(end_COMMAND_CTOS_GAME_ACTION enAction, EncryptInt eitParam1,
                                                 EncryptInt eitParam2, EncryptInt /*eitParam3*/) {
    Server* scorer = Server::Instance();
    if (scorer != nullptr) {
        // Only the two hurdle actions reach the scorer. The other kinds, and any action without a
        // scorer, end in the log line below, and nothing here goes over the network.
        if (enAction == end_COMMAND_CTOS_GAME_ACTION::ACTION_CTOS_GAME_ACTION_HURDLE_COMPLETE)
            scorer->OnHurdleComplete(eitParam1, eitParam2);
        else if (enAction == end_COMMAND_CTOS_GAME_ACTION::ACTION_CTOS_GAME_ACTION_HURDLE_FAILED)
            scorer->OnHurdleFailed(eitParam1, eitParam2);
    }
    Debug::Log(TextFormat::Format("[안내] 게임 액션 송신 (Type : {0}, ParamInt : {1})",
                                  {MemberName(enAction), static_cast<int>(eitParam1)}));
}

}  // namespace game
