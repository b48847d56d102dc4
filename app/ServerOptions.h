#pragma once
// The game-server program's command line: where to listen and with what certificate, the
// database and content folder, who may create accounts, and the test and debugging switches.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "server/LocalServer.h"

struct ServerOptions {
    server::LocalServerConfig config;
    bool validateOnly = false;
    std::string exportDatabaseCache;  // a folder: write the table snapshot there and stop
    bool help = false;
    std::string error;
};

ServerOptions ParseServerOptions(const std::vector<std::string>& args);
extern const char* const kServerUsage;
