// The standalone local game server: serves the client's command protocol until it is told to
// stop (SIGINT or SIGTERM), or only checks a content pack with --validate-content.

#include <csignal>
#include <cstdio>
#include <string>
#include <vector>

#include "app/ServerOptions.h"
#include "server/content/ContentPack.h"
#include "server/replies/ListReplies.h"

int main(int argc, char** argv) {
    // The branches below run in order of precedence: help wins over a bad command line, and an
    // export wins over a validation. The exit code is 2 for arguments that can't be used, 1 when
    // content, export or server start fails, and 0 otherwise.
    const ServerOptions options = ParseServerOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (options.help) {
        std::fputs(kServerUsage, stdout);
        return 0;
    }
    if (!options.error.empty()) {
        std::fprintf(stderr, "game-server: %s\n%s", options.error.c_str(), kServerUsage);
        return 2;
    }
    if (!options.exportDatabaseCache.empty()) {
        const auto loaded = server::ContentPack::Load(options.config.content);
        // Messages are printed even when a pack was loaded; only a missing pack ends the run as a
        // failure.
        for (const std::string& error : loaded.errors) std::fprintf(stderr, "%s\n", error.c_str());
        if (!loaded.pack) return 1;
        std::string error;
        if (!server::ListReplies(*loaded.pack).ExportSnapshot(options.exportDatabaseCache, error)) {
            std::fprintf(stderr, "game-server: %s\n", error.c_str());
            return 1;
        }
        std::printf("game-server: table snapshot of content version %lld written to %s\n",
                    static_cast<long long>(loaded.pack->Version()), options.exportDatabaseCache.c_str());
        return 0;
    }
    if (options.validateOnly) {
        const auto loaded = server::ContentPack::Load(options.config.content);
        for (const std::string& error : loaded.errors) std::fprintf(stderr, "%s\n", error.c_str());
        if (!loaded.pack) return 1;
        std::printf("%s: content version %lld, %zu worlds, %zu stages, %zu products: valid\n",
                    options.config.content.string().c_str(), static_cast<long long>(loaded.pack->Version()),
                    loaded.pack->Worlds().size(), loaded.pack->Stages().size(),
                    loaded.pack->ProductList().size());
        return 0;
    }

    // The signals are taken by sigwait below, not by a handler that could run mid-command.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    // Done before the server is created, because a new thread inherits its creator's signal mask.
    // A thread that left SIGTERM unblocked could receive it and end the process by the default
    // action, skipping Stop. sigwait also requires the signals to be blocked.
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    server::LocalServer local(options.config);
    if (!local.Start()) {
        std::fprintf(stderr, "game-server: %s\n", local.Error().c_str());
        return 1;
    }
    // The port comes from the running server, since --port 0 leaves the choice to the system.
    std::printf("game-server: listening on port %d, command address %s\n", local.Port(),
                local.CommandAddress().c_str());
    // Output to a pipe is held in a buffer and this thread is about to block, so without the flush
    // a program waiting for the address would not see it.
    std::fflush(stdout);
    int signal = 0;
    // A signal that arrived during start-up has stayed pending and is returned here at once.
    sigwait(&stopSignals, &signal);
    std::fprintf(stderr, "game-server: stopping on signal %d\n", signal);
    local.Stop();
    return 0;
}
