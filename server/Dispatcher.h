#pragma once
// Dispatcher turns one HTTP request into one HTTP answer, with no socket involved: it routes the
// path to a command, decodes the form, authenticates the login, looks the "Hash" up in the
// replay store, runs the command's handler in one database transaction together with its
// replay row, maps refusals and faults to the messages the client recovers from, and encodes
// the reply. One lock serialises commands: the load is one player, and a racing re-send waits
// for the original and then replays it. Owned by LocalServer; tests call Handle directly.
// Use: HttpAnswer a = dispatcher.Handle("POST", "/cmd_live_1004/ctos/server_ping.kxd", body, "127.0.0.1");

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "server/ServerSettings.h"
#include "server/auth/Sessions.h"
#include "server/replay/ReplayStore.h"
#include "server/util/RateLimiter.h"
#include "server/util/ServerRandom.h"

namespace server {

class Clock;
class ContentPack;
class Database;
class ListReplies;
class Logger;
struct CommandSpec;
struct Context;
class Request;

struct HttpAnswer {
    int status = 200;
    std::string body;
    std::string contentType = "text/plain; charset=utf-8";
};

class Dispatcher {
  public:
    static constexpr std::size_t kMaxBodyBytes = 256 * 1024;

    Dispatcher(Database& db, std::shared_ptr<const ContentPack> content, ServerSettings settings,
               const Clock& clock, Logger& log);
    ~Dispatcher();

    // `host` is the request's Host header, which addresses in replies point back to.
    [[nodiscard]] HttpAnswer Handle(std::string_view method, std::string_view path, std::string_view body,
                                    std::string_view peer, std::string_view host = {});
    // From now on every command is answered 503; the one in flight finishes.
    void BeginStopping() { stopping_ = true; }

    [[nodiscard]] const ServerSettings& Settings() const { return settings_; }
    [[nodiscard]] const ContentPack& Content() const { return *content_; }

  private:
    // The plain GETs: notice pages and the table snapshot; nothing for any other path.
    [[nodiscard]] std::optional<HttpAnswer> Get(std::string_view path);
    HttpAnswer Run(const CommandSpec& row, Request& request);
    void Authenticate(Context& ctx);
    [[nodiscard]] std::string ReplayScope(const CommandSpec& row, Context& ctx) const;

    Database& db_;
    std::shared_ptr<const ContentPack> content_;
    std::unique_ptr<ListReplies> lists_;
    ServerSettings settings_;
    const Clock& clock_;
    Logger& log_;
    Sessions sessions_;
    ReplayStore replays_;
    RateLimiter rates_;
    ServerRandom random_;
    std::mutex mutex_;
    std::atomic<bool> stopping_{false};
    std::uint64_t nextRequest_ = 1;
};

}  // namespace server
