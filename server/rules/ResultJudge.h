#pragma once
// ResultJudge decides how much of a game result the server credits. The client plays and scores
// the game itself and only reports the outcome, so the server can check it only for consistency
// with what it served: the session's stage, version, try, stamina and limit must match (hard),
// so must the turns (within the play's bound, at least one move: hard), and the stars and wall
// time must be plausible (soft: clamped or withheld). Every finding is named so the caller can
// audit it.
// Use: ResultVerdict v = ResultJudge::Judge(room, stage, claim, now, config);

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "server/content/ContentTypes.h"
#include "server/db/RoomStore.h"

namespace server {

struct ResultClaim {
    int reason = 0;
    int clear = 0;
    int stageScore = 0;
    int stageIndex = 0;
    std::int64_t stageVersion = 0;
    int stageStar = 0;
    int stageCloud = 0;
    int stageTry = 0;
    int stageGivenTurn = 0;
    int stageTurnUse = 0;
    int stageTurnLeft = 0;
    std::array<int, 3> goalTurnLeft{};
};

struct ResultFinding {
    std::string rule;
    std::string detail;
};

struct ResultVerdict {
    bool consistent = false;  // the hard checks passed
    bool creditedClear = false;
    int stars = 0;  // credited stars on a credited clear
    std::vector<ResultFinding> findings;
};

class ResultJudge {
  public:
    [[nodiscard]] static ResultVerdict Judge(const Room& room, const StageDef& stage,
                                             const ResultClaim& claim, std::int64_t nowMs,
                                             const EconomyConfig& config);
    // The star thresholds of the served stage: turns left needed for one, two and three stars.
    [[nodiscard]] static std::array<int, 3> Thresholds(const StageDef& stage, int startBase,
                                                       int easierStarParam);
};

}  // namespace server
