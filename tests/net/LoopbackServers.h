#pragma once
// Loopback servers for the transport tests, each on an ephemeral port of 127.0.0.1 for the
// length of one test:
// - ReplyServer (cpp-httplib) answers every path with a handler chosen by the test and records
//   each request with its form fields decoded from the program's Base64 variant, in order;
// - SocketServer speaks raw HTTP over a socket, for what an HTTP library will not do: close a
//   connection without an answer, or reset it in the middle of a reply.

#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "core/platform/API.h"
#include "engine/http/HttpClient.h"
#include "engine/json/Json.h"

namespace game::testing {

using Fields = std::vector<std::pair<std::string, std::string>>;

struct ReceivedRequest {
    std::string method;
    std::string path;
    std::string body;
    Fields fields;  // decoded names and values, in the order they were posted
};

inline std::string PercentDecode(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size()) {
            out.push_back(static_cast<char>(std::stoi(std::string(text.substr(i + 1, 2)), nullptr, 16)));
            i += 2;
        } else {
            out.push_back(text[i] == '+' ? ' ' : text[i]);
        }
    }
    return out;
}

// The fields of a URL-encoded command form, each name and value decoded from the variant.
inline Fields DecodeCommandForm(std::string_view body) {
    Fields fields;
    std::size_t start = 0;
    while (start < body.size()) {
        std::size_t end = body.find('&', start);
        if (end == std::string_view::npos) end = body.size();
        const std::string_view pair = body.substr(start, end - start);
        const std::size_t equals = pair.find('=');
        fields.emplace_back(API::DecodeBase64(PercentDecode(pair.substr(0, equals)), true),
                            API::DecodeBase64(PercentDecode(pair.substr(equals + 1)), true));
        start = end + 1;
    }
    return fields;
}

inline std::string FieldValue(const Fields& fields, std::string_view name) {
    for (const auto& [key, value] : fields)
        if (key == name) return value;
    return {};
}

// A reply object as the server sends it: its JSON text in the program's Base64 variant.
inline std::string EncodeReply(const engine::OrderedJson& reply) {
    return API::EncodeBase64(engine::Json::Dump(reply), true);
}

// Something a server handler waits on until the test lets it go (at most ten seconds).
class Gate {
  public:
    void Open() {
        std::lock_guard lock(mutex_);
        open_ = true;
        cv_.notify_all();
    }
    void Wait() {
        std::unique_lock lock(mutex_);
        cv_.wait_for(lock, std::chrono::seconds(60), [this] { return open_; });
    }

  private:
    std::mutex mutex_;
    std::condition_variable cv_;
    bool open_ = false;
};

class ReplyServer {
  public:
    using Handler = std::function<void(const ReceivedRequest&, httplib::Response&)>;

    ReplyServer() {
        // Enough workers that every request in flight can be held at once.
        server_.new_task_queue = [] { return new httplib::ThreadPool(64); };
        server_.set_tcp_nodelay(true);
        auto route = [this](const httplib::Request& req, httplib::Response& res) {
            ReceivedRequest received{req.method, req.path, req.body,
                                     req.method == "POST" ? DecodeCommandForm(req.body) : Fields{}};
            Handler handler;
            {
                std::lock_guard lock(mutex_);
                requests_.push_back(received);
                auto found = handlers_.find(req.path);
                handler = found != handlers_.end() ? found->second : fallback_;
            }
            if (handler)
                handler(received, res);
            else
                res.set_content(EncodeReply({{"SERVER_OK", engine::OrderedJson::object()}}), "text/plain");
        };
        server_.Post(".*", route);
        server_.Get(".*", route);
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        for (int i = 0; i < 2000 && !server_.is_running(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~ReplyServer() { Stop(); }

    void Stop() {
        if (!thread_.joinable()) return;
        // Pooled keep-alive connections of the client would hold server threads for seconds.
        engine::HttpClient::ResetForTests();
        server_.stop();
        thread_.join();
    }

    // "http://127.0.0.1:PORT/"
    [[nodiscard]] std::string Base() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }

    void On(const std::string& path, Handler handler) {
        std::lock_guard lock(mutex_);
        handlers_[path] = std::move(handler);
    }
    void OnAnything(Handler handler) {
        std::lock_guard lock(mutex_);
        fallback_ = std::move(handler);
    }
    // Answers the path with this reply object, encoded.
    void Reply(const std::string& path, const engine::OrderedJson& reply) {
        const std::string body = EncodeReply(reply);
        On(path,
           [body](const ReceivedRequest&, httplib::Response& res) { res.set_content(body, "text/plain"); });
    }

    [[nodiscard]] std::vector<ReceivedRequest> Requests() const {
        std::lock_guard lock(mutex_);
        return requests_;
    }
    [[nodiscard]] std::size_t RequestCount() const {
        std::lock_guard lock(mutex_);
        return requests_.size();
    }

  private:
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
    mutable std::mutex mutex_;
    std::map<std::string, Handler> handlers_;
    Handler fallback_;
    std::vector<ReceivedRequest> requests_;
};

// Raw HTTP on a socket; each connection takes the next scripted action (the last one repeats).
class SocketServer {
  public:
    enum class Action {
        Drop,    // read the request, close without a byte of answer
        Reset,   // answer headers and part of the body, then reset the connection
        Answer,  // answer 200 with the body given
    };
    struct Step {
        Action action;
        std::string body;
    };

    explicit SocketServer(std::vector<Step> script) : script_(std::move(script)) {
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        int yes = 1;
        ::setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof(yes));
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = 0;
        ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof(address));
        socklen_t length = sizeof(address);
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
        ::listen(listener_, 64);
        thread_ = std::thread([this] { Serve(); });
    }
    ~SocketServer() {
        stop_ = true;
        thread_.join();
        ::close(listener_);
    }

