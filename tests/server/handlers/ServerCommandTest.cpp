// The server commands besides the login: ping, terms, notices, the client's log upload and the
// removal of an account.
#include <gtest/gtest.h>
#include <httplib.h>

#include <fstream>
#include <functional>

#include "server/content/ContentPack.h"
#include "tests/server/LocalServerFixture.h"

namespace server::test {
namespace {

// Checks the answers to commands outside a stage, and the notice pages and pictures that the
// server hands out over HTTP. A test that needs other content calls BentPack, which copies the
// tiny pack to a temporary directory, changes its config and adds a notice list, and then starts a
// server on the returned path. Page and picture files are written into that copy before the server
// starts on it. TearDown lets the fixture finish first and then deletes the copies.
class ServerCommandTest : public LocalServerFixture {
  protected:
    // The tiny pack with changes to its config and a notice list.
    std::filesystem::path BentPack(const std::function<void(nlohmann::json&)>& config,
                                   const nlohmann::json& notices) {
        // The process id and the test's name keep the copies of tests running side by side apart.
        // A second call within one test gets the same path and so replaces the first copy.
        const std::filesystem::path pack = std::filesystem::temp_directory_path() /
                                           ("tiny-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // The copy below has no option for existing files and would fail on any that were left in
        // the directory.
        std::filesystem::remove_all(pack);
        std::filesystem::copy(TinyPack(), pack, std::filesystem::copy_options::recursive);
        nlohmann::json c = nlohmann::json::parse(std::ifstream(pack / "config.json"));
        config(c);
        // The stream is a temporary that closes at the end of the statement, so the file is
        // complete before anything loads the pack. The stream that read the same file is gone by
        // then too.
        std::ofstream(pack / "config.json") << c.dump();
        nlohmann::json manifest = nlohmann::json::parse(std::ifstream(pack / "content.json"));
        manifest["notices"] = "notices.json";
        std::ofstream(pack / "content.json") << manifest.dump();
        // The braces hold a pair that begins with a string, which nlohmann::json turns into an
        // object: {"notices": [...]}. An empty array still gives a valid file.
        std::ofstream(pack / "notices.json") << nlohmann::json{{"notices", notices}}.dump();
        packs_.push_back(pack);
        return pack;
    }
    void TearDown() override {
        LocalServerFixture::TearDown();
        // A path may be listed twice when a test called BentPack twice; remove_all does not mind a
        // directory that is already gone.
        for (const auto& pack : packs_) std::filesystem::remove_all(pack);
    }
    std::vector<std::filesystem::path> packs_;
};

TEST_F(ServerCommandTest, PingCarriesTheTimeAndTheNoticesOnce) {
    StartServer();
    EXPECT_EQ(Client().Ping().Keys(), "SERVER_STATUS");
    EXPECT_EQ(Client().Ping().At("SERVER_STATUS")["StaticTime"], std::to_string(clock.NowMs()));
    // With no notices in the pack the server answers a plain SERVER_OK, not an empty
    // SERVER_NOTICE.
    EXPECT_EQ(Client().Send(proto::endCTOSCommand::SERVER_NOTICE, {{"GroupID", "LIVE"}}, false).Keys(),
              "SERVER_OK");

    StartServer({.content = BentPack([](nlohmann::json&) {},
                                     {"1|TEXT|NORMAL|notice/1.txt|", "2|TEXT_NOHIDE|INSPECTION||"})});
    const WireReply ping = Client().Ping();
    EXPECT_EQ(ping.Keys(), "SERVER_STATUS SERVER_NOTICE");
    // No empty line and no line feed at the end: either would read as one more notice. The
    // maintenance notice waits for maintenance.
    EXPECT_EQ(ping.At("SERVER_NOTICE")["Notice"], "1|TEXT|NORMAL|notice/1.txt|");
    // The ping has brought the list, so the login's reply must not bring it a second time.
    EXPECT_FALSE(LoggedIn().Login().Has("SERVER_NOTICE"));
}

// A notice's page is served by the server at the address the notice names, built from the Host
// the notice list was asked at; maintenance shows its own notices and lets nobody in.
TEST_F(ServerCommandTest, NoticePagesAndMaintenance) {
    const std::filesystem::path pack =
        BentPack([](nlohmann::json&) {},
                 {"1|TEXT|NORMAL||", "2|TEXT|NORMAL|https://example.org/n|", "3|TEXT|INSPECTION||"});
    std::filesystem::create_directories(pack / "notices");
    // A page is named after its notice's number: notices/1.txt is served as /notice/1.txt. Notice
    // 2 has an address of its own and gets no page here.
    std::ofstream(pack / "notices" / "1.txt") << "새 월드가 열렸어요!\nA new world is open.";
    std::ofstream(pack / "notices" / "3.txt") << "점검 중입니다.";
    // The pages are fetched by a real HTTP client, so this server has to listen on a port.
    StartServer({.listen = true, .content = pack});
    WireClient c = Client();
    const std::string host = "127.0.0.1:" + std::to_string(Server().Port());
    // The empty address of notice 1 is filled in, the given one of notice 2 is kept, and a line
    // feed stands only between the two. Notice 3 is left out, being for maintenance.
    EXPECT_EQ(c.Ping().At("SERVER_NOTICE")["Notice"],
              "1|TEXT|NORMAL|http://" + host + "/notice/1.txt|\n2|TEXT|NORMAL|https://example.org/n|");

    httplib::Client http("127.0.0.1", Server().Port());
    struct Case {
        const char* path;
        int status;
        std::string body;
    };
    // The three refusals: notice 2 points elsewhere, -1 is no notice, and the last path would lead
    // out of the notices directory to the pack's manifest.
    const Case cases[] = {
        {"/notice/1.txt", 200, "새 월드가 열렸어요!\nA new world is open."},
        {"/notice/2.txt", 404, ""},
        {"/notice/-1.txt", 404, ""},
        {"/notice/../content.json", 404, ""},
    };
    for (const Case& k : cases) {
        const auto answer = http.Get(k.path);
        // The result is false when no response came at all, and reading its status would then be
        // invalid, so the test stops here.
        ASSERT_TRUE(answer) << k.path;
        EXPECT_EQ(answer->status, k.status) << k.path;
        if (k.status == 200) {
            EXPECT_EQ(answer->body, k.body);
            EXPECT_EQ(answer->get_header_value("Content-Type"), "text/plain; charset=utf-8");
        }
    }

    StartServer({.listen = true, .content = pack, .maintenance = true});
    WireClient m = Client();
    // The port is asked for again because this is another server. Of the same three notices only
    // the INSPECTION one is shown now.
    EXPECT_EQ(m.Ping().At("SERVER_NOTICE")["Notice"],
              "3|TEXT|INSPECTION|http://127.0.0.1:" + std::to_string(Server().Port()) + "/notice/3.txt|");
    // The login is still answered in maintenance, but with Active false and a dialog.
    const WireReply login = m.Login();
    EXPECT_EQ(login.At("SERVER_LOGIN")["Active"], false);
    EXPECT_EQ(login.Misc(), "SYSTEM DIALOG_LOGIN_NOID");
}

// A picture notice's PNG sits beside the list and is served at the address its notice gets; a
// file that is no PNG refuses the pack, and a kind the client does not know is refused too.
TEST_F(ServerCommandTest, PictureNoticesAreServedBesideTheirList) {
    // The eight bytes of the PNG signature followed by plain text. The pack loads with it, so the
    // picture itself is not decoded.
    const std::string png = std::string("\x89PNG\r\n\x1a\n", 8) + "rest of the picture";
    const std::filesystem::path pack = BentPack(
        [](nlohmann::json&) {}, {"1|IMAGE|NORMAL||", "2|IMAGE_NOHIDE|NORMAL|https://example.org/p.png|"});
    std::filesystem::create_directories(pack / "notices");
    // Binary mode keeps the signature's line-end bytes as they are on platforms that translate
    // them in text mode.
    std::ofstream(pack / "notices" / "1.png", std::ios::binary) << png;
    const std::string korean = std::string("\x89PNG\r\n\x1a\n", 8) + "the Korean picture";
    std::ofstream(pack / "notices" / "1.KOR.png", std::ios::binary) << korean;
    StartServer({.listen = true, .content = pack});
    const std::string host = "127.0.0.1:" + std::to_string(Server().Port());
    EXPECT_EQ(
        Client().Ping().At("SERVER_NOTICE")["Notice"],
        "1|IMAGE|NORMAL|http://" + host + "/notice/1.png|\n2|IMAGE_NOHIDE|NORMAL|https://example.org/p.png|");
    httplib::Client http("127.0.0.1", Server().Port());
    const auto picture = http.Get("/notice/1.png");
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->status, 200);
    EXPECT_EQ(picture->body, png);
    EXPECT_EQ(picture->get_header_value("Content-Type"), "image/png");
    // A language's own picture where the pack holds one, the common one where it does not.
    for (const auto& [path, body] :
         {std::pair{"/notice/1.KOR.png", korean}, std::pair{"/notice/1.ENG.png", png}}) {
        const auto answer = http.Get(path);
        ASSERT_TRUE(answer) << path;
        EXPECT_EQ(answer->status, 200) << path;
        EXPECT_EQ(answer->body, body) << path;
    }
    // Notice 2 has its picture elsewhere, so neither of its names is served, and notice 1 is a
    // picture and has no text page. Two paths lack the number. XYZ gets no fallback to the common
    // picture, unlike ENG above.
    for (const char* path : {"/notice/2.png", "/notice/-1.png", "/notice/1.txt", "/notice/.png",
                             "/notice/.KOR.png", "/notice/1.XYZ.png", "/notice/2.KOR.png"}) {
        const auto answer = http.Get(path);
        ASSERT_TRUE(answer) << path;
        EXPECT_EQ(answer->status, 404) << path;
    }

