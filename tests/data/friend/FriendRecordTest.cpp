// The stage leaderboard: one request per stage (again after a failure), the rows rebuilt from
// the reply with the player's own row, and the bounds of the count and of the row lookups.
#include <gtest/gtest.h>

#include "tests/data/friend/FriendFixture.h"

namespace game::test {
namespace {

// The text is taken by value because a coroutine keeps its parameters in its own frame, so the
// line outlives the caller's temporary. The vector is held by reference and must outlive the
// routine.
engine::Routine Noted(std::vector<std::string>& calls, std::string line) {
    calls.push_back(std::move(line));
    co_return;
}

// Stands in for the transport: the hook notes the stage and keeps the two callbacks it is handed,
// so a test decides itself when a reply or a failure arrives, and in what order.
class FriendRecordTest : public FriendTest {
  protected:
    void SetUp() override {
        FriendTest::SetUp();
        DataHooks::Main().Func_COMMAND_CTOS_ROOM_RECORD = [this](EncryptInt stage,
                                                                 DataHooks::TransferCallBack transfer,
                                                                 DataHooks::FailureCallBack failure) {
            calls.push_back("ROOM_RECORD " + std::to_string(static_cast<int>(stage)));
            sentTransfer = std::move(transfer);
            sentFailure = std::move(failure);
        };
    }

    // Hands on the answer of RequestRecord, which is true when a request went out and false when
    // it was held back. Both callbacks write to the same list as the hook, so one comparison shows
    // what was sent and who was told.
    bool Request(int stage) {
        return friends->RequestRecord(
            stage, [this](const JsonNode& entry) { return Noted(calls, "transfer " + entry.Dump()); },
            [this](const std::any&) { return Noted(calls, "failure"); });
    }
    // The transport gives up on the last request.
    void FailLastRequest() { friends->StartRoutine(sentFailure(std::any()), "Failure"); }

    // These belong to the latest request. The next one overwrites them, so a test that needs an
    // older callback has to copy it first.
    DataHooks::TransferCallBack sentTransfer;
    DataHooks::FailureCallBack sentFailure;
};

// The second request for stage 12 is refused without reaching the transport, which is why the list
// still holds a single line. The remembered stage is what blocks it, and a failure releases that
// stage.
TEST_F(FriendRecordTest, AStageIsAskedForOnceUntilItsRequestFails) {
    EXPECT_TRUE(Request(12));
    EXPECT_FALSE(Request(12));
    EXPECT_EQ(calls, (std::vector<std::string>{"ROOM_RECORD 12"}));
    EXPECT_EQ(static_cast<int>(friends->LastStageIndex()), 12);

    // The reply reaches the caller's callback unchanged.
    friends->StartRoutine(sentTransfer(Reply(R"({"TotalCount": 0})")), "Transfer");
    EXPECT_EQ(calls.back(), R"(transfer {"TotalCount":0})");

    calls.clear();
    // The callback handed to the transport does two things: it forgets the stage and runs the
    // caller's own failure callback. Losing the first would block the stage for good, losing the
    // second would leave the caller waiting.
    FailLastRequest();
    EXPECT_EQ(calls, (std::vector<std::string>{"failure"})) << "the caller still hears of the failure";
    EXPECT_TRUE(Request(12)) << "a failed request may be made again";
    EXPECT_EQ(calls.back(), "ROOM_RECORD 12");
}

// A failure may clear the remembered stage only if it is still the one that failed. Stage 3 fails
// after stage 4 was asked, so 4 stays remembered and a repeat of it is refused.
TEST_F(FriendRecordTest, ALateFailureOfAnEarlierStageKeepsTheStageAskedSince) {
    EXPECT_TRUE(Request(3));
    // Copied before the next request, which replaces sentFailure with the callback for stage 4.
    DataHooks::FailureCallBack earlier = sentFailure;
    EXPECT_TRUE(Request(4));
    friends->StartRoutine(earlier(std::any()), "Failure");
    EXPECT_FALSE(Request(4));

    // A failure callback the caller left empty is no trouble either.
    EXPECT_TRUE(friends->RequestRecord(5, nullptr, nullptr));
    // The stage is released here as well, although there is no caller's callback to run.
    FailLastRequest();
    EXPECT_TRUE(Request(5));
}

// The stage is remembered only when there is a hook to send it. Otherwise stage 7 would count as
// asked and would be refused once the transport is there.
TEST_F(FriendRecordTest, WithoutTheTransportNothingIsSentOrRemembered) {
    DataHooks::Main().Func_COMMAND_CTOS_ROOM_RECORD = nullptr;
    EXPECT_FALSE(Request(7));
    EXPECT_EQ(static_cast<int>(friends->LastStageIndex()), 0);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "StageIndex : 7"));
}