    [[nodiscard]] std::string Base() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }
    [[nodiscard]] std::vector<std::string> Bodies() const {
        std::lock_guard lock(mutex_);
        return bodies_;
    }
    [[nodiscard]] std::size_t ConnectionCount() const { return connections_; }

    // A port where nothing listens (connection refused).
    static std::string ClosedBase() {
        const int probe = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof(address));
        socklen_t length = sizeof(address);
        ::getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length);
        ::close(probe);
        return "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/";
    }

  private:
    void Serve() {
        while (!stop_) {
            pollfd waiting{listener_, POLLIN, 0};
            if (::poll(&waiting, 1, 20) <= 0) continue;
            const int connection = ::accept(listener_, nullptr, nullptr);
            if (connection < 0) continue;
            const std::size_t index = connections_++;
            Handle(connection, script_[std::min(index, script_.size() - 1)]);
        }
    }

    void Handle(int connection, const Step& step) {
        std::string request;
        char buffer[4096];
        std::size_t wanted = std::string::npos;
        while (request.size() < wanted) {
            pollfd readable{connection, POLLIN, 0};
            if (::poll(&readable, 1, 2000) <= 0) break;
            const ssize_t got = ::recv(connection, buffer, sizeof(buffer), 0);
            if (got <= 0) break;
            request.append(buffer, static_cast<std::size_t>(got));
            const std::size_t end = request.find("\r\n\r\n");
            if (end != std::string::npos && wanted == std::string::npos) {
                std::size_t length = 0;
                const std::size_t header = request.find("Content-Length: ");
                if (header != std::string::npos && header < end)
                    length = std::stoul(request.substr(header + 16));
                wanted = end + 4 + length;
            }
        }
        {
            std::lock_guard lock(mutex_);
            const std::size_t end = request.find("\r\n\r\n");
            bodies_.push_back(end == std::string::npos ? std::string() : request.substr(end + 4));
        }
        if (step.action == Action::Answer) {
            const std::string answer =
                "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nConnection: close\r\n"
                "Content-Length: " +
                std::to_string(step.body.size()) + "\r\n\r\n" + step.body;
            (void)::send(connection, answer.data(), answer.size(), MSG_NOSIGNAL);
        } else if (step.action == Action::Reset) {
            const std::string partial =
                "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nContent-Length: 4000\r\n\r\neyJTRVJW";
            (void)::send(connection, partial.data(), partial.size(), MSG_NOSIGNAL);
            linger hard{1, 0};
            ::setsockopt(connection, SOL_SOCKET, SO_LINGER, &hard, sizeof(hard));
        }
        ::close(connection);
    }

    std::vector<Step> script_;
    int listener_ = -1;
    int port_ = 0;
    std::thread thread_;
    std::atomic<bool> stop_{false};
    std::atomic<std::size_t> connections_{0};
    mutable std::mutex mutex_;
    std::vector<std::string> bodies_;
};

}  // namespace game::testing
