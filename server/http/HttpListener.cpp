#include "server/http/HttpListener.h"

#include <httplib.h>
#include <sys/socket.h>

#include "server/Dispatcher.h"
#include "server/http/GuardedServer.h"
#include "server/util/Logger.h"

namespace server {

namespace {

constexpr time_t kReadTimeoutSeconds = 10;

}  // namespace

HttpListener::HttpListener(Dispatcher& dispatcher, Logger& log, std::string bindHost,
                           const std::string& tlsCert, const std::string& tlsKey, ConnectionLimits limits)
    : dispatcher_(dispatcher), log_(log), bindHost_(std::move(bindHost)) {
    // Plain or TLS, the connections are handled by GuardedServer, under the same bounds.
    server_ = std::make_unique<GuardedServer>(log_, limits, tlsCert, tlsKey);
    // The library's default options add SO_REUSEPORT, which lets a second server bind the same
    // port and take half the connections. Reusing an address left in TIME_WAIT is all we want.
    server_->set_socket_options([](socket_t sock) {
        int yes = 1;
        setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof(yes));
    });
    server_->set_payload_max_length(Dispatcher::kMaxBodyBytes);
    server_->set_read_timeout(kReadTimeoutSeconds, 0);
    // Headers and body leave in separate writes; without this each reply waits on a delayed ACK.
    server_->set_tcp_nodelay(true);
    // Posts read their body here: the library's own form reading refuses any form body above a
    // limit compiled into the packaged library (8 KiB), far below ours.
    server_->Post(R"(.*)", [this](const httplib::Request& req, httplib::Response& res,
                                  const httplib::ContentReader& read) {
        std::string body;
        bool tooLarge = false;
        const bool complete = read([&](const char* data, std::size_t length) {
            if (body.size() + length > Dispatcher::kMaxBodyBytes) {
                tooLarge = true;
                return false;
            }
            body.append(data, length);
            return true;
        });
        if (tooLarge || (!complete && res.status == 413)) {
            res.status = 413;
            res.set_content("the request is too large\n", "text/plain");
            return;
        }
        if (!complete) {
            log_.Warning("a request body from " + req.remote_addr + " did not arrive whole");
            res.status = 400;
            res.set_content("incomplete body\n", "text/plain");
            return;
        }
        Serve(req, body, res);
    });
    server_->Get(R"(.*)",
                 [this](const httplib::Request& req, httplib::Response& res) { Serve(req, {}, res); });
}

HttpListener::~HttpListener() {
    Stop();
}

bool HttpListener::Valid() const {
    return server_ && server_->is_valid();
}

int HttpListener::Bind(int port) {
    if (!Valid()) return -1;
    port_ = port == 0 ? server_->bind_to_any_port(bindHost_)
                      : (server_->bind_to_port(bindHost_, port) ? port : -1);
    if (port_ > 0) server_->WidenBacklog();
    return port_;
}

void HttpListener::Start() {
    thread_ = std::thread([this] { server_->listen_after_bind(); });
}

void HttpListener::Stop() {
    if (server_) {
        server_->BeginStopping();
        server_->stop();
    }
    if (thread_.joinable()) thread_.join();
}

bool HttpListener::HostAllowed(const std::string& host) const {
    const std::string port = ":" + std::to_string(port_);
    return host == bindHost_ + port || host == "localhost" + port;
}

void HttpListener::Serve(const httplib::Request& req, const std::string& body, httplib::Response& res) {
    if (req.has_header("Origin")) {
        log_.Warning("refused a request from a web page (Origin " +
                     req.get_header_value("Origin").substr(0, 80) + ")");
        res.status = 403;
        res.set_content("no requests from web pages\n", "text/plain");
        return;
    }
    if (!HostAllowed(req.get_header_value("Host"))) {
        log_.Warning("refused a request for the host \"" + req.get_header_value("Host").substr(0, 80) + "\"");
        res.status = 403;
        res.set_content("wrong host\n", "text/plain");
        return;
    }
    if (req.method == "GET" && req.path == "/healthz") {
        res.set_content("ok\n", "text/plain");
        return;
    }
    const HttpAnswer answer =
        dispatcher_.Handle(req.method, req.path, body, req.remote_addr, req.get_header_value("Host"));
    res.status = answer.status;
    res.set_content(answer.body, answer.contentType.c_str());
}

}  // namespace server
