// The JSON text of every kind of reply a play session meets, byte for byte against a recording:
// a login, the lobby, stage starts (new, with boosters, restarted in the room), won and lost
// results, the leaderboard, a replayed command, purchases, items, cards, balls, achievements,
// the mailbox, a Korean nickname and refusals. The client reads these texts with its own
// parser, so how a reply is put together may change, its bytes may not. Only the login key,
// drawn at random, is masked.
// GAME_RECORD_REPLY_BYTES=1 writes the recording anew from the tree as it is.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <regex>
#include <sstream>

#include "proto/TwistBase64.h"
#include "tests/server/LocalServerFixture.h"

namespace server::test {
namespace {

std::filesystem::path Recording() {
    return std::filesystem::path(GAME_TEST_DATA_DIR) / "server" / "reply-bytes.txt";
}

class ReplyBytesTest : public LocalServerFixture {
  protected:
    void Keep(const std::string& what, const WireReply& reply) {
        std::string text =
            reply.status == 200 ? proto::TwistBase64::Decode(reply.body, true) : std::to_string(reply.status);
        text = std::regex_replace(text, std::regex(R"("LoginKey":"[0-9A-Za-z]*")"), R"("LoginKey":"*")");
        lines_ += what + "\t" + text + "\n";
    }
    std::string lines_;
};

TEST_F(ReplyBytesTest, EveryReplyKindKeepsItsBytes) {
    StartServer();
    WireClient c = Client();
    Keep("ping", c.Ping());
    Keep("login new", c.Login());
    Keep("login again", c.Login());
    Keep("lobby", c.Lobby());
    Keep("nick", c.Nick("한글이름"));
    Keep("nick refused", c.Nick("\xE2\x80\x8B"));
    Keep("purchase coins", c.Purchase("coin.sale.1"));
    Keep("purchase booster", c.Purchase("item.200.1"));
    Keep("stage start", c.RoomRequest(1, "200"));
    clock.Advance(20'000);
    Keep("result won", c.Result({.reason = 0, .stars = 3, .turnsUsed = 5, .turnsLeft = 10}));
    Keep("result replayed", c.Resend());
    Keep("record", c.Record(1));
    Keep("stage start again", c.RoomRequest(1));
    Keep("stage restart", c.RoomRequest(1, "", 1));
    clock.Advance(20'000);
    Keep("result lost", c.Result({.reason = 1, .clear = 0, .stars = 0, .turnsUsed = 16, .turnsLeft = 0}));
    Keep("result twice", c.Result({.reason = 1, .clear = 0, .stars = 0, .turnsUsed = 16, .turnsLeft = 0}));
    Keep("close", c.Close());
    Keep("start unknown stage", c.RoomRequest(999));
    Keep("item use outside a game", c.ItemUse(200));
    Keep("world ready", c.WorldReady(2));
    Keep("world open", c.WorldOpen());
    Keep("attendance", c.AttendanceClaim());
    Keep("take all posts", c.PostTakeAll());
    Keep("coupon", c.Coupon("WELCOME-2026"));
    Keep("coupon unknown", c.Coupon("NOPE"));
    Keep("review", c.Review(true));
    Keep("card pick", c.Purchase("card.pick.normal.1", 0, "FREE"));
    Keep("card equipment", c.CardEquipment(1));
    Keep("ball make", c.BallMake(1));
    Keep("achievement update", c.AchievementUpdate("{}"));
    Keep("achievement reward", c.AchievementReward("CLEAR_STAGE", ""));
    Keep("malformed form", c.SendRaw(proto::endCTOSCommand::SERVER_PING, "%zz"));
    WireClient stranger = Client("FEDCBA9876543210FEDCBA9876543210");
    Keep("stranger without login", stranger.RoomRequest(1));

    if (std::getenv("GAME_RECORD_REPLY_BYTES")) {
        std::ofstream(Recording(), std::ios::binary) << lines_;
        GTEST_SKIP() << "recorded " << Recording();
    }
    std::ifstream in(Recording(), std::ios::binary);
    ASSERT_TRUE(in) << "no recording at " << Recording();
    std::stringstream recorded;
    recorded << in.rdbuf();
    std::istringstream want(recorded.str()), got(lines_);
    std::string wantLine, gotLine;
    while (std::getline(want, wantLine)) {
        ASSERT_TRUE(std::getline(got, gotLine)) << "missing: " << wantLine;
        EXPECT_EQ(gotLine, wantLine);
    }
    EXPECT_FALSE(std::getline(got, gotLine)) << "more than recorded: " << gotLine;
}

}  // namespace
}  // namespace server::test
