#pragma once
// The game's command line: window or headless, frame count, screenshot, data folder, server,
// input script.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct AppOptions {
    bool headless = false;
    long long frames = -1;
    std::string screenshot;             // PNG written after the last frame
    std::string dataDir;                // preference store and other user data
    std::string server;                 // command address of a game server; empty starts the local one
    std::string script;                 // input script replayed into the game
    std::optional<std::uint64_t> seed;  // repeatable draws: the client's and the embedded server's
    bool frameStats = false;            // print the slowest frames at exit
    bool help = false;
    std::string error;  // set when the command line could not be read
};

AppOptions ParseAppOptions(const std::vector<std::string>& args);
extern const char* const kAppUsage;
