// The ranking order and competition ranks, the stage lists and the kind lists over a table of
// friends.
#include <gtest/gtest.h>

#include "tests/data/friend/FriendFixture.h"

namespace game::test {
namespace {

using FriendRankingTest = FriendTest;

// Entries with more stars come first, and equal stars fall back on the higher stage. Cho (stage
// 15, 30 stars) leads Ahn and Bora (stage 12, 30 stars), who share rank 2, so the next entry, the
// player with 20 stars, gets rank 4. Inside a tie the shown nickname decides the order but not the
// rank, which puts Ahn before Bora.
TEST_F(FriendRankingTest, StarsThenStageOrderTheRankedKindsAndEqualStarsAndStageShareARank) {
    Store({
        {FriendType::GAME_FRIEND, "g-bora", "Bora", 12, 30},
        {FriendType::APP_FRIEND, "a-ahn", "Ahn", 12, 30},
        {FriendType::GAME_FRIEND, "g-cho", "Cho", 15, 30},
        {FriendType::GAME_FRIEND, "g-dan", "Dan", 7, 10},
        {FriendType::MINE, "user-1", "Me", 9, 20},
        // Both nicknames cut to the same 14 cells: the cut form ties, so the ID decides.
        {FriendType::GAME_FRIEND, "g-long-2", "AAAAAAAAAAAAAAA1", 5, 10},
        {FriendType::GAME_FRIEND, "g-long-1", "AAAAAAAAAAAAAAA2", 5, 10},
        // Requests not yet accepted come last, by nickname, and are never ranked.
        {FriendType::NO_ACCEPT_FRIEND, "n-yun", "Yun", 0, 0},
        {FriendType::NO_ACCEPT_FRIEND, "n-kim", "Kim", 3, 50},
    });

    // The number after the colon is the stored rank. Requests carry 0, which marks them as
    // unranked although they still hold a place in the order.
    EXPECT_EQ(RankingOrder(),
              (std::vector<std::string>{"g-cho:1", "a-ahn:2", "g-bora:2", "user-1:4", "g-dan:5", "g-long-1:6",
                                        "g-long-2:6", "n-kim:0", "n-yun:0"}));
    EXPECT_EQ(friends->GetFriendInfo("g-bora").FriendRank(), 2);
    // Nine rows were stored, so 8 is the last valid index. An index outside the list gives an
    // inactive entry, so callers must check Active before they use the result.
    EXPECT_FALSE(friends->GetFriendInformationByOrderIndex(9).Active);
    EXPECT_FALSE(friends->GetFriendInformationByOrderIndex(-1).Active);
}

// A rank is one more than the number of ranked entries that are strictly ahead, so two leaders are
// followed by rank 3. Requests do not count towards it, even with 99 stars against 3. A stage of
// -1 means not known yet and sorts below stage 1 when the stars are equal.
TEST_F(FriendRankingTest, RanksCountOnlyTheRankedKindsAndSkipThePlacesTheyShare) {
    struct Case {
        const char* name;
        std::vector<FriendRow> rows;
        std::vector<std::string> order;
    };
    const std::vector<Case> cases = {
        {"two leaders and a third",
         {{FriendType::GAME_FRIEND, "a", "A", 12, 30},
          {FriendType::GAME_FRIEND, "b", "B", 12, 30},
          {FriendType::GAME_FRIEND, "c", "C", 11, 30}},
         {"a:1", "b:1", "c:3"}},
        {"equal stars on other stages do not tie",
         {{FriendType::GAME_FRIEND, "a", "A", 3, 9}, {FriendType::APP_FRIEND, "b", "B", 4, 9}},
         {"b:1", "a:2"}},
        {"a request with more stars ranks nobody down",
         {{FriendType::NO_ACCEPT_FRIEND, "n", "N", 40, 99},
          {FriendType::GAME_FRIEND, "a", "A", 3, 9},
          {FriendType::MINE, "user-1", "Me", 3, 9}},
         {"a:1", "user-1:1", "n:0"}},
        {"the player alone", {{FriendType::MINE, "user-1", "Me", -1, 0}}, {"user-1:1"}},
        {"a stage not known yet comes after every stage",
         {{FriendType::MINE, "user-1", "Me", -1, 5}, {FriendType::GAME_FRIEND, "a", "A", 1, 5}},
         {"a:1", "user-1:2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Store adds to the table, so it has to be emptied here or the friends of the previous
        // case would appear in this order too.
        friends->Initialize();
        Store(c.rows);
        EXPECT_EQ(RankingOrder(), c.order);
    }
}

// A receivable entry stands in the list of its own kind and again in a receivable list. Jun is an
// app friend whose flag is false, so a-1 is missing from the receivable list but stays in the
// plain one.
TEST_F(FriendRankingTest, KindListsAreInNicknameOrderAndReceivableEntriesAreListedTwice) {
    Store({
        {FriendType::APP_FRIEND, "a-2", "Mina", 3, 1},
        {FriendType::APP_FRIEND, "a-1", "Jun", 3, 1, false},
        {FriendType::GAME_FRIEND, "g-1", "Sora", 3, 1},
        {FriendType::GAME_FRIEND, "g-2", "Hana", 3, 1},
        {FriendType::NO_ACCEPT_FRIEND, "n-1", "Bom", 0, 0},
        {FriendType::MINE, "user-1", "Me", 3, 1, false},
    });

    EXPECT_EQ(KindList(FriendType::APP_FRIEND), (std::vector<std::string>{"a-1", "a-2"}));
    EXPECT_EQ(KindList(FriendType::GAME_FRIEND), (std::vector<std::string>{"g-2", "g-1"}));
    EXPECT_EQ(KindList(FriendType::APP_FRIEND_RECEIVABLE), (std::vector<std::string>{"a-2"}));
    // This list mixes kinds: the request Bom is sorted by nickname together with the game friends
    // Hana and Sora. Receivable app friends are kept in their own list and do not appear here.
    EXPECT_EQ(KindList(FriendType::FRIEND_RECEIVABLE), (std::vector<std::string>{"n-1", "g-2", "g-1"}));
    EXPECT_EQ(friends->GetFriendInformationByFriendType(FriendType::FRIEND_RECEIVABLE, 0).Nick(), "Bom");
    EXPECT_EQ(friends->GetFriendCountByType(FriendType::MINE), 1);
    EXPECT_EQ(friends->GetFriendCountByType(FriendType::NONE), 0);
    // The list holds three entries, so 3 is the first index past its end.
    for (const int index : {-1, 3})
        EXPECT_FALSE(friends->GetFriendInformationByFriendType(FriendType::FRIEND_RECEIVABLE, index).Active);
    EXPECT_FALSE(friends->GetFriendInformationByFriendType(FriendType::NONE, 0).Active);
}

// Stars play no part in a stage list: g-1 with 2 stars stands before g-2 with 30, because the IDs
// decide. The player is listed like a friend.
TEST_F(FriendRankingTest, StageListsHoldTheIdsOfEachStageInIdOrder) {
    Store({
        {FriendType::GAME_FRIEND, "g-2", "B", 12, 30},
        {FriendType::GAME_FRIEND, "g-1", "A", 12, 2},
        {FriendType::MINE, "user-1", "Me", 12, 5},
        {FriendType::GAME_FRIEND, "g-3", "C", 4, 9},
    });
    const std::vector<std::string>* onTwelve = friends->GetFriendInformationByStageIndex(12);
    // A stage nobody is on gives a null pointer and not an empty list, so the result must be
    // checked before it is dereferenced.
    ASSERT_NE(onTwelve, nullptr);
    EXPECT_EQ(*onTwelve, (std::vector<std::string>{"g-1", "g-2", "user-1"}));
    EXPECT_EQ(friends->GetFriendInformationByStageIndex(5), nullptr);
}

// The third argument of UpdateFriendInfo asks for the rebuild. While it is false, the total count
// already includes g-2 but the ranking still shows the old order.
TEST_F(FriendRankingTest, IndexesFollowTheTableOnlyAtARebuild) {
    Store({{FriendType::GAME_FRIEND, "g-1", "Hana", 4, 3}});
    friends->UpdateFriendInfo(FriendType::GAME_FRIEND, "g-2", false, 6, 8, "Mina", "");
    friends->UpdateFriendNick("g-1", "Zed");
    EXPECT_EQ(friends->GetTotalFriendCount(), 2);
    EXPECT_EQ(RankingOrder(), (std::vector<std::string>{"g-1:1"}));
    EXPECT_EQ(friends->GetFriendInformationByOrderIndex(0).Nick(), "Zed") << "the table itself is current";

    // Stars of -1 leave the stored 3 in place, so after this rebuild g-2 with 8 stars takes rank 1
    // and g-1 falls to 2.
    friends->UpdateFriendInfo(FriendType::GAME_FRIEND, "g-1", true, 4, -1, "Zed", "");
    EXPECT_EQ(RankingOrder(), (std::vector<std::string>{"g-2:1", "g-1:2"}));
    EXPECT_EQ(*friends->GetFriendInformationByStageIndex(6), (std::vector<std::string>{"g-2"}));
}

}  // namespace
}  // namespace game::test
