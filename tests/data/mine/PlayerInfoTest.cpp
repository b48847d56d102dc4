// The player-information reply: stage records and grade counts, the furthest world and stage,
// the lobby's refresh requests and what the present scene and the friend list are told.
#include <gtest/gtest.h>

#include "tests/data/DataFixture.h"

namespace game::test {
namespace {

using G = endRoomClearGrade;

// Passes player-information replies to OnReceivePlayerInfo and checks what they leave in
// `mine->Information`, the log and the recorded calls. The first tests cover the stage-record
// text, in which a "/" closes each stage:stars:grade entry, and the grade counts derived from it.
// The later ones cover the furthest world and stage, with Stage's world limit set first because
// the received world is capped by it. Records carry over from one reply to the next, so a test
// that needs a fresh start has to clear them itself.
class PlayerInfoTest : public DataTest {};

// One row of the table: the text sent and what it must leave behind. A grade of 1, 2 or 3 counts
// at position grade minus one, so "3:2:3/" gives stage 3 two stars and GOLD and raises counts[2].
struct RecordCase {
    const char* text;
    std::map<int, std::pair<int, G>> records;  // stage -> (stars, grade)
    std::array<int, 3> counts;                 // BRONZE, SILVER, GOLD
};

TEST_F(PlayerInfoTest, StageRecordTextGivesRecordsAndGradeCounts) {
    // Missing parts read as 0, so "7/" still makes a record, with no stars and no grade. The grade
    // range is 0 to 3: the 4 in "7:3:4" also throws away the good entries for stages 3 and 5
    // around it.
    const RecordCase cases[] = {
        {"3:2:3/5:1:1/",
         {{3, {2, G::ROOM_CLEAR_GRADE_GOLD}}, {5, {1, G::ROOM_CLEAR_GRADE_BRONZE}}},
         {1, 0, 1}},
        {"3:2:3/5:1:1", {{3, {2, G::ROOM_CLEAR_GRADE_GOLD}}}, {0, 0, 1}},  // nothing after the last "/"
        {"4:1:2/", {{4, {1, G::ROOM_CLEAR_GRADE_SILVER}}}, {0, 1, 0}},
        {"7/", {{7, {0, G::ROOM_CLEAR_GRADE_NONE}}}, {0, 0, 0}},
        {"7:3:0/", {{7, {3, G::ROOM_CLEAR_GRADE_NONE}}}, {0, 0, 0}},
        {"7:x:y/", {{7, {0, G::ROOM_CLEAR_GRADE_NONE}}}, {0, 0, 0}},  // bad numbers read as 0
        {"3:2:3/7:3:4/5:1:1/", {}, {0, 0, 0}},                        // a bad grade empties everything
        {"9", {}, {0, 0, 0}},
    };
    for (const RecordCase& c : cases) {
        SCOPED_TRACE(c.text);
        // Replies merge into the existing records, so leftovers of the previous row would break
        // the comparison. The counts are not cleared here, which shows that each reply works them
        // out anew.
        mine->Information.StageRecord.clear();
        mine->OnReceivePlayerInfo(
            Reply(std::string(R"({"World": 1, "Stage": 3, "StageRecord": ")") + c.text + "\"}"));
        // Copies the records into plain pairs, so that the whole map compares with one equality
        // check.
        std::map<int, std::pair<int, G>> got;
        for (const auto& [stage, record] : mine->Information.StageRecord)
            got[stage] = {record.Star, record.ClearGrade};
        EXPECT_EQ(got, c.records);
        EXPECT_EQ(mine->Information.ArrayClearGradeCount, c.counts);
    }
}

TEST_F(PlayerInfoTest, AnotherListKeepsUnnamedStagesAndAnEmptyOneForgetsAll) {
    mine->OnReceivePlayerInfo(Reply(R"({"StageRecord": "3:2:3/5:1:1/"})"));
    // This text names stage 5 alone. Stage 5 goes from one star to three, while stage 3 keeps its
    // GOLD from the first reply.
    mine->OnReceivePlayerInfo(Reply(R"({"StageRecord": "5:3:3/"})"));
    EXPECT_EQ(mine->GetClearRecord(3).ClearGrade, G::ROOM_CLEAR_GRADE_GOLD);
    EXPECT_EQ(mine->GetClearRecord(5).Star, 3);

    mine->OnReceivePlayerInfo(Reply(R"({"StageRecord": ""})"));
    EXPECT_TRUE(mine->Information.StageRecord.empty());
    EXPECT_EQ(mine->Information.ArrayClearGradeCount, (std::array<int, 3>{0, 0, 0}));
}

TEST_F(PlayerInfoTest, AStageWithoutARecordReadsNoGradeNotBronze) {
    mine->OnReceivePlayerInfo(Reply(R"({"StageRecord": "3:2:1/"})"));
    // GetClearRecord gives a neutral record for an unknown stage. A stored record can also have no
    // grade, so TryGetClearRecord is the call that tells the two apart.
    const Mine::srdStageRecord unknown = mine->GetClearRecord(4);
    EXPECT_EQ(unknown.Star, 0);
    EXPECT_EQ(unknown.ClearGrade, G::ROOM_CLEAR_GRADE_NONE);
    Mine::srdStageRecord out;
    EXPECT_FALSE(mine->TryGetClearRecord(4, out));
    ASSERT_TRUE(mine->TryGetClearRecord(3, out));
    EXPECT_EQ(out.ClearGrade, G::ROOM_CLEAR_GRADE_BRONZE);
}

TEST_F(PlayerInfoTest, TheReplyFileAppliesAroundItsBadMember) {
    RecordHooks();
    // The limit of 5 lies above the reply's world 2, so no capping takes part in this test.
    Stage::Instance()->SetLimitWorldIndex(5);
    // This index must come back in NeedUpdateStageIndex, apart from the reply's own stage 14.
    Stage::SetPlayStageIndex(12);

    mine->OnReceivePlayerInfo(LoadReply("player_info.json", "PLAYER_MY_INFO"));

    // The member that cannot be read falls back to 0 with a warning that names its path, and the
    // other members still apply.
    EXPECT_EQ(mine->Information.Achievement, 0);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "PLAYER_MY_INFO/StarAchievement"));
    EXPECT_EQ(mine->Information.World, 2);
    EXPECT_EQ(mine->Information.Stage, 14);
    EXPECT_EQ(mine->Information.NeedUpdateStageIndex, 12);
    EXPECT_EQ(mine->Information.StageRecord.size(), 3u);
    EXPECT_EQ(mine->Information.ArrayClearGradeCount, (std::array<int, 3>{1, 1, 1}));
    EXPECT_TRUE(mine->Information.IsNeedLobbyUpdate);
    EXPECT_TRUE(mine->Information.IsNeedCheckTutorial);
    EXPECT_TRUE(mine->Information.IsNeedUpdateWorldRank);
    // The scene hears of the update before the friend list does. This reply sends the friend entry
    // a stage and -1 for the stars; the status reply does the reverse.
    EXPECT_EQ(calls,
              (std::vector<std::string>{"OnUpdatePlayerInfo",
                                        "UpdateFriendInfo 0 user-1 sort stage 14 star -1 nick '' ''"}));
    EXPECT_TRUE(log.Contains("[안내] 플레이어 정보 수신 (ID : player-1)"));
}

