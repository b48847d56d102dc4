// The item stock, the boosters bought for a stage, the mailbox: lists, the kept list, taking,
// removing and the friend-request dialog.
#include <gtest/gtest.h>

#include "tests/data/DataFixture.h"

namespace game::test {
namespace {

using I = endItemIndex;

// Feeds replies and direct setters into the fixture's shared `mine` object and reads the outcome
// back through its getters. One fixture covers the stock and the boosters bought for a stage, the
// other covers posts and reduces the list to its post numbers, so that order and content compare
// in one step. Tests about screens or commands call RecordHooks first and then compare the text
// and order gathered in `calls`. The scene type set before a call decides whether a screen is
// told.
class ItemStockTest : public DataTest {};

TEST_F(ItemStockTest, StockRecordsAndTheirNeutralReads) {
    // An item without a record reads as zero or null, and SetItemUseCount refuses because there is
    // no record to write the count to.
    EXPECT_EQ(static_cast<int>(mine->GetItemCount(I::ITEM_INDEX_BOMB)), 0);
    EXPECT_EQ(mine->GetItem(I::ITEM_INDEX_BOMB), nullptr);
    EXPECT_EQ(mine->GetItemParamInt(I::ITEM_INDEX_BOMB), 0);
    EXPECT_EQ(static_cast<int>(mine->GetItemRegenStage(I::ITEM_INDEX_BOMB)), 0);
    EXPECT_FALSE(mine->SetItemUseCount(I::ITEM_INDEX_BOMB, 1));

    mine->SetItemCount(I::ITEM_INDEX_SPRAY, 3, 0, 0, 4);
    // The return value tells whether the count changed: going from 0 to 2 gives true, writing 2
    // again gives false.
    EXPECT_TRUE(mine->SetItemUseCount(I::ITEM_INDEX_SPRAY, 2));
    EXPECT_FALSE(mine->SetItemUseCount(I::ITEM_INDEX_SPRAY, 2));
    mine->SetItemCount(I::ITEM_INDEX_SPRAY, 5, 77, 8, 6);  // a new list keeps the local use count
    const Mine::srdItem* spray = mine->GetItem(I::ITEM_INDEX_SPRAY);
    ASSERT_NE(spray, nullptr);
    // Of the new list's arguments, 5 comes back as the count, 8 as the regeneration stage and 6 as
    // ParamInt, while UseCount stays at the 2 written before it.
    EXPECT_EQ(static_cast<int>(spray->Count), 5);
    EXPECT_EQ(spray->UseCount, 2);
    EXPECT_EQ(spray->ParamInt, 6);
    EXPECT_EQ(static_cast<int>(mine->GetItemRegenStage(I::ITEM_INDEX_SPRAY)), 8);
}

TEST_F(ItemStockTest, TheSlotsRefreshOnlyInTheRoom) {
    RecordHooks();
    mine->OnChangeItem(false);
    EXPECT_TRUE(calls.empty());
    mine->SceneInformation.SceneType = endSceneType::ROOM_PRIVATE;
    // The flag passed here shows up as "blind" in the recorded call. The same method stayed silent
    // above because the scene was not the room yet.
    mine->OnChangeItem(true);
    EXPECT_EQ(calls, (std::vector<std::string>{"UpdateItemSlot blind"}));
}

TEST_F(ItemStockTest, PreItemsFromTheStageStartKeepTheFirstOfEachAndSkipBrokenOnes) {
    mine->AssignPreItems(LoadReply("stage_start_items.json", "GAME_STAGE"));
    // Two boosters remain. The log has to carry both the path of an entry and the index 210, so an
    // entry dropped without a message fails the test.
    EXPECT_EQ(mine->PreItem.size(), 2u);
    EXPECT_TRUE(mine->IsUsedPreItem(I::ITEM_INDEX_WITH_STAR));
    EXPECT_EQ(mine->GetPreItemParamInt(I::ITEM_INDEX_WITH_STAR), 3);
    EXPECT_EQ(mine->GetPreItemParamInt(I::ITEM_INDEX_EASIER_STAR), 40);
    EXPECT_FALSE(mine->IsUsedPreItem(I::ITEM_INDEX_VARIOUS_DROP));
    EXPECT_TRUE(log.Contains("GAME_STAGE/PreItem_1"));
    EXPECT_TRUE(log.Contains("(Index : 210)"));

    // The next stage start replaces them all; none bought leaves none.
    mine->AssignPreItems(Reply(R"({"TotalPreItem": 0})"));
    EXPECT_TRUE(mine->PreItem.empty());
    // A count far past the listed entries reads only what is there.
    mine->AssignPreItems(
        Reply(R"({"TotalPreItem": 2000000000, "PreItem_0": {"Index": 220, "ParamInt": 1}})"));
    // Index 220 is ITEM_INDEX_VARIOUS_DROP, which the first list did not leave in place, so a true
    // answer shows that this reply was applied despite its count of two billion.
    EXPECT_TRUE(mine->IsUsedPreItem(I::ITEM_INDEX_VARIOUS_DROP));
}

class PostTest : public DataTest {
  protected:
    // Lists the post numbers in list order. GetPostElement gives null past the end, so the loop
    // has to stay below GetPostCount before it dereferences.
    std::vector<std::int64_t> Indexes() const {
        std::vector<std::int64_t> out;
        for (int i = 0; i < mine->GetPostCount(); ++i) out.push_back(mine->GetPostElement(i)->Index);
        return out;
    }
};

TEST_F(PostTest, TheListKeepsEveryGoodPostAroundABadOne) {
    mine->ParsePostList(LoadReply("post_list.json", "FUNC_POST_LIST"));
    EXPECT_EQ(Indexes(), (std::vector<std::int64_t>{5, 7, 9}));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[경고] 우편 파싱 에러 (IDX : 6)"));

    // GetPostElement takes a position, not a post number: 0, 1 and 2 give posts 5, 7 and 9, and 3
    // gives null.
    const Mine::srdPostElement* coin = mine->GetPostElement(0);
    EXPECT_EQ(coin->ProductID, "reward.coin.1");
    EXPECT_EQ(coin->SenderID, "friend-9");
    EXPECT_EQ(coin->Type, endMessageType::MESSAGE_TYPE_MESSAGE);
    EXPECT_EQ(coin->Value, 100);
    const Mine::srdPostElement* heart = mine->GetPostElement(1);  // no "Type", no "Value"
    EXPECT_EQ(heart->Type, endMessageType::MESSAGE_TYPE_FRIEND);
    EXPECT_EQ(heart->Value, 0);
    EXPECT_EQ(heart->Param, "Mina");
    EXPECT_EQ(mine->GetPostElement(2)->Type, endMessageType::MESSAGE_TYPE_REQUEST_FRIEND);
    EXPECT_EQ(mine->GetPostElement(3), nullptr);
    EXPECT_EQ(mine->GetLastPostTime(), 1699999000123LL);
}

TEST_F(PostTest, AReplySayingCacheReadsTheKeptListAgain) {
    const JsonNode cached = LoadReply("post_list_cached.json");
    // Nothing kept yet: the reply itself is read, and it holds no post.
    mine->ParsePostList(cached);
    // The time is taken from the cached reply here, 1699999555000, which differs from the full
    // list's time. The two values tell below which source was read.
    EXPECT_EQ(mine->GetPostCount(), 0);
    EXPECT_EQ(mine->GetLastPostTime(), 1699999555000LL);

    mine->ParsePostList(LoadReply("post_list.json"));
    // Deleting post 5 touches the current list but not the kept one, so the next "Cache" reply
    // brings back 5, 7 and 9.
    mine->DeletePost(5);
    mine->ParsePostList(cached);
    EXPECT_EQ(Indexes(), (std::vector<std::int64_t>{5, 7, 9}));
    EXPECT_EQ(mine->GetLastPostTime(), 1699999000123LL);  // the kept list's own time
    mine->ParsePostList(JsonNode());                      // no reply at all: the kept list too
    EXPECT_EQ(mine->GetPostCount(), 3);

    // The test fill forgets the kept list, so a "Cache" reply is then read itself.
    mine->MakeVirtualPostList();
    EXPECT_EQ(mine->GetPostCount(), 20);
    // The test fill stamps the list with the fixture's clock instead of a time from a reply.
    EXPECT_EQ(mine->GetLastPostTime(), now);
    mine->ParsePostList(cached);
    EXPECT_EQ(mine->GetPostCount(), 0);
}

TEST_F(PostTest, RemovingAPostClosesTheGapAndAsksForEverythingNextTime) {
    mine->ParsePostList(LoadReply("post_list.json"));
    EXPECT_TRUE(mine->DeletePost(7));
    EXPECT_EQ(Indexes(), (std::vector<std::int64_t>{5, 9}));
    // Deleting also sets the last post time back to 0, so the time of the earlier list is no
    // longer held.
    EXPECT_EQ(mine->GetLastPostTime(), 0);
    // A number that is not in the list still returns true, and the two remaining posts stay. The
    // result therefore does not tell whether a post was removed.
    EXPECT_TRUE(mine->DeletePost(42));
    EXPECT_EQ(mine->GetPostCount(), 2);
}

TEST_F(PostTest, TakingPostsAndTheScreensTheListTells) {
    RecordHooks();
    // With an empty list there is nothing to take: the result is false and no command goes out.
    EXPECT_FALSE(mine->ReadAllPost());
    EXPECT_TRUE(calls.empty());

    mine->SceneInformation.SceneType = endSceneType::LOBBY;
    // Parsing the list in the lobby is enough to tell the screens, with no separate refresh call.
    // The lobby world comes first, then the message window.
    mine->ParsePostList(LoadReply("post_list.json"));
    EXPECT_EQ(calls, (std::vector<std::string>{"LobbyWorld.OnChange_PostList",
                                               "MessageManagement.OnChange_PostList"}));
    // Drops the two screen calls, so that the next comparison sees just the take commands.
    calls.clear();
    EXPECT_TRUE(mine->ReadPost(7));
    EXPECT_TRUE(mine->ReadAllPost());
    EXPECT_EQ(calls, (std::vector<std::string>{"FUNC_POST_TAKE 7", "FUNC_POST_TAKE_ALL"}));

    // In the room nobody is told.
    calls.clear();
    mine->SceneInformation.SceneType = endSceneType::ROOM_PRIVATE;
    mine->RefreshPostList();
    EXPECT_TRUE(calls.empty());
}

TEST_F(PostTest, AFriendRequestOpensTheDialogInsteadOfBeingTaken) {
    RecordHooks();
    mine->ParsePostList(LoadReply("post_list.json"));
    // ProcessPost gets a position and a post number. True leaves the taking to the caller, which
    // is why no command is recorded even for a plain message.
    EXPECT_TRUE(mine->ProcessPost(0, 5));   // a message: take it
    EXPECT_TRUE(mine->ProcessPost(8, 99));  // no such post
    EXPECT_TRUE(calls.empty());
    // Position 2 holds post 9, a friend request. False tells the caller not to take it, and the
    // dialog call carries the sender's ID and name plus both numbers.
    EXPECT_FALSE(mine->ProcessPost(2, 9));
    EXPECT_EQ(calls, (std::vector<std::string>{"FRIEND_INVITE_REQUEST 김철수 (player-22, 김철수, 2, 9)"}));
}

}  // namespace
}  // namespace game::test
