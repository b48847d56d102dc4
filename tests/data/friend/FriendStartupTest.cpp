// The friend list once the data services are connected: the player replies keep the player's own
// entry current, the game's start-up empties the list, and a friend-request post asks the
// player and sends the answer.
#include <gtest/gtest.h>

#include "tests/data/friend/FriendFixture.h"

namespace game::test {
namespace {

// Connects the data services, so replies read by the player's state also reach the friend list.
// The tests can then drive both through the calls the game itself makes.
class FriendStartupTest : public FriendTest {
  protected:
    void SetUp() override {
        FriendTest::SetUp();
        ConnectDataServices();
        RecordFriendHooks();
    }
};

// The own entry exists only once a friend list has come in. Before that a player reply adds
// nothing, and after it player replies change the entry and rebuild the ranking.
TEST_F(FriendStartupTest, ThePlayerRepliesMoveTheOwnEntryThroughTheRanking) {
    Main::SetSetting("LOGIN_NICK", "Hero", true);
    mine->OnReceivePlayerInfo(LoadReply("player_info.json", "PLAYER_MY_INFO"));
    EXPECT_EQ(friends->GetTotalFriendCount(), 0) << "no entry before the friend list";

    friends->OnReceiveFriend(LoadReply("friend_list.json", "PLAYER_MY_FRIEND"));
    EXPECT_EQ(friends->GetFriendInfo("user-1").Stage, 14) << "made from the player state";
    EXPECT_EQ(RankingOrder().back(), "user-1:5");

    mine->OnReceivePlayerStatus(LoadReply("player_status.json", "PLAYER_MY_STATUS"));  // 41 stars
    EXPECT_EQ(RankingOrder().front(), "user-1:1");
    // This reply carries no stars, so the entry moves to stage 16 and keeps the 41 from the status
    // reply.
    mine->OnReceivePlayerInfo(Reply(R"({"World": 2, "Stage": 16})"));
    const Friend::srdFriend own = friends->GetFriendInfo("user-1");
    EXPECT_EQ(own.Stage, 16);
    EXPECT_EQ(own.Star, 41);
    EXPECT_EQ(own.Nick(), "Hero");

    // Both start-up hooks must empty the table and its indexes, or friends of an earlier session
    // would still be listed.
    Main::Hooks().InitializeGameData();
    EXPECT_EQ(friends->GetTotalFriendCount(), 0);
    EXPECT_FALSE(friends->GetFriendInformationByOrderIndex(0).Active);

    friends->OnReceiveFriend(LoadReply("friend_list.json"));
    Main::Hooks().InitializeDemoFriend();
    EXPECT_EQ(friends->GetTotalFriendCount(), 0);
}

// Processing the post only opens the question and returns false. What is sent depends on the
// answer callback kept by the fixture.
TEST_F(FriendStartupTest, AFriendRequestPostAsksThePlayerAndTheAnswerAccepts) {
    mine->ParsePostList(LoadReply("post_list.json", "FUNC_POST_LIST"));
    EXPECT_FALSE(mine->ProcessPost(2, 9));
    ASSERT_EQ(calls, (std::vector<std::string>{"Confirm FRIEND_INVITE_REQUEST '김철수'"}));
    // Calling an empty function object would throw, so the test stops here if no question was
    // asked.
    ASSERT_TRUE(lastAnswer);
    EXPECT_EQ(lastAnswer(true, ConfirmTypes::endButtonType::YES), ConfirmTypes::endConfirmReturnType::CLOSE);
    EXPECT_EQ(calls.back(), "FRIEND_GAMER_ACCEPT player-22 김철수 9");
    lastAnswer(false, ConfirmTypes::endButtonType::NO);
    EXPECT_EQ(calls.back(), "FUNC_POST_TAKE 9");
}

}  // namespace
}  // namespace game::test
