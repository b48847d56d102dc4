/*
 * Settles where commands are sent: it passes a given address through, or configures and starts a
 * server inside this process and asks it for its address. The result holds either an address or an
 * error. In the local case it also owns the running server, so it has to be kept for as long as
 * the address is in use.
 */
#include "app/EmbeddedServer.h"

#include "engine/log/Log.h"
#include "server/LocalServer.h"

// These members are defaulted here because LocalServer is a complete type in this file; the header
// only declares it, and unique_ptr needs the full type to delete one.
CommandServer::CommandServer() = default;
CommandServer::~CommandServer() = default;
CommandServer::CommandServer(CommandServer&&) noexcept = default;
CommandServer& CommandServer::operator=(CommandServer&&) noexcept = default;

CommandServer StartCommandServer(const std::string& serverUrl, const std::filesystem::path& dataFolder,
                                 const std::string& group, std::optional<std::uint64_t> seed) {
    CommandServer result;
    if (!serverUrl.empty()) {
        result.address = serverUrl;  // the command line checked it is https or this machine's
        return result;
    }
    server::LocalServerConfig config;
    config.bind = "127.0.0.1";
    // Port 0 lets the system pick a free port, so the address can be read only after Start has
    // succeeded.
    config.port = 0;
    config.database = (dataFolder / "localserver.sqlite").string();
    config.content = GAME_SERVER_CONTENT_DIR;
    config.settings.group = group;
    config.settings.newAccounts = server::NewAccounts::Single;
    // The game's simulated store charges nothing; its packs are granted here.
    config.settings.sandboxMoney = true;
    if (seed) config.settings.seed = *seed;
    config.settings.clientLogDir = dataFolder / "localserver-logs";
    // The server's lines join the game's own console.
    config.logSink = [](server::LogLevel level, std::string_view line) {
        const std::string text = "[local server] " + std::string(line);
        if (level == server::LogLevel::Error)
            engine::Log::Error(text);
        else if (level == server::LogLevel::Warning)
            engine::Log::Warning(text);
        else
            engine::Log::Info(text);
    };
    auto local = std::make_unique<server::LocalServer>(std::move(config));
    if (!local->Start()) {
        // The text is built before the return destroys local, and server stays null on this path.
        result.error = "the local game server cannot start: " + local->Error();
        return result;
    }
    result.address = local->CommandAddress();
    result.server = std::move(local);
    return result;
}