TEST_F(PlayerInfoTest, AWorldBeyondTheListIsCappedAndKeepsAskingTheLobbyToUpdate) {
    Stage::Instance()->SetLimitWorldIndex(3);
    const JsonNode reply = Reply(R"({"World": 9, "Stage": 60})");
    mine->OnReceivePlayerInfo(reply);
    EXPECT_EQ(mine->Information.World, 3);

    // Both flags are lowered by hand, so finding them raised after the same reply means that this
    // reply raised them. The stored world is 3 while the reply still says 9.
    mine->Information.IsNeedLobbyUpdate = mine->Information.IsNeedCheckTutorial = false;
    mine->OnReceivePlayerInfo(reply);
    EXPECT_TRUE(mine->Information.IsNeedLobbyUpdate);
    EXPECT_TRUE(mine->Information.IsNeedCheckTutorial);

    // The same world and stage again, within the list: no new request.
    mine->OnReceivePlayerInfo(Reply(R"({"World": 2, "Stage": 60})"));
    // The reply before this one moved the world from 3 to 2, which is a change of its own.
    // Lowering the flag after it leaves the identical reply as the one thing tested.
    mine->Information.IsNeedLobbyUpdate = false;
    mine->OnReceivePlayerInfo(Reply(R"({"World": 2, "Stage": 60})"));
    EXPECT_FALSE(mine->Information.IsNeedLobbyUpdate);
}

}  // namespace
}  // namespace game::test
