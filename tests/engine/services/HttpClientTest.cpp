/*
 * Tests the engine's HTTP client against a real server on the loopback address, so encoding,
 * status mapping, certificate checks, timeouts, aborts and connection reuse are seen from both
 * ends of the socket. The test thread drives the client by polling it, while handlers run on
 * server threads and report back through captured variables. A gate holds a handler still while
 * the test moves the engine clock, aborts or resets the client. Locals that handlers capture are
 * declared before the server, because its destructor joins the thread that may still use them.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <thread>

#include "ScratchFolder.h"
#include "engine/http/HttpClient.h"
#include "engine/time/Clock.h"

namespace engine {
namespace {

using namespace std::chrono_literals;
using engine::service_tests::ScratchFolder;

// A cpp-httplib server on an ephemeral port of 127.0.0.1, for the length of one test; with a
// certificate and key it speaks HTTPS.
class LoopbackServer {
  public:
    // An empty `cert` selects the plain server and the http scheme; otherwise `cert` and `key` are
    // file paths for the TLS server. Routes are registered and the port is bound before the thread
    // starts, so Url() is usable as soon as the constructor returns and no request can arrive
    // ahead of its route.
    explicit LoopbackServer(const std::function<void(httplib::Server&)>& routes, const std::string& cert = {},
                            const std::string& key = {})
        : server_(cert.empty() ? std::make_unique<httplib::Server>()
                               : std::make_unique<httplib::SSLServer>(cert.c_str(), key.c_str())),
          scheme_(cert.empty() ? "http" : "https") {
        routes(*server_);
        port_ = server_->bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_->listen_after_bind(); });
        // stop() is ignored until the accept loop runs.
        for (int i = 0; i < 1000 && !server_->is_running(); ++i) std::this_thread::sleep_for(1ms);
    }
    ~LoopbackServer() { Stop(); }
    // A second call does nothing, as the thread is no longer joinable. stop() has to come before
    // join(), which returns only once the accept loop has ended. As a side effect the shared
    // client is reset, which ends requests still in flight.
    void Stop() {
        if (!thread_.joinable()) return;
        // The client's pooled keep-alive connections would hold a server thread for seconds.
        HttpClient::ResetForTests();
        server_->stop();
        thread_.join();
    }
    [[nodiscard]] std::string Url(const std::string& path) const {
        return scheme_ + "://127.0.0.1:" + std::to_string(port_) + path;
    }

  private:
    std::unique_ptr<httplib::Server> server_;
    std::string scheme_;
    int port_ = 0;
    std::thread thread_;
};

// Something a server handler waits on until the test lets it go (never more than a second).
class Gate {
  public:
    // Once open, the gate stays open: a Wait() that begins later finds the predicate true and
    // returns at once, so it doesn't matter which side arrives first.
    void Open() {
        std::lock_guard lock(mutex_);
        open_ = true;
        cv_.notify_all();
    }
    // The result of wait_for is dropped, so the handler goes on after one second even if the gate
    // was never opened. A failed ASSERT that leaves the test before Open() therefore can't block
    // the server's join for good.
    void Wait() {
        std::unique_lock lock(mutex_);
        cv_.wait_for(lock, 1s, [this] { return open_; });
    }

  private:
    std::mutex mutex_;
    std::condition_variable cv_;
    bool open_ = false;
};

class HttpClientTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Clock::Main().Reset();
        HttpClient::ResetForTests();
    }
    void TearDown() override { HttpClient::ResetForTests(); }

    // Polls the client until `done` holds, for at most ~1.5 s of real time.
    static bool PollUntil(const std::function<bool()>& done) {
        // The limit runs on steady_clock and not on the engine clock, which tests move by hand.
        auto limit = std::chrono::steady_clock::now() + 1500ms;
        while (!done()) {
            if (std::chrono::steady_clock::now() > limit) return false;
            HttpClient::Instance().Poll();
            std::this_thread::sleep_for(1ms);
        }
        return true;
    }

    // Waits until the finish handler has run and gives the request back for inspection. The
    // handler keeps a reference to `calls`, so the caller's counter must outlive the request and
    // start at zero, or the wait would end before anything was polled. On a time-out the
    // expectation fails, but the unfinished request is still returned.
    static std::unique_ptr<HttpRequest> Finished(std::unique_ptr<HttpRequest> request, int& calls) {
        request->SetOnFinished([&calls](HttpRequest&) { ++calls; });
        EXPECT_TRUE(PollUntil([&] { return calls > 0; }));
        return request;
    }
};

TEST_F(HttpClientTest, FormPostArrivesByteExactInOrder) {
    // Each pair strains one rule: the first value is 2^64 - 1, which a trip through a double would
    // round; `+` and `=` must not pass as separators; `~-._` stays unescaped; and the literal
    // `%41` must go out as `%2541`, or the server would decode it to `A`.
    const HttpForm fields = {
        {"Hash", "18446744073709551615"},
        {"a+b/c=", "v+a/l=u=e"},
        {"space and & amp", "line\r\nbreak"},
        {"이름", "값 🎲"},
        {"empty", ""},
        {"~-._", "%41"},
    };
    std::string body, type;
    httplib::Params params;
    LoopbackServer server([&](httplib::Server& s) {
        s.Post("/cmd_dev/ctos/server_login.kxd", [&](const httplib::Request& req, httplib::Response& res) {
            body = req.body;
            type = req.get_header_value("Content-Type");
            params = req.params;
            res.set_content("ok", "text/plain");
        });
    });
    int calls = 0;
    auto request = Finished(
        HttpClient::Instance().PostForm(server.Url("/cmd_dev/ctos/server_login.kxd"), fields), calls);

    EXPECT_EQ(request->Result(), HttpResult::Success);
    EXPECT_EQ(request->ResponseText(), "ok");
    EXPECT_EQ(type, "application/x-www-form-urlencoded");
    EXPECT_EQ(
        body,
        "Hash=18446744073709551615&a%2Bb%2Fc%3D=v%2Ba%2Fl%3Du%3De&space%20and%20%26%20amp=line%0D%0Abreak&"
        "%EC%9D%B4%EB%A6%84=%EA%B0%92%20%F0%9F%8E%B2&empty=&~-._=%2541");
    ASSERT_EQ(params.size(), fields.size());
    // The exact body above fixes order and escapes; this lookup shows that an independent decoder
    // gets the original text back.
    for (const auto& [name, value] : fields) {
        auto found = params.find(name);
        ASSERT_NE(found, params.end()) << name;
        EXPECT_EQ(found->second, value) << name;
    }
}

TEST_F(HttpClientTest, GetAndServerErrorsReportKindStatusAndText) {
    LoopbackServer server([](httplib::Server& s) {
        s.Get("/notice.txt",
              [](const httplib::Request&, httplib::Response& res) { res.set_content("공지", "text/plain"); });
        s.Get("/broken", [](const httplib::Request&, httplib::Response& res) {
            res.status = 500;
            res.set_content("server trouble", "text/plain");
        });
    });
    struct Case {
        const char* path;
        HttpResult result;
        long status;
        const char* text;
        const char* error;
    };
    // No route exists for /missing, so the server itself answers 404 with an empty body. An error
    // status still delivers its text, as /broken shows, but counts as ProtocolError.
    const Case cases[] = {
        {"/notice.txt", HttpResult::Success, 200, "공지", ""},
        {"/broken", HttpResult::ProtocolError, 500, "server trouble", "HTTP 500"},
        {"/missing", HttpResult::ProtocolError, 404, "", "HTTP 404"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        int calls = 0;
        auto request = Finished(HttpClient::Instance().Get(server.Url(c.path)), calls);
        EXPECT_EQ(request->Result(), c.result);
        EXPECT_EQ(request->StatusCode(), c.status);
        EXPECT_EQ(request->ResponseText(), c.text);
        EXPECT_EQ(request->Error(), c.error);
        EXPECT_EQ(request->Method(), HttpMethod::Get);
        // One more Poll() after the end must not run the finish handler again.
        HttpClient::Instance().Poll();
        EXPECT_EQ(calls, 1);
    }
    EXPECT_EQ(HttpClient::Instance().ActiveCount(), 0u);
}

TEST_F(HttpClientTest, RefusedConnectionAndForeignSchemesFail) {
    std::string url;
    {
        // The server lives only for this block, which yields a port that was just valid and now
        // has no listener, so the connection is refused.
        LoopbackServer closed([](httplib::Server&) {});
        url = closed.Url("/gone");
    }
    int calls = 0;
    auto refused = Finished(HttpClient::Instance().Get(url), calls);
    EXPECT_EQ(refused->Result(), HttpResult::ConnectionError);
    EXPECT_FALSE(refused->Error().empty());
    EXPECT_EQ(refused->StatusCode(), 0);

    // Without this reset Finished() would see the count of the first request and return before the
    // second one is done.
    calls = 0;
    auto file = Finished(HttpClient::Instance().Get("file:///etc/hostname"), calls);
    EXPECT_EQ(file->Result(), HttpResult::ProtocolError);
    EXPECT_TRUE(file->ResponseText().empty());
}

TEST_F(HttpClientTest, UntrustedCertificateIsRefused) {
    ScratchFolder folder;
    std::string cert = (folder.Path() / "cert.pem").string(), key = (folder.Path() / "key.pem").string();
    std::string command =
        "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=127.0.0.1 -addext "
        "subjectAltName=IP:127.0.0.1 -keyout '" +
        key + "' -out '" + cert + "' >/dev/null 2>&1";
    if (std::system(command.c_str()) != 0) GTEST_SKIP() << "openssl cannot make a test certificate here";
    std::atomic<bool> reached{false};
    LoopbackServer server(
        [&](httplib::Server& s) {
            s.Get("/secret", [&](const httplib::Request&, httplib::Response& res) {
                reached = true;
                res.set_content("x", "text/plain");
            });
        },
        cert, key);
    int calls = 0;
    auto request = Finished(HttpClient::Instance().Get(server.Url("/secret")), calls);
    EXPECT_EQ(request->Result(), HttpResult::ConnectionError);
    EXPECT_NE(request->Detail().find("certificate"), std::string::npos) << request->Detail();
    EXPECT_FALSE(reached);
}

// The timeout is counted in engine time: 29.9 s after the start the request must still be open,
// and 0.2 s more, at 30.1, passes the limit of 30.0.
TEST_F(HttpClientTest, TimesOutOnTheEngineClock) {
    Gate gate;
    std::atomic<bool> arrived{false};
    std::atomic<bool> lateAnswerWritten{false};
    LoopbackServer server([&](httplib::Server& s) {
        s.Get("/slow", [&](const httplib::Request&, httplib::Response& res) {
            arrived = true;
            gate.Wait();
            res.set_content("late", "text/plain");
        });
        s.Get("/after", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("after", "text/plain");
        });
        // Called once an answer has gone to the socket.
        s.set_logger([&](const httplib::Request& req, const httplib::Response&) {
            if (req.path == "/slow") lateAnswerWritten = true;
        });
    });
    int calls = 0;
    auto request = HttpClient::Instance().Get(server.Url("/slow"), 30.0);
    request->SetOnFinished([&](HttpRequest&) { ++calls; });
    // The clock moves only after the handler has the request, so the timeout hits a request that
    // is waiting for its answer and not one still connecting.
    ASSERT_TRUE(PollUntil([&] { return arrived.load(); }));

    Clock::Main().Advance(29.9);
    HttpClient::Instance().Poll();
    EXPECT_FALSE(request->IsDone());
    Clock::Main().Advance(0.2);
    HttpClient::Instance().Poll();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(request->Result(), HttpResult::ConnectionError);
    EXPECT_EQ(request->Error(), "Request timeout");

    // The late answer is written, then a later request is answered and polled to its end: by
    // then the client has seen whatever of the late answer could reach it, and it changes nothing.
    gate.Open();
    ASSERT_TRUE(PollUntil([&] { return lateAnswerWritten.load(); }));
    int afterCalls = 0;
    auto after = Finished(HttpClient::Instance().Get(server.Url("/after"), 30.0), afterCalls);
    EXPECT_EQ(after->ResponseText(), "after");
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(request->Result(), HttpResult::ConnectionError);
    EXPECT_TRUE(request->ResponseText().empty());
}

TEST_F(HttpClientTest, AbortMidTransferStopsSilently) {
    Gate gate;
    std::atomic<bool> midway{false};
    LoopbackServer server([&](httplib::Server& s) {
        s.Get("/stream", [&](const httplib::Request&, httplib::Response& res) {
            // The provider is called again and again until done(): the first call sends the 10
            // bytes of `first part`, the second sets `midway` and blocks on the gate. When
            // `midway` is true, part of the body has therefore been written and the rest is held
            // back.
            res.set_chunked_content_provider("text/plain",
                                             [&, chunk = 0](size_t, httplib::DataSink& sink) mutable {
                                                 if (chunk++ == 0) return sink.write("first part", 10);
                                                 midway = true;
                                                 gate.Wait();
                                                 sink.done();
                                                 return true;
                                             });
        });
    });
    int calls = 0;
    auto request = HttpClient::Instance().Get(server.Url("/stream"));
    request->SetOnFinished([&](HttpRequest&) { ++calls; });
    ASSERT_TRUE(PollUntil([&] { return midway.load(); }));
    HttpClient::Instance().Poll();
    EXPECT_FALSE(request->IsDone());

    // Abort() takes effect at once: state, result and active count are checked with no Poll() in
    // between.
    request->Abort();
    EXPECT_TRUE(request->IsAborted());
    EXPECT_EQ(request->Result(), HttpResult::ConnectionError);
    EXPECT_EQ(HttpClient::Instance().ActiveCount(), 0u);
    gate.Open();
    // The server is free to finish the stream now; these polls give a stray end of transfer the
    // chance to run the handler, which must not happen.
    for (int i = 0; i < 5; ++i) HttpClient::Instance().Poll();
    EXPECT_EQ(calls, 0);
}

TEST_F(HttpClientTest, HandlersMayDestroyRequestsAndNewOnesStart) {
    LoopbackServer server([](httplib::Server& s) {
        s.Get("/a",
              [](const httplib::Request&, httplib::Response& res) { res.set_content("a", "text/plain"); });
    });
    std::unique_ptr<HttpRequest> first = HttpClient::Instance().Get(server.Url("/a"));
    std::unique_ptr<HttpRequest> second = HttpClient::Instance().Get(server.Url("/a"));
    std::unique_ptr<HttpRequest> follow;
    int firstCalls = 0, secondCalls = 0;
    // Whichever ends first destroys both; the other must then stay silent.
    first->SetOnFinished([&](HttpRequest&) {
        ++firstCalls;
        // This destroys the request whose handler is running. The lines below still read the
        // captured references, so the client has to keep the callable alive until it returns.
        first.reset();
        second.reset();
        follow = HttpClient::Instance().Get(server.Url("/a"));
    });
    second->SetOnFinished([&](HttpRequest&) {
        ++secondCalls;
        second.reset();
        first.reset();
        follow = HttpClient::Instance().Get(server.Url("/a"));
    });
    ASSERT_TRUE(PollUntil([&] { return follow && follow->IsDone(); }));
    EXPECT_EQ(firstCalls + secondCalls, 1);
    EXPECT_EQ(follow->ResponseText(), "a");
}

TEST_F(HttpClientTest, IdleConnectionsCloseOnRequestAndTheNextRequestOpensANewOne) {
    Gate gate;
    std::atomic<int> lastPort{0};
    LoopbackServer server([&](httplib::Server& s) {
        s.Get("/a", [&](const httplib::Request& req, httplib::Response& res) {
            // remote_port is the client's end of the connection, so equal ports on two requests
            // mean that one connection served both.
            lastPort = req.remote_port;
            res.set_content("a", "text/plain");
        });
        s.Get("/slow", [&](const httplib::Request&, httplib::Response& res) {
            gate.Wait();
            res.set_content("x", "text/plain");
        });
    });
    const auto portOfNextRequest = [&] {
        int calls = 0;
        auto request = Finished(HttpClient::Instance().Get(server.Url("/a")), calls);
        EXPECT_EQ(request->ResponseText(), "a");
        return lastPort.load();
    };
    const int first = portOfNextRequest();
    EXPECT_EQ(portOfNextRequest(), first) << "the connection was not kept";

    auto slow = HttpClient::Instance().Get(server.Url("/slow"));
    HttpClient::Instance().Poll();
    EXPECT_FALSE(HttpClient::Instance().CloseIdleConnections()) << "closed under a request in flight";
    gate.Open();
    ASSERT_TRUE(PollUntil([&] { return slow->IsDone(); }));
    EXPECT_EQ(slow->ResponseText(), "x");

    // With /slow finished nothing is in flight, so the call that was refused above now succeeds,
    // and the next request has to connect from another port.
    EXPECT_TRUE(HttpClient::Instance().CloseIdleConnections());
    const int after = portOfNextRequest();
    EXPECT_NE(after, first) << "the kept connection survived";
    EXPECT_NE(after, 0);
}

// The test owns the request object, so it outlives the client that ran it: resetting the client
// must mark it aborted, and destroying it afterwards must work without that client.
TEST_F(HttpClientTest, DestroyingTheClientEndsRequestsInFlight) {
    Gate gate;
    LoopbackServer server([&](httplib::Server& s) {
        s.Get("/slow", [&](const httplib::Request&, httplib::Response& res) {
            gate.Wait();
            res.set_content("x", "text/plain");
        });
    });
    auto request = HttpClient::Instance().Get(server.Url("/slow"));
    HttpClient::Instance().Poll();
    HttpClient::ResetForTests();
    EXPECT_TRUE(request->IsAborted());
    gate.Open();
    request.reset();
}

}  // namespace
}  // namespace engine
