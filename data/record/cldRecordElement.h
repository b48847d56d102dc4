#pragma once
// cldRecordElement is one row of a stage leaderboard: a player's best score, stars and tries
// on the stage, the world rate and grade the server reports for them, whether the row is the
// player's own, and whether the player boasted to it during this run. The friend list's
// leaderboard owns the rows; the result screen and the stage ranking panel read them.
// Use: cldRecordElement row(reply["Record_1"], 1, Mine::GetID(true));

#include <string>
#include <string_view>

#include "data/json/JsonNode.h"
#include "data/stage/StageEnums.h"

namespace game {

class cldRecordElement {
  public:
    cldRecordElement() = default;
    // Reads one "Record_{n}" member; a missing member gives a row with empty ID and zero values.
    // `stMineID` is the player's login ID; an empty ID is never the player's own.
    cldRecordElement(const JsonNode& jsRecord, int itRanking, std::string_view stMineID);

    std::string IDCode;
    int Ranking = 0;
    int Score = 0;
    int Grade = 0;
    int ClearDesc = 0;
    float WorldRate = 0;
    endRoomClearGrade WorldGrade = endRoomClearGrade::ROOM_CLEAR_GRADE_NONE;
    bool IsMine = false;
    bool IsSendBoast = false;
};

}  // namespace game
