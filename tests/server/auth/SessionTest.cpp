// Logins and login sessions: a fresh key per login, the previous key told apart from an unknown
// one, refused logins, and the login id kept out of the database, the logs and other players'
// replies.
#include <gtest/gtest.h>

#include <fstream>

#include "proto/IDAuthCode.h"
#include "tests/server/LocalServerFixture.h"

namespace server::test {
namespace {

// Differs from kDefaultLoginId but has the same form, 32 upper-case hex digits, so logging in with
// it makes a second player.
constexpr const char* kOther = "FEDCBA9876543210FEDCBA9876543210";

class SessionTest : public LocalServerFixture {
  protected:
    // Starts a server with the default options before each test. Tests that need other options
    // call StartServer again.
    void SetUp() override { StartServer(); }
};

// Two limits are at work, ten logins a minute for an account and ten for an address. The loopback
// addresses are exempt from the second.
TEST_F(SessionTest, LoginsAreLimitedPerAccountAndPerAddressAndLoopbackIsNoOnesOwn) {
    const auto from = [&](const char* peer, const char* loginId) {
        // The peer is simply told to the dispatcher, so a test can come from any address without a
        // socket.
        return WireClient::Direct(Server().GetDispatcher(), loginId, peer);
    };
    const auto logsIn = [](WireClient& c) {
        const WireReply r = c.Login();
        // Has comes first because At throws on a missing entry; a reply without SERVER_LOGIN
        // counts as not logged in.
        return r.Has("SERVER_LOGIN") && r.At("SERVER_LOGIN").value("Active", false);
    };
    // One account hammering from this machine is held back; another one here is not.
    WireClient hammering = from("127.0.0.1", WireClient::kDefaultLoginId);
    // Ten logins pass, and the eleventh below is refused.
    for (int i = 0; i < 10; ++i) ASSERT_TRUE(logsIn(hammering)) << i;
    EXPECT_FALSE(logsIn(hammering));
    EXPECT_TRUE(Logged("too many logins in a minute"));
    // The ten logins above came from this same address, so a limit by address would turn this
    // account away.
    WireClient neighbour = from("127.0.0.1", kOther);
    EXPECT_TRUE(logsIn(neighbour));
    WireClient overIpv6 = from("::1", "00112233445566778899AABBCCDDEEFF");
    EXPECT_TRUE(logsIn(overIpv6));

    // Another machine's address is shared by every account that comes from it.
    WireClient first = from("192.0.2.7", "11112233445566778899AABBCCDDEEFF");
    WireClient second = from("192.0.2.7", "22222233445566778899AABBCCDDEEFF");
    // Six and four make the address's ten, while neither account reaches ten of its own. The next
    // login is the address's eleventh.
    for (int i = 0; i < 6; ++i) ASSERT_TRUE(logsIn(first)) << i;
    for (int i = 0; i < 4; ++i) ASSERT_TRUE(logsIn(second)) << i;
    EXPECT_FALSE(logsIn(second)) << "the address has had its minute";
    // The account just refused gets in from another address, which shows that the address was held
    // back and not the account.
    WireClient elsewhere = from("192.0.2.8", "22222233445566778899AABBCCDDEEFF");
    EXPECT_TRUE(logsIn(elsewhere));

    // Moves the test's clock past the minute, after which both the account and the address may log
    // in again.
    clock.Advance(60'000);
    EXPECT_TRUE(logsIn(hammering)) << "a minute later";
    EXPECT_TRUE(logsIn(second));
}

// Each case sends the same lobby command and varies only who sends it and with which login fields.
TEST_F(SessionTest, ACommandNeedsTheCurrentKeyOfALivingAccount) {
    WireClient stale = LoggedIn();
    WireClient fresh = Client();
    fresh.Login();  // the same player logs in again: the first key is now the previous one
    WireClient deleted = LoggedIn(kOther);
    // Copied before the account is removed, so it holds a key that was valid until then.
    WireClient gone = deleted;
    ASSERT_EQ(deleted.Send(proto::endCTOSCommand::SERVER_SECESSION, {}).Keys(), "SERVER_SECESSION");
    // Has no key yet, so its prefix carries an empty LoginKey.
    WireClient never = Client("00000000000000000000000000000000");

    struct Case {
        const char* what;
        WireClient* client;
        Fields prefix;  // replaces the login fields when not empty
        std::string expected;
    };
    WireClient& f = fresh;
    const Case cases[] = {
        {"the current key", &f, {}, "SERVER_OK FUNC_ATTENDANCE"},
        {"no key", &f, {{"GroupID", "LIVE"}, {"LoginID", f.loginId}}, "ERROR_MESSAGE DISCONNECTED_NETWORK"},
        {"a key never issued",
         &f,
         {{"GroupID", "LIVE"}, {"LoginID", f.loginId}, {"LoginKey", "00112233445566778899AABBCCDDEEFF"}},
         "ERROR_MESSAGE DISCONNECTED_NETWORK"},
        {"the key before a re-login", &stale, {}, "ERROR_MESSAGE CANNOT_CONNECTED_ALREADY"},
        {"another group",
         &f,
         {{"GroupID", "DEV"}, {"LoginID", f.loginId}, {"LoginKey", f.loginKey}},
         "ERROR_MESSAGE DISCONNECTED_NETWORK"},
        {"a removed account", &gone, {}, "ERROR_MESSAGE DISCONNECTED_NETWORK"},
        {"a command before any login", &never, {}, "ERROR_MESSAGE DISCONNECTED_NETWORK"},
    };
    for (const Case& c : cases) {
        // Taken anew for each case, so a change made by one case is not blamed on the next.
        const std::string before = Snapshot();
        // An empty prefix means the client's own fields through Lobby. Otherwise the automatic
        // prefix is turned off, so the case's fields are the only login fields sent.
        const WireReply reply = c.prefix.empty()
                                    ? c.client->Lobby()
                                    : c.client->Send(proto::endCTOSCommand::ROOM_LOBBY, c.prefix, false);
        // A refusal is compared by its message and a served command by its entry keys, so one
        // expected string covers both.
        EXPECT_EQ(reply.Misc().empty() ? reply.Keys() : reply.Misc(), c.expected) << c.what;
        // Only a refusal has to leave the database as it was; the served lobby is not held to
        // that.
        if (c.expected.starts_with("ERROR")) {
            EXPECT_EQ(Snapshot(), before) << c.what;
        }
    }
}

TEST_F(SessionTest, EveryLoginIssuesAFreshKey) {
    WireClient c = Client();
    c.Login();
    const std::string first = c.loginKey;
    c.Login();
    EXPECT_NE(c.loginKey, first);
    EXPECT_EQ(c.loginKey.size(), 32u);
    // Two logins with one id leave one account, so the second found the first one's row.
    EXPECT_EQ(Query("SELECT COUNT(*) FROM account"), 1);
}

// Whatever the reason, the player gets the same dialog, the key is empty and nothing is written to
// the database.
TEST_F(SessionTest, RefusedLoginsSayWhyTheTitleCannotGoOn) {
    struct Case {
        const char* what;
        std::string loginId;
        Fields overrides;
    };
    // Each case breaks one thing. The odd login ids still come with a fitting ReqKey, since
    // LoginFields works it out from the id; the first id has 15 characters.
    const Case cases[] = {
        {"a login id too short to be safe", "0123456789ABCDE", {}},
        {"a login id in lower case", "0123456789abcdef0123456789abcdef", {}},
        {"an auth code that does not fit", WireClient::kDefaultLoginId, {{"ReqKey", "12345"}}},
        {"another store", WireClient::kDefaultLoginId, {{"Store", "20000"}}},
        {"another group", WireClient::kDefaultLoginId, {{"GroupID", "DEV"}}},
    };
    for (const Case& c : cases) {
        WireClient client = Client(c.loginId);
        Fields fields = client.LoginFields("0.1.0");
        // Replaces values in place, so the form keeps its fields and their order.
        for (const auto& [name, value] : c.overrides)
            for (auto& field : fields)
                if (field.first == name) field.second = value;
        const std::string before = Snapshot();
        const WireReply reply = client.Send(proto::endCTOSCommand::SERVER_LOGIN, fields, false);
        EXPECT_EQ(reply.Keys(), "SERVER_LOGIN MISC_MESSAGE") << c.what;
        EXPECT_EQ(reply.At("SERVER_LOGIN")["Active"], false) << c.what;
        EXPECT_EQ(reply.At("SERVER_LOGIN")["LoginKey"], "") << c.what;
        EXPECT_EQ(reply.Misc(), "SYSTEM DIALOG_LOGIN_NOID") << c.what;
        EXPECT_EQ(Snapshot(), before) << c.what;
    }
}

// Single admits the first account, refuses a second and still lets the first one back in. Closed
// turns away even the id that Single admitted.
TEST_F(SessionTest, AccountPoliciesDecideWhoMayJoin) {
    StartServer({.newAccounts = NewAccounts::Single});
    EXPECT_EQ(Client().Login().At("SERVER_LOGIN")["Active"], true);
    EXPECT_EQ(Client(kOther).Login().Misc(), "SYSTEM DIALOG_LOGIN_NOID");
    EXPECT_EQ(Client().Login().At("SERVER_LOGIN")["Active"], true);
    StartServer({.newAccounts = NewAccounts::Closed});
    EXPECT_EQ(Client().Login().Misc(), "SYSTEM DIALOG_LOGIN_NOID");
}

TEST_F(SessionTest, AnOutdatedClientIsOfferedTheUpdateAndNotLoggedIn) {
    StartServer({.content = TinyPack()});
    // The tiny pack accepts every version; a pack asking for 1.0.10 turns 1.0.9 away, which a
    // dot-stripped comparison (109 against 1010) would get right, and 1.1.0 in, which it would not.
    const std::filesystem::path pack =
        std::filesystem::temp_directory_path() / ("tiny-version-" + std::to_string(::getpid()));
    std::filesystem::remove_all(pack);
    // The pack is copied because its config is changed below, and other tests read the original.
    std::filesystem::copy(TinyPack(), pack, std::filesystem::copy_options::recursive);
    {
        // The input stream is a temporary that closes at the end of this statement, before the
        // same file is opened for writing.
        nlohmann::json config = nlohmann::json::parse(std::ifstream(pack / "config.json"));
        config["minClientVersion"] = "1.0.10";
        // This temporary stream is flushed and closed when the statement ends, so the server
        // started next reads the complete file.
        std::ofstream(pack / "config.json") << config.dump();
    }
    StartServer({.content = pack});
    const WireReply old = Client().Login("1.0.9");
    // Unlike the other refusals this one has no MISC_MESSAGE; the client learns of the update from
    // ClientVersion.
    EXPECT_EQ(old.Keys(), "SERVER_LOGIN");
    EXPECT_EQ(old.At("SERVER_LOGIN")["Active"], false);
    EXPECT_EQ(old.At("SERVER_LOGIN")["ClientVersion"], 110);  // the client's 109, plus one
    // The version is checked before an account is made, so a refused newcomer leaves no row.
    EXPECT_EQ(Query("SELECT COUNT(*) FROM account"), 0);
    EXPECT_EQ(Client().Login("1.1.0").At("SERVER_LOGIN")["Active"], true);
    std::filesystem::remove_all(pack);
}

TEST_F(SessionTest, TheTablesComeWholeUnlessTheClientsCopyIsTrusted) {
    // A client's cached table that failed to parse reads as empty while its version still matches,
    // so by default every login carries the whole tables.
    const auto login = [&](const std::string& version) {
        WireClient c = Client();
        Fields fields = c.LoginFields("0.1.0");
        // Sets the versions of the achievement, product, world and stage tables. ClientVersion
        // also ends in "Version" but is the version of the program, so it is left alone.
        for (auto& [name, value] : fields)
            if (name.ends_with("Version") && name != "ClientVersion") value = version;
        return c.Send(proto::endCTOSCommand::SERVER_LOGIN, fields, false);
    };
    // This is the version of the server's own tables, so the client claims an up-to-date copy, and
    // by default the tables come whole all the same.
    const WireReply whole = login("2026010101");
    EXPECT_EQ(whole.At("ROOM_STAGE_LIST")["UseLocalCache"], false);
    EXPECT_EQ(whole.At("ROOM_STAGE_LIST")["UseDatabaseCache"], false);
    EXPECT_TRUE(whole.At("ROOM_STAGE_LIST").contains("s1"));
    StartServer({.trustClientCache = true});
    const WireReply cached = login("2026010101");
    // The whole entry is compared, so a single table row sent along would fail the test.
    EXPECT_EQ(cached.At("ROOM_WORLD_LIST"),
              (Json{{"UseDatabaseCache", false}, {"UseLocalCache", true}, {"Version", 2026010101}}));
    EXPECT_EQ(cached.At("ITEM_PRODUCT_LIST")["UseLocalCache"], true);
    // The login form has no version field for the properties, and their contents come even when
    // the cache is trusted.
    EXPECT_TRUE(cached.At("ITEM_PROPERTY_LIST").contains("ti"));
    // A version that does not match still brings the whole table, even with trust switched on.
    EXPECT_TRUE(login("2025010101").At("ROOM_STAGE_LIST").contains("s1"));
}

TEST_F(SessionTest, TheLoginIdStaysOutOfTheDatabaseTheLogsAndOtherPlayersReplies) {
    WireClient a = LoggedIn();
    WireClient b = LoggedIn(kOther);
    std::vector<WireReply> replies;
    // The first player finishes before the second starts, so the stage already has a record by
    // another player when the second asks for it.
    for (WireClient* c : {&a, &b}) {
        replies.push_back(c->Lobby());
        replies.push_back(c->RoomRequest(1));
        clock.Advance(20'000);
        replies.push_back(c->Result({.reason = 0, .stars = 3, .turnsUsed = 5, .turnsLeft = 15}));
        replies.push_back(c->Record(1));
        replies.push_back(c->Close());
    }
    for (std::size_t i = 0; i < replies.size(); ++i) {
        // Each player adds five replies, so indexes 0 to 4 belong to the first and 5 to 9 to the
        // second. Only the other player's id is searched for, since a reply may name its own
        // player.
        const std::string other = i < replies.size() / 2 ? b.loginId : a.loginId;
        EXPECT_EQ(replies[i].json.dump().find(other), std::string::npos) << replies[i].json.dump();
    }
    // The database holds no login id in any column of any row, nor any key.
    for (const char* table : {"account", "session", "meta", "replay", "audit", "room"}) {
        // A table name cannot be bound as a parameter, so it is joined into the SQL; the names
        // come from the fixed list above.
        Statement s = Db().Prepare(std::string("SELECT * FROM ") + table);
        while (s.Step())
            for (int col = 0; col < s.ColumnCount(); ++col) {
                // Text and blob are both read, so a value is found whichever way the column stores
                // it.
                const std::string value = s.Text(col) + s.Blob(col);
                EXPECT_EQ(value.find(a.loginId), std::string::npos) << table;
                EXPECT_EQ(value.find(a.loginKey), std::string::npos) << table;
            }
    }
    // Covers every line logged since the test began, the logins included, where id and key are
    // both in play.
    for (const std::string& line : logs) {
        EXPECT_EQ(line.find(a.loginId), std::string::npos) << line;
        EXPECT_EQ(line.find(a.loginKey), std::string::npos) << line;
        EXPECT_EQ(line.find(b.loginKey), std::string::npos) << line;
    }
}

}  // namespace
}  // namespace server::test
