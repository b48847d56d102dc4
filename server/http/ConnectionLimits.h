#pragma once
// ConnectionLimits are the bounds that keep slow or stuck clients from starving the others:
// how long one request may take to arrive, how many connections one address may hold, and how
// many requests are served at once.
// Use: LocalServerConfig c; c.limits.requestDeadline = std::chrono::seconds(2);

#include <chrono>

namespace server {

struct ConnectionLimits {
    std::chrono::milliseconds requestDeadline{10'000};  // from the connection to the whole request
    // Connections one address may hold: the game needs few, the replay tests race eight.
    int perPeer = 10;
    // Requests served at once: several addresses' shares.
    int workers = 32;
};

}  // namespace server
