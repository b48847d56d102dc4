// Clients that connect and then stall or trickle: each address holds only a few connections,
// every request must arrive whole before its deadline, and a normal client keeps being served
// quickly all the while. The stalling clients come from other loopback addresses (127.0.0.2
// and up), as another program on the machine would. The TLS listener is held to the same bounds.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "server/http/PeerGate.h"
#include "tests/engine/services/ScratchFolder.h"
#include "tests/server/LocalServerFixture.h"

namespace server::test {
namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// One connection from `source` to the server, written to by hand.
class RawConnection {
  public:
    RawConnection(const char* source, int port) : fd_(socket(AF_INET, SOCK_STREAM, 0)) {
        sockaddr_in from{};
        from.sin_family = AF_INET;
        inet_pton(AF_INET, source, &from.sin_addr);
        sockaddr_in to{};
        to.sin_family = AF_INET;
        to.sin_port = htons(static_cast<std::uint16_t>(port));
        inet_pton(AF_INET, "127.0.0.1", &to.sin_addr);
        // The kernel completes a connection before the server accepts it, so Connected is also
        // true for a connection the server then turns away.
        connected_ = fd_ >= 0 && bind(fd_, reinterpret_cast<sockaddr*>(&from), sizeof(from)) == 0 &&
                     connect(fd_, reinterpret_cast<sockaddr*>(&to), sizeof(to)) == 0;
    }
    ~RawConnection() {
        if (fd_ >= 0) close(fd_);
    }
    // The destructor closes the descriptor, so a copy would close it twice. Tests keep these
    // objects behind unique_ptr for that reason.
    RawConnection(const RawConnection&) = delete;
    RawConnection& operator=(const RawConnection&) = delete;

