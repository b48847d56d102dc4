#include "data/record/cldRecordElement.h"

#include "core/platform/Debug.h"
#include "core/text/TextFormat.h"

namespace game {

cldRecordElement::cldRecordElement(const JsonNode& jsRecord, int itRanking, std::string_view stMineID)
    : Ranking(itRanking) {
    IDCode = jsRecord.GetString("ID", "");
    Score = jsRecord.GetInt("Score", 0);
    Grade = jsRecord.GetInt("Star", 0);
    ClearDesc = jsRecord.GetInt("TryCount", 0);
    WorldRate = static_cast<float>(jsRecord["RankRate"].Exists() ? jsRecord.GetDouble("RankRate") : 0.0);
    // Grades travel one above the member (0 is none); the screens pick a mark by the grade, so a
    // value past gold counts as none.
    const int grade = jsRecord.GetInt("RankGrade", 0) - 1;
    if (grade >= static_cast<int>(endRoomClearGrade::ROOM_CLEAR_GRADE_NONE) &&
        grade <= static_cast<int>(endRoomClearGrade::ROOM_CLEAR_GRADE_GOLD)) {
        WorldGrade = static_cast<endRoomClearGrade>(grade);
    } else {
        Debug::LogWarning(TextFormat::Format(
            "[경고] 랭킹 등급이 범위 밖이라 등급 없음으로 읽음 (Path : {0}, RankGrade : {1})",
            {jsRecord.Path(), grade + 1}));
    }
    IsMine = !IDCode.empty() && IDCode == stMineID;
}

}  // namespace game