// Row indexes start at 0 while ranks start at 1, so the player's row with rank 2 sits at index 1.
TEST_F(FriendRecordTest, TheReplyBecomesRowsWithThePlayersOwnRow) {
    friends->SetLastLeaderBoardData(LoadReply("room_record.json", "ROOM_RECORD"));

    EXPECT_EQ(friends->Record_Count(), 3);
    EXPECT_EQ(friends->Record_Mine_Rank(), 2);
    EXPECT_EQ(friends->Record_Mine_Index(), 1);
    EXPECT_EQ(friends->Record_Stage_Index(), 12);
    EXPECT_TRUE(friends->LastLeaderBoardData().Exists());

    const cldRecordElement* first = friends->GetRecordElement(0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->IDCode, "pub-jun");
    EXPECT_EQ(first->Ranking, 1);
    EXPECT_EQ(first->Score, 3250);
    EXPECT_EQ(first->Grade, 3);
    EXPECT_EQ(first->ClearDesc, 4);
    EXPECT_FLOAT_EQ(first->WorldRate, 12.5f);
    EXPECT_EQ(first->WorldGrade, endRoomClearGrade::ROOM_CLEAR_GRADE_GOLD);
    EXPECT_FALSE(first->IsMine);

    const cldRecordElement* own = friends->GetRecordElement(1);
    ASSERT_NE(own, nullptr);
    EXPECT_TRUE(own->IsMine);
    EXPECT_EQ(own->WorldGrade, endRoomClearGrade::ROOM_CLEAR_GRADE_BRONZE);
    EXPECT_FLOAT_EQ(own->WorldRate, 40.25f);

    const cldRecordElement* third = friends->GetRecordElement(2);
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(third->Ranking, 3);
    EXPECT_EQ(third->WorldGrade, endRoomClearGrade::ROOM_CLEAR_GRADE_NONE) << "grade 0 is none";
    EXPECT_FLOAT_EQ(third->WorldRate, -1.0f);
    EXPECT_FALSE(third->IsSendBoast);

    // Three rows make 0 to 2 the valid indexes. Outside them the lookup gives null and the marking
    // below does nothing.
    for (const int outside : {-1, 3}) EXPECT_EQ(friends->GetRecordElement(outside), nullptr);
    friends->MarkBoastStatus(2);
    friends->MarkBoastStatus(3);
    friends->MarkBoastStatus(-1);
    EXPECT_TRUE(friends->GetRecordElement(2)->IsSendBoast);
    EXPECT_FALSE(friends->GetRecordElement(1)->IsSendBoast);
}

// The count outlives the rows, so Record_Count is no bound for row lookups after a missing reply.
// It still says 3 while index 0 already gives null, and callers have to check the pointer.
TEST_F(FriendRecordTest, NoReplyDropsTheRowsAndKeepsTheCount) {
    friends->SetLastLeaderBoardData(LoadReply("room_record.json"));
    friends->SetLastLeaderBoardData(JsonNode());
    EXPECT_FALSE(friends->LastLeaderBoardData().Exists());
    EXPECT_EQ(friends->Record_Count(), 3);
    for (const int index : {-1, 0, 1, 2, 3}) EXPECT_EQ(friends->GetRecordElement(index), nullptr);
    // Index 0 lies below the kept count but has no row behind it, so marking must look at the rows
    // and not at the count.
    friends->MarkBoastStatus(0);

    friends->SetLastLeaderBoardData(Reply("null"));
    EXPECT_FALSE(friends->LastLeaderBoardData().Exists()) << "a null entry is no reply";
}

// TotalCount comes from the reply and is limited before rows are made from it. The second reply
// has two members, TotalCount and Record_1, so two billion is cut to 2. A negative or absent count
// gives 0.
TEST_F(FriendRecordTest, TheCountSizesNoMoreRowsThanTheReplyCanHold) {
    struct Case {
        const char* reply;
        int count;
    };
    for (const Case& c :
         {Case{R"({"TotalCount": -1, "Record_1": {"ID": "a"}})", 0},
          Case{R"({"TotalCount": 2000000000, "Record_1": {"ID": "a"}})", 2},
          Case{R"({"TotalCount": 2, "Record_1": {"ID": "a"}})", 2}, Case{R"({"MyRank": 0})", 0}}) {
        SCOPED_TRACE(c.reply);
        friends->SetLastLeaderBoardData(Reply(c.reply));
        EXPECT_EQ(friends->Record_Count(), c.count);
        EXPECT_EQ(friends->GetRecordElement(c.count), nullptr);
        // With a count of 2 the reply holds Record_1 but no Record_2, which leaves index 1 as the
        // row to look at.
        if (c.count > 1) {
            // A row the reply does not hold is an empty row, ranked by its place.
            const cldRecordElement* missing = friends->GetRecordElement(1);
            ASSERT_NE(missing, nullptr);
            EXPECT_EQ(missing->IDCode, "");
            EXPECT_EQ(missing->Ranking, 2);
            EXPECT_EQ(missing->Score, 0);
            EXPECT_FALSE(missing->IsMine);
        }
    }
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "TotalCount : 2000000000"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Record : Record_2"));
}

// Rows are matched by the login ID and not by MyRank. Both rows carry that ID, so the own index
// ends on the second, at 1, although MyRank says 1, which would be index 0.
TEST_F(FriendRecordTest, TheOwnRowNeedsTheLoginIdAndAGradePastGoldIsNone) {
    friends->SetLastLeaderBoardData(Reply(R"({"TotalCount": 2, "MyRank": 1,
        "Record_1": {"ID": "player-1", "RankGrade": 9}, "Record_2": {"ID": "player-1"}})"));
    EXPECT_EQ(friends->Record_Mine_Index(), 1) << "the last own row wins";
    EXPECT_EQ(friends->GetRecordElement(0)->WorldGrade, endRoomClearGrade::ROOM_CLEAR_GRADE_NONE);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "RankGrade : 9"));

    // Before login an empty row is nobody's.
    Main::SetSetting("LOGIN_ID", "", true);
    friends->SetLastLeaderBoardData(Reply(R"({"TotalCount": 1, "Record_1": {"Score": 5}})"));
    // An index of -1 means that no row is the player's, so it must be checked before it is used
    // for a lookup.
    EXPECT_EQ(friends->Record_Mine_Index(), -1);
    EXPECT_FALSE(friends->GetRecordElement(0)->IsMine);
}

}  // namespace
}  // namespace game::test