    // The common picture is still good at this point, so the error has to name the Korean file.
    std::ofstream(pack / "notices" / "1.KOR.png", std::ios::binary | std::ios::trunc) << "GIF89a";
    ContentPack::LoadResult loaded = ContentPack::Load(pack);
    EXPECT_FALSE(loaded.pack);
    ASSERT_FALSE(loaded.errors.empty());
    EXPECT_NE(loaded.errors.front().find("notices/1.KOR.png"), std::string::npos) << loaded.errors.front();
    // With the Korean file gone, the next load can fail only on the common picture.
    std::filesystem::remove(pack / "notices" / "1.KOR.png");

    std::ofstream(pack / "notices" / "1.png", std::ios::binary | std::ios::trunc) << "GIF89a";
    loaded = ContentPack::Load(pack);
    EXPECT_FALSE(loaded.pack);
    ASSERT_FALSE(loaded.errors.empty());
    EXPECT_NE(loaded.errors.front().find("notices/1.png"), std::string::npos) << loaded.errors.front();

    // BentPack clears the same directory first, so the broken picture is gone and the unknown kind
    // is all that is left to refuse. The error has to show the form a notice line should have.
    loaded = ContentPack::Load(BentPack([](nlohmann::json&) {}, {"1|IMAGE_URL|NORMAL|x.png|"}));
    EXPECT_FALSE(loaded.pack);
    ASSERT_FALSE(loaded.errors.empty());
    EXPECT_NE(loaded.errors.front().find("index|KIND|SHOWTYPE|url|param"), std::string::npos);
}

TEST_F(ServerCommandTest, TermsComeAsPlainJson) {
    StartServer();
    const WireReply terms =
        Client().Send(proto::endCTOSCommand::SERVER_TERMS, {{"LoginSystem", "GUEST_ONLY"}}, false);
    // Looks at the body itself, since the parsed entries would not show whether the JSON came
    // plain.
    EXPECT_EQ(terms.body.front(), '{');
    EXPECT_EQ(terms.Keys(), "SERVER_TERMS");
    EXPECT_FALSE(terms.At("SERVER_TERMS")["Service"].get<std::string>().empty());
}

TEST_F(ServerCommandTest, TheClientsLogIsKeptOnlyWhenAskedForAndWithoutItsLoginId) {
    const std::filesystem::path logs =
        std::filesystem::temp_directory_path() / ("client-logs-" + std::to_string(::getpid()));
    std::filesystem::remove_all(logs);
    // Puts the login id into the log text as well as into its own field, so there is something to
    // mask in the text.
    const auto upload = [&](WireClient& c) {
        return c.Send(proto::endCTOSCommand::SERVER_LOG,
                      {{"GroupID", "LIVE"},
                       {"LoginID", c.loginId},
                       {"Version", "0.1.0"},
                       {"Logs", "[안내] 로그인 정보 요청 송신 (ID : " + c.loginId + ")\nsecond line"}},
                      false);
    };
    // Set up by hand instead of through StartServer, to give the log directory. The server is a
    // local and ends with the test body, before TearDown deletes its pack.
    LocalServerConfig config;
    config.content = BentPack([](nlohmann::json& c) { c["debugLog"] = true; }, nlohmann::json::array());
    config.listen = false;
    config.clock = &clock;
    config.settings.clientLogDir = logs;
    config.logSink = [](LogLevel, std::string_view) {};
    LocalServer server(std::move(config));
    ASSERT_TRUE(server.Start()) << server.Error();
    // This client never logs in. Its upload is answered like any other, but nothing is kept.
    WireClient stranger = WireClient::Direct(server.GetDispatcher(), "FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF");
    EXPECT_EQ(upload(stranger).Keys(), "SERVER_OK");
    // The missing directory is the proof that nothing was written, which works because it was
    // removed at the start of the test.
    EXPECT_FALSE(std::filesystem::exists(logs));
    WireClient c = WireClient::Direct(server.GetDispatcher());
    // The login has to come before the upload: it makes the id known to the server, and its reply
    // tells the client that the log is wanted.
    EXPECT_EQ(c.Login().At("SERVER_LOGIN")["DebugLog"], true);
    EXPECT_EQ(upload(c).Keys(), "SERVER_OK");
    ASSERT_TRUE(std::filesystem::exists(logs));
    std::string text;
    for (const auto& file : std::filesystem::directory_iterator(logs)) {
        std::ifstream in(file.path());
        // assign replaces the text, so only the file visited last is looked at; the single kept
        // upload is expected to leave one file.
        text.assign(std::istreambuf_iterator<char>(in), {});
    }
    EXPECT_NE(text.find("로그인 정보 요청 송신 (ID : ***)"), std::string::npos) << text;
    // The id may not appear anywhere in the file, not just in the line checked above.
    EXPECT_EQ(text.find(c.loginId), std::string::npos);
    std::filesystem::remove_all(logs);
}

TEST_F(ServerCommandTest, RemovingAnAccountRemovesEverythingOfIt) {
    StartServer();
    WireClient c = LoggedIn();
    c.RoomRequest(1);
    clock.Advance(20'000);
    // The start, the 20 s and the clear give the account a room, a stage record and progress, so
    // the removal has rows to delete. 5 turns used + 15 left make up the 20 of stage 1.
    c.Result({.reason = 0, .stars = 3, .turnsUsed = 5, .turnsLeft = 15});
    EXPECT_EQ(c.Send(proto::endCTOSCommand::SERVER_SECESSION, {}).Keys(), "SERVER_SECESSION");
    // The tables are counted whole, without an account filter, so no other player may be in this
    // database.
    for (const char* table : {"account", "session", "wallet", "stamina", "progress", "stage_record", "room",
                              "item", "counter", "audit"})
        EXPECT_EQ(Query(std::string("SELECT COUNT(*) FROM ") + table), 0) << table;
    // The same device starts afresh.
    const WireReply again = Client().Login();
    // The clear had moved the progress on to stage 2, so stage 1 and an empty record show that
    // nothing of the old account came back.
    EXPECT_EQ(again.At("PLAYER_MY_INFO")["Stage"], 1);
    EXPECT_EQ(again.At("PLAYER_MY_INFO")["StageRecord"], "");
}

}  // namespace
}  // namespace server::test
