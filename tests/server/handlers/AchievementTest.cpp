// Achievement progress as the client uploads it: the masked hex of each count (as the client's
// own masked int writes it), a pair whose two copies disagree, the caps of each kind of count,
// the echo that lets the client drop its cache, and a star claimed once.
#include <gtest/gtest.h>

#include <fstream>

#include "core/values/EncryptInt.h"
#include "server/rules/AchievementRules.h"
#include "tests/server/LocalServerFixture.h"

namespace server::test {
namespace {

// Drives achievement uploads and star claims through a local server and checks both the reply and
// the database. A test sets what the server has counted with Count, uploads the client's claims as
// masked hex built by Hex and Data, and reads the accepted progress back with Point. The order
// matters: the counters are the caps, so they have to be set before the upload they are meant to
// limit. The masking itself is first tested alone, against stored vectors, since the other tests
// rely on it.
std::string Hex(int value) {
    return game::EncryptInt(value).GetHexCode();
}

// Gives the upload as JSON text, keyed "KIND|target" with nothing after the bar when there is no
// target. A key given twice keeps its last value.
std::string Data(std::initializer_list<std::pair<std::string, int>> counts) {
    nlohmann::json data = nlohmann::json::object();
    for (const auto& [key, value] : counts) data[key] = Hex(value);
    return data.dump();
}

// The accepted progress of one achievement, from the progress entry.
std::int64_t Point(const WireReply& reply, const std::string& key) {
    // Record is JSON text held inside the JSON reply, so it is parsed a second time. A missing key
    // gives -1, which keeps "not kept" apart from an accepted 0.
    const auto record = nlohmann::json::parse(reply.At("PLAYER_MY_ACHIEVEMENT")["Record"].get<std::string>());
    return record.contains(key) ? record[key]["p"].get<std::int64_t>() : -1;
}

TEST(AchievementRulesTest, TheMaskedFormIsTheClientsOwn) {
    const auto vectors = nlohmann::json::parse(
        std::ifstream(std::filesystem::path(GAME_TEST_DATA_DIR) / "vectors" / "protocol_vectors.json"));
    // Server encoder, client encoder and stored text must agree on each vector; comparing the two
    // encoders alone would miss a change made to both.
    for (const auto& v : vectors["maskedInt32Hex"]) {
        const int value = v["value"].get<int>();
        const std::string hex = v["hex"].get<std::string>();
        EXPECT_EQ(AchievementRules::EncodeMasked(value), hex) << value;
        EXPECT_EQ(Hex(value), hex) << value << ": the client writes the same";
        const auto decoded = AchievementRules::DecodeMasked(hex);
        ASSERT_TRUE(decoded) << value;
        EXPECT_EQ(decoded->value, value);
        EXPECT_TRUE(decoded->copiesAgree);
    }
    // Lower-case digits read as well; anything but 16 hex digits does not.
    EXPECT_EQ(AchievementRules::DecodeMasked("5bc3178ea63ce951")->value, 1);
    // In turn: empty, two digits short, two digits too long, and the right length with characters
    // that are not hex.
    for (const char* bad : {"", "5BC3178EA63CE9", "5BC3178EA63CE95100", "5BC3178EA63CE9ZZ"})
        EXPECT_FALSE(AchievementRules::DecodeMasked(bad)) << bad;
    // A second copy that says 2 while the first says 1.
    const auto bent = AchievementRules::DecodeMasked("5BC3178EA53CE951");
    // Disagreeing copies are not a decoding failure: a result still comes back with the first
    // copy's value, and the caller has to look at copiesAgree.
    ASSERT_TRUE(bent);
    EXPECT_EQ(bent->value, 1);
    EXPECT_FALSE(bent->copiesAgree);
}

class AchievementTest : public LocalServerFixture {
  protected:
    void SetUp() override { StartServer(); }
    // Sets the counter of account 1 outright instead of adding to it: 3 and then 4 leaves 4, not
    // 7.
    void Count(const std::string& name, int value) {
        Db().Exec("INSERT INTO counter VALUES (1, '" + name + "', " + std::to_string(value) +
                  ") ON CONFLICT(account_id, name) DO UPDATE SET value = excluded.value");
    }
};

TEST_F(AchievementTest, ClaimedCountsAreCappedByWhatTheServerSaw) {
    WireClient c = LoggedIn();
    Count("CLEAR_STAGE", 2);
    Count("TURNS_PLAYED", 3);
    // Ten minutes pass, so the play time cap is 10 + 1 = 11 and the claim of 30 is cut to that.
    clock.Advance(10 * 60'000);
    struct Case {
        const char* what;
        std::string key;
        int claimed;
        std::int64_t accepted;  // -1: not kept at all
    };
    // The board count's cap comes from the TURNS_PLAYED counter above: 3 turns at 12 each allow 36
    // of the claimed 50.
    const Case cases[] = {
        {"a count the server keeps: at most its own", "CLEAR_STAGE|", 5, 2},
        {"a board count: at most 12 a turn played", "MAKE_DROP|105", 50, 36},
        {"play time: at most the minutes passed, plus one", "PLAY_TIME|", 30, 11},
        {"a target no definition has", "MAKE_DROP|106", 5, -1},
        {"a kind that is no kind", "WIN_BIG|", 5, -1},
    };
    // All cases travel in one upload, which also shows that an unknown key does not spoil the
    // valid ones beside it.
    nlohmann::json data = nlohmann::json::object();
    for (const Case& k : cases) data[k.key] = Hex(k.claimed);
    const WireReply reply = c.AchievementUpdate(data.dump());
    ASSERT_EQ(reply.Keys(), "ACHIEVEMENT_UPDATE PLAYER_MY_ACHIEVEMENT");
    const Json& update = reply.At("ACHIEVEMENT_UPDATE")["Update"];
    for (const Case& k : cases) {
        EXPECT_EQ(Point(reply, k.key), k.accepted) << k.what;
        // The received count goes back, so the client drops what it cached and shows the server's.
        if (k.accepted >= 0) {
            // The echo is the claimed number, not the accepted one: 5 for CLEAR_STAGE although 2
            // was kept.
            EXPECT_EQ(update[k.key], k.claimed) << k.what;
        } else {
            EXPECT_FALSE(update.contains(k.key)) << k.what;
        }
    }

    // Progress never falls, and a board count grows only with turns played since.
    const WireReply lower = c.AchievementUpdate(Data({{"CLEAR_STAGE|", 1}, {"MAKE_DROP|105", 60}}));
    // A claim of 1 after an accepted 2 leaves 2 standing.
    EXPECT_EQ(Point(lower, "CLEAR_STAGE|"), 2);
    EXPECT_EQ(Point(lower, "MAKE_DROP|105"), 36);
    Count("TURNS_PLAYED", 4);
    // The fourth turn raises the cap to 4 × 12 = 48, still below the claimed 60.
    EXPECT_EQ(Point(c.AchievementUpdate(Data({{"MAKE_DROP|105", 60}})), "MAKE_DROP|105"), 48);
}

TEST_F(AchievementTest, APairWhoseCopiesDisagreeIsRefused) {
    WireClient c = LoggedIn();
    // The server's own count is well above the claimed 3, so the cap cannot be what refuses the
    // pair.
    Count("CLEAR_STAGE", 9);
    std::string hex = Hex(3);
    // Index 8 is the first digit of the second half. Picking between A and B always changes the
    // digit and keeps it valid hex, so the text still decodes.
    hex[8] = hex[8] == 'A' ? 'B' : 'A';  // the second copy no longer says 3
    const WireReply reply = c.AchievementUpdate(nlohmann::json{{"CLEAR_STAGE|", hex}}.dump());
    EXPECT_EQ(reply.At("ACHIEVEMENT_UPDATE")["Update"]["CLEAR_STAGE|"], 3)
        << "echoed, so the cache is dropped";
    EXPECT_EQ(Point(reply, "CLEAR_STAGE|"), -1) << "but nothing is believed";
    EXPECT_TRUE(Logged("whose masked copies disagree were refused"));

    // One text does not parse and the other parses to an array, not an object; both give an empty
    // Update.
    for (const char* bad : {"not json", "[1, 2]"}) {
        const WireReply ignored = c.AchievementUpdate(bad);
        EXPECT_EQ(ignored.At("ACHIEVEMENT_UPDATE")["Update"], Json::object()) << bad;
    }
    EXPECT_EQ(c.AchievementUpdate(std::string(70 * 1024, ' ')).At("ACHIEVEMENT_UPDATE")["Update"],
              Json::object());
}

TEST_F(AchievementTest, AStarIsClaimedOnce) {
    WireClient c = LoggedIn();
    Count("CLEAR_STAGE", 1);
    // The claim carries its own upload, so progress is accepted and the star granted in one
    // request.
    const WireReply claim = c.AchievementReward("CLEAR_STAGE", "", Data({{"CLEAR_STAGE|", 1}}));
    ASSERT_EQ(claim.Keys(),
              "ACHIEVEMENT_UPDATE ACHIEVEMENT_REWARD PLAYER_MY_INFO PLAYER_MY_ACHIEVEMENT PLAYER_MY_STATUS")
        << claim.json.dump();
    EXPECT_EQ(claim.At("ACHIEVEMENT_REWARD"), (Json{{"Reward", 5}, {"Star", 1}}));
    // The reward of 5 is already in this balance, which stood at 20 before.
    EXPECT_EQ(claim.At("PLAYER_MY_STATUS")["Diamond"], 25);
    EXPECT_EQ(claim.At("PLAYER_MY_INFO")["StarAchievement"], 1);

    // The second click of the same claim, with a new Hash: the next star needs 3 clears.
    const WireReply twice = c.AchievementReward("CLEAR_STAGE", "", "");
    // No counts were sent this time, so there is no ACHIEVEMENT_UPDATE, but the refusal still
    // brings the current progress along.
    EXPECT_EQ(twice.Keys(), "PLAYER_MY_ACHIEVEMENT MISC_MESSAGE");
    EXPECT_EQ(twice.Misc(), "ERROR_MESSAGE ERROR_PROCESS");
    EXPECT_EQ(Query("SELECT diamond FROM wallet"), 25);
    EXPECT_EQ(Query("SELECT star FROM achievement WHERE kind = 'CLEAR_STAGE'"), 1);
}

TEST_F(AchievementTest, OnlyActiveAchievementsAreClaimed) {
    WireClient c = LoggedIn();
    Count("USE_ITEM|350", 1);
    Count("FAIL_STAGE", 2);
    Count("GET_COIN", 500);
    // Counters and progress are in place before any claim, so the refused rows for these three
    // kinds are not refused for lack of counts.
    c.AchievementUpdate(Data({{"USE_ITEM|350", 1}, {"FAIL_STAGE|", 2}, {"GET_COIN|", 500}}));
    struct Case {
        const char* what;
        std::string type;
        std::string target;
        std::string setup;
        bool claimed;
    };
    // The rows run in order on one account and a setup stays in force for those after it, so each
    // "before" row has to precede the row whose setup unlocks it.
    const Case cases[] = {
        {"before its stage", "USE_ITEM", "350", "", false},
        {"from its stage on", "USE_ITEM", "350", "UPDATE progress SET stage = 2", true},
        {"before the achievement it waits for", "FAIL_STAGE", "", "", false},
        {"after it", "FAIL_STAGE", "", "INSERT INTO achievement VALUES (1, 'CLEAR_STAGE', '', 1, 1, 1, 0)",
         true},
        {"switched off", "GET_COIN", "", "", false},
        {"no such achievement", "CLEAR_STAGE", "7", "", false},
    };
    for (const Case& k : cases) {
        if (!k.setup.empty()) Db().Exec(k.setup);
        const WireReply reply = c.AchievementReward(k.type, k.target);
        EXPECT_EQ(reply.Has("ACHIEVEMENT_REWARD"), k.claimed) << k.what << ": " << reply.json.dump();
    }
}

// Resend repeats the last request, unlike a second click with a new Hash. It gets the first answer
// again, not an error, and the balance stays at 25 instead of being paid twice.
TEST_F(AchievementTest, AReSentClaimIsAppliedOnce) {
    WireClient c = LoggedIn();
    Count("CLEAR_STAGE", 1);
    c.AchievementUpdate(Data({{"CLEAR_STAGE|", 1}}));
    const WireReply first = c.AchievementReward("CLEAR_STAGE", "");
    const WireReply again = c.Resend();
    EXPECT_EQ(again.At("ACHIEVEMENT_REWARD"), first.At("ACHIEVEMENT_REWARD"));
    EXPECT_EQ(Query("SELECT diamond FROM wallet"), 25);
}

}  // namespace
}  // namespace server::test
