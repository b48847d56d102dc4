// The friend replies: the friend list with the player's own entry, one entry's create-or-update,
// the gift and invitation replies with their local times, the friend actions and the answer to
// a friend request.
#include <gtest/gtest.h>

#include "tests/data/friend/FriendFixture.h"

namespace game::test {
namespace {

// Gives the player a nickname, stage 9 and 20 stars before any reply is read. The friend list
// reply makes the player's own entry from these values, not from a member of the reply.
class FriendRepliesTest : public FriendTest {
  protected:
    void SetUp() override {
        FriendTest::SetUp();
        Main::SetSetting("LOGIN_NICK", "Hero", true);
        mine->Information.Stage = 9;
        mine->Property.Star = 20;
    }
};

// One reply fills the table, adds the player's entry and rebuilds the indexes. Hana and Mina share
// rank 2, so the player follows at 4 and Sora at 5.
TEST_F(FriendRepliesTest, TheFriendListRanksTheFriendsWithThePlayersOwnEntry) {
    friends->OnReceiveFriend(LoadReply("friend_list.json", "PLAYER_MY_FRIEND"));

    EXPECT_EQ(RankingOrder(),
              (std::vector<std::string>{"pub-jun:1", "pub-hana:2", "pub-mina:2", "user-1:4", "pub-sora:5"}));
    const Friend::srdFriend own = friends->GetFriendInfo("user-1");
    EXPECT_TRUE(own.Active);
    EXPECT_EQ(own.Type, FriendType::MINE);
    EXPECT_EQ(own.Nick(), "Hero");
    EXPECT_EQ(own.Stage, 9);
    EXPECT_EQ(own.Star, 20);
    EXPECT_EQ(own.ImageURL, "");
    EXPECT_EQ(KindList(FriendType::FRIEND_RECEIVABLE),
              (std::vector<std::string>{"pub-hana", "pub-jun", "pub-mina", "pub-sora"}))
        << "the player is no target of gifts";

    const Friend::srdFriend sora = friends->GetFriendInfo("pub-sora");
    EXPECT_EQ(sora.Type, FriendType::GAME_FRIEND);
    EXPECT_EQ(sora.ImageURL, "http://pictures/sora.png");
    EXPECT_TRUE(sora.IsMessageReceivable);
    EXPECT_TRUE(sora.IsSupportDevice);
    // Four friends and the player make five. The two members skipped below are not counted.
    EXPECT_EQ(friends->GetTotalFriendCount(), 5);

    // A member without its stars is skipped; one whose stage is no number too, so it cannot read as
    // stage 0 and remove a stored friend.
    EXPECT_FALSE(friends->GetFriendInfo("pub-no-star").Active);
    EXPECT_FALSE(friends->GetFriendInfo("pub-bad-stage").Active);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "ID : pub-no-star"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "ID : pub-bad-stage"));

    // Besides filling the table, the reply raises two flags on the player's state that mark the
    // world stage profile and the friend information for an update.
    EXPECT_TRUE(mine->Information.IsNeedUpdateWorldStageProfile);
    EXPECT_TRUE(mine->Information.IsNeedUpdateFriendInformation);
    // The number of calls equals the number of friends stored from the reply, so the scene is told
    // per friend and not once per list.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "OnChangeFrindsData"), 4);
}

// A later list is merged into the table. Friends it names are updated, or removed at stage 0, and
// friends it leaves out stay as they were.
TEST_F(FriendRepliesTest, ALaterListUpdatesAndRemovesButNeverClears) {
    friends->OnReceiveFriend(LoadReply("friend_list.json"));
    friends->OnReceiveFriend(Reply(R"({"pub-jun": {"Type": 2, "Stage": 0, "Star": 30},
                                       "pub-sora": {"Type": 2, "Stage": 6, "Star": 14, "Portrait": "http://other"},
                                       "pub-new": {"Type": 2, "Stage": 0, "Star": 1}})"));
    EXPECT_FALSE(friends->GetFriendInfo("pub-jun").Active) << "stage 0 removes a stored friend";
    EXPECT_FALSE(friends->GetFriendInfo("pub-new").Active) << "and adds no new one";
    const Friend::srdFriend sora = friends->GetFriendInfo("pub-sora");
    EXPECT_EQ(sora.Star, 14);
    EXPECT_EQ(sora.ImageURL, "http://pictures/sora.png") << "a stored picture stays";
    EXPECT_EQ(sora.Nick(), "Friend") << "a friend sent without a nickname";
    EXPECT_TRUE(friends->GetFriendInfo("pub-hana").Active) << "absent from the reply, still there";

    friends->OnReceiveFriend(JsonNode());
    EXPECT_TRUE(log.Contains("[안내] OnReceiveFriend Is Null"));
    // Of the first five entries only Jun was removed and nobody was added, which leaves four. The
    // missing reply was logged and changed nothing.
    EXPECT_EQ(friends->GetTotalFriendCount(), 4);
}

