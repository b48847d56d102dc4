/*
 * Compares a reported game result with the room the server kept for that play and settles the
 * clear and stars to credit. Judge works in stages: session and reason checks fix the consistent
 * flag, then the claimed stars are limited by Thresholds, then turns and elapsed time can withdraw
 * the clear. Findings pile up along the way, and some are only noted without changing the credit.
 * Callers should therefore read creditedClear and stars, not the mere presence of findings.
 */
#include "server/rules/ResultJudge.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace server {

namespace {

constexpr int kReasonSuccess = 0;
constexpr int kReasonPass = 8;
constexpr std::int64_t kResultDelayMs = 1000;  // the client sends its result a second after the end
constexpr std::int64_t kMsPerTurn = 150;

int Trunc(double value) {
    return static_cast<int>(std::trunc(value));
}

}  // namespace

// Each percent of the start turns is rounded down. With 30 turns and "0 20 45" the result is 0, 6
// and 13; an easier-star value of 50 then gives 0, 3 and 6.
std::array<int, 3> ResultJudge::Thresholds(const StageDef& stage, int startBase, int easierStarParam) {
    std::array<int, 3> s{};
    std::istringstream in(stage.starScore);
    for (int k = 0; k < 3; ++k) {
        int percent = 0;
        // After one failed read the stream stays failed, so the later percents become 0 as well
        // and end in the defaults below.
        if (!(in >> percent)) percent = 0;
        s[k] = Trunc(static_cast<double>(static_cast<std::int64_t>(startBase) * percent) / 100.0);
        if (easierStarParam > 0)
            s[k] = Trunc(static_cast<double>(std::clamp(easierStarParam, 1, 100)) * s[k] / 100.0);
    }
    // The first star needs no turns left, whatever the text says.
    s[0] = 0;
    if (s[1] == 0) s[1] = Trunc(0.2 * startBase);
    if (s[2] == 0) s[2] = Trunc(0.45 * startBase);
    return s;
}

ResultVerdict ResultJudge::Judge(const Room& room, const StageDef& stage, const ResultClaim& c,
                                 std::int64_t now, const EconomyConfig& config) {
    ResultVerdict v;
    const auto find = [&](std::string rule, std::string detail) {
        v.findings.push_back({std::move(rule), std::move(detail)});
    };
    const auto mismatch = [&](const char* field, std::int64_t claimed, std::int64_t served) {
        if (claimed != served)
            find("session",
                 std::string(field) + " " + std::to_string(claimed) + ", served " + std::to_string(served));
    };

    if (room.state != RoomState::Playing) find("session", "no game is being played");
    mismatch("StageIndex", c.stageIndex, room.stage);
    mismatch("StageVersion", c.stageVersion, room.stageVersion);
    mismatch("StageTry", c.stageTry, room.tryNo);
    mismatch("StageCloud", c.stageCloud, room.usedCloud);
    mismatch("StageGivenTurn", c.stageGivenTurn, room.clearLimit);
    if (c.reason < 0 || c.reason > kReasonPass)
        find("reason", "Reason " + std::to_string(c.reason) + " is no game-over reason");
    // A pass is a clear only on the pass stage, which the server never serves.
    const bool clearExpected = c.reason == kReasonSuccess;
    // Clear must be 1 exactly when the reason is success. Clear 0 with reason 8 is consistent but
    // credits nothing; clear 1 with reason 8 is a finding.
    if ((c.clear == 1) != clearExpected || (c.clear != 0 && c.clear != 1))
        find("reason", "Clear " + std::to_string(c.clear) + " with Reason " + std::to_string(c.reason));
    // Taken before the score and goal checks, so findings from there on leave the flag as it is.
    v.consistent = v.findings.empty();

    if (c.stageScore != 0)
        find("score", "StageScore " + std::to_string(c.stageScore) + " sent; the client sends 0");
    // A limit of 30 with 5 granted turns and an allowance of 10 gives a bound of 45.
    const int turnBound = room.clearLimit + room.grantedExtra + config.turnBonusAllowance;
    for (std::size_t i = 0; i < c.goalTurnLeft.size(); ++i)
        if (c.goalTurnLeft[i] < 0 || c.goalTurnLeft[i] > turnBound)
            find("goal turns",
                 "Goal" + std::to_string(i + 1) + "TurnLeft " + std::to_string(c.goalTurnLeft[i]));
    if (!v.consistent || !clearExpected) return v;

    v.creditedClear = true;
    const std::array<int, 3> s = Thresholds(stage, room.clearLimit, room.easierStarParam);
    // Counts the thresholds reached. With 0, 6 and 13, a claim of 8 turns left earns 2 stars.
    int expected = 0;
    for (int k = 0; k < 3; ++k) expected += c.stageTurnLeft >= s[k] ? 1 : 0;
    expected = std::max(expected, 1);
    // The claim can lower the stars but not raise them: where 2 are earned, claiming 3 credits 2
    // and claiming 1 credits 1. A clear carries at least one star even if the claim says 0.
    v.stars = std::clamp(std::min(c.stageStar, expected), 1, 3);
    if (c.stageStar > expected)
        find("stars", "StageStar " + std::to_string(c.stageStar) + " with " +
                          std::to_string(c.stageTurnLeft) + " turns left earns " + std::to_string(expected));

    // Turns left and turns used are each bounded by what this play had: the served limit (with
    // the booster's turns), the turns it bought, and what combos can add. A clear takes a move.
    // Either failing means the report is not of a game this stage allows: nothing is credited.
    if (c.stageTurnLeft < 0 || c.stageTurnLeft > turnBound || c.stageTurnUse < 0 ||
        c.stageTurnUse > turnBound) {
        find("turns", "StageTurnUse " + std::to_string(c.stageTurnUse) + ", StageTurnLeft " +
                          std::to_string(c.stageTurnLeft) + ", bound " + std::to_string(turnBound));
        v.creditedClear = false;
    }
    if (c.stageTurnUse == 0) {
        find("no turn", "a stage cleared without a move");
        v.creditedClear = false;
    }
    if (!v.creditedClear) {
        v.stars = 0;
        return v;
    }

    const std::int64_t elapsed = now - room.stageSentMs;
    // The least believable time is the result delay plus 150 ms per turn used: 20 turns need 4000
    // ms.
    std::int64_t needed = kResultDelayMs + kMsPerTurn * std::max(c.stageTurnUse, 0);
    // For clear type 1 each unit of the limit used up counts as a full second, less two units of
    // slack: limit 60 with 10 left needs 48000 ms.
    if (room.clearType == 1)
        needed = std::max<std::int64_t>(needed, (room.clearLimit - c.stageTurnLeft - 2) * 1000LL);
    // A result that comes too soon loses the clear and its stars, while consistent stays true.
    if (elapsed < needed) {
        find("time", std::to_string(elapsed) + " ms from the stage to the result, at least " +
                         std::to_string(needed) + " needed");
        v.creditedClear = false;
        v.stars = 0;
    }
    return v;
}

}  // namespace server
