// The friends graph: bots for a new player, friend requests answered on both sides with the
// caps, leaving and removal (the gone friend's "Stage" 0), stamina gifts over the local day,
// the stage leaderboard across friends, profile reads, and the property that no reply carries
// another player's login id.
#include <gtest/gtest.h>

#include <regex>

#include "proto/IDAuthCode.h"
#include "tests/server/LocalServerFixture.h"
#include "tests/server/PackDocuments.h"

namespace server::test {
namespace {

// The second player's login id. Its 32 hex digits cannot pass for a public id, which is shorter
// and begins with P.
constexpr const char* kOtherId = "FEDCBA9876543210FEDCBA9876543210";
constexpr std::int64_t kHourMs = 3'600'000;

// The tiny pack with three bots (two given to each new player) and small friend limits.
std::shared_ptr<const ContentPack> SocialPack() {
    // Starts from the tiny pack's documents and changes only what the friend tests need.
    PackDocuments d(TinyPack());
    // The manifest entry and the document of the same name belong together; the pack finds its
    // bots through this name.
    d.manifest["bots"] = "bots.json";
    d.files["bots.json"] = {{"seed", 38},
                            {"bots",
                             {{{"key", "ace"}, {"nick", "Ace"}, {"skill", 100}, {"frontier", 3}},
                              {{"key", "bee"}, {"nick", "Bee"}, {"skill", 0}, {"frontier", 2}},
                              {{"key", "cat"}, {"nick", "Cat"}, {"skill", 50}, {"frontier", 1}}}}};
    // With a cap of 3 and two bots given at the start, a new player has room for exactly one more
    // friend. The cap tests below count on that.
    d.files["config.json"]["friends"] = {
        {"max", 3}, {"newAccountBots", 2}, {"giftsPerDay", 2}, {"rebateRewardsPerDay", 2}};
    return d.Build();
}

class FriendCommandTest : public LocalServerFixture {
  protected:
    void SetUp() override { StartServer({.pack = SocialPack()}); }

    // The condition is pasted into the SQL as it stands, so a caller may add ORDER BY and LIMIT to
    // it, as Player does. No matching row gives an empty string.
    std::string PublicId(const std::string& where) {
        Statement s = Db().Prepare("SELECT public_id FROM account WHERE " + where);
        return s.Step() ? s.Text(0) : std::string();
    }
    std::string Bot(const std::string& key) { return PublicId("bot_key = '" + key + "'"); }
    // The account's row id as text, ready to be joined into the SQL of the checks. Replies use
    // public ids, while the tables link by row id.
    std::string Id(const std::string& publicId) {
        return std::to_string(Query("SELECT id FROM account WHERE public_id = '" + publicId + "'"));
    }
    // The human players in the order their accounts were made, counted from 0. Bots live in the
    // same table and have to be filtered out.
    std::string Player(int n) {
        return PublicId("is_bot = 0 ORDER BY id LIMIT 1 OFFSET " + std::to_string(n));
    }

