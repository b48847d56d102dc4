#pragma once
// LocalServer is the game server of one machine: it opens the database, loads and validates a
// content pack, and serves the client's command protocol over HTTP on loopback (TLS elsewhere).
// The play command embeds one before the game starts and the game-server program runs one
// alone; tests start one on an ephemeral port with an in-memory database and a manual clock.
// The clock given must outlive the server. Start once; Stop (or the destructor) finishes the
// command in flight and closes the database.
// Use: LocalServer s(config); if (!s.Start()) print(s.Error()); address = s.CommandAddress();

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "server/ServerSettings.h"
#include "server/http/ConnectionLimits.h"
#include "server/util/Logger.h"

namespace server {

class Clock;
class ContentPack;
class Database;
class Dispatcher;
class HttpListener;

struct LocalServerConfig {
    std::string bind = "127.0.0.1";
    int port = 0;  // 0: any free port
    std::string database = ":memory:";
    std::filesystem::path content;            // the pack's folder, unless `pack` is given
    std::shared_ptr<const ContentPack> pack;  // a pack already loaded
    ServerSettings settings;                  // its server version comes from the pack's groups
    const Clock* clock = nullptr;             // the system clock when none
    std::string tlsCert;
    std::string tlsKey;
    Logger::Sink logSink;  // standard error when none
    bool listen = true;    // false: the dispatcher only, no socket
    ConnectionLimits limits;
};

class LocalServer {
  public:
    explicit LocalServer(LocalServerConfig config);
    ~LocalServer();
    LocalServer(const LocalServer&) = delete;
    LocalServer& operator=(const LocalServer&) = delete;

    // False, with Error() saying why, when the database, the content or the socket fails.
    bool Start();
    void Stop();

    [[nodiscard]] const std::string& Error() const { return error_; }
    [[nodiscard]] int Port() const { return port_; }
    // "http://127.0.0.1:<port>/cmd_{0}/ctos/": the client's command address.
    [[nodiscard]] std::string CommandAddress() const;
    [[nodiscard]] Dispatcher& GetDispatcher() { return *dispatcher_; }
    [[nodiscard]] Database& GetDatabase() { return *db_; }
    [[nodiscard]] const ContentPack& Content() const { return *pack_; }
    [[nodiscard]] Logger& Log() { return log_; }

  private:
    bool Fail(std::string error);

    LocalServerConfig config_;
    Logger log_;
    std::shared_ptr<const ContentPack> pack_;
    std::unique_ptr<Database> db_;
    std::unique_ptr<Dispatcher> dispatcher_;
    std::unique_ptr<HttpListener> listener_;
    std::string error_;
    int port_ = -1;
};

}  // namespace server
