// The socket side: ephemeral ports that never clash, the Host and Origin checks that keep web
// pages out, the size cap, the health path, and a bind address that demands TLS.
#include <gtest/gtest.h>
#include <httplib.h>

#include "server/Dispatcher.h"
#include "server/rules/AchievementRules.h"
#include "tests/server/LocalServerFixture.h"

namespace server::test {
namespace {

// Checks what a listening server answers at the HTTP layer, over real loopback sockets. The
// fixture starts one listening server for each test, and Post reaches it through a new connection
// per call. Tests about ports and bind addresses build a further LocalServer by hand, since what
// they check is whether Start succeeds and what Error says when it doesn't. The refusal tests look
// at the status alone, so a refusal has to arrive as an HTTP answer and not as a dropped
// connection.
class HttpListenerTest : public LocalServerFixture {
  protected:
    void SetUp() override { StartServer({.listen = true}); }
    // The result is empty when the exchange itself fails, so test it before reading the status
    // wherever a refusal might show up as a closed connection. A Host passed in the headers takes
    // the place of the one httplib would fill in.
    httplib::Result Post(const std::string& path, const std::string& body,
                         const httplib::Headers& headers = {}) {
        httplib::Client client("127.0.0.1", Server().Port());
        return client.Post(path.c_str(), headers, body, "application/x-www-form-urlencoded");
    }
};

TEST_F(HttpListenerTest, ServersSideBySideGetTheirOwnPorts) {
    // No port is set here, so both servers run on whatever port they were given. That is why Port
    // is read only after Start.
    LocalServerConfig config;
    config.content = TinyPack();
    config.logSink = [](LogLevel, std::string_view) {};
    LocalServer other(std::move(config));
    ASSERT_TRUE(other.Start()) << other.Error();
    EXPECT_NE(other.Port(), Server().Port());
    EXPECT_GT(other.Port(), 0);
    // The "{0}" is expected literally in the address: it is a placeholder that the server leaves
    // unfilled.
    EXPECT_EQ(other.CommandAddress(), "http://127.0.0.1:" + std::to_string(other.Port()) + "/cmd_{0}/ctos/");
    EXPECT_EQ(WireClient::Http(other.Port()).Ping().Keys(), "SERVER_STATUS");
    EXPECT_EQ(WireClient::Http(Server().Port()).Ping().Keys(), "SERVER_STATUS");
}

TEST_F(HttpListenerTest, APortAlreadyServedIsNotShared) {
    LocalServerConfig config;
    config.port = Server().Port();
    config.content = TinyPack();
    // Declared before the server so that it outlives it: the sink holds a reference and may still
    // be called while the server is destroyed.
    std::vector<std::string> lines;
    config.logSink = [&lines](LogLevel, std::string_view line) { lines.emplace_back(line); };
    LocalServer second(std::move(config));
    EXPECT_FALSE(second.Start());
    EXPECT_NE(second.Error().find("the port is taken"), std::string::npos) << second.Error();
    // A server that failed to get its port must not have announced itself in the log on the way.
    for (const std::string& line : lines) EXPECT_EQ(line.find("serving"), std::string::npos) << line;
    // Every connection still reaches the first server.
    for (int i = 0; i < 8; ++i) EXPECT_EQ(WireClient::Http(Server().Port()).Ping().Keys(), "SERVER_STATUS");
}

TEST_F(HttpListenerTest, RequestsFromElsewhereThanThisServerAreRefused) {
    const std::string ping = WireClient::EncodeForm({{"GroupID", "LIVE"}, {"Hash", "1"}});
    const std::string path = "/cmd_live_1004/ctos/server_ping.kxd";
    const std::string port = std::to_string(Server().Port());
    struct Case {
        const char* what;
        httplib::Headers headers;
        int status;
    };
    const Case cases[] = {
        {"this server by address", {}, 200},
        {"this server by name", {{"Host", "localhost:" + port}}, 200},
        {"a rebound host name", {{"Host", "attacker.example:" + port}}, 403},
        {"another port", {{"Host", "127.0.0.1:1"}}, 403},
        {"a web page's request", {{"Origin", "https://attacker.example"}}, 403},
    };
    for (const Case& c : cases) {
        auto answer = Post(path, ping, c.headers);
        ASSERT_TRUE(answer) << c.what;
        EXPECT_EQ(answer->status, c.status) << c.what;
    }
    EXPECT_TRUE(Logged("refused a request from a web page"));
}

TEST_F(HttpListenerTest, AnswersStatusesForWhatIsNoCommand) {
    httplib::Client client("127.0.0.1", Server().Port());
    auto health = client.Get("/healthz");
    ASSERT_TRUE(health);
    EXPECT_EQ(health->status, 200);
    EXPECT_EQ(Post("/cmd_live_1004/ctos/no_such.kxd", "x")->status, 404);
    EXPECT_EQ(Post("/index.html", "x")->status, 404);
    // The path is that of a real command, so it is the GET method that is turned down, with 405
    // and not 404.
    EXPECT_EQ(client.Get("/cmd_live_1004/ctos/server_ping.kxd")->status, 405);
    // 300 * 1024 is 307,200 bytes, above Dispatcher::kMaxBodyBytes, so the size decides before the
    // content matters.
    EXPECT_EQ(Post("/cmd_live_1004/ctos/server_log.kxd", std::string(300 * 1024, 'A'))->status, 413);
    // "%zz" is no valid percent escape, so the form cannot be decoded although the command exists.
    EXPECT_EQ(Post("/cmd_live_1004/ctos/room_lobby.kxd", "%zz=1")->status, 400);
}

// httplib has its own default limit of 8,192 bytes for url-encoded forms, far below the server's.
// This test fails if that limit is back in force.
TEST_F(HttpListenerTest, FormsAboveEightKilobytesAreReadUpToTheServersOwnLimit) {
    WireClient client = LoggedIn();
    nlohmann::json counters = nlohmann::json::object();
    for (int i = 0; i < 150; ++i)
        counters["MAKE_DROP|" + std::to_string(1000 + i)] = AchievementRules::EncodeMasked(i);
    const WireReply upload = client.AchievementUpdate(counters.dump());
    // Guards the test itself: were the body to shrink below 8 KiB, the 200 that follows would
    // prove nothing.
    EXPECT_GT(client.lastBody.size(), 8u * 1024);
    EXPECT_EQ(upload.status, 200);
    EXPECT_EQ(upload.Keys(), "ACHIEVEMENT_UPDATE PLAYER_MY_ACHIEVEMENT");

    const WireReply log = client.Send(proto::endCTOSCommand::SERVER_LOG,
                                      {{"Logs", std::string(80 * 1024, 'x')}, {"Version", "0.1.0"}});
    // 80 KiB of text becomes more than 200 KiB once encoded, and it is the encoded size that is
    // held against the limit. The two bounds keep the body large yet still acceptable.
    EXPECT_GT(client.lastBody.size(), 200u * 1024);
    EXPECT_LT(client.lastBody.size(), Dispatcher::kMaxBodyBytes);
    EXPECT_EQ(log.status, 200);
    EXPECT_EQ(log.Keys(), "SERVER_OK");
}

TEST(HttpListenerTlsTest, AServerOffLoopbackNeedsTls) {
    LocalServerConfig config;
    config.bind = "0.0.0.0";
    config.content = TinyPack();
    config.logSink = [](LogLevel, std::string_view) {};
    LocalServer server(std::move(config));
    EXPECT_FALSE(server.Start());
    EXPECT_NE(server.Error().find("must use TLS"), std::string::npos);
}

}  // namespace
}  // namespace server::test
