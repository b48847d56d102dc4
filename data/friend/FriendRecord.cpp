// Friend: the stage leaderboard (the request, the rows rebuilt from its reply, the boast marks).
#include <algorithm>

#include "core/platform/Debug.h"
#include "core/text/TextFormat.h"
#include "data/friend/Friend.h"
#include "data/mine/Mine.h"

namespace game {
namespace {

// A routine that ends at once, for a failed request whose caller gave no failure callback: the
// handler must still return a routine.
engine::Routine Finished() {
    co_return;
}

// The stage last asked for before any request (stages count from 1).
constexpr int NO_STAGE_ASKED = 0;

}  // namespace

// Returns true only when a request was sent. Asking for stage 7 twice in a row sends once; if that
// request fails, the stage is forgotten and 7 can be asked for again.
bool Friend::RequestRecord(EncryptInt eitStageIndex, DataHooks::TransferCallBack cbTransferEvent,
                           DataHooks::FailureCallBack cbFailureEvent) {
    if (eitStageIndex == Data_LastStageIndex) return false;
    const auto& send = DataHooks::Main().Func_COMMAND_CTOS_ROOM_RECORD;
    if (!send) {
        Debug::LogWarning(TextFormat::Format("[경고] 스테이지 랭킹을 요청할 수 없음 (StageIndex : {0})",
                                             {static_cast<int>(eitStageIndex)}));
        return false;
    }
    // Remembered before sending, so a failure reported from within send already finds the stage
    // and can clear it. Set afterwards, it would block every retry of that stage.
    Data_LastStageIndex = eitStageIndex;
    const int stage = static_cast<int>(eitStageIndex);
    send(eitStageIndex, std::move(cbTransferEvent),
         [stage, cbFailureEvent = std::move(cbFailureEvent)](const std::any& vaParam) -> engine::Routine {
             // Friend is looked up when the failure arrives instead of being captured, since it
             // may be gone by then.
             if (Friend* friends = Friend::Existing()) friends->ForgetRecordRequest(stage);
             return cbFailureEvent ? cbFailureEvent(vaParam) : Finished();
         });
    return true;
}

// If stage 7 fails after stage 8 was asked for, the remembered 8 does not match and is kept.
void Friend::ForgetRecordRequest(int itStageIndex) {
    // A later request for another stage stays remembered.
    if (static_cast<int>(Data_LastStageIndex) == itStageIndex) Data_LastStageIndex = NO_STAGE_ASKED;
}

void Friend::SetLastLeaderBoardData(JsonNode jsData) {
    // A JSON null is stored as a default node, so both kinds of empty reply are handled by the
    // check below. Dropping the rows makes GetRecordElement return null even though the old count
    // stays.
    Data_LastLeaderBoardData = jsData.IsNull() ? JsonNode() : std::move(jsData);
    const JsonNode& reply = Data_LastLeaderBoardData;
    if (!reply.Exists()) {
        Data_Array_RecordElement.reset();
        return;
    }

    Data_Record_Mine_Index = -1;
    Data_Record_Mine_Rank = reply.GetInt("MyRank", 0);
    Data_Record_Stage_Index = reply.GetInt("StageIndex", 0);
    // The count sizes the rows: it must be neither negative nor more than the entry can hold
    // (each row is one member of it).
    int count = reply.GetInt("TotalCount", 0);
    const int members = static_cast<int>(reply.Size());
    if (count < 0 || count > members) {
        // With 12 members, a TotalCount of 50 becomes 12 and a count of -1 becomes 0.
        const int kept = std::clamp(count, 0, members);
        Debug::LogWarning(TextFormat::Format(
            "[경고] 스테이지 랭킹 수가 범위 밖이라 줄임 (TotalCount : {0}, 사용 : {1})", {count, kept}));
        count = kept;
    }
    Data_Record_Count = count;

    const std::string mineID = Mine::GetID(true);
    std::vector<cldRecordElement> rows;
    rows.reserve(static_cast<std::size_t>(count));
    for (int n = 1; n <= count; ++n) {
        const std::string key = "Record_" + std::to_string(n);
        const JsonNode record = reply[key];
        if (!record.Exists())
            Debug::LogWarning(
                TextFormat::Format("[경고] 스테이지 랭킹 행이 없어 빈 행으로 둠 (Record : {0})", {key}));
        // A missing record still adds a row, so row n - 1 always belongs to "Record_n". If the
        // player is in Record_3, the index becomes 2; without an own row it stays -1.
        rows.emplace_back(record, n, mineID);
        if (rows.back().IsMine) Data_Record_Mine_Index = n - 1;
    }
    Data_Array_RecordElement = std::move(rows);
}

// The pointer leads into the row vector and is valid only until the next SetLastLeaderBoardData
// replaces the rows.
cldRecordElement* Friend::GetRecordElement(int itIndex) {
    if (!Data_Array_RecordElement || itIndex < 0 || itIndex >= Data_Record_Count ||
        itIndex >= static_cast<int>(Data_Array_RecordElement->size()))
        return nullptr;
    return &(*Data_Array_RecordElement)[static_cast<std::size_t>(itIndex)];
}

// An index outside the rows is ignored. The mark lives in the row itself, so it goes when a new
// reply replaces the rows.
void Friend::MarkBoastStatus(int itIndex) {
    if (cldRecordElement* row = GetRecordElement(itIndex)) row->IsSendBoast = true;
}

}  // namespace game
