// Magic balls and cards: the finish-now price against the client's own formula, a ball made and
// finished, and the card commands (equip slots, a card used on the board, a card sold).
#include <gtest/gtest.h>

#include "core/platform/API.h"
#include "data/card/MineCardTypes.h"
#include "engine/app/EngineReset.h"
#include "engine/time/Clock.h"
#include "server/rules/BallRules.h"
#include "tests/server/LocalServerFixture.h"

namespace server::test {
namespace {

// What the client's ball shows as the price at `now` by its own clock.
int ClientPrice(int base, std::int64_t end, std::int64_t duration, std::int64_t now) {
    // The engine's clock is shared state, so the helper resets before and after. A manual time
    // left behind by one call would otherwise reach the next.
    engine::ResetEngineState();
    game::API::ResetForTests();
    engine::Clock::Main().UseManualWallClock(now);
    game::MineCardTypes::cldBall ball;
    ball.UpgradeNeedDiamond = base;
    ball.UpgradeTime = end;
    ball.UpgradeDuration = duration;
    ball.UpgradeTotalTime = duration;
    // Read before the second reset, because the ball prices itself by the engine clock set above.
    const int price = ball.FinishNowDiamond();
    engine::ResetEngineState();
    return price;
}

TEST(BallPriceTest, TheFinishNowPriceIsTheClientsOwn) {
    constexpr std::int64_t kStart = 1'000'000'000;
    constexpr std::int64_t kDuration = 6'000'000;
    struct Case {
        // The price falls by a tenth of the base for each full tenth of the duration passed, and
        // at most nine tenths come off. With a base of 50 and 35 % passed, three full tenths leave
        // 50 - 15 = 35; one ms short of a tenth still costs 50. A base of 5 at 95 % would leave
        // 0.5 and is charged as 1, while a base of 0 stays 0.
        const char* what;
        int base;
        std::int64_t end;
        std::int64_t passed;  // ms after the start
        int price;
    };
    const Case cases[] = {
        {"nothing passed", 50, kStart + kDuration, 0, 50},
        {"35 % passed", 50, kStart + kDuration, kDuration * 35 / 100, 35},
        {"a ms short of a tenth", 50, kStart + kDuration, kDuration / 10 - 1, 50},
        {"exactly a tenth", 50, kStart + kDuration, kDuration / 10, 45},
        {"95 % passed", 50, kStart + kDuration, kDuration * 95 / 100, 5},
        {"the time is over", 50, kStart + kDuration, kDuration * 3, 5},
        {"a small base, 95 % passed", 5, kStart + kDuration, kDuration * 95 / 100, 1},
        {"a base of 0", 0, kStart + kDuration, 0, 0},
        {"no upgrade running", 50, 0, 0, 50},
        {"an end further off than the duration", 50, kStart + 5 * kDuration, 0, 50},
    };
    for (const Case& c : cases) {
        const std::int64_t now = kStart + c.passed;
        // The server's price is held against the table's number and then against the client's, so
        // a mistake both formulas share still fails.
        const int server = BallRules::FinishNowDiamond(c.base, c.end, kDuration, now);
        EXPECT_EQ(server, c.price) << c.what;
        EXPECT_EQ(server, ClientPrice(c.base, c.end, kDuration, now)) << c.what;
    }
    // Every 1 % of a long upgrade, against the client, which prices in single precision.
    for (int percent = 0; percent <= 110; ++percent) {
        // A base of 73 gives tenths of 7.3, so rounding matters at almost every step. The loop
        // runs to 110 % to cover times past the end as well.
        const std::int64_t now = kStart + kDuration * percent / 100;
        EXPECT_EQ(BallRules::FinishNowDiamond(73, kStart + kDuration, kDuration, now),
                  ClientPrice(73, kStart + kDuration, kDuration, now))
            << percent << " %";
    }
}

class BallCardCommandTest : public LocalServerFixture {
  protected:
    void SetUp() override { StartServer(); }
};

TEST_F(BallCardCommandTest, ABallMadeFinishedAndBoughtOutOfItsWait) {
    WireClient c = LoggedIn();
    EXPECT_EQ(c.BallMake(0).Misc(), "ERROR_MESSAGE GACHA_CANNOT_START_LEVEL") << "balls come from stage 2 on";
    // The stage is written straight to the database, which spares the test from playing up to it.
    Db().Exec("UPDATE progress SET stage = 2");
    EXPECT_EQ(c.BallMake(7).Misc(), "ERROR bad request: BallType");

    const WireReply made = c.BallMake(0);
    ASSERT_EQ(made.Keys(), "BALL_MAKE PLAYER_MY_BALL PLAYER_MY_STATUS") << made.json.dump();
    EXPECT_EQ(made.At("BALL_MAKE"),
              (Json{{"Spin", false}, {"BalIndex", 0}, {"BallType", 0}, {"MakeTime", 6'000'000}}));
    // A new account holds 500 coins, so this level cost 100.
    EXPECT_EQ(made.At("PLAYER_MY_STATUS")["Coin"], 400);
    const Json& red = made.At("PLAYER_MY_BALL")["Ball_0"];
    // Times go over the wire as strings of milliseconds, here the end rather than the time left.
    EXPECT_EQ(red["UpgradeTime"], std::to_string(clock.NowMs() + 6'000'000));
    EXPECT_EQ(red["UpgradeNeedDiamond"], 50);
    // The reply lists all seven entries, not just the ball that changed.
    EXPECT_EQ(made.At("PLAYER_MY_BALL").size(), 7u);
    EXPECT_EQ(c.BallMake(0).Misc(), "ERROR_MESSAGE ERROR_PROCESS") << "one upgrade at a time";

    const WireReply early = c.BallComplete(0);
    EXPECT_EQ(early.Keys(), "PLAYER_MY_BALL MISC_MESSAGE");
    EXPECT_EQ(early.Misc(), "ERROR_MESSAGE ERROR_PROCESS");
    // Exactly the duration passes, so the end itself already counts as finished.
    clock.Advance(6'000'000);
    const WireReply done = c.BallComplete(0);
    ASSERT_EQ(done.Keys(), "BALL_COMPLETE PLAYER_MY_BALL");
    EXPECT_EQ(done.At("PLAYER_MY_BALL")["Ball_0"]["Level"], 1);
    EXPECT_EQ(done.At("PLAYER_MY_BALL")["Ball_0"]["UpgradeTime"], "0");

    // The next level, bought out of its wait at 35 %: the price the client shows is the one paid.
    Db().Exec("UPDATE wallet SET diamond = 100, coin = 1000");
    const WireReply next = c.BallMake(0);
    const Json& ball = next.At("PLAYER_MY_BALL")["Ball_0"];
    // The duration is read from the reply, so the 35 % holds whatever the second level takes.
    clock.Advance(std::stoll(ball["UpgradeDuration"].get<std::string>()) * 35 / 100);
    const int shown =
        ClientPrice(ball["UpgradeNeedDiamond"].get<int>(), std::stoll(ball["UpgradeTime"].get<std::string>()),
                    std::stoll(ball["UpgradeDuration"].get<std::string>()), clock.NowMs());
    EXPECT_EQ(shown, 7) << "a base of 10, three tenths passed";
    // The client sends its price as ParamInt; it is not read.
    const WireReply bought = c.Purchase("function.ballcomplete.1", 1, "0");
    // ParamInt was 1, yet the wallet must drop by 7, from 100 to 93.
    EXPECT_EQ(bought.At("PLAYER_MY_STATUS")["Diamond"], 100 - shown);
    EXPECT_EQ(bought.At("PLAYER_MY_BALL")["Ball_0"]["Level"], 2);
    Db().Exec("UPDATE wallet SET coin = 0");
    // The code is followed by a space and nothing else, since a BALL_MAKE names no product.
    EXPECT_EQ(c.BallMake(0).Misc(), "NO_COIN ");
}

TEST_F(BallCardCommandTest, EquipSlotsUseAndSale) {
    WireClient c = LoggedIn();
    Db().Exec("UPDATE wallet SET coin = 5000");
    // The first draw is free and the other two are paid from the 5000 coins. The three cards get
    // the indexes 1 to 3 used below.
    for (int i = 0; i < 3; ++i) c.Purchase("card.pick.normal.1", 0, i == 0 ? "FREE" : "");
    ASSERT_EQ(Query("SELECT COUNT(*) FROM card"), 3);
    // Raised by hand so that the sale table has a card whose grade alone forbids selling it.
    Db().Exec("UPDATE card SET grade = 3 WHERE card_index = 3");

    struct Slots {
        const char* what;
        std::array<int, 3> slots;
        std::string misc;
    };
    // The rows share one account and run in order. Cards 1 and 2 are both owned, so the fourth row
    // can fail only on the single open slot. The last row empties the slots again before the game
    // starts.
    const Slots table[] = {
        {"one owned card", {1, 0, 0}, ""},
        {"a card not owned", {9, 0, 0}, "ERROR card"},
        {"a card twice", {1, 1, 0}, "ERROR card"},
        {"more cards than open slots", {1, 2, 0}, "ERROR card"},
        {"nothing", {0, 0, 0}, ""},
    };
    for (const Slots& s : table) {
        const WireReply reply = c.CardEquipment(s.slots[0], s.slots[1], s.slots[2]);
        EXPECT_EQ(reply.Misc(), s.misc) << s.what;
        if (s.misc.empty()) {
            EXPECT_EQ(
                reply.At("CARD_EQUIPMENT"),
                (Json{{"CardSlot1", s.slots[0]}, {"CardSlot2", s.slots[1]}, {"CardSlot3", s.slots[2]}}));
        }
    }
    // The slots a stage starts with are the equipment from then on.
    EXPECT_EQ(c.RoomRequest(1, "", 0, {{"CardSlot1", "2"}, {"CardSlot2", "3"}}).Misc(), "ERROR card");
    const WireReply start = c.RoomRequest(1, "", 0, {{"CardSlot1", "2"}});
    ASSERT_TRUE(start.Has("GAME_STAGE")) << start.json.dump();
    // Both slots in one number: card 2 in the first and nothing in the second give 2 * 10 + 0 =
    // 20.
    EXPECT_EQ(Query("SELECT slot1 * 10 + slot2 FROM card_state"), 20);

    // Slots count from 0 here, while the equipment fields start at CardSlot1.
    const WireReply used = c.CardUse(0, 2, "", 1, 3);
    ASSERT_EQ(used.Keys(), "CARD_USE");
    EXPECT_EQ(used.At("CARD_USE"), (Json{{"SlotIndex", 0}, {"CardIndex", 2}, {"ItemX", 1}, {"ItemY", 3}}));
    EXPECT_EQ(Query("SELECT regen_turn FROM card WHERE card_index = 2"), 10) << "it recharges";
    EXPECT_EQ(c.CardUse(0, 2).Misc(), "ERROR card") << "still recharging";
    // The reported turns are applied before the recharge check, otherwise this use would fail like
    // the one above.
    EXPECT_EQ(c.CardUse(0, 2, "2=0/").Keys(), "CARD_USE") << "the board reports it recharged";
    EXPECT_EQ(c.CardUse(1, 1).Misc(), "ERROR card") << "a card in no slot of this game";
    // The card was used just before, yet the answer names ItemX, so the coordinates are checked
    // ahead of the card.
    EXPECT_EQ(c.CardUse(0, 2, "", 5, 0).Misc(), "ERROR bad request: ItemX");

    // Closing reports the turns; a piece naming no card, or out of range, is dropped.
    const WireReply closed = c.Send(proto::endCTOSCommand::ROOM_CLOSE, {{"CardTurn", "2=4/9=1/2=99/"}});
    EXPECT_EQ(closed.Keys(), "ROOM_CLOSE PLAYER_MY_STATUS PLAYER_MY_CARD");
    // Only the first piece counts. Card 9 is not owned, and the later 99 does not replace the 4.
    EXPECT_EQ(closed.At("PLAYER_MY_CARD")["Card"]["2"]["rt"], 4);
    EXPECT_EQ(closed.At("PLAYER_MY_CARD")["Equipment1"], 2);

    struct Sale {
        const char* what;
        int card;
        std::string keys;
    };
    // Order matters: card 1 is sold in the fourth row, so the fifth finds it gone.
    const Sale sales[] = {
        {"an equipped card", 2, "MISC_MESSAGE"},
        {"a card of grade 3", 3, "MISC_MESSAGE"},
        {"a card not owned", 7, "MISC_MESSAGE"},
        {"a card", 1, "CARD_SELL PLAYER_MY_CARD PLAYER_MY_STATUS"},
        {"the same card again", 1, "MISC_MESSAGE"},
    };
    for (const Sale& s : sales) EXPECT_EQ(c.CardSell(s.card).Keys(), s.keys) << s.what;
    EXPECT_EQ(Query("SELECT COUNT(*) FROM card"), 2);
    // One accepted sale makes 10; a refused one that counted would show here.
    EXPECT_EQ(Query("SELECT value FROM counter WHERE name = 'GET_MANA'"), 10);
}

}  // namespace
}  // namespace server::test