    // The nick sent is a plain \"x\" on purpose, so a test can tell it from the nick the server
    // has stored.
    static WireReply Invite(WireClient& c, const std::string& id) {
        return c.Send(proto::endCTOSCommand::FRIEND_GAMER_INVITE, {{"FriendID", id}, {"FriendNick", "x"}});
    }
    // The post names the request being answered, and the id must be that of the player who sent
    // it.
    static WireReply Accept(WireClient& c, const std::string& id, std::int64_t post) {
        return c.Send(proto::endCTOSCommand::FRIEND_GAMER_ACCEPT,
                      {{"FriendID", id}, {"FriendNick", "x"}, {"PostIndex", std::to_string(post)}});
    }
    static WireReply Leave(WireClient& c, const std::string& id) {
        return c.Send(proto::endCTOSCommand::FRIEND_GAMER_LEAVE, {{"FriendID", id}, {"FriendNick", "x"}});
    }
    // Without a key the helper derives the one that fits the id. A test passes its own key only to
    // have it refused.
    static WireReply Gift(WireClient& c, const std::string& id, const std::string& slot = "4",
                          const std::string& key = "") {
        return c.Send(proto::endCTOSCommand::FRIEND_CLOUD,
                      {{"FriendType", "GAME_FRIEND"},
                       {"FriendID", id},
                       {"FriendSlot", slot},
                       {"RequestKey", key.empty() ? proto::IDAuthCode::Of(id) : key}});
    }
    // Takes a login id or a public id. The key is derived from whichever is given, unless the test
    // supplies another.
    static WireReply Info(WireClient& c, const std::string& id, const std::string& key = "") {
        return c.Send(proto::endCTOSCommand::FRIEND_INFO,
                      {{"GroupID", "LIVE"},
                       {"RequestID", id},
                       {"RequestKey", key.empty() ? proto::IDAuthCode::Of(id) : key}},
                      false);
    }
};

TEST_F(FriendCommandTest, ANewPlayerGetsBotFriendsListedOnceWithPublicIds) {
    WireClient c = Client();
    const WireReply login = c.Login();
    // The position in the login reply is checked as well: the friends come right after the cards
    // and before the achievements.
    EXPECT_NE(login.Keys().find("PLAYER_MY_CARD PLAYER_MY_FRIEND ACHIEVEMENT_LIST"), std::string::npos)
        << login.Keys();
    const Json& friends = login.At("PLAYER_MY_FRIEND");
    ASSERT_EQ(friends.size(), 2u);
    // Twelve characters in all: a P, then eleven from A to Z and 2 to 7. A login id in the list
    // would not match.
    const std::regex publicId("P[A-Z2-7]{11}");
    for (const auto& [id, entry] : friends.items()) EXPECT_TRUE(std::regex_match(id, publicId)) << id;
    // Ace's frontier is 3, so stages 1 and 2 are cleared, and at three stars each that makes 6.
    EXPECT_EQ(friends[Bot("ace")],
              (Json{{"Type", 2}, {"Stage", 3}, {"Star", 6}, {"Nick", "Ace"}, {"Portrait", ""}}))
        << "the bot cleared both stages before its frontier with three stars";
    EXPECT_EQ(friends[Bot("bee")]["Stage"], 2);
    EXPECT_FALSE(friends.contains(Bot("cat"))) << "only the configured number of bots";
    EXPECT_FALSE(c.Lobby().Has("PLAYER_MY_FRIEND")) << "an unchanged list is not sent again";

    // A second player gets the same bots, not new ones.
    const WireClient other = LoggedIn(kOtherId);
    // The pack's third bot has an account too, although nobody was given it.
    EXPECT_EQ(Query("SELECT COUNT(*) FROM account WHERE is_bot = 1"), 3);
    // Two players times two bots times two directions makes 8 rows.
    EXPECT_EQ(Query("SELECT COUNT(*) FROM friend"), 8) << "two bots each, both directions";
}

TEST_F(FriendCommandTest, FriendshipOnBothSidesWithCaps) {
    WireClient a = LoggedIn();
    WireClient b = LoggedIn(kOtherId);
    a.Nick("Alice");
    // The login order above decides who is who, since Player goes by the order of the accounts.
    const std::string idA = Player(0), idB = Player(1);

    struct Case {
        const char* what;
        std::string target;
        std::string misc;
    };
    // These run before the real invitation, so none of them can be refused merely because a
    // request is waiting.
    const Case refused[] = {
        {"an unknown id", "PAAAAAAAAAAA", "ERROR_MESSAGE FRIEND_INVITE_NOT_FOUND"},
        {"the player", idA, "ERROR_MESSAGE FRIEND_INVITE_NOT_FOUND"},
        {"a friend already", Bot("ace"), "ERROR_MESSAGE FRIEND_INVITE_ALREADY"},
    };
    for (const Case& c : refused) EXPECT_EQ(Invite(a, c.target).Misc(), c.misc) << c.what;

    const WireReply invited = Invite(a, idB);
    EXPECT_EQ(invited.Keys(), "FRIEND_GAMER_INVITE MISC_MESSAGE");
    EXPECT_EQ(invited.Misc(), "SYSTEM FRIEND_INVITE_SUCCESS");
    EXPECT_EQ(Invite(a, idB).Misc(), "ERROR_MESSAGE FRIEND_INVITE_ALREADY") << "a request is waiting";
    EXPECT_EQ(Invite(b, idA).Misc(), "ERROR_MESSAGE FRIEND_INVITE_ALREADY") << "the other way round too";

    const WireReply mail = b.Lobby();
    ASSERT_TRUE(mail.Has("FUNC_POST_LIST"));
    // Stays 0 when no request is found, and the assertion after the loop then stops the test.
    std::int64_t request = 0;
    // The list also holds entries that are not posts, so each one is checked to be an object
    // before its fields are read.
    for (const auto& [key, post] : mail.At("FUNC_POST_LIST").items())
        if (post.is_object() && post["Type"] == 50) {
            request = std::stoll(post["IDX"].get<std::string>());
            EXPECT_EQ(post["SendID"], idA);
            EXPECT_EQ(post["Param"], "Alice") << "the sender's stored nick, not what the client typed";
        }
    ASSERT_NE(request, 0);

    // Ace is already b's friend and the post is real, yet the two do not belong together, so the
    // answer is refused and the request stays open.
    EXPECT_EQ(Accept(b, Bot("ace"), request).Misc(), "ERROR_MESSAGE ERROR_PROCESS")
        << "the request must come from the named player";
    // The count of 3 is b's two bots and Alice.
    const WireReply accepted = Accept(b, idA, request);
    ASSERT_EQ(accepted.Keys(), "FRIEND_GAMER_ACCEPT PLAYER_MY_FRIEND") << accepted.json.dump();
    EXPECT_EQ(accepted.At("FRIEND_GAMER_ACCEPT"),
              (Json{{"PostIndex", std::to_string(request)}, {"FriendCount", 3}}));
    EXPECT_EQ(accepted.At("PLAYER_MY_FRIEND")[idA]["Nick"], "Alice");
    EXPECT_EQ(Query("SELECT COUNT(*) FROM post WHERE id = " + std::to_string(request)), 1)
        << "kept for the client's take";
    // The friendship already exists, so the repeated answer succeeds and the count stays at 3
    // instead of rising to 4.
    EXPECT_EQ(Accept(b, idA, request).At("FRIEND_GAMER_ACCEPT")["FriendCount"], 3) << "an answer sent again";
    // Taking the post removes the request itself, so the next answer can rest only on the
    // friendship.
    b.PostTake(request);
    EXPECT_EQ(Accept(b, idA, request).Keys(), "FRIEND_GAMER_ACCEPT PLAYER_MY_FRIEND")
        << "and again after the post is gone";
    EXPECT_TRUE(a.Lobby().At("PLAYER_MY_FRIEND").contains(idB)) << "the inviter's list changes too";

    // Three friends is the cap of this pack, on either side.
    EXPECT_EQ(Invite(a, Bot("cat")).Misc(), "ERROR_MESSAGE FRIEND_INVITE_MAX");
    // Alice is at the cap with two bots and b. Leaving ace makes room for the bot invited further
    // down.
    Leave(a, Bot("ace"));
    WireClient c = LoggedIn("00112233445566778899AABBCCDDEEFF");
    // The third player keeps a single friend, so the refusal that follows can come only from b's
    // full list.
    Leave(c, Bot("bee"));
    EXPECT_EQ(Invite(c, idB).Misc(), "ERROR_MESSAGE FRIEND_INVITE_TARGET_MAX");

    // A bot says yes at once.
    const WireReply bot = Invite(a, Bot("cat"));
    // No mail and no waiting for a bot: the new friend list is already in the reply to the
    // invitation.
    EXPECT_EQ(bot.Keys(), "FRIEND_GAMER_INVITE PLAYER_MY_FRIEND MISC_MESSAGE");
    EXPECT_TRUE(bot.At("PLAYER_MY_FRIEND").contains(Bot("cat")));

    // Leaving removes both sides; the other side's next list removes the friend.
    EXPECT_EQ(Leave(a, idB).At("FRIEND_GAMER_LEAVE"), (Json{{"FriendID", idB}}));
    EXPECT_EQ(Leave(a, idB).Keys(), "FRIEND_GAMER_LEAVE") << "leaving again changes nothing";
    // Counts the rows in both directions, since a friendship is stored once for each side.
    EXPECT_EQ(Query("SELECT COUNT(*) FROM friend WHERE account_id IN (" + Id(idA) + ", " + Id(idB) +
                    ") AND friend_id IN (" + Id(idA) + ", " + Id(idB) + ")"),
              0);
    // The list is copied out of the reply, which lives only for this statement. Stage 0 marks a
    // friend to be taken off the client's list.
    const Json gone = b.Lobby().At("PLAYER_MY_FRIEND");
    EXPECT_EQ(gone[idA]["Stage"], 0);
    // Having told b once, the server must not send the marker with every lobby visit.
    EXPECT_FALSE(b.Lobby().Has("PLAYER_MY_FRIEND")) << "the removal goes out once";
}

TEST_F(FriendCommandTest, ARemovedAccountLeavesItsFriendsLists) {
    WireClient a = LoggedIn();
    WireClient b = LoggedIn(kOtherId);
    const std::string idB = Player(1);
    Invite(a, idB);
    const WireReply mail = b.Lobby();
    // Looks for the request among the mail and accepts it. Should none be there, the assertion
    // below fails on the missing friendship.
    for (const auto& [key, post] : mail.At("FUNC_POST_LIST").items())
        if (post.is_object() && post["Type"] == 50)
            Accept(b, Player(0), std::stoll(post["IDX"].get<std::string>()));
    ASSERT_TRUE(a.Lobby().At("PLAYER_MY_FRIEND").contains(idB));
    // Read while the account still exists, because Id looks it up by public id and the check at
    // the end needs the row id.
    const std::string rowB = Id(idB);
    b.Send(proto::endCTOSCommand::SERVER_SECESSION, {});
    // The account is gone, yet its friend must still learn which public id to drop.
    const WireReply after = a.Lobby();
    ASSERT_TRUE(after.Has("PLAYER_MY_FRIEND"));
    EXPECT_EQ(after.At("PLAYER_MY_FRIEND")[idB]["Stage"], 0);
    // No row may remain on either side, or a list would point at an account that is not there.
    EXPECT_EQ(Query("SELECT COUNT(*) FROM friend WHERE friend_id = " + rowB + " OR account_id = " + rowB), 0);
}

TEST_F(FriendCommandTest, GiftsOverTheLocalDay) {
    WireClient a = LoggedIn();  // +09:00: the local day turns at 15:00 UTC
    WireClient b = LoggedIn(kOtherId);
    a.Nick("Alice");
    const std::string idB = Player(1);
    const std::string rowA = Id(Player(0)), rowB = Id(idB);
    // The friendship is written directly, in both directions as an accepted request would leave
    // it. Together with the two bots it fills the cap of 3.
    Db().Exec("INSERT INTO friend (account_id, friend_id, since_ms) VALUES (" + rowA + ", " + rowB +
              ", 0), (" + rowB + ", " + rowA + ", 0)");

    struct Case {
        const char* what;
        std::string id;
        std::string slot;
        std::string key;
        bool success;
        // The slot as the reply returns it: a number comes back as sent, even 999, and text that
        // is no number comes back as -1.
        int slotBack;
    };
    // The rows run in order and share the day's allowance of two. Ace takes the first gift, the
    // three refusals after it cost nothing, and b takes the second. Bee is then refused although
    // she is a friend and has had no gift today.
    const Case cases[] = {
        {"a bot friend", Bot("ace"), "4", "", true, 4},
        {"the same friend the same day", Bot("ace"), "4", "", false, 4},
        {"no friend", Bot("cat"), "1", "", false, 1},
        {"a request key of another id", idB, "2", proto::IDAuthCode::Of(Bot("ace")), false, 2},
        {"a friend who plays, and a slot that is no number", idB, "x", "", true, -1},
        {"over the day's two gifts", Bot("bee"), "999", "", false, 999},
    };
    for (const Case& c : cases) {
        const WireReply r = Gift(a, c.id, c.slot, c.key);
        // A refused gift has the same single section as an accepted one, without a message; only
        // Success tells them apart.
        ASSERT_EQ(r.Keys(), "FRIEND_CLOUD") << c.what;
        EXPECT_EQ(r.At("FRIEND_CLOUD"), (Json{{"FriendID", c.id},
                                              {"FriendType", "GAME_FRIEND"},
                                              {"FriendSlot", c.slotBack},
                                              {"Success", c.success}}))
            << c.what;
    }
    // Exactly one post, although b was tried twice: the attempt with the wrong key must leave
    // nothing behind.
    EXPECT_EQ(Query("SELECT COUNT(*) FROM post WHERE account_id = " + rowB +
                    " AND type = 10 AND product_id = "
                    "'reward.cloud.1' AND param = 'Alice' AND sender_public_id = '" +
                    Player(0) + "'"),
              1)
        << "the player who plays gets the gift by mail; nothing is kept for a bot";

    // The clock starts at 00:00 UTC, which is 09:00 for the player. Fourteen hours later it is
    // 23:00 there, so the allowance is still spent.
    clock.Advance(14 * kHourMs);  // 14:00 UTC: still the same local day
    EXPECT_EQ(Gift(a, Bot("ace")).At("FRIEND_CLOUD")["Success"], false);
    clock.Advance(kHourMs);  // 15:00 UTC: the next local day
    // The fifteenth hour brings local midnight, and ace can be given a gift again although only 15
    // hours have passed.
    EXPECT_EQ(Gift(a, Bot("ace")).At("FRIEND_CLOUD")["Success"], true);

    // A full mailbox takes no gift.
    for (int i = 0; i < 100; ++i)
        Db().Exec("INSERT INTO post (account_id, product_id, value, type, created_ms) VALUES (" + rowB +
                  ", 'reward.coin.1', 1, 20, 0)");
    // One gift of the new day is still open and b has had none since midnight, so only the full
    // mailbox can be the reason.
    EXPECT_EQ(Gift(a, idB).At("FRIEND_CLOUD")["Success"], false);
}

TEST_F(FriendCommandTest, BotFriendsSendOneGiftEachLocalDay) {
    WireClient a = LoggedIn();
    // Counts the stamina gifts in a reply. A reply without a mail list counts as 0.
    const auto gifts = [](const WireReply& r) {
        int n = 0;
        if (r.Has("FUNC_POST_LIST"))
            for (const auto& [key, post] : r.At("FUNC_POST_LIST").items())
                if (post.is_object() && post["Type"] == 10 && post["ProductID"] == "reward.cloud.1") ++n;
        return n;
    };
    // One gift from each of the two bot friends, made when the lobby is opened.
    EXPECT_EQ(gifts(a.Lobby()), 2);
    EXPECT_FALSE(a.Lobby().Has("FUNC_POST_LIST")) << "once a day";
    clock.Advance(24 * kHourMs);
    // Two from yesterday, still in the mailbox, and two from today.
    EXPECT_EQ(gifts(a.Lobby()), 4) << "the next day's gifts join the untaken ones";
}

TEST_F(FriendCommandTest, LeaderboardOrderAndTheOwnRow) {
    WireClient a = LoggedIn();
    const std::string ace = Bot("ace"), bee = Bot("bee");
    // Stage 1: the player 2 stars with 9 turns left; ace 3 stars; bee 2 stars with 9 turns but an
    // earlier first clear, then a tie broken by it.
    a.RoomRequest(1);
    clock.Advance(30'000);
    // The clear must count, or the player would have no row on the board.
    ASSERT_EQ(a.Result({.reason = 0, .stars = 2, .turnsUsed = 11, .turnsLeft = 9}).At("GAME_RESULT")["Clear"],
              1);
    // Bee gets the player's stars and turns, so only the time of the first clear is left to
    // decide. A time of 1 ms is earlier than any clear made in the test.
    Db().Exec(
        "UPDATE stage_record SET best_star = 2, best_turn_left = 9, first_clear_ms = 1 WHERE stage = 1 AND "
        "account_id = (SELECT id FROM account WHERE bot_key = 'bee')");
    Db().Exec(
        "UPDATE stage_record SET best_star = 3 WHERE stage = 1 AND account_id = (SELECT id FROM account "
        "WHERE "
        "bot_key = 'ace')");

    const Json board = a.Record(1).At("ROOM_RECORD");
    ASSERT_EQ(board["TotalCount"], 3);
    EXPECT_EQ(board["StageIndex"], 1);
    // Three stars win over two, whatever the turns left.
    EXPECT_EQ(board["Record_1"]["ID"], ace);
    // Level with the player on stars and turns, bee stands ahead through the earlier clear.
    EXPECT_EQ(board["Record_2"]["ID"], bee);
    EXPECT_EQ(board["Record_3"]["ID"], WireClient::kDefaultLoginId)
        << "the own row carries the login id sent";
    EXPECT_EQ(board["MyRank"], 3);
    // The score for two stars with nine turns left.
    EXPECT_EQ(board["Record_3"]["Score"], 2090);
    EXPECT_EQ(board["Record_3"]["RankRate"], -1.0);

    // Stage 2 only ace has cleared; stage 9 does not exist.
    const Json two = a.Record(2).At("ROOM_RECORD");
    // Bee's frontier is 2 and the player has finished only stage 1, so neither has a row here. A
    // rank of 0 means the player is not on the board.
    EXPECT_EQ(two["TotalCount"], 1);
    EXPECT_EQ(two["MyRank"], 0);
    // An unknown stage gets an empty board with its number returned, not an error.
    const Json none = a.Record(9).At("ROOM_RECORD");
    EXPECT_EQ(none, (Json{{"MyRank", 0}, {"TotalCount", 0}, {"StageIndex", 9}}));
}

TEST_F(FriendCommandTest, ProfileReadsOfSelfOthersAndUnknown) {
    WireClient first = Client();
    // A client that has not logged in may not read even a bot's profile.
    EXPECT_EQ(Info(first, Bot("ace")).Misc(), "ERROR_MESSAGE DISCONNECTED_NETWORK") << "no login is held yet";
    WireClient a = LoggedIn();
    a.Nick("Alice");
    a.RoomRequest(1);
    clock.Advance(30'000);
    // One stage cleared with three stars accounts for the whole profile below: the next stage is
    // 2, the stars are 3, and one clear is counted under the trophy \"3\".
    a.Result({.reason = 0, .stars = 3, .turnsUsed = 5, .turnsLeft = 15});

    // Players ask for themselves by login id, and their own answer is the one that returns it.
    const WireReply self = Info(a, a.loginId);
    ASSERT_EQ(self.Keys(), "FRIEND_INFO");
    EXPECT_EQ(self.At("FRIEND_INFO"), (Json{{"Portrait", ""},
                                            {"ID", a.loginId},
                                            {"Nick", "Alice"},
                                            {"Stage", 2},
                                            {"Star", 3},
                                            {"StarAchievement", 0},
                                            {"Trophy", {{"1", 0}, {"2", 0}, {"3", 1}}}}));
    const WireReply bot = Info(a, Bot("bee"));
    // Others are named by public id, in the request and in the answer.
    EXPECT_EQ(bot.At("FRIEND_INFO")["ID"], Bot("bee"));
    EXPECT_EQ(bot.At("FRIEND_INFO")["Nick"], "Bee");

    struct Case {
        const char* what;
        std::string id;
        std::string key;
        std::string misc;
    };
    // The first two rows leave the key empty, so a fitting one is derived and the id alone is at
    // fault. In the third the id is real and only the key is wrong. All three get the same
    // message.
    const Case refused[] = {
        {"an unknown public id", "PAAAAAAAAAAA", "", "FRIEND_INVITE_NOT_FOUND"},
        {"an unknown login id", "99999999999999999999", "", "FRIEND_INVITE_NOT_FOUND"},
        {"a request key that does not fit", Bot("bee"), proto::IDAuthCode::Of("X"),
         "FRIEND_INVITE_NOT_FOUND"},
    };
    for (const Case& c : refused) EXPECT_EQ(Info(a, c.id, c.key).Misc(), "ERROR_MESSAGE " + c.misc) << c.what;
}

TEST_F(FriendCommandTest, RecommenderChosenOnceAndRewardedOnBothSides) {
    WireClient a = LoggedIn();
    WireClient b = LoggedIn(kOtherId);
    const auto choose = [](WireClient& c, const std::string& id) {
        return c.Send(proto::endCTOSCommand::FRIEND_REBATE_ID, {{"RebateID", id}});
    };
    // Naming oneself is answered like any other choice, so the check on the stored rows is what
    // shows that it was ignored.
    EXPECT_EQ(choose(a, Player(0)).Keys(), "SERVER_OK PLAYER_MY_STATUS");
    EXPECT_EQ(Query("SELECT COUNT(*) FROM account WHERE rebate_public_id <> ''"), 0)
        << "the player is no recommender";
    const WireReply chosen = choose(a, Player(1));
    EXPECT_EQ(chosen.Keys(), "SERVER_OK PLAYER_MY_STATUS");
    // An empty id declines to name anyone. The same reply shows b's count, which is 1 from being
    // named by a.
    EXPECT_EQ(choose(b, "").At("PLAYER_MY_STATUS")["RebateCount"], 1);
    choose(a, Player(1));
    // Sending the choice again must not raise the count.
    EXPECT_EQ(Query("SELECT rebate_count FROM account WHERE id = " + Id(Player(1))), 1) << "chosen once";
    // One post for each side, 300 coins apiece. Neither the repeated choice nor b's refusal adds
    // another.
    EXPECT_EQ(Query("SELECT COUNT(*) FROM post WHERE product_id = 'reward.coin.1' AND value = 300"), 2);
    // The refusal is stored as '-', which differs from the empty text of an account that has not
    // answered.
    EXPECT_EQ(
        Query("SELECT COUNT(*) FROM account WHERE id = " + Id(Player(1)) + " AND rebate_public_id = '-'"), 1)
        << "a no is kept";
}

TEST_F(FriendCommandTest, ARecommenderIsRewardedForSoManyNewAccountsADay) {
    // Logged in first so that this account is Player(0), the one all the newcomers name.
    const WireClient named = LoggedIn();
    const std::string id = Id(Player(0));
    const auto rewards = [&](const std::string& account) {
        return Query("SELECT COUNT(*) FROM post WHERE product_id = 'reward.coin.1' AND account_id = " +
                     account);
    };
    int made = 0;
    const auto newAccountNaming = [&](const std::string& publicId) {
        // Room for 32 hex digits and the closing zero.
        char loginId[33];
        // The counter rises with each call, so every login id is new and makes a new account: the
        // first ends in A001, the next in A002.
        std::snprintf(loginId, sizeof loginId, "%032X", 0xA000 + ++made);
        WireClient fresh = LoggedIn(loginId);
        fresh.Send(proto::endCTOSCommand::FRIEND_REBATE_ID, {{"RebateID", publicId}});
        // The newest human account is the one just made. Its row id goes back to the caller for
        // counting its rewards.
        return Id(PublicId("is_bot = 0 ORDER BY id DESC LIMIT 1"));
    };
    std::vector<std::string> farmed;
    for (int i = 0; i < 4; ++i) farmed.push_back(newAccountNaming(Player(0)));
    // Four newcomers name the same player, but only two rewards a day are allowed by the pack.
    EXPECT_EQ(rewards(id), 2) << "the day's cap";
    for (const std::string& account : farmed) EXPECT_EQ(rewards(account), 1) << "each newcomer keeps theirs";
    // The cap holds back the reward, not the count.
    EXPECT_EQ(Query("SELECT rebate_count FROM account WHERE id = " + id), 4) << "every one counts";
    EXPECT_TRUE(Logged("has had the day's rewards"));

    clock.Advance(24 * kHourMs);
    newAccountNaming(Player(0));
    // Yesterday's 2 and one from today. What went over the cap is not paid later.
    EXPECT_EQ(rewards(id), 3) << "a new day, a new allowance";
}

// Every reply of a two-player session: neither ever sees the other's login id, and each sees
// its own only where the client needs it.
TEST_F(FriendCommandTest, NoReplyCarriesAnotherPlayersLoginId) {
    std::vector<std::pair<std::string, std::string>> seen;  // (whose reply, its text)
    WireClient a = Client();
    WireClient b = Client(kOtherId);
    // Keeps the reply's text with the login id of the client that got it, and returns the reply so
    // a call can be wrapped without changing how it is used.
    const auto note = [&](const WireClient& c, const WireReply& r) {
        seen.emplace_back(c.loginId, r.json.dump());
        return r;
    };
    note(a, a.Login());
    note(b, b.Login());
    note(a, a.Nick("Alice"));
    note(b, b.Nick("Bob"));
    const std::string idA = Player(0), idB = Player(1);
    note(a, Invite(a, idB));
    // Noted like the others, since the mail carries the sender's id and nick.
    const WireReply mail = note(b, b.Lobby());
    for (const auto& [key, post] : mail.At("FUNC_POST_LIST").items())
        if (post.is_object() && post["Type"] == 50)
            note(b, Accept(b, idA, std::stoll(post["IDX"].get<std::string>())));
    note(a, a.Lobby());
    // Both players go through the same steps, because each reply has to be checked from its own
    // side. By the second round a's gift is in b's mailbox, so the mail replies there name another
    // player.
    for (WireClient* c : {&a, &b}) {
        note(*c, c->RoomRequest(1));
        clock.Advance(30'000);
        note(*c, c->Result({.reason = 0, .stars = 2, .turnsUsed = 8, .turnsLeft = 12}));
        note(*c, c->Record(1));
        note(*c, c->Close());
        // Each gives to the other by public id. The profile read that follows names the same
        // player.
        note(*c, Gift(*c, c == &a ? idB : idA));
        note(*c, Info(*c, c == &a ? idB : idA));
        note(*c, Info(*c, c->loginId));
        note(*c, c->Lobby());
        note(*c, c->PostTakeAll());
    }
    note(a, Leave(a, idB));
    note(b, b.Lobby());

    // Keeps the loop from passing on too few replies; the session notes more than 20 when every
    // step runs.
    ASSERT_GT(seen.size(), 20u);
    for (const auto& [owner, text] : seen) {
        // The id that must not appear is the one of the player who did not get this reply.
        const std::string other = owner == a.loginId ? b.loginId : a.loginId;
        EXPECT_EQ(text.find(other), std::string::npos) << text;
    }
    // The first text is a's login, which must hold a friend section. This shows that the texts
    // searched above are real replies and not empty ones.
    EXPECT_NE(seen[0].second.find("FRIEND"), std::string::npos);
}

}  // namespace
}  // namespace server::test