// A stage or star value of -1 means not carried and leaves the stored value alone. An update does
// not change the kind of a stored entry either: a-1 stays an app friend although some cases name
// another kind.
TEST_F(FriendRepliesTest, OneUpdateChangesOnlyWhatItCarries) {
    Store({{FriendType::APP_FRIEND, "a-1", "Ahn", 8, 12}});
    struct Case {
        const char* name;
        FriendType type;
        std::string id;
        int stage;
        int star;
        std::string nick;
        bool applied;  // the scene hears of it
        Friend::srdFriend expected;
    };
    // The cases run in order on one table, and each expected entry builds on the ones before. The
    // first sets 25 stars, and the following a-1 cases expect those 25 without sending them.
    // Moving or removing a case therefore changes what the later ones must expect.
    const std::vector<Case> cases = {
        {"stars only",
         FriendType::MINE,
         "a-1",
         -1,
         25,
         "Ahn",
         true,
         {true, FriendType::APP_FRIEND, "a-1", "Ahn", "", 1, 8, 25, true, true}},
        {"an empty nickname reads as Friend",
         FriendType::NO_ACCEPT_FRIEND,
         "a-1",
         -1,
         -1,
         "",
         true,
         {true, FriendType::APP_FRIEND, "a-1", "Friend", "", 1, 8, 25, true, true}},
        {"stage and nickname",
         FriendType::APP_FRIEND,
         "a-1",
         9,
         -1,
         "Ahn2",
         true,
         {true, FriendType::APP_FRIEND, "a-1", "Ahn2", "", 1, 9, 25, true, true}},
        {"the player's own kind without a nickname takes the player's",
         FriendType::MINE,
         "a-1",
         10,
         -1,
         "",
         true,
         {true, FriendType::APP_FRIEND, "a-1", "Hero", "", 1, 10, 25, true, true}},
        {"the player's own entry is never made by an update",
         FriendType::MINE,
         "user-1",
         3,
         3,
         "Me",
         false,
         {}},
        {"an app friend is never made by an update", FriendType::APP_FRIEND, "a-2", 3, 3, "Bo", false, {}},
        {"a request is never made by an update", FriendType::NO_ACCEPT_FRIEND, "n-1", 3, 3, "Bo", false, {}},
        {"a game friend is made with its kind, picture and flags",
         FriendType::GAME_FRIEND,
         "g-1",
         2,
         5,
         "Go",
         true,
         {true, FriendType::GAME_FRIEND, "g-1", "Go", "http://g", 0, 2, 5, true, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Drops the hook calls of the case before, so the size checked below counts this update
        // alone.
        calls.clear();
        // The same picture goes into each update, yet a-1 keeps its empty one, because the picture
        // is taken when an entry is made. The false holds back the rebuild, so a-1 keeps rank 1
        // from Store and the new g-1 still has rank 0.
        friends->UpdateFriendInfo(c.type, c.id, false, c.stage, c.star, c.nick, "http://g");
        const Friend::srdFriend got = friends->GetFriendInfo(c.id);
        // For a refused update the lookup finds nothing and must give the values of a default
        // entry, which is what the empty braces in the table stand for.
        EXPECT_EQ(got.Active, c.expected.Active);
        EXPECT_EQ(got.Type, c.expected.Type);
        EXPECT_EQ(got.DataNick, c.expected.DataNick);
        EXPECT_EQ(got.ImageURL, c.expected.ImageURL);
        EXPECT_EQ(got.DataFriendRank, c.expected.DataFriendRank);
        EXPECT_EQ(got.Stage, c.expected.Stage);
        EXPECT_EQ(got.Star, c.expected.Star);
        EXPECT_EQ(got.IsMessageReceivable, c.expected.IsMessageReceivable);
        EXPECT_EQ(calls.size(), c.applied ? 1u : 0u);
    }

    // A stage of 0 or less removes a friend of the two befriended kinds, without a scene hook.
    calls.clear();
    // The stage of 0 decides before the other values are looked at, so the 30 stars and the
    // nickname sent with it have no effect. The true asks for the rebuild that moves g-1 up to
    // rank 1 below.
    friends->UpdateFriendInfo(FriendType::APP_FRIEND, "a-1", true, 0, 30, "Ahn", "");
    EXPECT_FALSE(friends->GetFriendInfo("a-1").Active);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(RankingOrder(), (std::vector<std::string>{"g-1:1"}));
}

// The Try lookups report failure through their result and also overwrite their output, so the text
// "stale" must not survive a failed call. Callers cannot rely on a default placed there
// beforehand.
TEST_F(FriendRepliesTest, LookupsOfUnknownIdsGiveNeutralValues) {
    // Ten wide characters take twenty cells, six more than a shown nickname may fill, so this one
    // has to be cut.
    Store({{FriendType::GAME_FRIEND, "g-1", "가나다라마바사아자차", 3, 1}});
    Friend::srdFriend entry;
    std::string nick = "stale";
    EXPECT_FALSE(friends->TryGetFriendInfo("nobody", entry));
    EXPECT_FALSE(entry.Active);
    EXPECT_FALSE(friends->TryGetFriendNick("nobody", nick));
    EXPECT_EQ(nick, "");
    EXPECT_EQ(friends->GetFriendType("nobody"), FriendType::NONE);
    EXPECT_EQ(friends->GetImageURL("nobody"), "");
    EXPECT_FALSE(friends->IsMessageReceivable("nobody"));
    // Wide characters take two cells: seven of them fill the fourteen.
    EXPECT_EQ(friends->GetFriendNick("g-1"), "가나다라마바사...");
    EXPECT_TRUE(friends->TryGetFriendNick("g-1", nick));
    EXPECT_EQ(nick, "가나다라마바사...");
}

// The minimum time stands for never gifted and lets a gift through. A reply stores the gift time
// only if Success is true, so a failed gift does not cost the player the waiting time.
TEST_F(FriendRepliesTest, OnlyAGiftThatWentThroughStartsTheGiftCooldown) {
    EXPECT_EQ(Friend::GetElapsedCloudGiftTime("pub-hana"), API::GetStaticMinTime()) << "never gifted";
    EXPECT_TRUE(Friend::IsEnableSendCloudMessage("pub-hana"));

    friends->OnSentCloud(Reply(R"({"FriendID": "pub-hana", "FriendType": "GAME_FRIEND", "FriendSlot": 2,
                                   "Success": false})"));
    EXPECT_EQ(Friend::GetElapsedCloudGiftTime("pub-hana"), API::GetStaticMinTime());
    EXPECT_TRUE(Friend::IsEnableSendCloudMessage("pub-hana"));
    EXPECT_TRUE(log.Contains("[안내] 구름 송신 (ID : pub-hana, Success : False)"));

    friends->OnSentCloud(Reply(R"({"FriendID": "pub-hana", "FriendType": "GAME_FRIEND", "FriendSlot": 2,
                                   "Success": true})"));
    EXPECT_EQ(Friend::GetElapsedCloudGiftTime("pub-hana"), 0);
    EXPECT_FALSE(Friend::IsEnableSendCloudMessage("pub-hana"));
    EXPECT_TRUE(log.Contains("[안내] 구름 송신 (ID : pub-hana, Success : True)"));
    // Both replies redraw row 2, the failed one too, since the row has to show the outcome either
    // way.
    EXPECT_EQ(calls, (std::vector<std::string>{"Refresh_Slot 2", "Refresh_Slot 2"}));

    // This goes one minute past the rest time. The 1441 expected below shows that the rest is 1440
    // minutes, which is 24 hours.
    AdvanceMinutes(Friend::CLOUD_GIFT_REST_MINUTES + 1);
    EXPECT_EQ(Friend::GetElapsedCloudGiftTime("pub-hana"), 1441);
    EXPECT_TRUE(Friend::IsEnableSendCloudMessage("pub-hana")) << "a day later";
}

// The index comes from the reply and is checked against the number of rows the screen reports,
// here 6. So 0 to 5 are redrawn, while 6, a negative number, the largest int and a text are not.
TEST_F(FriendRepliesTest, ARowIsRedrawnOnlyForAnIndexWithinTheRankingScreensRows) {
    struct Case {
        const char* slot;
        bool redrawn;
    };
    for (const Case& c : {Case{"0", true}, Case{"5", true}, Case{"6", false}, Case{"-1", false},
                          Case{"2147483647", false}, Case{"\"x\"", false}}) {
        SCOPED_TRACE(c.slot);
        calls.clear();
        // The slot is pasted in as raw JSON, which lets the last case send a quoted text where a
        // number is expected.
        friends->OnSentInvite(
            Reply(std::string(R"({"FriendID": "n-1", "Success": false, "FriendSlot": )") + c.slot + "}"));
        EXPECT_EQ(calls.size(), c.redrawn ? 1u : 0u);
    }
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Slot : 6, Count : 6"));

    // Without the screen's row count, no index is known to be safe.
    DataHooks::Main().FriendManagementSlotCount = nullptr;
    calls.clear();
    friends->OnSentInvite(Reply(R"({"FriendID": "n-1", "FriendSlot": 0})"));
    EXPECT_TRUE(calls.empty());
}

// Unlike a gift, an invitation stores its time even when Success is false.
TEST_F(FriendRepliesTest, AnInvitationReplyStoresTheInvitationTime) {
    // The clock is set back while the reply is read and then brought forward again, so the stored
    // time lies 100 minutes in the past when it is looked up.
    AdvanceMinutes(-100);
    friends->OnSentInvite(Reply(R"({"FriendID": "n-1", "FriendSlot": 1, "Success": false})"));
    AdvanceMinutes(100);
    EXPECT_EQ(Friend::GetElapsedInviteTime("n-1"), 100);
    EXPECT_EQ(Friend::GetElapsedInviteTime("n-2"), API::GetStaticMinTime());
    EXPECT_TRUE(log.Contains("[안내] 초대 송신 (ID : n-1, Success : False)"));
    EXPECT_EQ(calls, (std::vector<std::string>{"Refresh_Slot 1"}));
}

// The time is kept per friend, so g-2 may be written to while g-1 has to wait.
TEST_F(FriendRepliesTest, MessagesToOneFriendAreThrottledByEngineTime) {
    EXPECT_TRUE(friends->MarkMessageTime("g-1"));
    engine::Clock::Main().Advance(59.5);
    EXPECT_FALSE(friends->MarkMessageTime("g-1"));
    EXPECT_TRUE(friends->MarkMessageTime("g-2"));
    // This makes 60 seconds since the message that was let through. The refused try at 59.5 must
    // not have restarted the wait, or the next call would be refused as well.
    engine::Clock::Main().Advance(0.5);
    EXPECT_TRUE(friends->MarkMessageTime("g-1"));
    // The try that was let through counts as a new message, so the wait starts again at once.
    EXPECT_FALSE(friends->MarkMessageTime("g-1"));
}

// The request for a recommender depends on how many app friends are stored. With three, an empty
// ID is sent straight away. With four, a flag is raised instead and nothing is sent.
TEST_F(FriendRepliesTest, FriendActionsAskForARecommenderOrRaiseTheirFlags) {
    using Action = end_COMMAND_STOC_FRIEND_ACTION;
    // The game friend is there to show that other kinds are not counted: with it the table holds
    // four entries but still only three app friends.
    Store({{FriendType::APP_FRIEND, "a-1", "A", 1, 1},
           {FriendType::APP_FRIEND, "a-2", "B", 1, 1},
           {FriendType::APP_FRIEND, "a-3", "C", 1, 1},
           {FriendType::GAME_FRIEND, "g-1", "D", 1, 1}});
    friends->OnReceiveAction(Action::ACTION_STOC_FRIEND_ACTION_REQUEST_REBATE_ID, 0, "");
    EXPECT_EQ(calls, (std::vector<std::string>{"FRIEND_REBATE_ID ''"}))
        << "three app friends decline at once";
    EXPECT_FALSE(Main::IsSetFlag(Main::REQUESTED_REBATEID));

    // Store adds to the rows above, so this is the fourth app friend.
    Store({{FriendType::APP_FRIEND, "a-4", "E", 1, 1}});
    calls.clear();
    friends->OnReceiveAction(Action::ACTION_STOC_FRIEND_ACTION_REQUEST_REBATE_ID, 0, "");
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(Main::IsSetFlag(Main::REQUESTED_REBATEID)) << "four let the player choose";

    // None of these may raise the reward flag or send a command. The value 17 is cast in to stand
    // for an action the client does not know, which is logged and otherwise ignored.
    for (Action quiet :
         {Action::ACTION_STOC_FRIEND_ACTION_GET_EMOTICON, Action::ACTION_STOC_FRIEND_ACTION_REVIEW_CANCEL,
          Action::ACTION_STOC_FRIEND_ACTION_FRIEND_REFRESH, Action::ACTION_STOC_FRIEND_ACTION_FRIEND_DELETE,
          static_cast<Action>(17)})
        friends->OnReceiveAction(quiet, 3, "x");
    EXPECT_FALSE(Main::IsSetFlag(Main::REQUESTED_REWARD));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Action : 17"));
    // Run after the check that the flag is still down, so the flag below can only come from this
    // action.
    friends->OnReceiveAction(Action::ACTION_STOC_FRIEND_ACTION_REVIEW, 0, "");
    EXPECT_TRUE(Main::IsSetFlag(Main::REQUESTED_REWARD));
    EXPECT_TRUE(calls.empty());
}

// The button matters as well as the answer: false with NO takes the post, while false with OK
// sends nothing. The dialog closes in each of the three cases.
TEST_F(FriendRepliesTest, TheFriendRequestAnswerAcceptsOrTakesThePost) {
    // The post number is larger than a 32-bit int can hold, so passing it through one on the way
    // to a command would change the expected text.
    const Mine::srdFriendInviteParam post{"pub-sora", "Sora", 3, 9'000'000'001LL};
    using Button = ConfirmTypes::endButtonType;
    struct Case {
        bool answer;
        Button button;
        std::vector<std::string> sent;
    };
    for (const Case& c :
         {Case{true, Button::YES, {"FRIEND_GAMER_ACCEPT pub-sora Sora 9000000001"}},
          Case{false, Button::NO, {"FUNC_POST_TAKE 9000000001"}}, Case{false, Button::OK, {}}}) {
        calls.clear();
        EXPECT_EQ(friends->OnConfirmFriendInvite(c.answer, c.button, post),
                  ConfirmTypes::endConfirmReturnType::CLOSE);
        EXPECT_EQ(calls, c.sent);
    }
}

// The web reply is compared after its line breaks are taken out, even inside the word: the text
// with two carriage returns still reads as SUCCESS, while FAILED sends nothing.
TEST_F(FriendRepliesTest, AProfileRequestAndAnEmoticonWebReplySendTheirCommands) {
    friends->RequestPlayerInfo("pub-jun");
    bool emoticonSent = false;
    // The hook writes to a local flag and not to the shared list, which is why the last check
    // finds the profile request alone.
    DataHooks::Main().Func_COMMAND_CTOS_FRIEND_GET_EMOTICON = [&emoticonSent] { emoticonSent = true; };
    engine::Routine failed = friends->OnWebSuccess_Emoticon(nullptr, "FAILED\r\n", {});
    friends->StartRoutine(std::move(failed), "Emoticon");
    EXPECT_FALSE(emoticonSent);
    friends->StartRoutine(friends->OnWebSuccess_Emoticon(nullptr, "SUC\rCESS\r", {}), "Emoticon");
    EXPECT_TRUE(emoticonSent);
    EXPECT_EQ(calls, (std::vector<std::string>{"FRIEND_INFO pub-jun"}));
}

}  // namespace
}  // namespace game::test
