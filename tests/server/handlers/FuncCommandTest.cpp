// The function commands: mail taken once, taken again and taken all (friend requests wait for
// their answer), rewards that come by mail, the coupon answers and their rate limit, the
// nickname rules, and the review question asked once.
#include <gtest/gtest.h>

#include "tests/server/LocalServerFixture.h"

namespace server::test {
namespace {

// Drives the function commands through a wire client against a local server and checks the replies
// as well as the rows left in the database. SetUp starts one server per test, the client logs in
// first, and Post can then put mail straight into that account's box. Expected totals are the
// starting balance of 500 coins and 5 hearts plus whatever the commands granted. Order inside a
// test matters, because attempts, mail and balances carry over from one step to the next.
class FuncCommandTest : public LocalServerFixture {
  protected:
    void SetUp() override { StartServer(); }

    // Writes the row directly, without any command that grants rewards. Account 1 is fixed, so the
    // mail belongs to the first client that logged in, whoever logs in later. The values are
    // pasted into the SQL, so a quote in product or param would break the statement. MAX(id) is
    // the new row as long as ids grow and nothing else inserts in between.
    std::int64_t Post(const std::string& product, int value, int type, const std::string& param = "") {
        Db().Exec(
            "INSERT INTO post (account_id, product_id, value, type, sender_public_id, param, created_ms) "
            "VALUES (1, '" +
            product + "', " + std::to_string(value) + ", " + std::to_string(type) + ", '', '" + param +
            "', 0)");
        return Query("SELECT MAX(id) FROM post");
    }
};

TEST_F(FuncCommandTest, MailTakenOnceTakenAgainAndTakenAll) {
    WireClient c = LoggedIn();
    const std::int64_t coins = Post("reward.coin.1", 150, 20);
    const std::int64_t hearts = Post("reward.cloud.1", 2, 10, "Friend");
    const std::int64_t bombs = Post("reward.item.350", 3, 40);
    const std::int64_t request = Post("reward.cloud.1", 1, 50, "Someone");

    const WireReply lobby = c.Lobby();
    ASSERT_TRUE(lobby.Has("FUNC_POST_LIST")) << "new mail goes out with the lobby";
    const Json& list = lobby.At("FUNC_POST_LIST");
    EXPECT_EQ(list["Cache"], false);
    // The post's id goes out twice as text, as the key and as IDX, while Type and Value are
    // numbers; the Json comparison tells 150 from "150".
    EXPECT_EQ(list[std::to_string(coins)], (Json{{"IDX", std::to_string(coins)},
                                                 {"ProductID", "reward.coin.1"},
                                                 {"SendID", ""},
                                                 {"Param", ""},
                                                 {"Type", 20},
                                                 {"Value", 150}}));
    EXPECT_FALSE(c.Lobby().Has("FUNC_POST_LIST")) << "and only once";

    const WireReply taken = c.PostTake(coins);
    EXPECT_EQ(taken.Keys(), "FUNC_POST_TAKE PLAYER_MY_STATUS");
    EXPECT_EQ(taken.At("FUNC_POST_TAKE"), (Json{{"Delete", true}, {"PostIndex", std::to_string(coins)}}));
    // 500 starting coins plus the 150 of the post.
    EXPECT_EQ(taken.At("PLAYER_MY_STATUS")["Coin"], 650);
    const WireReply again = c.PostTake(coins);
    EXPECT_EQ(again.At("FUNC_POST_TAKE")["Delete"], true) << "a post already taken still leaves the list";
    EXPECT_EQ(again.At("PLAYER_MY_STATUS")["Coin"], 650) << "and grants nothing twice";
    EXPECT_EQ(c.PostTake(-5).At("FUNC_POST_TAKE")["Delete"], true) << "no post has a negative index";

    // The coin post is gone by now, so hearts and bombs are left to take, listed in id order. 5 +
    // 2 hearts make 7, and 2 + 3 bombs make 5. The bombs bring PLAYER_MY_ITEM into the reply,
    // which the coin post did not need.
    const WireReply all = c.PostTakeAll();
    EXPECT_EQ(all.Keys(), "FUNC_POST_TAKE_ALL PLAYER_MY_STATUS PLAYER_MY_ITEM");
    EXPECT_EQ(all.At("FUNC_POST_TAKE_ALL")["PostIndex"],
              (Json{std::to_string(hearts), std::to_string(bombs)}));
    EXPECT_EQ(all.At("PLAYER_MY_STATUS")["Cloud"], 7);
    EXPECT_EQ(Query("SELECT count FROM item WHERE item_index = 350"), 5);
    EXPECT_EQ(Query("SELECT COUNT(*) FROM post WHERE id = " + std::to_string(request)), 1)
        << "a friend request waits for its answer";
    EXPECT_EQ(c.PostTake(request).At("PLAYER_MY_STATUS")["Cloud"], 7) << "taken unanswered, it is declined";
    // Taken posts are deleted, not marked, and so is the declined request.
    EXPECT_EQ(Query("SELECT COUNT(*) FROM post"), 0);

    // Another player's post is not this player's to take.
    WireClient other = LoggedIn("FEDCBA9876543210FEDCBA9876543210");
    // Post writes to account 1, which is c, while other does the asking. It keeps its own 500
    // coins and the row stays, so a take has to match the owner and not just the id.
    const std::int64_t mine = Post("reward.coin.1", 100, 20);
    EXPECT_EQ(other.PostTake(mine).At("PLAYER_MY_STATUS")["Coin"], 500);
    EXPECT_EQ(Query("SELECT COUNT(*) FROM post"), 1);
}

TEST_F(FuncCommandTest, CouponAnswersAndTheirLimit) {
    WireClient c = LoggedIn();
    struct Case {
        const char* what;
        std::string code;
        std::string answer;
        std::string keys;
    };
    // One client sends all ten rows, and their order counts: the second row needs the first to
    // have succeeded, and together they use up the hourly limit checked below. The first two rows
    // also show that blanks around a code and its letter case do not matter.
    const Case cases[] = {
        {"a coupon by mail", " welcome-2026 ", "SUCCESS", "FUNC_COUPON PLAYER_MY_STATUS FUNC_POST_LIST"},
        {"the same coupon again", "WELCOME-2026", "ALREADY", "FUNC_COUPON"},
        {"a coupon granted at once", "ONLYONE", "SUCCESS", "FUNC_COUPON PLAYER_MY_STATUS"},
        {"an expired coupon", "EXPIRED", "USED", "FUNC_COUPON"},
        {"an unknown coupon", "NOSUCHCODE", "ERROR", "FUNC_COUPON"},
        {"a control character", "WEL\x01COME", "ERROR", "FUNC_COUPON"},
        {"too short", "AB", "ERROR", "FUNC_COUPON"},
        {"oversize", std::string(5000, 'A'), "ERROR", "FUNC_COUPON"},
        {"empty", "", "ERROR", "FUNC_COUPON"},
        {"lower case, unknown", "nosuchcode", "ERROR", "FUNC_COUPON"},
    };
    for (const Case& k : cases) {
        const WireReply reply = c.Coupon(k.code);
        EXPECT_EQ(reply.Keys(), k.keys) << k.what;
        EXPECT_EQ(reply.At("FUNC_COUPON")["Return"], k.answer) << k.what;
    }
    // WELCOME-2026 leaves its 500 coins in a post, while ONLYONE raises the hearts from 5 to 7
    // without any mail.
    EXPECT_EQ(Query("SELECT value FROM post WHERE product_id = 'reward.coin.1'"), 500);
    EXPECT_EQ(Query("SELECT cloud FROM stamina"), 7);

    // A coupon with a global limit is used up by the first player.
    WireClient other = LoggedIn("FEDCBA9876543210FEDCBA9876543210");
    // The attempts of c do not count against this player, or the answer would be ERROR. USED is
    // also what an expired coupon gets.
    EXPECT_EQ(other.Coupon("ONLYONE").At("FUNC_COUPON")["Return"], "USED");
    // Ten attempts an hour, whatever they are.
    EXPECT_EQ(c.Coupon("WELCOME-2026").At("FUNC_COUPON")["Return"], "ERROR") << "the eleventh attempt";
    // One full hour in milliseconds frees the attempts again. ALREADY then shows that the code was
    // really looked up, where ERROR would mean the limit still held.
    clock.Advance(3'600'000);
    EXPECT_EQ(c.Coupon("WELCOME-2026").At("FUNC_COUPON")["Return"], "ALREADY");
}

TEST_F(FuncCommandTest, NicknamesOthersMayBeShown) {
    WireClient c = LoggedIn();
    struct Case {
        const char* what;
        std::string nick;
        std::string stored;  // "" when refused
    };
    // Width is counted in cells, at most 14: a Latin letter takes one and a Hangul syllable two,
    // so 7 syllables (14) pass and 8 (16) do not. Blanks are trimmed at the ends only. The
    // override's literal is split before "evil" because e is a hex digit and would be read as part
    // of \xae.
    const Case cases[] = {
        {"a plain name", "Sunny", "Sunny"},
        {"blanks around", "  Sunny Day ", "Sunny Day"},
        {"Hangul, 7 wide characters",
         "\xed\x95\x9c\xea\xb8\x80\xec\x9d\xb4\xeb\xa6\x84\xec\x9e\x85\xeb\x8b\x88\xeb\x8b\xa4",
         "\xed\x95\x9c\xea\xb8\x80\xec\x9d\xb4\xeb\xa6\x84\xec\x9e\x85\xeb\x8b\x88\xeb\x8b\xa4"},
        {"14 cells", "ABCDEFGHIJKLMN", "ABCDEFGHIJKLMN"},
        {"15 cells", "ABCDEFGHIJKLMNO", ""},
        {"8 wide characters",
         "\xed\x95\x9c\xed\x95\x9c\xed\x95\x9c\xed\x95\x9c\xed\x95\x9c\xed\x95\x9c\xed\x95\x9c\xed\x95\x9c",
         ""},
        {"a line feed", "Sun\nny", ""},
        {"a control character", "Sun\x07ny", ""},
        {"a C1 control", "Sun\xc2\x85ny", ""},
        {"colour markup", "[FF0000FF]Red", ""},
        {"the list separator", "a|b", ""},
        {"broken UTF-8", "Sun\xffny", ""},
        {"only blanks", "   ", ""},
        {"only a zero-width space", "\xe2\x80\x8b", ""},
        {"a right-to-left override",
         "\xe2\x80\xae"
         "evil",
         ""},
        {"a letter and a mark that fuses with it", "Jose\xcc\x81", ""},
        {"conjoining jamo, stored as the syllable", "\xe1\x84\x92\xe1\x85\xa1\xe1\x86\xab", "\xed\x95\x9c"},
        {"oversize", std::string(3000, 'x'), ""},
    };
    for (const Case& k : cases) {
        // The same account runs through all rows, so the snapshot is taken anew for each: a
        // refused name must leave the one stored by an earlier row in place.
        const std::string before = Snapshot();
        const WireReply reply = c.Nick(k.nick);
        if (k.stored.empty()) {
            EXPECT_EQ(reply.Misc(), "ERROR_MESSAGE ERROR_PROCESS") << k.what;
            EXPECT_EQ(Snapshot(), before) << k.what;
        } else {
            EXPECT_EQ(reply.At("FUNC_NICK")["Nick"], k.stored) << k.what;
            Statement s = Db().Prepare("SELECT nick FROM account");
            ASSERT_TRUE(s.Step());
            EXPECT_EQ(s.Text(0), k.stored) << k.what;
        }
    }
}

TEST_F(FuncCommandTest, TheReviewQuestionIsAskedOnce) {
    WireClient c = LoggedIn();
    // The reward is 100 coins by mail, not in the wallet, so the reply brings the list of posts
    // along.
    const WireReply yes = c.Review(true);
    EXPECT_EQ(yes.Keys(), "FUNC_REVIEW PLAYER_MY_STATUS FUNC_POST_LIST");
    EXPECT_EQ(yes.At("FUNC_REVIEW")["Answer"], 1);
    EXPECT_EQ(yes.At("PLAYER_MY_STATUS")["Flag"], 2) << "the flag that stops the question";
    EXPECT_EQ(Query("SELECT COUNT(*) FROM post WHERE product_id = 'reward.coin.1' AND value = 100"), 1);
    // With no new mail to announce, the second answer lacks FUNC_POST_LIST.
    const WireReply again = c.Review(true);
    EXPECT_EQ(again.Keys(), "FUNC_REVIEW PLAYER_MY_STATUS");
    EXPECT_EQ(Query("SELECT COUNT(*) FROM post"), 1) << "the reward comes once";
}

}  // namespace
}  // namespace server::test
