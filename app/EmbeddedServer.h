#pragma once
// EmbeddedServer chooses the game's command address: a server given on the command line, or a
// local game server started inside the game on 127.0.0.1 with an ephemeral port and its
// database in the data folder. It runs before the app root starts (which pings the server at
// once); a local server that cannot start is an error the game stops on before any window opens.
// Use: CommandServer s = StartCommandServer(options.server, dataDir, "LIVE"); if (!s.error.empty()) ...

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace server {
class LocalServer;
}

struct CommandServer {
    std::string address;                          // "…/cmd_{0}/ctos/"
    std::unique_ptr<server::LocalServer> server;  // none when another server was given
    std::string error;                            // set when no address could be had
    CommandServer();
    ~CommandServer();
    CommandServer(CommandServer&&) noexcept;
    CommandServer& operator=(CommandServer&&) noexcept;
};

// `serverUrl` empty starts the local server for `group` ("LIVE" or "DEV"), its draws from
// `seed` when one is given.
CommandServer StartCommandServer(const std::string& serverUrl, const std::filesystem::path& dataFolder,
                                 const std::string& group, std::optional<std::uint64_t> seed = std::nullopt);