    [[nodiscard]] bool Connected() const { return connected_; }
    bool Send(std::string_view text) {
        // MSG_NOSIGNAL turns a write to a closed connection into an error return; without it
        // SIGPIPE would end the whole test program. A partial write counts as a failure too.
        return send(fd_, text.data(), text.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(text.size());
    }
    // True once the server has closed its side, waiting at most `wait`; what it said before
    // closing lands in `heard`.
    bool ClosedWithin(milliseconds wait) {
        const auto until = Clock::now() + wait;
        while (Clock::now() < until) {
            pollfd fd{fd_, POLLIN, 0};
            // Worked out anew on each pass, so data that keeps arriving cannot stretch the wait
            // beyond `until`.
            const auto left = std::chrono::duration_cast<milliseconds>(until - Clock::now()).count();
            // At least 1 ms, because a negative timeout would make poll wait forever. A timeout or
            // an interrupted poll goes back to the loop condition, which decides whether time is
            // up.
            if (poll(&fd, 1, static_cast<int>(std::max<long>(left, 1))) <= 0) continue;
            char buffer[512];
            const ssize_t got = recv(fd_, buffer, sizeof(buffer), 0);
            // 0 is an orderly close and a negative value a reset; both mean the server has let go.
            // Asking again after a close gives true once more.
            if (got <= 0) return true;
            heard.append(buffer, static_cast<std::size_t>(got));
        }
        return false;
    }
    std::string heard;

  private:
    int fd_;
    bool connected_ = false;
};

// Starts its own server in place of StartServer, because these tests need tight limits: one second
// for a request to arrive and four connections per address. Log lines are gathered under a mutex,
// since the server may log from its own threads while a test is searching them.
class SlowClientTest : public LocalServerFixture {
  protected:
    static constexpr milliseconds kDeadline{1'000};

    void SetUp() override {
        LocalServerConfig config;
        config.content = TinyPack();
        config.logSink = [this](LogLevel, std::string_view line) {
            std::lock_guard lock(logMutex_);
            lines_.emplace_back(line);
        };
        config.limits.requestDeadline = kDeadline;
        config.limits.perPeer = 4;
        server_ = std::make_unique<LocalServer>(std::move(config));
        ASSERT_TRUE(server_->Start()) << server_->Error();
    }
    // The server has to go first. Members are destroyed in reverse order, so without this reset
    // lines_ and logMutex_ would be gone while the server could still call the sink that uses
    // them.
    void TearDown() override { server_.reset(); }

    // The slowest of `count` pings from the normal client; a failed ping counts as a minute.
    milliseconds SlowestPing(int count) {
        milliseconds slowest{0};
        for (int i = 0; i < count; ++i) {
            httplib::Client client("127.0.0.1", server_->Port());
            client.set_connection_timeout(2, 0);
            client.set_read_timeout(2, 0);
            const std::string body =
                WireClient::EncodeForm({{"GroupID", "LIVE"}, {"Hash", std::to_string(i)}});
            const auto start = Clock::now();
            const auto answer =
                client.Post("/cmd_live_1004/ctos/server_ping.kxd", body, "application/x-www-form-urlencoded");
            // A failure becomes 60,000 ms, which breaks any latency bound the tests set, so
            // callers need no separate check for success.
            const auto took = answer && answer->status == 200
                                  ? std::chrono::duration_cast<milliseconds>(Clock::now() - start)
                                  : milliseconds(60'000);
            slowest = std::max(slowest, took);
        }
        return slowest;
    }
    // Stops in the middle of a header name, so the server cannot take the headers as complete.
    // Tests finish it with "Length: 0" or "Type: ..." to make a whole request. The Host carries
    // the real port, so the Host check is not what ends the connection.
    [[nodiscard]] std::string HalfHeaders() const {
        return "POST /cmd_live_1004/ctos/server_ping.kxd HTTP/1.1\r\nHost: 127.0.0.1:" +
               std::to_string(server_->Port()) + "\r\nContent-";
    }
    bool LoggedLine(const std::string& part) {
        std::lock_guard lock(logMutex_);
        for (const std::string& line : lines_)
            if (line.find(part) != std::string::npos) return true;
        return false;
    }

    std::unique_ptr<LocalServer> server_;

  private:
    std::mutex logMutex_;
    std::vector<std::string> lines_;
};

TEST_F(SlowClientTest, AHundredStalledConnectionsLeaveOtherClientsTheirLatency) {
    std::vector<std::unique_ptr<RawConnection>> stalled;
    for (int i = 0; i < 100; ++i) {
        stalled.push_back(std::make_unique<RawConnection>("127.0.0.2", server_->Port()));
        ASSERT_TRUE(stalled.back()->Connected()) << i;
        ASSERT_TRUE(stalled.back()->Send(HalfHeaders())) << i;
    }
    // While they wait on their half headers, the normal client is answered at once.
    EXPECT_LT(SlowestPing(10), milliseconds(300));

    // All but the address's share were turned away at once; the rest lose their connection at
    // the deadline, never answered as a request.
    const auto start = Clock::now();
    // With a share of 4 per address, 100 connections leave 96 to be refused with a 503. The four
    // admitted ones are closed as well, but without that status.
    int refused = 0;
    for (auto& c : stalled) {
        // ClosedWithin also fills `heard`, so it must run before the status is looked at.
        // Connections refused earlier return at once, so the loop lasts about as long as the four
        // that were admitted.
        ASSERT_TRUE(c->ClosedWithin(kDeadline + milliseconds(1'500)));
        if (c->heard.starts_with("HTTP/1.1 503")) ++refused;
    }
    EXPECT_EQ(refused, 96);
    // The clock started only after the connections were opened and the pings answered, so part of
    // the deadline was already spent. Half of it is enough to show that the four were held and not
    // dropped at once.
    EXPECT_GE(Clock::now() - start, kDeadline / 2);
    EXPECT_TRUE(LoggedLine("refused a connection from 127.0.0.2"));
    EXPECT_TRUE(LoggedLine("dropped a request from 127.0.0.2"));
    EXPECT_LT(SlowestPing(3), milliseconds(300));
}

TEST_F(SlowClientTest, ARequestTrickledInIsCutOffAtItsDeadline) {
    // Sixteen addresses, each trickling one header byte every 100 ms: each read is quick, but
    // the requests would take seconds to arrive.
    std::vector<std::unique_ptr<RawConnection>> tricklers;
    for (int i = 0; i < 16; ++i) {
        tricklers.push_back(
            std::make_unique<RawConnection>(("127.0.0." + std::to_string(10 + i)).c_str(), server_->Port()));
        ASSERT_TRUE(tricklers.back()->Connected()) << i;
    }
    // About 95 bytes with a five-digit port, so at one byte per 100 ms it would take over nine
    // seconds to arrive against a deadline of one.
    const std::string request = HalfHeaders() + "Length: 0\r\n\r\n";
    const auto start = Clock::now();
    // Every request has begun before the pings are timed, so the server is already waiting on all
    // sixteen.
    for (auto& t : tricklers) ASSERT_TRUE(t->Send(request.substr(0, 1)));
    EXPECT_LT(SlowestPing(3), milliseconds(300)) << "while sixteen addresses trickle";
    std::size_t sent = 1;
    bool cut = false;
    for (; sent < request.size() && !cut; ++sent) {
        // Send stands before `|| cut` so that it runs for each trickler even once one has been cut
        // off; the other way round, the rest would be skipped.
        for (auto& t : tricklers) cut = !t->Send(request.substr(sent, 1)) || cut;
        // Also sets the pace: while the first connection is open, this call takes its full 100 ms.
        // It notices a close that a send might not report yet.
        cut = tricklers.front()->ClosedWithin(milliseconds(100)) || cut;
    }
    const auto took = Clock::now() - start;
    EXPECT_TRUE(cut) << "the whole request was trickled in, " << sent << " bytes";
    // The connections were opened shortly before the clock started, hence the 100 ms of grace. The
    // accepted range is 900 to 2,000 ms.
    EXPECT_GE(took, kDeadline - milliseconds(100));
    EXPECT_LT(took, kDeadline + milliseconds(1'000));
    for (auto& t : tricklers) EXPECT_TRUE(t->ClosedWithin(milliseconds(1'000)));
    EXPECT_LT(SlowestPing(3), milliseconds(300));
}

TEST_F(SlowClientTest, AKeptConnectionIsServedAgainAndClosedOnceIdlePastTheDeadline) {
    RawConnection kept("127.0.0.3", server_->Port());
    ASSERT_TRUE(kept.Connected());
    const std::string body = WireClient::EncodeForm({{"GroupID", "LIVE"}, {"Hash", "1"}});
    const std::string request =
        HalfHeaders() +
        "Type: application/x-www-form-urlencoded\r\nContent-Length: " + std::to_string(body.size()) +
        "\r\n\r\n" + body;
    // Both requests go out in one write, so the second is already waiting when the first is
    // answered and must be served on the same connection.
    ASSERT_TRUE(kept.Send(request + request));
    const auto start = Clock::now();
    ASSERT_TRUE(kept.ClosedWithin(kDeadline + milliseconds(1'500))) << "an idle connection keeps a worker";
    EXPECT_GE(Clock::now() - start, kDeadline / 2) << "closed before the deadline";
    int answered = 0;
    // Counts status lines in everything received; starting the next search at `at + 1` keeps it
    // from finding the same one again.
    for (std::size_t at = kept.heard.find("HTTP/1.1 200"); at != std::string::npos;
         at = kept.heard.find("HTTP/1.1 200", at + 1))
        ++answered;
    EXPECT_EQ(answered, 2) << kept.heard;
    // Waiting between requests and stalling inside one both end at the deadline, but only the
    // second is to be logged as a dropped request.
    EXPECT_FALSE(LoggedLine("dropped a request from 127.0.0.3")) << "an idle connection is no slow request";
}

TEST_F(SlowClientTest, AStopLetsGoOfIdleKeptConnectionsAtOnce) {
    // Eight clients that were answered and keep their connections, as the game's does.
    const std::string body = WireClient::EncodeForm({{"GroupID", "LIVE"}, {"Hash", "1"}});
    const std::string request =
        HalfHeaders() +
        "Type: application/x-www-form-urlencoded\r\nContent-Length: " + std::to_string(body.size()) +
        "\r\n\r\n" + body;
    std::vector<std::unique_ptr<RawConnection>> kept;
    for (int i = 0; i < 8; ++i) {
        // Eight different addresses, so that none of the connections is refused for exceeding its
        // share.
        kept.push_back(
            std::make_unique<RawConnection>(("127.0.0." + std::to_string(40 + i)).c_str(), server_->Port()));
        ASSERT_TRUE(kept.back()->Connected() && kept.back()->Send(request)) << i;
    }
    for (auto& c : kept) {
        // The wait is expected to run out, and it is also what reads the reply into `heard` for
        // the next check.
        EXPECT_FALSE(c->ClosedWithin(milliseconds(50))) << "the connection is kept";
        EXPECT_TRUE(c->heard.starts_with("HTTP/1.1 200")) << c->heard;
    }
    const auto start = Clock::now();
    server_->Stop();
    // Far below the one-second deadline, so a stop that waited for idle connections to expire
    // would fail here.
    EXPECT_LT(Clock::now() - start, milliseconds(50)) << "the stop waited for idle connections";
    for (auto& c : kept) EXPECT_TRUE(c->ClosedWithin(milliseconds(20))) << "closed by the stop";
}

// The TLS listener under the same bounds: a handshake that never comes holds a worker no
// longer than a request may take, and an address holds no more than its share.
TEST(SlowTlsClientTest, StalledHandshakesAreBoundedLikeSlowRequests) {
    // Declared before the server, so the certificate and key files outlive it.
    const engine::service_tests::ScratchFolder folder;
    const std::string cert = (folder.Path() / "cert.pem").string();
    const std::string key = (folder.Path() / "key.pem").string();
    const std::string make =
        "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=127.0.0.1 -keyout '" + key + "' -out '" +
        cert + "' >/dev/null 2>&1";
    // The certificate is made by the openssl program; where that is missing or fails, the test is
    // skipped and not failed.
    if (std::system(make.c_str()) != 0) GTEST_SKIP() << "openssl cannot make a test certificate here";
    constexpr milliseconds kDeadline{1'000};
    LocalServerConfig config;
    config.content = TinyPack();
    config.tlsCert = cert;
    config.tlsKey = key;
    config.logSink = [](LogLevel, std::string_view) {};
    config.limits.requestDeadline = kDeadline;
    config.limits.perPeer = 4;
    LocalServer server(std::move(config));
    ASSERT_TRUE(server.Start()) << server.Error();

    std::vector<std::unique_ptr<RawConnection>> stalled;
    // These connect over plain TCP and send nothing, so the handshake never starts. Six against a
    // share of four leaves two to be turned away.
    for (int i = 0; i < 6; ++i) {
        stalled.push_back(std::make_unique<RawConnection>("127.0.0.2", server.Port()));
        ASSERT_TRUE(stalled.back()->Connected()) << i;
    }
    const auto start = Clock::now();
    const auto ping = [&] {
        httplib::SSLClient client("127.0.0.1", server.Port());
        // The certificate is self-signed, so verifying it would fail every ping.
        client.enable_server_certificate_verification(false);
        client.set_read_timeout(2, 0);
        const auto began = Clock::now();
        const auto answer = client.Post("/cmd_live_1004/ctos/server_ping.kxd",
                                        WireClient::EncodeForm({{"GroupID", "LIVE"}, {"Hash", "1"}}),
                                        "application/x-www-form-urlencoded");
        return answer && answer->status == 200 ? Clock::now() - began
                                               : Clock::duration(std::chrono::minutes(1));
    };
    EXPECT_LT(ping(), milliseconds(300)) << "while six connections stall their handshakes";
    int closedAtOnce = 0;
    // Each of the four admitted connections uses up its 100 ms here, about 400 ms together. That
    // stays short of the one-second deadline, so only the two refused ones count as closed.
    for (auto& c : stalled) closedAtOnce += c->ClosedWithin(milliseconds(100)) ? 1 : 0;
    EXPECT_EQ(closedAtOnce, 2) << "beyond the address's share";
    // Runs over all six again; the two already closed report it immediately.
    for (auto& c : stalled) EXPECT_TRUE(c->ClosedWithin(kDeadline + milliseconds(1'000)));
    EXPECT_GE(Clock::now() - start, kDeadline - milliseconds(100));
    EXPECT_LT(Clock::now() - start, kDeadline + milliseconds(1'000));
    EXPECT_LT(ping(), milliseconds(300));
}

TEST(PeerGateTest, EachAddressHoldsItsShare) {
    PeerGate gate(2);
    EXPECT_TRUE(gate.Enter("127.0.0.2"));
    EXPECT_TRUE(gate.Enter("127.0.0.2"));
    EXPECT_FALSE(gate.Enter("127.0.0.2"));
    EXPECT_TRUE(gate.Enter("127.0.0.1")) << "another address has its own share";
    gate.Leave("127.0.0.2");
    EXPECT_TRUE(gate.Enter("127.0.0.2")) << "a share comes back when its connection ends";
    // Two entered, one was refused, one left and one entered again, which makes 2. A refused Enter
    // therefore takes no share and needs no Leave.
    EXPECT_EQ(gate.Held("127.0.0.2"), 2);
}

}  // namespace
}  // namespace server::test
