// The order rules the client's handlers impose, asserted on every reply of a session that goes
// through every command this server answers: logins, starts and restarts, results won and lost,
// extensions, purchases, item uses, refusals, world gates, records and closes.
#include <gtest/gtest.h>

#include "proto/Commands.h"
#include "proto/ConfirmTypes.h"
#include "tests/server/LocalServerFixture.h"

namespace server::test {
namespace {

// Plays one long session against a local server, keeps each reply under a label, and afterwards
// holds every reply to the same set of rules. Broken collects a reply's keys in order and returns
// the first rule it breaks as text, using At for positions, where -1 means the key is absent. At
// the end the key lists of chosen replies are compared exactly, so the session is known to have
// reached the situations the rules cover.
int At(const std::vector<std::string>& keys, const std::string& key) {
    const auto found = std::find(keys.begin(), keys.end(), key);
    return found == keys.end() ? -1 : static_cast<int>(found - keys.begin());
}

// Every rule a reply must keep; returns what it breaks, or "".
std::string Broken(const WireReply& reply) {
    // Later checks index into the object, so this one has to come first.
    if (!reply.json.is_object() || reply.json.empty()) return "not a non-empty object";
    std::vector<std::string> keys;
    for (const auto& [key, value] : reply.json.items()) {
        // A key starting with a digit is refused even if ParseSTOCKey accepts it: find_first_of
        // gives 0 just when the first character is a digit.
        if (!proto::ParseSTOCKey(key) || key.find_first_of("0123456789") == 0) return "unknown key " + key;
        if (key == "ROOM_LOBBY") return "a ROOM_LOBBY entry";
        keys.push_back(key);
    }
    // A pair counts as kept when either key is missing, so each rule binds only replies that carry
    // both.
    const auto before = [&](const std::string& a, const std::string& b) {
        const int i = At(keys, a), j = At(keys, b);
        return i < 0 || j < 0 || i < j;
    };
    // The direct pair ROOM_OPEN before GAME_STAGE is not redundant: in a reply without ROOM_ACTION
    // the two pairs that go through it hold trivially. The same goes for PLAYER_MY_INFO and
    // PLAYER_MY_ACHIEVEMENT when ACHIEVEMENT_LIST is absent.
    const std::pair<const char*, const char*> orders[] = {
        {"ROOM_WORLD_LIST", "ROOM_STAGE_LIST"},
        {"ROOM_WORLD_LIST", "PLAYER_MY_INFO"},
        {"PLAYER_MY_INFO", "PLAYER_MY_CARD"},
        {"PLAYER_MY_INFO", "ACHIEVEMENT_LIST"},
        {"PLAYER_MY_INFO", "PLAYER_MY_ACHIEVEMENT"},
        {"ACHIEVEMENT_LIST", "PLAYER_MY_ACHIEVEMENT"},
        {"ROOM_OPEN", "GAME_STAGE"},
        {"ROOM_OPEN", "ROOM_ACTION"},
        {"ROOM_ACTION", "GAME_STAGE"},
        {"GAME_RESULT", "ROOM_RECORD"},
        {"ACHIEVEMENT_UPDATE", "PLAYER_MY_ACHIEVEMENT"},
        {"ITEM_USE", "PLAYER_MY_ITEM"},
        {"ITEM_PURCHASE", "GAME_ACTION"},
    };
    for (const auto& [a, b] : orders)
        if (!before(a, b)) return std::string(a) + " after " + b;
    // The message must be the last entry: in "PLAYER_MY_STATUS MISC_MESSAGE" it sits at 1, which
    // is size 2 minus 1. Together with the room rules below, this means a message cannot share a
    // reply with ROOM_OPEN or ROOM_CLOSE.
    if (const int misc = At(keys, "MISC_MESSAGE"); misc >= 0 && misc != static_cast<int>(keys.size()) - 1)
        return "an entry after MISC_MESSAGE";
    // A login without a true Active is exempt, so a refused one may be followed by other entries.
    if (const int login = At(keys, "SERVER_LOGIN"); login >= 0 &&
                                                    reply.At("SERVER_LOGIN").value("Active", false) &&
                                                    login != static_cast<int>(keys.size()) - 1)
        return "an entry after SERVER_LOGIN";
    // What follows the room's opening runs in the room; what follows its closing, in the lobby.
    if (const int open = At(keys, "ROOM_OPEN"); open >= 0)
        for (std::size_t i = open + 1; i < keys.size(); ++i)
            if (keys[i] != "ROOM_ACTION" && keys[i] != "GAME_STAGE") return keys[i] + " after ROOM_OPEN";
    if (const int close = At(keys, "ROOM_CLOSE"); close >= 0)
        for (std::size_t i = close + 1; i < keys.size(); ++i)
            if (keys[i] != "PLAYER_MY_STATUS" && keys[i] != "PLAYER_MY_CARD" && keys[i] != "FUNC_POST_LIST")
                return keys[i] + " after ROOM_CLOSE";
    if (reply.Has("MISC_MESSAGE")) {
        const Json& m = reply.At("MISC_MESSAGE");
        // A missing Message reads as "" and fails the prefix test, so it is reported like an
        // unknown kind.
        const std::string kind = m.value("Message", "");
        if (!kind.starts_with("ACTION_STOC_MISC_MESSAGE_")) return "message kind " + kind;
        for (const char* key : {"ParamInt1", "ParamInt2", "ParamStr1", "ParamStr2"})
            if (!m.contains(key)) return std::string("a message without ") + key;
        // For these kinds ParamStr1 has to be the name of a known dialog, not free text. The
        // endings differ from those of showsArgument, where ParamStr1 must be empty, so no kind
        // falls under both demands.
        const bool namesDialog =
            kind.ends_with("_SYSTEM") || kind.ends_with("_NO_CLOUD") || kind.ends_with("_ERROR_MESSAGE");
        if (namesDialog && !proto::IsConfirmTypeName(m.value("ParamStr1", "")))
            return "dialog " + m.value("ParamStr1", "");
        // The client prints these kinds' ParamStr1 into a dialog: no server sentence goes there.
        const bool showsArgument = kind.ends_with("_MISC_MESSAGE_ERROR") || kind.ends_with("_PURCHASE_ERROR");
        if (showsArgument && !m.value("ParamStr1", "").empty())
            return "a sentence for the player's dialog: " + m.value("ParamStr1", "");
    }
    // A missing Action reads as "" and is reported too.
    if (reply.Has("GAME_ACTION") &&
        !reply.At("GAME_ACTION").value("Action", "").starts_with("ACTION_STOC_GAME_ACTION_"))
        return "a game action not by its member name";
    // Restart is the one room action accepted here; a new action sent by the server has to be
    // added to this check.
    if (reply.Has("ROOM_ACTION") &&
        reply.At("ROOM_ACTION").value("Action", "") != "ACTION_STOC_ROOM_ACTION_RESTART")
        return "a room action not by its member name";
    if (reply.Has("ROOM_OPEN") &&
        (reply.At("ROOM_OPEN")["Type"] != 10000 || reply.At("ROOM_OPEN")["MySeatIndex"] != 0))
        return "a room the lobby would not enter";
    if (reply.Has("GAME_RESULT") && reply.Has("MISC_MESSAGE")) return "a message with a game result";
    if (reply.Has("GAME_STAGE") && reply.At("GAME_STAGE")["TotalHurdle"].get<int>() > 3)
        return "more than three goals";
    // The empty string means that every rule held, which is what the test compares against.
    return "";
}

class ReplyOrderTest : public LocalServerFixture {};

TEST_F(ReplyOrderTest, EveryReplyOfAFullSessionKeepsTheOrderRules) {
    StartServer({.content = MiniPack()});
    WireClient c = Client();
    // Replies are gathered first and judged after the session, so one broken rule does not cut the
    // play short.
    std::vector<std::pair<std::string, WireReply>> replies;
    const auto keep = [&](const char* what, WireReply reply) {
        replies.emplace_back(what, std::move(reply));
    };

    keep("ping", c.Ping());
    keep("login", c.Login());
    // This login and the next use clients of their own, leaving the session of c untouched.
    keep("outdated login", Client("ABCDEF0123456789ABCDEF0123456789").Login("abc"));
    keep("refused login", Client("short").Login());
    keep("lobby", c.Lobby());
    keep("record before any clear", c.Record(1));
    // Stage 1 is not cleared yet, so stage 2 is refused as locked; the later request for it is
    // refused for lack of stamina instead.
    keep("locked stage", c.RoomRequest(2));
    keep("start", c.RoomRequest(1, "200"));
    keep("restart", c.RoomRequest(1, "", 1));
    clock.Advance(30'000);
    // One play of stage 1 runs from here to the win, each loss being followed by a purchase that
    // carries it on. Turns used plus turns left go 16, 21, 21, 26 over the four results, so the
    // counts sent must stay in step with what was bought in between.
    keep("lost by turns", c.Result({.reason = 2, .stars = 0, .turnsUsed = 16, .turnsLeft = 0}));
    keep("turns bought", c.Purchase("function.turn.1"));
    keep("item in the room", c.Purchase("item.300.1"));
    keep("item used", c.ItemUse(300, 1, 1));
    keep("item refused", c.ItemUse(360, 1, 1));
    clock.Advance(10'000);
    keep("lost by a goal", c.Result({.reason = 1, .stars = 0, .turnsUsed = 18, .turnsLeft = 3}));
    keep("revert bought", c.Purchase("function.revert.1"));
    clock.Advance(10'000);
    keep("lost unable to move", c.Result({.reason = 5, .stars = 0, .turnsUsed = 19, .turnsLeft = 2}));
    keep("continue bought", c.Purchase("function.continue.1", 5));
    clock.Advance(10'000);
    keep("won", c.Result({.reason = 0, .stars = 2, .turnsUsed = 20, .turnsLeft = 6}));
    // Claims three stars where the win had two. The reply must still have the same keys as the
    // win, which is checked at the end.
    keep("second result", c.Result({.reason = 0, .stars = 3, .turnsUsed = 20, .turnsLeft = 6}));
    keep("turns refused", c.Purchase("function.turn.1"));
    keep("continue after a clear", c.Purchase("function.continue.1", 0));
    keep("close", c.Close());
    keep("heart", c.Purchase("cloud.1"));
    keep("coins", c.Purchase("coin.sale.1"));
    keep("diamond pack without sandbox mode", c.Purchase("diamond.sale.1"));
    keep("money", c.Purchase("diamond.sale.1"));
    // Leaves too few coins for the next purchase, to provoke the refusal.
    Db().Exec("UPDATE wallet SET coin = 10");
    keep("short of coins", c.Purchase("item.350.5"));
    keep("world ready", c.WorldReady(2));
    keep("world open refused", c.WorldOpen());
    keep("record", c.Record(1));
    keep("terms", c.Send(proto::endCTOSCommand::SERVER_TERMS, {{"LoginSystem", "GUEST_ONLY"}}, false));
    // Empties the stamina so that starting stage 2, open since the win, fails for that reason.
    Db().Exec("UPDATE stamina SET cloud = 0");
    keep("no stamina", c.RoomRequest(2));
    // Refills the wallet that was cut to 10 coins, so that the purchases below can be paid, and
    // moves the progress on to stage 15.
    Db().Exec("UPDATE wallet SET coin = 5000, diamond = 500, red_star = 10; UPDATE progress SET stage = 15");
    keep("attendance claim", c.AttendanceClaim());
    keep("attendance claimed twice", c.AttendanceClaim());
    keep("capacity", c.Purchase("function.upgradecloud.1"));
    keep("card drawn", c.Purchase("card.pick.normal.1", 0, "FREE"));
    keep("card package", c.Purchase("card.pick.premium.2"));
    keep("card slot", c.Purchase("card.slot.1"));
    keep("card slots set", c.CardEquipment(1, 2));
    // Gives the same number for both slots, where the accepted request before it gave 1 and 2.
    keep("card slots refused", c.CardEquipment(1, 1));
    keep("card level", c.Purchase("card.upgrade.normal.1", 1));
    keep("card sold", c.CardSell(3));
    keep("chest", c.Purchase("function.starbonus.1", 1));
    keep("chest bonus", c.Purchase("ad.treasure.1", 2));
    keep("ball made", c.BallMake(2));
    // The clock has not moved since the ball was made, so completing it is too early; the purchase
    // that follows finishes it without waiting.
    keep("ball too early", c.BallComplete(2));
    keep("ball bought out", c.Purchase("function.ballcomplete.1", 0, "2"));
    keep("achievements", c.AchievementUpdate(nlohmann::json{{"CLEAR_STAGE|", "5BC3178EA63CE951"}}.dump()));
    keep("achievement claimed", c.AchievementReward("CLEAR_STAGE", ""));
    keep("achievement claimed twice", c.AchievementReward("CLEAR_STAGE", ""));
    keep("coupon", c.Coupon("WELCOME"));
    keep("mail", c.Send(proto::endCTOSCommand::FUNC_POST_LIST, {{"UpdateTime", "0"}}));
    keep("mail taken", c.PostTakeAll());
    keep("nick", c.Nick("Sunny"));
    keep("nick refused", c.Nick("[00FF00FF]x"));
    keep("review", c.Review(true));
    keep("world rank", c.Send(proto::endCTOSCommand::FUNC_WORLD_RANK, {}));
    keep("push id", c.Send(proto::endCTOSCommand::FUNC_DEVICE_CLOUD_ID, {{"DeviceID", "x"}}));
    // The copy keeps the old login key while c logs in again, so its lobby request arrives with a
    // key that has been replaced. The lambda is called on the spot, and c goes on with the new
    // key.
    keep("stale key", [&] {
        WireClient stale = c;
        c.Login();
        return stale.Lobby();
    }());
    // Has to stay the last command, since it removes the account the session plays on.
    keep("removed", c.Send(proto::endCTOSCommand::SERVER_SECESSION, {}));

    for (const auto& [what, reply] : replies) {
        // A status other than 200 ends the test at once, while a broken rule is recorded and the
        // remaining replies are still checked.
        ASSERT_EQ(reply.status, 200) << what;
        EXPECT_EQ(Broken(reply), "") << what << ": " << reply.Keys();
    }
    // The session really went through what the rules are about.
    const auto keysOf = [&](const std::string& what) {
        for (const auto& [w, r] : replies)
            if (w == what) return r.Keys();
        // An unknown label gives "", so a renamed step shows up as a mismatch against the expected
        // keys below.
        return std::string();
    };
    // Here ROOM_OPEN, ROOM_ACTION and GAME_STAGE all occur together, so each of their three order
    // pairs is really put to the test.
    EXPECT_EQ(keysOf("restart"),
              "ROOM_REQUEST PLAYER_MY_STATUS PLAYER_MY_ITEM ROOM_OPEN ROOM_ACTION GAME_STAGE");
    EXPECT_EQ(keysOf("item used"), "ITEM_USE PLAYER_MY_ITEM");
    EXPECT_EQ(keysOf("continue bought"), "ITEM_PURCHASE PLAYER_MY_STATUS GAME_ACTION");
    EXPECT_EQ(keysOf("no stamina"), "PLAYER_MY_STATUS MISC_MESSAGE");
    EXPECT_EQ(keysOf("short of coins"), "PLAYER_MY_STATUS MISC_MESSAGE");
    EXPECT_EQ(keysOf("second result"), keysOf("won"));
    EXPECT_EQ(keysOf("card slot"), "PLAYER_MY_CARD PLAYER_MY_STATUS MISC_MESSAGE");
    EXPECT_EQ(keysOf("achievement claimed"),
              "ACHIEVEMENT_REWARD PLAYER_MY_INFO PLAYER_MY_ACHIEVEMENT PLAYER_MY_STATUS");
    EXPECT_EQ(keysOf("achievement claimed twice"), "PLAYER_MY_ACHIEVEMENT MISC_MESSAGE");
    EXPECT_EQ(keysOf("ball bought out"), "PLAYER_MY_BALL PLAYER_MY_STATUS");
}

}  // namespace
}  // namespace server::test
